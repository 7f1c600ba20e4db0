/*
 * Tests the base exporter TTbExport and the helpers it leans on. They cover the order of checks
 * before a run, how captions and the exported-field list are resolved, and how GetDataStr turns
 * values into text under common formats, user formats, exact values and changed locales. They also
 * cover TTbFormats defaults, published properties, clearing of dataset references, file
 * replacement through TRunOutput, shell print and open requests, and small stream, list and ini
 * utilities. FormatSettings, the shell and the clipboard are process-wide, so every test that
 * changes one of them saves and restores it, or resets it to nullptr, before it ends. TProbeExport
 * lifts protected members into public view so the tests can call them directly.
 */
#include "core/TbBaseExport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <map>

#include "core/TbExportFormats.h"
#include "platform/Services.h"
#include "platform/Streams.h"
#include "platform/SysUtils.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using test::MakeSampleDataset;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Pair;

// Opens the protected parts of the exporter to the tests.
class TProbeExport : public TTbExport {
public:
    using TTbExport::Abort;
    using TTbExport::NoteLossyCell;
    using TTbExport::TryShowFile;
    using TTbExport::TTbExport;
};

// Gives the message of the Exception that Execute raised, or "no error" when it returned;
// exceptions not derived from Exception are not caught and fail the test.
std::string ErrorOf(TTbExport& Exp) {
    try {
        Exp.Execute();
    } catch (const Exception& e) {
        return e.what();
    }
    return "no error";
}

// Each check is passed in turn to reach the next one, which proves the order: file name, then
// dataset, then active. fired stays 0 because no failed check ever reaches OnBeginExport.
TEST(TbExportValidation, ChecksFileNameThenDatasetThenActiveBeforeAnyEvent) {
    TProbeExport exp;
    int fired = 0;
    exp.OnBeginExport = [&](TObject*) { ++fired; };
    EXPECT_EQ(ErrorOf(exp), "Invalid file name!");
    exp.SetFileName("out.txt");
    EXPECT_EQ(ErrorOf(exp), "Dataset not assigned!");
    // Given a field definition but never opened, so it is assigned but not active.
    TMemDataset closed;
    closed.AddFieldDef("A", ftInteger);
    exp.SetDataset(&closed);
    EXPECT_EQ(ErrorOf(exp), "Dataset not active!");
    EXPECT_EQ(fired, 0);
}

// Captions chain: ID maps to Key and Key maps to Number, so ID ends as "Number". Price keeps its
// own name because its line has no "=". FieldCaptions is read after Execute, which fills it for
// all eight fields even though only ID is exported.
TEST(TbExportCaptions, ResolvedForEveryFieldFromTrimmedCaseInsensitiveLines) {
    auto ds = MakeSampleDataset();
    TProbeExport exp;
    exp.SetFileName("x");
    exp.SetDataset(ds.get());
    exp.Captions()->Add("  name = Customer  ");  // trimmed, any case
    exp.Captions()->Add("ID=Key");               // chained: ID -> Key -> Number
    exp.Captions()->Add("key=Number");
    exp.Captions()->Add("Price");     // no "=": ignored
    exp.ExportedFields()->Add("ID");  // captions still cover every field
    ASSERT_TRUE(exp.Execute());
    EXPECT_THAT(exp.FieldCaptions()->Lines(),
                ElementsAre("Number", "Customer", "Price", "Amount", "Born", "Stamp", "Active", "Notes"));
}

// The starting key is the display label "Full name", not the field name, so "Name=Ignored" never
// matches; the upper-case "FULL NAME" line does, and index 1 is the Name field.
TEST(TbExportCaptions, DisplayLabelIsTheStartingCaption) {
    auto ds = MakeSampleDataset();
    ds->FieldByName("Name")->SetDisplayLabel("Full name");
    TProbeExport exp;
    exp.SetFileName("x");
    exp.SetDataset(ds.get());
    exp.Captions()->Add("Name=Ignored");
    exp.Captions()->Add("FULL NAME=Who");
    exp.Execute();
    EXPECT_EQ(exp.FieldCaptions()->Strings(1), "Who");
}

// Asks IsExported of each field in dataset order, so the result follows field order rather than
// the order of the list.
std::vector<std::string> ExportedNames(const TTbExport& Exp, const TDataSet& Ds) {
    std::vector<std::string> names;
    for (int i = 0; i < Ds.FieldCount(); ++i)
        if (Exp.IsExported(Ds.Fields(i))) names.push_back(Ds.Fields(i)->FieldName());
    return names;
}

// With Price hidden and no list, Notes is the only other field left out, so six of the eight
// remain.
TEST(TbExportSelection, EmptyListMeansVisibleNonBlobFields) {
    auto ds = MakeSampleDataset();
    ds->FieldByName("Price")->SetVisible(false);
    TProbeExport exp;
    EXPECT_THAT(ExportedNames(exp, *ds), ElementsAre("ID", "Name", "Amount", "Born", "Stamp", "Active"));
}

