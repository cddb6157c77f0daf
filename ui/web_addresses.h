// The product's web site. Its base address is meant to become a setting with
// the web services; until then the program uses this one.
#pragma once

namespace quorlax {

// With its trailing slash; pages are appended to it ("archive/").
inline constexpr char kSiteAddress[] = "https://www.quorlax.example.org/";

}  // namespace quorlax
