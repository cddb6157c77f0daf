// The certificate's background: a portrait frame drawn in code, so that the
// program carries no picture file for it.
#pragma once

#include <wx/bitmap.h>

#include "reports/certificate_layout.h"

class wxDC;

namespace quorlax {

// The design's size: A4's shape at 150 pixels an inch.
inline constexpr int kCertificateDesignWidth = 1240;
inline constexpr int kCertificateDesignHeight = 1754;

// Drawn once and kept; an invalid bitmap when it cannot be made.
const wxBitmap& CertificateBackground();

// Draws the design's two visible parts, each stretched over half the page
// (page pixels in the dc's current scale).
void DrawCertificateBackground(wxDC& dc, const wxBitmap& design, const DesignCut& cut);

}  // namespace quorlax