// The list is matched by whole name or display label in any case. "Nam" is only a prefix, so Name
// is left out, and "birthday" reaches Born through its label. The result comes back in field
// order, not list order.
TEST(TbExportSelection, ListedFieldsByNameOrLabelEvenInvisibleOrBlob) {
    auto ds = MakeSampleDataset();
    ds->FieldByName("Price")->SetVisible(false);
    ds->FieldByName("Born")->SetDisplayLabel("Birthday");
    TProbeExport exp;
    exp.ExportedFields()->SetText("notes\r\nPRICE\r\nbirthday\r\nNam");
    EXPECT_THAT(ExportedNames(exp, *ds), ElementsAre("Price", "Born", "Notes"));

    // IsExported reads the list on every call, so no refresh is needed after Add.
    exp.ExportedFields()->Add("id");  // a changed list is seen at once
    EXPECT_TRUE(exp.IsExported(ds->FieldByName("ID")));
}

// Each test starts with a fresh sample dataset on its first record and a default exporter; Text
// formats a field of the current record.
class TbExportDataStr : public ::testing::Test {
protected:
    std::unique_ptr<TMemDataset> ds = MakeSampleDataset();
    TProbeExport exp;
    std::string Text(const char* Field) { return exp.GetDataStr(ds->FieldByName(Field)); }
};

// Price is grouped by the default float picture. Amount takes the currency picture, which has no
// comma, so 1000000 on the third record stays ungrouped. The second record's multi-byte name
// passes through byte for byte.
TEST_F(TbExportDataStr, CommonFormatsWithPosixSettings) {
    EXPECT_EQ(Text("ID"), "1");
    EXPECT_EQ(Text("Name"), "Alpha");
    EXPECT_EQ(Text("Price"), "1,234.50");
    EXPECT_EQ(Text("Amount"), "12.50$");
    EXPECT_EQ(Text("Born"), "12/31/1999");
    EXPECT_EQ(Text("Stamp"), "2/3/2001 4:05 AM");
    EXPECT_EQ(Text("Active"), "True");
    EXPECT_EQ(Text("Notes"), "first note");
    ds->Next();
    EXPECT_EQ(Text("Price"), "-0.25");
    EXPECT_EQ(Text("Active"), "False");
    EXPECT_EQ(Text("Name"), "\xC3\x9Cn\xC3\xAF Ж 漢");
    ds->Next();
    EXPECT_EQ(Text("Amount"), "1000000.00$");
}

// The integer picture "#,###,##0" has seven places, yet grouping still runs across all digits:
// 1234567 gives "1,234,567".
TEST_F(TbExportDataStr, LargeNumbersAreGroupedByThree) {
    TMemDataset big;
    big.AddFieldDef("N", ftInteger);
    big.AddFieldDef("F", ftFloat);
    big.AppendRow({std::int64_t{1234567}, 1234.5});
    big.Open();
    EXPECT_EQ(exp.GetDataStr(big.Fields(0)), "1,234,567");
    EXPECT_EQ(exp.GetDataStr(big.Fields(1)), "1,234.50");
}

// The third record holds nulls in ID, Name, Price, Stamp and Active, and the second holds nulls in
// Amount and Born. A boolean-false text and a Born user format still produce empty text for them.
TEST_F(TbExportDataStr, NullIsEmptyWhateverTypeAndFormat) {
    exp.Formats()->SetBooleanFalse("no");
    exp.UserFormats()->Add("Born=yyyy");
    ds->Next();
    ds->Next();
    for (const char* name : {"ID", "Name", "Price", "Stamp", "Active"}) EXPECT_EQ(Text(name), "") << name;
    ds->First();
    ds->Next();
    EXPECT_EQ(Text("Amount"), "");
    EXPECT_EQ(Text("Born"), "");
}

// Keys and pictures are trimmed and matched in any case, and the first match wins: " PRICE = 0.0 "
// beats "Price=0.000", so 1234.5 shows as "1234.5". A number picture leaves string text alone. A
// true boolean under "0" gives "1". ID has no user format and falls back to the default.
TEST_F(TbExportDataStr, UserFormatKeyAndPictureTrimmedCaseInsensitiveFirstWins) {
    exp.UserFormats()->Add("no equals sign");
    exp.UserFormats()->Add(" PRICE = 0.0 ");
    exp.UserFormats()->Add("Price=0.000");
    exp.UserFormats()->Add("Name=0.00");  // a string field keeps its text
    exp.UserFormats()->Add("born=yyyy-mm-dd");
    exp.UserFormats()->Add("Active=0");  // booleans format their integer value
    EXPECT_EQ(Text("Price"), "1234.5");
    EXPECT_EQ(Text("Name"), "Alpha");
    EXPECT_EQ(Text("Born"), "1999-12-31");
    EXPECT_EQ(Text("Active"), "1");
    EXPECT_EQ(Text("ID"), "1");
}

// The key "total" matches the label set on Amount, so 12.5 under "#,##0.0000" gives "12.5000".
TEST_F(TbExportDataStr, UserFormatMatchesDisplayLabel) {
    ds->FieldByName("Amount")->SetDisplayLabel("Total");
    exp.UserFormats()->Add("total=#,##0.0000");
    EXPECT_EQ(Text("Amount"), "12.5000");
}

