/*
 * Converts colours to RGB through one table of system colours, built on first use, which
 * SetSystemColor overwrites and ColorToRGB reads. ColorToRGB returns a non-negative (RGB) value
 * unchanged and looks up a negative one by its low byte. TFont gets its size check, copying and a
 * property table built once and shared by every font.
 */
#include "platform/Graphics.h"

#include <array>

namespace tabulon {

namespace {

// Red goes in the low byte, blue in the third: RGB(255, 255, 225) gives 0xE1FFFF.
constexpr TColor RGB(int R, int G, int B) { return static_cast<TColor>(R | (G << 8) | (B << 16)); }

constexpr int SystemColorCount = 25;

// The "Windows Standard" scheme of Windows 95, by system colour index.
std::array<TColor, SystemColorCount>& SystemColors() {
    // A function-local static, so a change made by SetSystemColor is seen by every later
    // ColorToRGB call.
    static std::array<TColor, SystemColorCount> table = {
        RGB(192, 192, 192),  // clScrollBar
        RGB(0, 128, 128),    // clBackground
        RGB(0, 0, 128),      // clActiveCaption
        RGB(128, 128, 128),  // clInactiveCaption
        RGB(192, 192, 192),  // clMenu
        RGB(255, 255, 255),  // clWindow
        RGB(0, 0, 0),        // clWindowFrame
        RGB(0, 0, 0),        // clMenuText
        RGB(0, 0, 0),        // clWindowText
        RGB(255, 255, 255),  // clCaptionText
        RGB(192, 192, 192),  // clActiveBorder
        RGB(192, 192, 192),  // clInactiveBorder
        RGB(128, 128, 128),  // clAppWorkSpace
        RGB(0, 0, 128),      // clHighlight
        RGB(255, 255, 255),  // clHighlightText
        RGB(192, 192, 192),  // clBtnFace
        RGB(128, 128, 128),  // clBtnShadow
        RGB(128, 128, 128),  // clGrayText
        RGB(0, 0, 0),        // clBtnText
        RGB(192, 192, 192),  // clInactiveCaptionText
        RGB(255, 255, 255),  // clBtnHighlight
        RGB(0, 0, 0),        // cl3DDkShadow
        RGB(192, 192, 192),  // cl3DLight
        RGB(0, 0, 0),        // clInfoText
        RGB(255, 255, 225),  // clInfoBk
    };
    return table;
}

}  // namespace

TColor ColorToRGB(TColor Color) {
    if (Color >= 0) return Color;
    // As the system does for an index it does not know: black.
    const int index = Color & 0xFF;
    return index < SystemColorCount ? SystemColors()[static_cast<std::size_t>(index)] : clBlack;
}

void SetSystemColor(int Index, TColor RGB) {
    // The check comes before the write, so a refused index leaves the table unchanged.
    if (Index < 0 || Index >= SystemColorCount)
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    SystemColors()[static_cast<std::size_t>(Index)] = RGB;
}

const TEnumInfo TFontStyleInfo{"TFontStyle", {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};

// FSize is assigned only after CheckRange returns, so a refused size keeps the old one.
void TFont::SetSize(int Value) { FSize = static_cast<int>(CheckRange(Value, SizeRange)); }

void TFont::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TFont*>(Source);
    // A source that is no TFont, or this font itself, leaves the font unchanged.
    if (!other || other == this) return;
    FName = other->FName;
    FSize = other->FSize;
    FStyle = other->FStyle;
    FColor = other->FColor;
}

const TPropertyTable& TFont::Properties() const {
    static const TPropertyTable table({
        prop::Color("Color", &TFont::Color, &TFont::SetColor),
        prop::String("Name", &TFont::Name, &TFont::SetName),
        prop::Integer("Size", &TFont::Size, &TFont::SetSize, std::nullopt, SizeRange),
        prop::Set("Style", TFontStyleInfo, "TFontStyles", &TFont::Style, &TFont::SetStyle),
    });
    return table;
}

}  // namespace tabulon
