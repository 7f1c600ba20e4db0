// What every writer does with each kind of byte a value can hold, as
// docs/escaping.md lists it: one dataset holds them all, one row each, and each
// format's output is looked at for the documented form of every row.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/datasets/MemDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using ::testing::HasSubstr;

enum TKind { kNul, kControls, kDel, kNoUtf8, kSurrogate, kSeparators, kLongRun };

// The values, each between letters that show where it begins and ends.
const std::map<TKind, std::string>& Values() {
    static const std::map<TKind, std::string> values = {
        {kNul, std::string("n\0l", 3)},
        {kControls,
         "c\x01\x1B"
         "z"},
        {kDel,
         "d\x7F"
         "l"},
        {kNoUtf8,
         "i\xFF"
         "v"},
        {kSurrogate, "s\xED\xA0\x80g"},
        {kSeparators, "u\xE2\x80\xA8\xE2\x80\xA9w"},
        {kLongRun, std::string(20000, 'L')},
    };
    return values;
}

const char* KindName(TKind Kind) {
    static const char* const names[] = {"NUL",       "C0 controls",       "DEL",     "no UTF-8",
                                        "surrogate", "U+2028 and U+2029", "long run"};
    return names[Kind];
}

const std::string kFFFD = "\xEF\xBF\xBD";

// A format's documented handling: the text each value becomes in the output
// (what a reader of the output looks at: the file, the clipboard text, the
// worksheet part of a workbook), and how many cells count as lossy.
struct TFormatCase {
    std::string Format;
    std::map<TKind, std::string> Written;
    int LossyCells;
};

void PrintTo(const TFormatCase& c, std::ostream* os) { *os << c.Format; }

// The value as it is: the format writes these bytes unchanged.
std::string Same(TKind Kind) { return Values().at(Kind); }

std::map<TKind, std::string> AllSame() {
    std::map<TKind, std::string> written;
    for (const auto& [kind, value] : Values()) written[kind] = value;
    return written;
}

std::map<TKind, std::string> With(std::map<TKind, std::string> Base, const std::map<TKind, std::string>& Changes) {
    for (const auto& [kind, text] : Changes) Base[kind] = text;
    return Base;
}

// XML and HTML: what no document may hold becomes U+FFFD.
const std::map<TKind, std::string> kDocumentReplacements = {
    {kNul, "n" + kFFFD + "l"},
    {kControls, "c" + kFFFD + kFFFD + "z"},
    {kNoUtf8, "i" + kFFFD + "v"},
    {kSurrogate, "s" + kFFFD + kFFFD + kFFFD + "g"},
};

std::string Rtf(TKind Kind) {
    switch (Kind) {
        case kNul: return "nl";
        case kControls: return "cz";
        case kNoUtf8: return "i\\u-3?v";
        case kSurrogate: return "s\\u-3?\\u-3?\\u-3?g";
        case kSeparators: return "u\\u8232?\\u8233?w";
        default: return Same(Kind);
    }
}

std::string LaTeXUnicode(const std::string& Character, const char* Code) {
    return "\\ifcsname u8:\\detokenize{" + Character + "}\\endcsname " + Character + "\\else\\texttt{[U+" + Code +
           "]}\\fi{}";
}

