#pragma once
/// \file
/// Colours and fonts.
#include <cstdint>
#include <string>

#include "platform/Classes.h"
#include "platform/Properties.h"
#include "platform/TSet.h"

namespace tabulon {

/// Red in the lowest byte, green next, blue in the third; a negative value
/// (highest bit set) names a system colour by its index in the low byte.
using TColor = std::int32_t;

/** @{ */
/// The sixteen standard colours (and clLtGray, clDkGray as other names of
/// clSilver and clGray) as TColor values: red in the lowest byte.
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000, clOlive = 0x008080, clNavy = 0x800000,
                 clPurple = 0x800080, clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0, clRed = 0x0000FF,
                 clLime = 0x00FF00, clYellow = 0x00FFFF, clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF, clLtGray = 0xC0C0C0, clDkGray = 0x808080;
/** @} */
/// The system colour of that index (0 to 24): the highest bit and the index.
/// Another index gives a colour ColorToRGB reads as black.
constexpr TColor SystemColor(int Index) { return static_cast<TColor>(0x80000000u | static_cast<unsigned>(Index)); }
/** @{ */
/// The system colours, by the screen element they stand for (window text, button
/// face, ...); ColorToRGB gives their present RGB value.
constexpr TColor clScrollBar = SystemColor(0), clBackground = SystemColor(1), clActiveCaption = SystemColor(2),
                 clInactiveCaption = SystemColor(3), clMenu = SystemColor(4), clWindow = SystemColor(5),
                 clWindowFrame = SystemColor(6), clMenuText = SystemColor(7), clWindowText = SystemColor(8),
                 clCaptionText = SystemColor(9), clActiveBorder = SystemColor(10), clInactiveBorder = SystemColor(11),
                 clAppWorkSpace = SystemColor(12), clHighlight = SystemColor(13), clHighlightText = SystemColor(14),
                 clBtnFace = SystemColor(15), clBtnShadow = SystemColor(16), clGrayText = SystemColor(17),
                 clBtnText = SystemColor(18), clInactiveCaptionText = SystemColor(19), clBtnHighlight = SystemColor(20),
                 cl3DDkShadow = SystemColor(21), cl3DLight = SystemColor(22), clInfoText = SystemColor(23),
                 clInfoBk = SystemColor(24);
/** @} */

/// The RGB value of a system colour from the current system colours table; an
/// RGB colour is returned unchanged, a system colour of an unknown index as black.
TColor ColorToRGB(TColor Color);
/// Replaces the RGB value of a system colour (index 0..24) in the table; another
/// index raises EListError "List index out of bounds (N)".
void SetSystemColor(int Index, TColor RGB);

/// A style a font's text may have.
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
/// A set of TFontStyle; empty is regular text.
using TFontStyles = TSet<TFontStyle>;
/// The value names of TFontStyle, for property tables and form files.
extern const TEnumInfo TFontStyleInfo;

/// A font as the exporters write it: face name, size in points, style and colour.
/// The face is a name only: it is not looked up, and a font the reader lacks is
/// replaced by the reader's own choice.
class TFont : public TPersistent {
public:
    /// "MS Sans Serif", 8 points, regular, in the window text colour.
    TFont() = default;
    std::string ClassName() const override { return "TFont"; }
    void Assign(const TPersistent* Source) override;
    const TPropertyTable& Properties() const override;

    /** @{ */
    /// The face name, written as it is (escaped as each format needs).
    std::string Name() const { return FName; }
    void SetName(const std::string& Value) { FName = Value; }
    /** @} */
    /// The size in points; see SetSize.
    int Size() const { return FSize; }
    /// In points, SizeRange: Word and the Excel 2.x FONT record (twips in 16
    /// bits, which readers take as signed) both end at 1638 points.
    static constexpr TIntRange SizeRange{1, 1638};
    /// Sets the size in points; a size outside SizeRange raises EConvertError
    /// "'N' is out of range (1..1638)" and keeps the old one.
    void SetSize(int Value);
    /** @{ */
    /// Bold, italic, underline and strike-out; default none.
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value) { FStyle = Value; }
    /** @} */
    /** @{ */
    /// The text colour; a system colour is written as its present RGB value.
    TColor Color() const { return FColor; }
    void SetColor(TColor Value) { FColor = Value; }
    /** @} */

    /// Whether name, size, style and colour are all equal (the name compared exactly).
    bool operator==(const TFont& O) const {
        return FName == O.FName && FSize == O.FSize && FStyle == O.FStyle && FColor == O.FColor;
    }

private:
    std::string FName = "MS Sans Serif";
    int FSize = 8;
    TFontStyles FStyle;
    TColor FColor = clWindowText;
};

}  // namespace tabulon
