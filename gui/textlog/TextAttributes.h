#pragma once
// The rendition of text log text at a point: colours (an index 0 to 9 or an RGB value) and font
// styles, as the SGR escape sequences stored in the text set them.
#include <QtGlobal>

using TextAttributes = quint64;

namespace TextAttribute {
constexpr int BackgroundShift = 24;
enum : quint64 {
    ForegroundMask = 0xffffffull,
    BackgroundMask = 0xffffffull << BackgroundShift,
    Bold = 1ull << 48,
    Underline = 1ull << 49,
    BrightForeground = 1ull << 50,
    BrightBackground = 1ull << 51,
    RgbForeground = 1ull << 52,
    RgbBackground = 1ull << 53,
    Italic = 1ull << 54,
};
}

// Foreground index 8 and background index 9: the widget's own text and base colours.
const TextAttributes TextAttributesDefault = 0x09000008ull;