TEST_F(TbExportDataStr, ChangedUserFormatsApplyAtOnce) {
    exp.UserFormats()->Add("ID=000");
    EXPECT_EQ(Text("ID"), "001");
    exp.UserFormats()->SetStrings(0, "ID=0000");
    EXPECT_EQ(Text("ID"), "0001");
}

// The empty picture falls back to the date-only "M/d/yyyy", so Stamp drops its "4:05 AM".
TEST_F(TbExportDataStr, EmptyDateTimeFormatDropsTheTime) {
    exp.Formats()->SetDateTimeFormat("");
    EXPECT_EQ(exp.Formats()->DateTimeFormat(), "M/d/yyyy");
    EXPECT_EQ(Text("Stamp"), "2/3/2001");
}

// A value that is not of its field's type is given as stored, and counted.
TEST_F(TbExportDataStr, AValueNotOfItsFieldsTypeIsGivenAsStored) {
    // The same mismatched cell is read twice but counted once; the first record number is 1-based.
    TMemDataset bad;
    bad.AddFieldDef("D", ftDate);
    bad.AppendRow({std::string("not a date")});
    bad.Open();
    EXPECT_EQ(exp.GetDataStr(bad.Fields(0)), "not a date");
    EXPECT_EQ(exp.GetDataStr(bad.Fields(0)), "not a date");
    EXPECT_EQ(exp.MismatchedCells(), 1);
    EXPECT_EQ(exp.FirstMismatchedField(), "D");
    EXPECT_EQ(exp.FirstMismatchedRecord(), 1);
}

// The default integer picture is built with the picture language's own ","
// under any locale, so "." as the thousands separator still groups; no
// separator at all leaves numbers ungrouped.
TEST_F(TbExportDataStr, GroupingFollowsTheThousandSeparatorSetting) {
    // FormatSettings is global, so it is saved here and restored at the end for the tests that
    // follow.
    const TFormatSettings saved = FormatSettings();
    TMemDataset big;
    big.AddFieldDef("N", ftInteger);
    big.AddFieldDef("F", ftFloat);
    big.AppendRow({std::int64_t{1234567}, 1234.5});
    big.Open();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    // Even with "." as the thousands separator, the fallback picture keeps the picture language's
    // ",". The output then shows the locale's "." as in "1.234.567", and the float appears as
    // "1.234,50".
    exp.Formats()->SetIntegerFormat("");
    EXPECT_EQ(exp.Formats()->IntegerFormat(), "#,###,##0");
    EXPECT_EQ(exp.GetDataStr(big.Fields(0)), "1.234.567");
    EXPECT_EQ(exp.GetDataStr(big.Fields(1)), "1.234,50");
    // A NUL separator turns grouping off for both the integer and the float.
    FormatSettings().ThousandSeparator = '\0';
    EXPECT_EQ(exp.GetDataStr(big.Fields(0)), "1234567");
    EXPECT_EQ(exp.GetDataStr(big.Fields(1)), "1234,50");
    FormatSettings() = saved;
}

// Exact values: each value as programs read it back, from every way a dataset
// may store it.
TEST_F(TbExportDataStr, ExactValuesAsStored) {
    using V = TMemDataset::TValue;
    // The same type is stored as int64, double or string to show each path. INT64_MIN is written
    // as -9223372036854775807 - 1 because 9223372036854775808 does not fit a signed 64-bit
    // literal. 9007199254740993 exceeds 2^53, so only the int64 path keeps its last digit. Doubles
    // come out in shortest round-trip form, for example 0.30000000000000004 and "-0". A time
    // stored as 0.5 is half a day and gives "12:00:00".
    const struct {
        TFieldType Type;
        V Stored;
        const char* Text;
    } cases[] = {
        {ftInteger, std::int64_t{601344}, "601344"},
        {ftInteger, std::int64_t{-9223372036854775807 - 1}, "-9223372036854775808"},
        {ftInteger, std::string("42"), "42"},
        {ftInteger, 7.0, "7"},
        {ftSmallint, std::int64_t{-5}, "-5"},
        {ftFloat, 652230.0, "652230"},
        {ftFloat, -69.97, "-69.97"},
        {ftFloat, 0.30000000000000004, "0.30000000000000004"},
        {ftFloat, 5e-324, "5e-324"},
        {ftFloat, -0.0, "-0"},
        {ftFloat, std::int64_t{9007199254740993}, "9007199254740993"},
        {ftFloat, std::string("12.50"), "12.50"},
        {ftBCD, std::string("12345678901234567890.125"), "12345678901234567890.125"},
        {ftCurrency, 0.12345, "0.12345"},
        {ftCurrency, std::int64_t{12}, "12"},
        {ftBoolean, std::int64_t{1}, "True"},
        {ftDate, std::string("1899-12-31"), "1899-12-31"},
        {ftDate, 45351.0, "2024-02-29"},
        {ftTime, std::string("10:30"), "10:30:00"},
        {ftTime, 0.5, "12:00:00"},
        {ftDateTime, std::string("2001-02-03 04:05:06.123456"), "2001-02-03 04:05:06.123456"},
        {ftDateTime, std::string("2001-02-03T04:05"), "2001-02-03 04:05:00"},
        {ftDateTime, 45351.75, "2024-02-29 18:00:00"},
        {ftDateTime, 45351.0, "2024-02-29 00:00:00"},
        {ftString, std::string("1,5 ; \xC3\xA9"), "1,5 ; \xC3\xA9"},
        {ftDate, std::string("not a date"), "not a date"},
    };
    // Set once for the whole loop; each case builds its own one-row dataset.
    exp.SetExactValues(true);
    for (const auto& c : cases) {
        TMemDataset one;
        one.AddFieldDef("V", c.Type, 40);
        one.AppendRow({c.Stored});
        one.Open();
        EXPECT_EQ(exp.GetDataStr(one.Fields(0)), c.Text) << FieldTypeToStr(c.Type) << " " << c.Text;
    }
}

