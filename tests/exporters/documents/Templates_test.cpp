#include "exporters/documents/Templates.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tabulon {
namespace {

std::string Html(TColor Color) {
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "#%.6X", static_cast<unsigned>(D2HTMLColor(Color)));
    return Buffer;
}

// The colours of a template as the exporter holds them after applying it, in
// the order PageBg, LinkFg, VLinkFg, ALinkFg, TextFg, HeadBg, HeadFg, EvenBg, RowFg, OddBg.
std::vector<std::string> Applied(const TTbHTMLExport& Exp) {
    const THTMLOptions& H = *Exp.HTMLOptions();
    const TTableOptions& T = *Exp.TableOptions();
    return {Html(H.BackgroundColor()),     Html(H.LinkColor()),           Html(H.VLinkColor()),
            Html(H.ALinkColor()),          Html(H.TextFont()->Color()),   Html(T.HeadersRowBgColor()),
            Html(T.HeadersRowFontColor()), Html(T.TableBgColor()),        Html(T.TableFontColor()),
            Html(T.OddRowBgColor())};
}

struct TemplateCase {
    THTMLTemplate Template;
    std::vector<std::string> Colors;
};

void PrintTo(const TemplateCase& C, std::ostream* Out) { *Out << TemplateToStr(C.Template); }

class HTMLTemplates : public ::testing::TestWithParam<TemplateCase> {};

TEST_P(HTMLTemplates, ApplyingGivesTheTemplateColoursAndArial) {
    const TemplateCase& c = GetParam();
    TTbHTMLExport Exp;
    Exp.SetHTMLTemplate(htCustom);
    Exp.HTMLOptions()->TextFont()->SetName("Verdana");
    Exp.SetHTMLTemplate(c.Template);
    EXPECT_EQ(Exp.HTMLTemplate(), c.Template);
    EXPECT_EQ(Applied(Exp), c.Colors);
    EXPECT_EQ(Exp.HTMLOptions()->TextFont()->Name(), "Arial");
}

INSTANTIATE_TEST_SUITE_P(
    All, HTMLTemplates,
    ::testing::Values(
        TemplateCase{htBW, {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000", "#000000", "#FFFFFF", "#FFFFFF", "#000000", "#F3F3F3"}},
        TemplateCase{htClassic, {"#333399", "#69EF7D", "#FF00FF", "#00FF00", "#FFFFFF", "#FF0000", "#FFFFFF", "#007AEC", "#FFFFFF", "#006BCE"}},
        TemplateCase{htColorFul, {"#339966", "#0066CC", "#923FC1", "#0000FF", "#FFFFFF", "#CC0033", "#FFFFFF", "#FFFFFF", "#000000", "#FAF100"}},
        TemplateCase{htGray, {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000", "#808080", "#FFFFFF", "#FFFFFF", "#000000", "#EEEEEE"}},
        TemplateCase{htMS_Money, {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000", "#CEC6B5", "#000000", "#DEE7DE", "#000000", "#FFFBF0"}},
        TemplateCase{htMurky, {"#317676", "#FFE760", "#CCCC39", "#FFFF00", "#FFFFFF", "#3A9393", "#FFFFFF", "#276262", "#FFE760", "#367800"}},
        TemplateCase{htOlive, {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#5F605F", "#CFC890", "#000000", "#FFFFFF", "#5F605F", "#FFFFCF"}},
        TemplateCase{htPlain, {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000", "#068FE6", "#FFFFFF", "#FFFFFF", "#000000", "#FFFCD9"}},
        TemplateCase{htSimple, {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#004080", "#336699", "#FFFFFF", "#FFFFFF", "#000000", "#FFFFCF"}}),
    [](const auto& Info) { return THTMLTemplateInfo.Names[Info.param.Template]; });

TEST(HTMLTemplate, ClassicIsHeldAsPlatformColourNumbers) {
    EXPECT_EQ(RhtClassic.PageBg, 10040115);
    EXPECT_EQ(RhtClassic.HeadBg, clRed);
    EXPECT_EQ(HTMLTemplateRecord(htCustom), nullptr);
    EXPECT_EQ(HTMLTemplateRecord(htOlive), &RhtOlive);
}

TEST(HTMLTemplate, CustomKeepsTheCurrentValues) {
    TTbHTMLExport Exp;
    Exp.SetHTMLTemplate(htOlive);
    const auto Olive = Applied(Exp);
    Exp.SetHTMLTemplate(htCustom);
    EXPECT_EQ(Exp.HTMLTemplate(), htCustom);
    EXPECT_EQ(Applied(Exp), Olive);
}

TEST(HTMLTemplate, SameTemplateAgainChangesNothing) {
    TTbHTMLExport Exp;
    Exp.TableOptions()->SetTableBgColor(clGreen);
    Exp.SetHTMLTemplate(htClassic);
    EXPECT_EQ(Exp.TableOptions()->TableBgColor(), clGreen);
    Exp.SetHTMLTemplate(htCustom);
    Exp.SetHTMLTemplate(htClassic);
    EXPECT_EQ(Exp.TableOptions()->TableBgColor(), 15497728);
}

TEST(HTMLTemplate, LeavesEverythingElseAlone) {
    TTbHTMLExport Exp;
    THTMLOptions& H = *Exp.HTMLOptions();
    TTableOptions& T = *Exp.TableOptions();
    T.SetBorderColor(clMaroon);
    T.SetBorder(3);
    T.SetCellPadding(5);
    T.SetCellSpacing(6);
    T.AdvancedAttributes()->Add("width=50%");
    H.SetBackgroundFileName("bg.png");
    H.TextFont()->SetSize(14);
    H.TextFont()->SetStyle({fsItalic});
    H.SetDefaultOptions({doFontName});
    H.AdvancedAttributes()->Add("bgproperties=fixed");
    for (int t = htBW; t <= htSimple; ++t) Exp.SetHTMLTemplate(static_cast<THTMLTemplate>(t));
    EXPECT_EQ(T.BorderColor(), clMaroon);
    EXPECT_EQ(T.Border(), 3);
    EXPECT_EQ(T.CellPadding(), 5);
    EXPECT_EQ(T.CellSpacing(), 6);
    EXPECT_EQ(T.AdvancedAttributes()->Count(), 1);
    EXPECT_EQ(H.BackgroundFileName(), "bg.png");
    EXPECT_EQ(H.TextFont()->Size(), 14);
    EXPECT_EQ(H.TextFont()->Style(), TFontStyles{fsItalic});
    EXPECT_EQ(H.DefaultOptions(), TDefaultOptions{doFontName});
    EXPECT_EQ(H.AdvancedAttributes()->Count(), 1);
}

}  // namespace
}  // namespace tabulon
