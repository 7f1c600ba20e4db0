/*
 * Checks colours and fonts. ColorToRGB maps system colours through a table that SetSystemColor
 * changes and passes plain RGB values through. TFont copies through Assign and exposes four
 * published properties that can be read and written as text through its property table.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tabulon {
namespace {

TEST(Colors, SystemColoursResolveToTheClassicScheme) {
    const struct {
        TColor Color;
        TColor RGB;
    } cases[] = {
        {clBtnFace, 0xC0C0C0},
        {clWindow, 0xFFFFFF},
        {clWindowText, 0x000000},
        {clHighlight, 0x800000},
        {clActiveCaption, 0x800000},
        {clBackground, 0x808000},
        {clInfoBk, 0xE1FFFF},
        {clBtnShadow, 0x808080},
        {clHighlightText, 0xFFFFFF},
        {clRed, clRed},
        {clWhite, clWhite},
        {0x123456, 0x123456},
        // An index the table does not have: black, as the system answers.
        {SystemColor(25), 0},
        {SystemColor(0xFF), 0},
    };
    for (const auto& c : cases) {
        // The trace shows the colour as a decimal number.
        SCOPED_TRACE(std::to_string(c.Color));
        EXPECT_EQ(ColorToRGB(c.Color), c.RGB);
    }
}

TEST(Colors, SetSystemColorChangesTheTable) {
    // The table is shared by every caller, so entry 15 is saved and restored for the tests that
    // follow.
    const TColor saved = ColorToRGB(clBtnFace);
    SetSystemColor(15, 0xC8D0D4);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4);
    // clMenu keeps its own entry; only the indexed entry changed.
    EXPECT_EQ(ColorToRGB(clMenu), 0xC0C0C0);
    SetSystemColor(15, saved);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    // Indices 25 and -1 lie outside the table and throw EListError, whereas ColorToRGB answers
    // black for an unknown index.
    EXPECT_THROW(SetSystemColor(25, 0), EListError);
    EXPECT_THROW(SetSystemColor(-1, 0), EListError);
}

TEST(Fonts, AssignCopiesFromFontsOnly) {
    TFont source;
    source.SetName("Verdana");
    source.SetSize(12);
    source.SetStyle({fsBold, fsStrikeOut});
    source.SetColor(clNavy);
    TFont target;
    target.Assign(&source);
    EXPECT_EQ(target, source);
    const TPersistent other;
    // Assigning from a plain TPersistent or from nullptr leaves the target as it was, without
    // throwing.
    target.Assign(&other);
    target.Assign(nullptr);
    EXPECT_EQ(target, source);
    EXPECT_FALSE(TFont() == source);
}

TEST(Fonts, PublishesColorNameSizeStyleWithoutDefaults) {
    TFont font;
    std::vector<std::string> names;
    for (const TPropInfo& p : font.Properties().Props()) {
        names.push_back(p.Name);
        // No property has a default, which is why PersistentPropertiesToJson writes all four for
        // an unchanged font.
        EXPECT_FALSE(p.Default.has_value()) << p.Name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Color", "Name", "Size", "Style"}));

    const TPropertyTable& t = font.Properties();
    EXPECT_EQ(t.Find("Color")->GetText(font), std::to_string(clWindowText));
    EXPECT_EQ(t.Find("Name")->GetText(font), "MS Sans Serif");
    EXPECT_EQ(t.Find("Size")->GetText(font), "8");
    EXPECT_EQ(t.Find("Style")->GetText(font), "[]");
    // Style text accepts names in any order and reads back in declaration order without spaces.
    t.Find("Style")->SetText(font, "[fsUnderline, fsBold]");
    // A #-prefixed hex colour is accepted and compares equal to clLime.
    t.Find("Color")->SetText(font, "#00FF00");
    EXPECT_EQ(font.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(t.Find("Style")->GetText(font), "[fsBold,fsUnderline]");
    EXPECT_EQ(font.Color(), clLime);
}

}  // namespace
}  // namespace tabulon