// Grouping and separators of the locale, and the Formats pictures, stay out of
// exact values; a user format asked for one field still applies to it.
TEST_F(TbExportDataStr, ExactValuesIgnoreLocaleAndFormatsButNotUserFormats) {
    // A comma decimal, a "." thousands separator and a float picture of "0.0" all change nothing,
    // so Price stays "1234.5". The user format still turns Born into "1999".
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    exp.Formats()->SetFloatFormat("0.0");
    exp.UserFormats()->Add("Born=yyyy");
    exp.SetExactValues(true);
    EXPECT_EQ(Text("Price"), "1234.5");
    EXPECT_EQ(Text("Amount"), "12.5");
    EXPECT_EQ(Text("Stamp"), "2001-02-03 04:05:06");
    EXPECT_EQ(Text("Born"), "1999");
    EXPECT_EQ(Text("Name"), "Alpha");
    FormatSettings() = saved;
}

// 64-bit integers, which no double holds, keep every digit under the default
// format, a common format and a user format.
TEST_F(TbExportDataStr, IntegersKeepEveryDigit) {
    // An IntegerFormat of "0" gives bare digits. The negative section "(#,##0)" wraps INT64_MIN's
    // magnitude in parentheses with no minus sign. 'No. ' is quoted literal text. Word and
    // Smallint fields hold full 64-bit values here too.
    struct TCase {
        TFieldType Type;
        std::int64_t Value;
        std::string IntegerFormat;  // empty: the default
        std::string UserFormat;     // empty: none
        std::string Text;
    };
    const std::vector<TCase> cases = {
        {ftInteger, INT64_MAX, "", "", "9,223,372,036,854,775,807"},
        {ftInteger, INT64_MIN, "", "", "-9,223,372,036,854,775,808"},
        {ftAutoInc, 1234567890123456789, "", "", "1,234,567,890,123,456,789"},
        {ftInteger, INT64_MAX, "0", "", "9223372036854775807"},
        {ftWord, INT64_MIN, "0", "", "-9223372036854775808"},
        {ftSmallint, 1234567890123456789, "0", "", "1234567890123456789"},
        {ftInteger, INT64_MIN, "", "N=#,##0;(#,##0)", "(9,223,372,036,854,775,808)"},
        {ftInteger, 9007199254740993, "", "N=0", "9007199254740993"},
        {ftAutoInc, INT64_MAX, "", "N='No. '0", "No. 9223372036854775807"},
    };
    for (const TCase& c : cases) {
        TMemDataset data;
        data.AddFieldDef("N", c.Type);
        data.AppendRow({c.Value});
        data.Open();
        // A fresh exporter per case, so one case's Formats and UserFormats cannot leak into the
        // next.
        TProbeExport e;
        if (!c.IntegerFormat.empty()) e.Formats()->SetIntegerFormat(c.IntegerFormat);
        if (!c.UserFormat.empty()) e.UserFormats()->Add(c.UserFormat);
        EXPECT_EQ(e.GetDataStr(data.Fields(0)), c.Text) << c.Value << " " << c.IntegerFormat << c.UserFormat;
    }
}

