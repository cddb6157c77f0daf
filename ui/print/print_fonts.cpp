#include "ui/print/print_fonts.h"

#include <wx/dc.h>
#include <wx/fontenum.h>

#include <algorithm>

namespace quorlax {
namespace {

constexpr double kProbePoints = 100.0;

wxFontInfo FaceInfo(PrintFace face, bool bold) {
    const bool arial = face == PrintFace::Arial;
    const wxString name = arial ? "Arial" : "Times New Roman";
    wxFontInfo info(kProbePoints);
    if (wxFontEnumerator::IsValidFacename(name))
        info.FaceName(name);
    info.Family(arial ? wxFONTFAMILY_SWISS : wxFONTFAMILY_ROMAN);
    if (bold)
        info.Bold();
    return info;
}

}  // namespace

wxFont FontOfHeight(wxDC& dc, PrintFace face, int height, bool bold) {
    wxFont font(FaceInfo(face, bold));
    if (!font.IsOk())
        return font;
    const wxFont before = dc.GetFont();
    dc.SetFont(font);
    const int probe = dc.GetCharHeight();
    dc.SetFont(before.IsOk() ? before : wxNullFont);
    if (probe <= 0)
        return wxFont();
    font.SetFractionalPointSize(std::max(0.1, kProbePoints * std::max(1, height) / probe));
    return font;
}

int LargestFitting(int low, int high, const std::function<bool(int)>& fits) {
    int best = low - 1;
    while (low <= high) {
        const int middle = low + (high - low) / 2;
        if (fits(middle)) {
            best = middle;
            low = middle + 1;
        } else {
            high = middle - 1;
        }
    }
    return best;
}

std::vector<wxString> WrapToWidth(wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> lines;
    wxString line;
    auto fitsLine = [&](const wxString& candidate) {
        return dc.GetTextExtent(candidate).x <= width;
    };
    auto addWord = [&](const wxString& word) {
        const wxString joined = line.empty() ? word : line + " " + word;
        if (fitsLine(joined)) {
            line = joined;
            return;
        }
        if (!line.empty())
            lines.push_back(line);
        line.clear();
        for (wxUniChar c : word) {
            if (!line.empty() && !fitsLine(line + c)) {
                lines.push_back(line);
                line.clear();
            }
            line += c;
        }
    };
    wxString word;
    for (wxUniChar c : text) {
        if (c == ' ') {
            if (!word.empty())
                addWord(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty())
        addWord(word);
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

}  // namespace quorlax
