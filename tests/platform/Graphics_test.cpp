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
    } Cases[] = {
        {clBtnFace, 0xC0C0C0},   {clWindow, 0xFFFFFF},        {clWindowText, 0x000000},
        {clHighlight, 0x800000}, {clActiveCaption, 0x800000}, {clBackground, 0x808000},
        {clInfoBk, 0xE1FFFF},    {clBtnShadow, 0x808080},     {clHighlightText, 0xFFFFFF},
        {clRed, clRed},          {clWhite, clWhite},          {0x123456, 0x123456},
        // An index the table does not have: black, as the system answers.
        {SystemColor(25), 0},    {SystemColor(0xFF), 0},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(std::to_string(C.Color));
        EXPECT_EQ(ColorToRGB(C.Color), C.RGB);
    }
}

TEST(Colors, SetSystemColorChangesTheTable) {
    const TColor Saved = ColorToRGB(clBtnFace);
    SetSystemColor(15, 0xC8D0D4);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC8D0D4);
    EXPECT_EQ(ColorToRGB(clMenu), 0xC0C0C0);
    SetSystemColor(15, Saved);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xC0C0C0);
    EXPECT_THROW(SetSystemColor(25, 0), EListError);
    EXPECT_THROW(SetSystemColor(-1, 0), EListError);
}

TEST(Fonts, AssignCopiesFromFontsOnly) {
    TFont Source;
    Source.SetName("Verdana");
    Source.SetSize(12);
    Source.SetStyle({fsBold, fsStrikeOut});
    Source.SetColor(clNavy);
    TFont Target;
    Target.Assign(&Source);
    EXPECT_EQ(Target, Source);
    const TPersistent Other;
    Target.Assign(&Other);
    Target.Assign(nullptr);
    EXPECT_EQ(Target, Source);
    EXPECT_FALSE(TFont() == Source);
}

TEST(Fonts, PublishesColorNameSizeStyleWithoutDefaults) {
    TFont Font;
    std::vector<std::string> Names;
    for (const TPropInfo& P : Font.Properties().Props()) {
        Names.push_back(P.Name);
        EXPECT_FALSE(P.Default.has_value()) << P.Name;
    }
    EXPECT_EQ(Names, (std::vector<std::string>{"Color", "Name", "Size", "Style"}));

    const TPropertyTable& T = Font.Properties();
    EXPECT_EQ(T.Find("Color")->GetText(Font), std::to_string(clWindowText));
    EXPECT_EQ(T.Find("Name")->GetText(Font), "MS Sans Serif");
    EXPECT_EQ(T.Find("Size")->GetText(Font), "8");
    EXPECT_EQ(T.Find("Style")->GetText(Font), "[]");
    T.Find("Style")->SetText(Font, "[fsUnderline, fsBold]");
    T.Find("Color")->SetText(Font, "#00FF00");
    EXPECT_EQ(Font.Style(), (TFontStyles{fsBold, fsUnderline}));
    EXPECT_EQ(T.Find("Style")->GetText(Font), "[fsBold,fsUnderline]");
    EXPECT_EQ(Font.Color(), clLime);
}

}  // namespace
}  // namespace tabulon
