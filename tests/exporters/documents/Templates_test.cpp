/*
 * Checks that TTbHTMLExport applies each named HTML template through SetHTMLTemplate. Applying one
 * must write all ten of its colours into the HTML and table options and set the text font's name
 * to Arial, whatever was there before. Applied reads those colours back as hex strings through
 * Html, so the expectations can be written as lists. Other tests show three more rules. htCustom
 * only records the choice. Setting the current template again changes nothing. Options a template
 * does not own survive every template.
 */
#include "exporters/documents/Templates.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tabulon {
namespace {

// Prints the value D2HTMLColor gives as '#' and at least six upper-case hex digits, zero-padded.
// The 16-byte buffer holds the '#', the eight digits a 32-bit value can need and the terminator.
std::string Html(TColor Color) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "#%.6X", static_cast<unsigned>(D2HTMLColor(Color)));
    return buffer;
}

// The colours of a template as the exporter holds them after applying it, in
// the order PageBg, LinkFg, VLinkFg, ALinkFg, TextFg, HeadBg, HeadFg, EvenBg, RowFg, OddBg.
std::vector<std::string> Applied(const TTbHTMLExport& Exp) {
    // The list is read back only through the exporter's own accessors, so it shows what
    // SetHTMLTemplate left there. TextFg is the colour of the text font, not a field of its own.
    const THTMLOptions& h = *Exp.HTMLOptions();
    const TTableOptions& t = *Exp.TableOptions();
    return {Html(h.BackgroundColor()),     Html(h.LinkColor()),         Html(h.VLinkColor()),
            Html(h.ALinkColor()),          Html(h.TextFont()->Color()), Html(t.HeadersRowBgColor()),
            Html(t.HeadersRowFontColor()), Html(t.TableBgColor()),      Html(t.TableFontColor()),
            Html(t.OddRowBgColor())};
}

// One template and the ten strings expected for it, in the order Applied returns them.
struct TemplateCase {
    THTMLTemplate Template;
    std::vector<std::string> Colors;
};

// Lets gtest show a failing parameter as the template's text from TemplateToStr instead of raw
// bytes.
void PrintTo(const TemplateCase& C, std::ostream* Out) { *Out << TemplateToStr(C.Template); }

class HTMLTemplates : public ::testing::TestWithParam<TemplateCase> {};

// The custom step and the renamed Verdana font give the export a state unlike any template. The
// expectations can then pass only if applying the template writes every colour and the font name.
TEST_P(HTMLTemplates, ApplyingGivesTheTemplateColoursAndArial) {
    const TemplateCase& c = GetParam();
    TTbHTMLExport exp;
    exp.SetHTMLTemplate(htCustom);
    exp.HTMLOptions()->TextFont()->SetName("Verdana");
    exp.SetHTMLTemplate(c.Template);
    EXPECT_EQ(exp.HTMLTemplate(), c.Template);
    EXPECT_EQ(Applied(exp), c.Colors);
    EXPECT_EQ(exp.HTMLOptions()->TextFont()->Name(), "Arial");
}

// One case per template from htBW to htSimple. The last argument names each instance by the entry
// THTMLTemplateInfo.Names holds for its template.
INSTANTIATE_TEST_SUITE_P(All, HTMLTemplates,
                         ::testing::Values(TemplateCase{htBW,
                                                        {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000",
                                                         "#000000", "#FFFFFF", "#FFFFFF", "#000000", "#F3F3F3"}},
                                           TemplateCase{htClassic,
                                                        {"#333399", "#69EF7D", "#FF00FF", "#00FF00", "#FFFFFF",
                                                         "#FF0000", "#FFFFFF", "#007AEC", "#FFFFFF", "#006BCE"}},
                                           TemplateCase{htColorFul,
                                                        {"#339966", "#0066CC", "#923FC1", "#0000FF", "#FFFFFF",
                                                         "#CC0033", "#FFFFFF", "#FFFFFF", "#000000", "#FAF100"}},
                                           TemplateCase{htGray,
                                                        {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000",
                                                         "#808080", "#FFFFFF", "#FFFFFF", "#000000", "#EEEEEE"}},
                                           TemplateCase{htMS_Money,
                                                        {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000",
                                                         "#CEC6B5", "#000000", "#DEE7DE", "#000000", "#FFFBF0"}},
                                           TemplateCase{htMurky,
                                                        {"#317676", "#FFE760", "#CCCC39", "#FFFF00", "#FFFFFF",
                                                         "#3A9393", "#FFFFFF", "#276262", "#FFE760", "#367800"}},
                                           TemplateCase{htOlive,
                                                        {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#5F605F",
                                                         "#CFC890", "#000000", "#FFFFFF", "#5F605F", "#FFFFCF"}},
                                           TemplateCase{htPlain,
                                                        {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#000000",
                                                         "#068FE6", "#FFFFFF", "#FFFFFF", "#000000", "#FFFCD9"}},
                                           TemplateCase{htSimple,
                                                        {"#FFFFFF", "#FF0000", "#800080", "#0000FF", "#004080",
                                                         "#336699", "#FFFFFF", "#FFFFFF", "#000000", "#FFFFCF"}}),
                         [](const auto& Info) { return THTMLTemplateInfo.Names[Info.param.Template]; });