std::vector<TFormatCase> FormatCases() {
    const std::map<TKind, std::string> rtf = {
        {kNul, Rtf(kNul)},         {kControls, Rtf(kControls)},   {kDel, Rtf(kDel)},
        {kNoUtf8, Rtf(kNoUtf8)},   {kSurrogate, Rtf(kSurrogate)}, {kSeparators, Rtf(kSeparators)},
        {kLongRun, Rtf(kLongRun)},
    };
    const std::string fffd = LaTeXUnicode(kFFFD, "FFFD");
    const std::map<TKind, std::string> json = {
        {kNul, "n\\u0000l"},
        {kControls, "c\\u0001\\u001bz"},
        {kNoUtf8, "i" + kFFFD + "v"},
        {kSurrogate, "s" + kFFFD + kFFFD + kFFFD + "g"},
    };
    return {
        {"csv", AllSame(), 0},
        {"txt", AllSame(), 0},
        {"dif", AllSame(), 0},
        {"slk", AllSame(), 0},
        {"clipboard", AllSame(), 0},
        {"sql",
         With(AllSame(), {{kNul, "'n'||char(0)||'l'"},
                          {kNoUtf8, "CAST(CAST(X'69FF76' AS BLOB) AS TEXT)"},
                          {kSurrogate, "CAST(CAST(X'73EDA08067' AS BLOB) AS TEXT)"}}),
         0},
        {"xml", With(AllSame(), kDocumentReplacements), 4},
        {"html", With(AllSame(), kDocumentReplacements), 4},
        {"tex",
         With(AllSame(),
              {{kNul, "n\\texttt{[U+0000]}l"},
               {kControls, "c\\texttt{[U+0001]}\\texttt{[U+001B]}z"},
               {kDel, "d\\texttt{[U+007F]}l"},
               {kNoUtf8, "i" + fffd + "v"},
               {kSurrogate, "s" + fffd + fffd + fffd + "g"},
               {kSeparators, "u" + LaTeXUnicode("\xE2\x80\xA8", "2028") + LaTeXUnicode("\xE2\x80\xA9", "2029") + "w"},
               // pdflatex reads lines of up to 200,000 bytes: a long run goes on lines of a few kilobytes.
               {kLongRun, std::string(4000, 'L') + "%\r\n" + std::string(4000, 'L')}}),
         0},
        {"rtf", rtf, 2},
        {"doc", rtf, 2},
        {"json", With(AllSame(), json), 2},
        {"jsonl", With(AllSame(), json), 2},
        {"xlsx",
         With(AllSame(), {{kNul, "n_x0000_l"},
                          {kControls, "c_x0001__x001B_z"},
                          {kNoUtf8, "i" + kFFFD + "v"},
                          {kSurrogate, "s" + kFFFD + kFFFD + kFFFD + "g"}}),
         2},
        // Excel 2.x keeps a label to 255 bytes of a code page; "?" stands for what none holds.
        {"xls",
         With(AllSame(),
              {{kNoUtf8, "i?v"}, {kSurrogate, "s???g"}, {kSeparators, "u??w"}, {kLongRun, std::string(255, 'L')}}),
         4},
        // A dBase character field holds 254 bytes.
        {"dbf",
         With(AllSame(), {{kNoUtf8, "i" + kFFFD + "v"},
                          {kSurrogate, "s" + kFFFD + kFFFD + kFFFD + "g"},
                          {kLongRun, std::string(254, 'L')}}),
         3},
    };
}

std::unique_ptr<TMemDataset> HostileValues() {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("Value", ftString, 20000);
    for (const auto& [kind, value] : Values()) ds->AppendRow({TMemDataset::TValue{value}});
    ds->Open();
    return ds;
}

class EscapingIsTotal : public testing::TestWithParam<TFormatCase> {
protected:
    void SetUp() override { SetClipboard(&FClipboard); }
    void TearDown() override { SetClipboard(nullptr); }

    test::TempDir FDir;
    TMemoryClipboard FClipboard;
};

TEST_P(EscapingIsTotal, EveryKindOfByteIsWrittenAsDocumented) {
    const TFormatCase& c = GetParam();
    auto ds = HostileValues();
    std::unique_ptr<TTbExport> exporter = FindExportFormat(c.Format)->Create();
    const std::string file = FDir.File("out." + c.Format);
    exporter->SetFileName(file);
    exporter->SetDataset(ds.get());
    exporter->Execute();
    const std::string output = c.Format == "clipboard" ? FClipboard.AsText()
                               : c.Format == "xlsx"    ? test::ZipEntry(file, "xl/worksheets/sheet1.xml")
                                                       : ReadFileBytes(file);
    for (const auto& [kind, written] : c.Written) EXPECT_THAT(output, HasSubstr(written)) << KindName(kind);
    EXPECT_EQ(exporter->LossyCells(), c.LossyCells);
}

INSTANTIATE_TEST_SUITE_P(EveryFormat, EscapingIsTotal, testing::ValuesIn(FormatCases()),
                         [](const testing::TestParamInfo<TFormatCase>& info) { return info.param.Format; });

// Every format of the command line is in the table.
TEST(EscapingTable, CoversEveryFormat) {
    std::vector<std::string> listed;
    for (const TFormatCase& c : FormatCases()) listed.push_back(c.Format);
    EXPECT_THAT(CommandLineFormatNames(), testing::UnorderedElementsAreArray(listed));
}

}  // namespace
}  // namespace tabulon