// The default currency picture has a decimal point of the picture language, so
// a locale whose decimal separator is a comma still sees both decimals.
TEST_F(TbExportDataStr, DefaultCurrencyFormatKeepsTheDecimalsUnderEveryLocale) {
    // The default and the emptied fallback must give the same text. The "00" integer part pads
    // -0.5 to "-00,50", and 1000000 stays ungrouped because the picture has no ",".
    struct TCase {
        char Decimal, Thousand;
        std::string Currency;
        double Value;
        std::string Text;
    };
    const std::vector<TCase> cases = {
        {'.', ',', "$", 1234.5, "1234.50$"},
        {',', '.', "\xE2\x82\xAC", 1234.5, "1234,50\xE2\x82\xAC"},
        {',', ' ', " k\xC4\x8D", -0.5, "-00,50 k\xC4\x8D"},
        {',', '.', "EUR", 1000000, "1000000,00EUR"},
    };
    const TFormatSettings saved = FormatSettings();
    for (const TCase& c : cases) {
        FormatSettings().DecimalSeparator = c.Decimal;
        FormatSettings().ThousandSeparator = c.Thousand;
        FormatSettings().CurrencyString = c.Currency;
        TMemDataset data;
        data.AddFieldDef("C", ftCurrency);
        data.AppendRow({c.Value});
        data.Open();
        TProbeExport fresh;
        TProbeExport emptied;
        emptied.Formats()->SetCurrencyFormat("");
        const std::string freshText = fresh.GetDataStr(data.Fields(0));
        const std::string emptiedText = emptied.GetDataStr(data.Fields(0));
        // Restored right after the two texts are taken, before the checks, so the next case starts
        // from the saved settings before overwriting three of them.
        FormatSettings() = saved;
        EXPECT_EQ(freshText, c.Text) << c.Decimal << c.Currency;
        EXPECT_EQ(emptiedText, c.Text) << c.Decimal << c.Currency;
    }
}

// Every text format writes the whole digits of 64-bit integers: grouped by the
// default integer format, bare in the SQL script.
TEST(TbExportIntegers, EveryTextFormatWritesEveryDigit) {
    // Three rows at the 64-bit limits and beyond double precision. Every listed format must
    // contain all three; only the SQL script writes them without grouping.
    TMemDataset data;
    data.AddFieldDef("N", ftInteger);
    for (const std::int64_t value : {INT64_MAX, INT64_MIN, std::int64_t{1234567890123456789}}) data.AppendRow({value});
    data.Open();
    TMemoryClipboard board;
    // The clipboard format writes to the memory board, which is read back instead of a file. The
    // board is unset at the end because it goes out of scope with the test.
    SetClipboard(&board);
    test::TempDir dir;
    for (const std::string name : {"txt", "csv", "dif", "slk", "tex", "html", "rtf", "xml", "sql", "clipboard"}) {
        const TExportFormat* format = FindExportFormat(name);
        ASSERT_NE(format, nullptr) << name;
        std::unique_ptr<TTbExport> exporter = format->Create();
        exporter->SetDataset(&data);
        exporter->SetFileName(dir.File("out." + name));
        exporter->Execute();
        const std::string output = name == "clipboard" ? board.AsText() : ReadFileBytes(dir.File("out." + name));
        const bool bare = name == "sql";
        for (const char* text : {bare ? "9223372036854775807" : "9,223,372,036,854,775,807",
                                 bare ? "-9223372036854775808" : "-9,223,372,036,854,775,808",
                                 bare ? "1234567890123456789" : "1,234,567,890,123,456,789"})
            EXPECT_THAT(output, HasSubstr(text)) << name;
    }
    SetClipboard(nullptr);
}

// TTbFormats takes its defaults from FormatSettings when constructed, so f and fallback keep the
// changed values after the restore. DateTimeFormat is the short date, a space, then the short
// time.
TEST(TbFormats, DefaultsFollowTheCurrentFormatSettings) {
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    FormatSettings().ThousandSeparator = '.';
    FormatSettings().CurrencyString = "EUR";
    FormatSettings().ShortDateFormat = "dd.MM.yyyy";
    FormatSettings().ShortTimeFormat = "hh:mm";
    TTbFormats f;
    TTbFormats fallback;
    fallback.SetIntegerFormat("");
    FormatSettings() = saved;
    EXPECT_EQ(f.IntegerFormat(), "#,###,##0");
    EXPECT_EQ(f.FloatFormat(), "#,###,##0.00");
    EXPECT_EQ(f.CurrencyFormat(), "00.00EUR");
    EXPECT_EQ(f.DateTimeFormat(), "dd.MM.yyyy hh:mm");
    EXPECT_EQ(f.DateFormat(), "dd.MM.yyyy");
    EXPECT_EQ(f.TimeFormat(), "hh:mm");
    EXPECT_EQ(f.BooleanTrue(), "True");
    EXPECT_EQ(f.BooleanFalse(), "False");
    // The picture's own "," groups (a "." would be its decimal point).
    EXPECT_EQ(fallback.IntegerFormat(), "#,###,##0");
}

// Under the saved settings the float fallback "#,###,###0.00" differs from the constructed default
// "#,###,##0.00" checked above. BooleanTrue has no fallback and stays empty.
TEST(TbFormats, EmptyPicturesTakeTheirFallbacks) {
    TTbFormats f;
    f.SetIntegerFormat("");
    f.SetFloatFormat("");
    f.SetCurrencyFormat("");
    f.SetDateFormat("");
    f.SetTimeFormat("");
    f.SetBooleanTrue("");
    EXPECT_EQ(f.IntegerFormat(), "#,###,##0");
    EXPECT_EQ(f.FloatFormat(), "#,###,###0.00");
    EXPECT_EQ(f.CurrencyFormat(), "00.00$");
    EXPECT_EQ(f.DateFormat(), "M/d/yyyy");
    EXPECT_EQ(f.TimeFormat(), "h:mm AMPM");
    EXPECT_EQ(f.BooleanTrue(), "");
}

