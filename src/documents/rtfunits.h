#pragma once
// RTF lengths are in twips; the document lays out in pixels at 96 dpi.

namespace documents::rtf {

constexpr double kTwipsPerPixel = 15.0;

} // namespace documents::rtf