// The records hold colours as platform colour numbers, not HTML strings. HTMLTemplateRecord gives
// nullptr for htCustom, which has no record, and otherwise the address of the matching global
// record.
TEST(HTMLTemplate, ClassicIsHeldAsPlatformColourNumbers) {
    EXPECT_EQ(RhtClassic.PageBg, 10040115);
    EXPECT_EQ(RhtClassic.HeadBg, clRed);
    EXPECT_EQ(HTMLTemplateRecord(htCustom), nullptr);
    EXPECT_EQ(HTMLTemplateRecord(htOlive), &RhtOlive);
}

// Switching to htCustom only records the choice: the colours Olive wrote stay exactly as they
// were.
TEST(HTMLTemplate, CustomKeepsTheCurrentValues) {
    TTbHTMLExport exp;
    exp.SetHTMLTemplate(htOlive);
    const auto olive = Applied(exp);
    exp.SetHTMLTemplate(htCustom);
    EXPECT_EQ(exp.HTMLTemplate(), htCustom);
    EXPECT_EQ(Applied(exp), olive);
}

// The fresh export already counts as holding htClassic. Setting htClassic is then no change, and
// the hand-set clGreen survives.
TEST(HTMLTemplate, SameTemplateAgainChangesNothing) {
    TTbHTMLExport exp;
    exp.TableOptions()->SetTableBgColor(clGreen);
    exp.SetHTMLTemplate(htClassic);
    EXPECT_EQ(exp.TableOptions()->TableBgColor(), clGreen);
    // Passing through htCustom makes htClassic a change again. This time the Classic table
    // background overwrites the green.
    exp.SetHTMLTemplate(htCustom);
    exp.SetHTMLTemplate(htClassic);
    EXPECT_EQ(exp.TableOptions()->TableBgColor(), 15497728);
}

// Sets everything a template does not own to a non-default value, then applies every template in
// turn. Border, spacing, attributes, background file, font size and style, and default options
// must all survive the sweep.
TEST(HTMLTemplate, LeavesEverythingElseAlone) {
    TTbHTMLExport exp;
    THTMLOptions& h = *exp.HTMLOptions();
    TTableOptions& t = *exp.TableOptions();
    t.SetBorderColor(clMaroon);
    t.SetBorder(3);
    t.SetCellPadding(5);
    t.SetCellSpacing(6);
    t.AdvancedAttributes()->Add("width=50%");
    h.SetBackgroundFileName("bg.png");
    h.TextFont()->SetSize(14);
    h.TextFont()->SetStyle({fsItalic});
    h.SetDefaultOptions({doFontName});
    h.AdvancedAttributes()->Add("bgproperties=fixed");
    // Walks the enum by integer from htBW to htSimple, which takes those two as the ends of the
    // named templates. Inside the loop the int t shadows the TTableOptions reference t.
    for (int t = htBW; t <= htSimple; ++t) exp.SetHTMLTemplate(static_cast<THTMLTemplate>(t));
    EXPECT_EQ(t.BorderColor(), clMaroon);
    EXPECT_EQ(t.Border(), 3);
    EXPECT_EQ(t.CellPadding(), 5);
    EXPECT_EQ(t.CellSpacing(), 6);
    EXPECT_EQ(t.AdvancedAttributes()->Count(), 1);
    EXPECT_EQ(h.BackgroundFileName(), "bg.png");
    EXPECT_EQ(h.TextFont()->Size(), 14);
    EXPECT_EQ(h.TextFont()->Style(), TFontStyles{fsItalic});
    EXPECT_EQ(h.DefaultOptions(), TDefaultOptions{doFontName});
    EXPECT_EQ(h.AdvancedAttributes()->Count(), 1);
}

}  // namespace
}  // namespace tabulon