// Assigning from a TStringList, which is not a TTbFormats, leaves IntegerFormat at "0" despite the
// list's "IntegerFormat=#" line.
TEST(TbFormats, AssignCopiesThroughTheSettersAndIgnoresOtherClasses) {
    TTbFormats source;
    source.SetBooleanTrue("yes");
    source.SetIntegerFormat("0");
    TTbFormats target;
    target.Assign(&source);
    EXPECT_EQ(target.IntegerFormat(), "0");
    EXPECT_EQ(target.BooleanTrue(), "yes");

    TStringList other;
    other.Add("IntegerFormat=#");
    target.Assign(&other);
    EXPECT_EQ(target.IntegerFormat(), "0");
}

// The published order is checked exactly. No property has a default, so each of the eight is
// always stored.
TEST(TbFormats, PublishedInDeclarationOrderWithoutDefaults) {
    TTbFormats f;
    std::vector<std::string> names;
    for (const TPropInfo& p : f.Properties().Props()) {
        names.push_back(p.Name);
        EXPECT_FALSE(p.Default.has_value()) << p.Name;
    }
    EXPECT_THAT(names, ElementsAre("DateTimeFormat", "IntegerFormat", "CurrencyFormat", "FloatFormat", "DateFormat",
                                   "TimeFormat", "BooleanTrue", "BooleanFalse"));
}

// Only About lacks a default among the checked ones; GoToFirstRecord defaults to "true", while
// PrintFile and ExactValues default to "false".
TEST(TbExportProperties, BasePublishesItsSixWithDefaults) {
    TProbeExport exp;
    std::vector<std::string> names;
    for (const TPropInfo& p : exp.Properties().Props()) names.push_back(p.Name);
    EXPECT_THAT(names,
                ElementsAre("About", "ExportedFields", "GoToFirstRecord", "PrintFile", "_Version", "ExactValues"));
    EXPECT_EQ(exp.About(), "(About Tabulon)");
    EXPECT_EQ(exp.Version(), "1.99");
    EXPECT_EQ(exp.Properties().Find("GoToFirstRecord")->Default, "true");
    EXPECT_EQ(exp.Properties().Find("PrintFile")->Default, "false");
    EXPECT_EQ(exp.Properties().Find("ExactValues")->Default, "false");
    EXPECT_FALSE(exp.Properties().Find("About")->Default.has_value());
}

// gone is destroyed before the dataset. Had it stayed registered, destroying ds would reach a dead
// exporter. The two live exporters must both read nullptr afterwards.
TEST(TbExportDataset, DestroyingTheDatasetClearsEveryLiveReference) {
    auto ds = MakeSampleDataset();
    TProbeExport a;
    a.SetDataset(ds.get());
    {
        TProbeExport gone;  // destroyed first: must have unregistered itself
        gone.SetDataset(ds.get());
    }
    TProbeExport b;
    b.SetDataset(ds.get());
    ds.reset();
    EXPECT_EQ(a.Dataset(), nullptr);
    EXPECT_EQ(b.Dataset(), nullptr);
}

// With the flag off, the dataset is still on record 3 after the run; with it on, it is on record
// 1.
TEST(TbExportRun, GoToFirstRecordMovesToTheFirstRecord) {
    auto ds = MakeSampleDataset();
    ds->Next();
    ds->Next();
    TProbeExport exp;
    exp.SetFileName("x");
    exp.SetDataset(ds.get());
    exp.SetGoToFirstRecord(false);
    exp.Execute();
    EXPECT_EQ(ds->RecNo(), 3);
    exp.SetGoToFirstRecord(true);
    exp.Execute();
    EXPECT_EQ(ds->RecNo(), 1);
}

// Lossy cells are noted directly after a run. The second note raises the count but keeps the first
// field and reason, and the next Execute clears all three.
TEST(TbExportRun, LossyCellsKeepTheFirstReasonAndFieldAndStartAfreshEachRun) {
    auto ds = MakeSampleDataset();
    TProbeExport exp;
    exp.SetFileName("x");
    exp.SetDataset(ds.get());
    exp.Execute();
    exp.NoteLossyCell(ds->FieldByName("Name"), "characters written as \"?\"");
    exp.NoteLossyCell(ds->FieldByName("Price"), "number too wide");
    EXPECT_EQ(exp.LossyCells(), 2);
    EXPECT_EQ(exp.FirstLossyField(), "Name");
    EXPECT_EQ(exp.LossyCellsReason(), "characters written as \"?\"");
    exp.Execute();
    EXPECT_EQ(exp.LossyCells(), 0);
    EXPECT_EQ(exp.FirstLossyField(), "");
}

// Abort outside a run fires OnStopExport with the exporter as sender and never fires OnEndExport.
TEST(TbExportRun, AbortFiresStopExportOnly) {
    TProbeExport exp;
    std::vector<std::string> events;
    exp.OnStopExport = [&](TObject* s) { events.push_back(s == &exp ? "stop" : "?"); };
    exp.OnEndExport = [&](TObject*) { events.push_back("end"); };
    exp.Abort();
    EXPECT_THAT(events, ElementsAre("stop"));
}

// A run of two files: a line per record in FileName and in Second.
class TTwoFileExport : public TTbExport {
public:
    std::string Second;
    // TRunOutput lives for the whole run, and the base Execute runs first and gives the result
    // returned. Both files are closed before EndExport, so OnEndExport and the shell see finished
    // files. On a stop the loop returns at once, skipping Close, EndExport and TryShowFile. An
    // exception from RecordExported leaves through the output guard.
    bool Execute() override {
        const TRunOutput output(*this);
        const bool result = TTbExport::Execute();
        BeginRun();
        TTextFile first(OutputFile(FileName()));
        TTextFile second(OutputFile(Second));
        for (TDataSet* ds = Dataset(); !ds->Eof(); ds->Next()) {
            first.Writeln("record " + std::to_string(ds->RecNo()));
            second.Writeln("record " + std::to_string(ds->RecNo()));
            RecordExported(ds->RecNo());
            if (StopHonoured()) return result;
        }
        first.Close();
        second.Close();
        EndExport();
        TryShowFile();
        return result;
    }
};

// Both files start with old contents, so a test can tell whether a run replaced them. Files lists
// the whole folder, so ElementsAre also proves no stray file is left.
class TbExportRunOutput : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFileBytes(Dir.File("a.txt"), "old a");
        WriteFileBytes(Dir.File("b.txt"), "old b");
        Exp.SetFileName(Dir.File("a.txt"));
        Exp.Second = Dir.File("b.txt");
        Exp.SetDataset(Data.get());
    }
    std::map<std::string, std::string> Files() const { return test::FolderFiles(Dir.Path()); }
    test::TempDir Dir;
    std::unique_ptr<TMemDataset> Data = MakeSampleDataset();
    TTwoFileExport Exp;
};

// The throw at record 2 leaves both old files untouched and no partial or temporary file beside
// them.
TEST_F(TbExportRunOutput, AnErrorLeavesEveryOldFileAndNoNewOne) {
    Exp.OnRecordExported = [](TObject*, int RecNo) {
        if (RecNo == 2) throw EDatabaseError("the connection was lost");
    };
    EXPECT_EQ(ErrorOf(Exp), "the connection was lost");
    EXPECT_THAT(Files(), ElementsAre(Pair("a.txt", "old a"), Pair("b.txt", "old b")));
}

// Record 2 asks for a stop, StopHonoured ends the loop and Execute still returns true. While
// OnStopExport runs, the folder still holds "old a".
TEST_F(TbExportRunOutput, AStoppedRunPutsWhatItWroteInPlace) {
    std::map<std::string, std::string> onStop;
    Exp.OnRecordExported = [this](TObject*, int RecNo) {
        if (RecNo == 2) Exp.Stop();
    };
    // The files take their places when the run returns, after they are closed.
    Exp.OnStopExport = [&](TObject*) { onStop = Files(); };
    EXPECT_TRUE(Exp.Execute());
    EXPECT_EQ(onStop.at("a.txt"), "old a");
    EXPECT_THAT(Files(),
                ElementsAre(Pair("a.txt", "record 1\r\nrecord 2\r\n"), Pair("b.txt", "record 1\r\nrecord 2\r\n")));
}

// A shell that reads the file it is asked to open.
class ReadingShell : public TShellService {
public:
    // Reads the file at call time, so the test sees what the file held when the shell was asked.
    void ShellExecute(const std::string&, const std::string& FileName) override { Seen = ReadFileBytes(FileName); }
    std::string Seen;
};

// Both the handler and the shell see all three records, which proves the files were in place
// before EndExport and before TryShowFile.
TEST_F(TbExportRunOutput, OnEndExportAndTheShellFindTheNewFiles) {
    const std::string whole = "record 1\r\nrecord 2\r\nrecord 3\r\n";
    std::map<std::string, std::string> onEnd;
    Exp.OnEndExport = [&](TObject*) { onEnd = Files(); };
    ReadingShell shell;
    SetShell(&shell);
    Exp.SetShowFile(true);
    const bool result = Exp.Execute();
    SetShell(nullptr);
    EXPECT_TRUE(result);
    EXPECT_THAT(onEnd, ElementsAre(Pair("a.txt", whole), Pair("b.txt", whole)));
    EXPECT_EQ(shell.Seen, whole);
}

// Records each call through the base class, then throws on every one.
class ThrowingShell : public TMemoryShell {
public:
    void ShellExecute(const std::string& Verb, const std::string& FileName) override {
        TMemoryShell::ShellExecute(Verb, FileName);
        throw Exception("no program for this file");
    }
};

// Print is asked before open, and both calls are recorded even though each throws; TryShowFile
// swallows the failures.
TEST(TbExportShell, PrintsThenOpensAndIgnoresFailures) {
    ThrowingShell shell;
    SetShell(&shell);
    TProbeExport exp;
    exp.SetFileName("/tmp/report.html");
    exp.SetPrintFile(true);
    exp.SetShowFile(true);
    EXPECT_NO_THROW(exp.TryShowFile());
    SetShell(nullptr);
    ASSERT_EQ(shell.Calls.size(), 2u);
    EXPECT_EQ(shell.Calls[0].Verb, "print");
    EXPECT_EQ(shell.Calls[1].Verb, "open");
    EXPECT_EQ(shell.Calls[1].FileName, "/tmp/report.html");
}

// PrintFile and ShowFile are off by default, so the shell gets no call.
TEST(TbExportShell, NothingRequestedWithoutTheFlags) {
    TMemoryShell shell;
    SetShell(&shell);
    TProbeExport exp;
    exp.SetFileName("a.txt");
    exp.TryShowFile();
    SetShell(nullptr);
    EXPECT_TRUE(shell.Calls.empty());
}

// 23 is past the named types and maps to "ftUnknown".
TEST(FieldTypeNames, NamesFollowTheTypeOrder) {
    const std::vector<std::pair<TFieldType, const char*>> cases = {
        {ftUnknown, "ftUnknown"}, {ftString, "ftString"},
        {ftBCD, "ftBCD"},         {ftAutoInc, "ftAutoInc"},
        {ftFmtMemo, "ftFmtMemo"}, {ftTypedBinary, "ftTypedBinary"},
        {ftCursor, "ftCursor"},   {static_cast<TFieldType>(23), "ftUnknown"}};
    for (const auto& [type, name] : cases) EXPECT_EQ(FieldTypeToStr(type), name);
}

// An empty Writeln still writes CRLF, an empty Write adds nothing and NewLine adds CRLF. The inner
// scope closes the stream before the file is read.
TEST(ExportStream, LinesEndWithCrLf) {
    test::TempDir dir;
    {
        TTbExportStream s(dir.File("a"));
        s.StrWriteln("");
        s.StrWrite("");
        s.StrWriteln("ab");
        s.NewLine();
    }
    EXPECT_EQ(ReadFileBytes(dir.File("a")), "\r\nab\r\n\r\n");
}

// Inserting 5 bytes at 3 moves "3456789" back by 5 and leaves the position at the end, 10 + 5 =
// 15. After "!" the end is 16, so inserting there simply appends.
TEST(ExportStream, InsertMovesTheTailBack) {
    test::TempDir dir;
    TTbExportStream s(dir.File("a"));
    s.StrWrite("0123456789");
    s.Insert(3, "abcde", 5);
    EXPECT_EQ(s.Position(), 15);
    s.StrWrite("!");
    s.Insert(16, "<end>", 5);  // an empty tail appends
    s.Close();
    EXPECT_EQ(ReadFileBytes(dir.File("a")), "012abcde3456789!<end>");
}

// Creating the stream must raise EFCreateError whose message names the path; FAIL catches a
// constructor that does not throw.
TEST(ExportStream, CreatingInAMissingFolderRaisesWithThePath) {
    try {
        TTbExportStream s("/nonexistent-folder/x.html");
        FAIL();
    } catch (const EFCreateError& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("/nonexistent-folder/x.html"));
    }
}

// AddValue returns the new index. Index 2 is one past the end, and -1 is rejected as well.
TEST(IntegerList, ValuesByIndexAndBoundsErrors) {
    TIntegerList list;
    EXPECT_EQ(list.AddValue(7), 0);
    EXPECT_EQ(list.AddValue(-3), 1);
    list.SetValue(0, 42);
    EXPECT_EQ(list.GetValue(0), 42);
    EXPECT_EQ(list.GetValue(1), -3);
    try {
        list.GetValue(2);
        FAIL();
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (2)");
    }
    EXPECT_THROW(list.SetValue(-1, 0), EListError);
}

// Values are padded to six upper-case hex digits; 16777216 needs seven and 0x8000000F eight. The
// scope flushes the file before reading, and section and key are matched in any case on the way
// back.
TEST(HexIniFile, WritesAtLeastSixUpperCaseDigitsAndReadsThemBack) {
    test::TempDir dir;
    {
        THexIniFile ini(dir.File("t.htf"));
        ini.WriteHex("C", "Zero", 0);
        ini.WriteHex("C", "Red", 255);
        ini.WriteHex("C", "Seven", 16777216);
        ini.WriteHex("C", "White", 0xFFFFFF);
        ini.WriteHex("C", "BtnFace", static_cast<std::int32_t>(0x8000000F));
    }
    EXPECT_EQ(ReadFileBytes(dir.File("t.htf")),
              "[C]\r\nZero=0x000000\r\nRed=0x0000FF\r\nSeven=0x1000000\r\nWhite=0xFFFFFF\r\nBtnFace=0x8000000F\r\n");
    THexIniFile back(dir.File("t.htf"));
    EXPECT_EQ(back.ReadInteger("c", "red", 0), 255);
    EXPECT_EQ(static_cast<std::int32_t>(back.ReadInteger("C", "BtnFace", 0)), static_cast<std::int32_t>(0x8000000F));
}

}  // namespace
}  // namespace tabulon
