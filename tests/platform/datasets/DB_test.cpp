/*
 * Tests the dataset layer over an in-memory dataset. It checks the field class and data size each
 * type gets, how fields show and convert stored values that may not match their declared type, and
 * null handling. It also checks ISO date reading, cursor movement, lookup and reordering of
 * fields, nested disabling of controls, and the removal notices that clear references to a
 * destroyed dataset. Most field tests go through OneValue, so each case sees a single stored value
 * through a single field.
 */
#include "platform/datasets/DB.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

#include "platform/datasets/MemDataset.h"
#include "support/TestSupport.h"

namespace tabulon {
namespace {

using V = TMemDataset::TValue;
using ::testing::HasSubstr;

// Wrap an integer, a double or text in the dataset's value type; a default V{} is null.
V Int(std::int64_t I) { return V{I}; }
V Flt(double D) { return V{D}; }
V Txt(const char* S) { return V{std::string(S)}; }

// A one-row dataset of a single field holding Value.
std::unique_ptr<TMemDataset> OneValue(TFieldType Type, V Value, int Size = 0) {
    auto ds = std::make_unique<TMemDataset>();
    ds->AddFieldDef("F", Type, Size);
    ds->AppendRow({std::move(Value)});
    // Opened after the row is added; a closed dataset has no field objects.
    ds->Open();
    return ds;
}

// Expected class name, data size and kind flags for one field type created with Size.
struct TClassCase {
    TFieldType Type;
    int Size;
    const char* ClassName;
    int DataSize;
    bool IsBlob, IsString, IsNumeric, IsBoolean;
};

TEST(FieldClasses, EachTypeGetsThePlatformClassAndSizes) {
    // Sized types derive DataSize from Size: a string of 24 takes 25, var bytes of 16 take 18,
    // fixed bytes exactly 16, BCD of 2 takes 34; blobs report 0, and ftFmtMemo gets plain
    // TBlobField.
    const TClassCase cases[] = {
        {ftString, 24, "TStringField", 25, false, true, false, false},
        {ftSmallint, 0, "TSmallintField", 2, false, false, true, false},
        {ftInteger, 0, "TIntegerField", 4, false, false, true, false},
        {ftWord, 0, "TWordField", 2, false, false, true, false},
        {ftBoolean, 0, "TBooleanField", 2, false, false, false, true},
        {ftFloat, 0, "TFloatField", 8, false, false, true, false},
        {ftCurrency, 0, "TCurrencyField", 8, false, false, true, false},
        {ftBCD, 2, "TBCDField", 34, false, false, true, false},
        {ftDate, 0, "TDateField", 4, false, false, false, false},
        {ftTime, 0, "TTimeField", 4, false, false, false, false},
        {ftDateTime, 0, "TDateTimeField", 8, false, false, false, false},
        {ftBytes, 16, "TBytesField", 16, false, false, false, false},
        {ftVarBytes, 16, "TVarBytesField", 18, false, false, false, false},
        {ftAutoInc, 0, "TAutoIncField", 4, false, false, true, false},
        {ftBlob, 0, "TBlobField", 0, true, false, false, false},
        {ftMemo, 0, "TMemoField", 0, true, false, false, false},
        {ftGraphic, 0, "TGraphicField", 0, true, false, false, false},
        {ftFmtMemo, 0, "TBlobField", 0, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ClassName);
        TMemDataset ds;
        auto f = CreateField(&ds, "F", c.Type, c.Size);
        EXPECT_EQ(f->ClassName(), c.ClassName);
        EXPECT_EQ(f->DataType(), c.Type);
        EXPECT_EQ(f->Size(), c.Size);
        EXPECT_EQ(f->DataSize(), c.DataSize);
        EXPECT_EQ(f->IsBlob(), c.IsBlob);
        // The kind flags go by dynamic_cast, so they test the class hierarchy: currency, BCD, word
        // and autoinc are numeric, while Boolean and the date kinds are not.
        EXPECT_EQ(dynamic_cast<TStringField*>(f.get()) != nullptr, c.IsString);
        EXPECT_EQ(dynamic_cast<TNumericField*>(f.get()) != nullptr, c.IsNumeric);
        EXPECT_EQ(dynamic_cast<TBooleanField*>(f.get()) != nullptr, c.IsBoolean);
    }
}

TEST(FieldClasses, TypesWithoutValuesAreRefused) {
    TMemDataset ds;
    // Types that hold no value are refused outright.
    EXPECT_THROW(CreateField(&ds, "F", ftUnknown, 0), EDatabaseError);
    EXPECT_THROW(CreateField(&ds, "F", ftCursor, 0), EDatabaseError);
}

TEST(Field, LabelsFallBackToTheFieldName) {
    auto ds = OneValue(ftString, Txt("x"), 5);
    TField* f = ds->Fields(0);
    // With no label set, DisplayLabel and DisplayName both give the field name.
    EXPECT_EQ(f->DisplayLabel(), "F");
    EXPECT_EQ(f->DisplayName(), "F");
    f->SetDisplayLabel("Full name");
    EXPECT_EQ(f->DisplayLabel(), "Full name");
    EXPECT_EQ(f->DisplayName(), "Full name");
    EXPECT_EQ(f->Index(), 0);
    EXPECT_EQ(f->DataSet(), ds.get());
}

struct TStringCase {
    TFieldType Type;
    V Value;
    const char* Expected;
};

TEST(FieldAsString, FollowsThePlatformForEveryKind) {
    // The stored value's kind may differ from the field's: text that reads as the type is shown
    // formatted (" 12 " gives 12), while text that does not read as the type ("n/a") and doubles
    // that are not whole numbers in an integer field (12.5) are shown unchanged.
    const TStringCase cases[] = {
        {ftString, Txt("  padded \"text\"  "), "  padded \"text\"  "},
        {ftString, Int(42), "42"},
        {ftString, Flt(2.5), "2.5"},
        {ftMemo, Txt("line 1\r\nline 2"), "line 1\r\nline 2"},
        {ftInteger, Int(-9223372036854775807LL - 1), "-9223372036854775808"},
        {ftSmallint, Int(-32768), "-32768"},
        {ftAutoInc, Int(7), "7"},
        {ftInteger, Txt(" 12 "), "12"},
        {ftInteger, Txt("n/a"), "n/a"},
        {ftInteger, Flt(12.5), "12.5"},
        {ftInteger, Flt(3.0), "3"},
        {ftInteger, Flt(1e30), "1e+30"},
        {ftInteger, Txt("12.5"), "12.5"},
        {ftString, Flt(0.1 + 0.2), "0.30000000000000004"},
        {ftString, Flt(5e-324), "5e-324"},
        {ftString, Flt(1e12), "1000000000000"},
        {ftString, Flt(-0.0001), "-0.0001"},
        {ftMemo, Flt(1.5e-5), "1.5e-05"},
        {ftFloat, Flt(1234.5), "1234.5"},
        {ftFloat, Flt(0.1 + 0.2), "0.3"},
        {ftFloat, Int(3), "3"},
        {ftFloat, Txt("2.25"), "2.25"},
        {ftCurrency, Flt(12.5), "12.5"},
        {ftBCD, Flt(1234.56), "1234.56"},
        {ftBoolean, Int(1), "True"},
        {ftBoolean, Int(0), "False"},
        {ftBoolean, Txt("TRUE"), "True"},
        {ftBoolean, Txt("false"), "False"},
        {ftBoolean, Txt("maybe"), "maybe"},
        {ftDate, Txt("1999-12-31"), "12/31/1999"},
        {ftDate, Flt(36525.75), "12/31/1999"},
        {ftTime, Txt("16:05:06"), "4:05:06 PM"},
        {ftTime, Flt(0.5), "12:00:00 PM"},
        {ftDateTime, Txt("2001-02-03 04:05:06"), "2/3/2001 4:05:06 AM"},
        {ftDateTime, Txt("2020-01-01 00:00:00"), "1/1/2020"},
        {ftDateTime, Txt("2020-01-01T23:59:59.999Z"), "1/1/2020 11:59:59 PM"},
        {ftDateTime, Txt("0001-01-01 06:00:00"), "1/1/0001 6:00:00 AM"},
        {ftDateTime, Txt("not a date"), "not a date"},
        {ftDateTime, Flt(1e12), "1000000000000"},
    };
    // String and memo fields show doubles with enough digits to read back exactly
    // (0.30000000000000004), float fields with fewer (0.3).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        // Size 10 is used only by the sized types.
        auto ds = OneValue(c.Type, c.Value, 10);
        // Dates show month first with 12-hour times; a date field drops 0.75 of a day, a datetime
        // at midnight shows only the date, .999 of a second is dropped rather than carried into
        // the next day, and 1e12 lies far past 9999-12-31 (day 2958465), so it is shown as a
        // number.
        EXPECT_EQ(ds->Fields(0)->AsString(), c.Expected);
    }
}

TEST(FieldAsString, KeepsBinaryBytesWithZeros) {
    // The three bytes, including zero and 0xFF, must come back whole.
    const std::string bytes("\0\x01\xFF", 3);
    auto ds = OneValue(ftBlob, V{bytes});
    EXPECT_EQ(ds->Fields(0)->AsString(), bytes);
}

TEST(FieldAsString, UsesTheCurrentDecimalSeparator) {
    const TFormatSettings saved = FormatSettings();
    FormatSettings().DecimalSeparator = ',';
    auto ds = OneValue(ftFloat, Flt(1.5));
    const std::string text = ds->Fields(0)->AsString();
    // The global settings are restored before the check, so a failing expectation cannot leave
    // later tests with a comma.
    FormatSettings() = saved;
    EXPECT_EQ(text, "1,5");
}

TEST(FieldReadings, ConvertBetweenKinds) {
    // AsInteger rounds halves away from zero: 2.5 gives 3, -2.5 gives -3.
    EXPECT_EQ(OneValue(ftFloat, Flt(2.5))->Fields(0)->AsInteger(), 3);
    EXPECT_EQ(OneValue(ftFloat, Flt(-2.5))->Fields(0)->AsInteger(), -3);
    EXPECT_EQ(OneValue(ftBoolean, Int(1))->Fields(0)->AsInteger(), 1);
    EXPECT_EQ(OneValue(ftBoolean, Txt("False"))->Fields(0)->AsInteger(), 0);
    EXPECT_EQ(OneValue(ftString, Txt("-17"), 5)->Fields(0)->AsInteger(), -17);
    EXPECT_DOUBLE_EQ(OneValue(ftString, Txt("2.75"), 5)->Fields(0)->AsFloat(), 2.75);
    EXPECT_DOUBLE_EQ(OneValue(ftInteger, Int(5))->Fields(0)->AsFloat(), 5.0);
    // AsCurrency counts ten-thousandths, so 1.23456 rounds to 12346.
    EXPECT_EQ(OneValue(ftCurrency, Flt(1.23456))->Fields(0)->AsCurrency().Value, 12346);
    EXPECT_EQ(OneValue(ftBCD, Txt("19.99"))->Fields(0)->AsCurrency().Value, 199900);
    // 922337203685476 times 10000 is 9223372036854760000, just under INT64_MAX, so the amount
    // still converts exactly.
    EXPECT_EQ(OneValue(ftInteger, Int(922337203685476))->Fields(0)->AsCurrency().Value, 9223372036854760000);
    EXPECT_TRUE(OneValue(ftString, Txt("True"), 5)->Fields(0)->AsBoolean());
    EXPECT_FALSE(OneValue(ftString, Txt("false"), 5)->Fields(0)->AsBoolean());
    // Any nonzero integer reads as true.
    EXPECT_TRUE(OneValue(ftInteger, Int(-1))->Fields(0)->AsBoolean());
    EXPECT_DOUBLE_EQ(OneValue(ftDateTime, Txt("1899-12-30 18:00"))->Fields(0)->AsDateTime(), 0.75);
    // A date field drops the stored time, so 1900-01-01 is 2; a time field drops the date, so
    // 06:00 is 0.25.
    EXPECT_DOUBLE_EQ(OneValue(ftDate, Txt("1900-01-01 12:00:00"))->Fields(0)->AsDateTime(), 2.0);
    EXPECT_DOUBLE_EQ(OneValue(ftTime, Txt("2000-01-01 06:00:00"))->Fields(0)->AsDateTime(), 0.25);
    EXPECT_DOUBLE_EQ(OneValue(ftDateTime, Flt(36525.5))->Fields(0)->AsFloat(), 36525.5);
    EXPECT_DOUBLE_EQ(OneValue(ftString, Txt("2000-01-01"), 10)->Fields(0)->AsDateTime(), 36526.0);
}

TEST(FieldReadings, ImpossibleConversionsNameTheField) {
    // Read performs one typed reading, and IsConvertError says which exception kind it must raise.
    struct TErrorCase {
        TFieldType Type;
        V Value;
        std::function<void(TField*)> Read;
        bool IsConvertError;
        const char* Message;
    };
    // A value that does not parse raises EConvertError, named after the field and matched as a
    // substring; a reading the type never offers raises EDatabaseError, matched in full; the
    // integer message spells 1e30 as '1E30', unlike AsString.
    const TErrorCase cases[] = {
        {ftString, Txt("abc"), [](TField* f) { f->AsInteger(); }, true,
         "Field 'F': 'abc' is not a valid integer value"},
        {ftString, Txt("abc"), [](TField* f) { f->AsFloat(); }, true,
         "Field 'F': 'abc' is not a valid floating point value"},
        {ftBoolean, Txt("maybe"), [](TField* f) { f->AsBoolean(); }, true,
         "Field 'F': 'maybe' is not a valid Boolean value"},
        {ftDate, Txt("31.12.1999"), [](TField* f) { f->AsDateTime(); }, true,
         "Field 'F': '31.12.1999' is not a valid date"},
        {ftFloat, Flt(1e30), [](TField* f) { f->AsInteger(); }, true, "Field 'F': '1E30' is not a valid integer value"},
        {ftFloat, Flt(1e30), [](TField* f) { f->AsCurrency(); }, true, "is not a valid currency value"},
        {ftBlob, Txt("x"), [](TField* f) { f->AsInteger(); }, false, "Cannot access field 'F' as type Integer"},
        {ftGraphic, Txt("x"), [](TField* f) { f->AsFloat(); }, false, "Cannot access field 'F' as type Float"},
        {ftDate, Txt("2000-01-01"), [](TField* f) { f->AsBoolean(); }, false,
         "Cannot access field 'F' as type Boolean"},
        {ftInteger, Int(1), [](TField* f) { f->AsDateTime(); }, false, "Cannot access field 'F' as type DateTime"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Message);
        auto ds = OneValue(c.Type, c.Value, 10);
        try {
            c.Read(ds->Fields(0));
            ADD_FAILURE() << "no exception";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(c.IsConvertError);
            EXPECT_THAT(e.what(), HasSubstr(c.Message));
        } catch (const EDatabaseError& e) {
            EXPECT_FALSE(c.IsConvertError);
            EXPECT_STREQ(e.what(), c.Message);
        }
    }
}

// SQLite keeps any value in any column: what does not read as the field's
// type is told apart, and shown as stored.
TEST(FieldReadings, ValuesThatDoNotReadAsTheirTypeAreToldApart) {
    struct TFitCase {
        TFieldType Type;
        V Value;
        bool Fits;
    };
    // FitsType says whether the stored value reads as the field's type: "1e3" is a whole integer,
    // but "1.5" and 12.5 are not; 9.3e18 exceeds INT64_MAX (about 9.22e18); 1e300 fits a float but
    // not currency; null fits every type.
    const TFitCase cases[] = {
        {ftInteger, Txt(""), false},
        {ftInteger, Txt("abc"), false},
        {ftInteger, Txt(" 12 "), true},
        {ftInteger, Txt("1.5"), false},
        {ftInteger, Txt("1e3"), true},
        {ftInteger, Flt(12.5), false},
        {ftInteger, Flt(-0.25), false},
        {ftInteger, Flt(3.0), true},
        {ftInteger, Flt(9.3e18), false},
        {ftInteger, Flt(1e30), false},
        {ftInteger, Int(-7), true},
        {ftSmallint, Txt("n/a"), false},
        {ftAutoInc, Txt("7"), true},
        {ftFloat, Txt("n/a"), false},
        {ftFloat, Txt("2.5e3"), true},
        {ftFloat, Flt(1e300), true},
        {ftCurrency, Flt(1e300), false},
        {ftCurrency, Txt("lots"), false},
        {ftCurrency, Txt("12.34"), true},
        {ftBCD, Txt(""), false},
        {ftBCD, Txt("0.5"), true},
        {ftBoolean, Txt("yes"), false},
        {ftBoolean, Txt("TRUE"), true},
        {ftBoolean, Txt("0"), true},
        {ftBoolean, Int(5), true},
        {ftDate, Txt("0000-00-00"), false},
        {ftDate, Txt("2020-02-30"), false},
        {ftDate, Txt("2020-02-29"), true},
        {ftDate, Flt(1e12), false},
        {ftTime, Txt("25:99"), false},
        {ftTime, Txt("23:59:59"), true},
        {ftDateTime, Txt("never"), false},
        {ftDateTime, Txt("2020-01-02 03:04:05"), true},
        {ftDateTime, Flt(45000.5), true},
        {ftString, Txt("anything"), true},
        {ftMemo, Txt(""), true},
        {ftBlob, Txt("\x01"), true},
        {ftInteger, V{}, true},
        {ftDate, V{}, true},
    };
    for (const auto& c : cases) {
        auto ds = OneValue(c.Type, c.Value, 10);
        TField* f = ds->Fields(0);
        SCOPED_TRACE("type " + std::to_string(c.Type) + " '" + f->AsString() + "'");
        EXPECT_EQ(f->FitsType(), c.Fits);
        if (c.Fits) {
            // The reading of the field's own type gives the value.
            switch (c.Type) {
                case ftFloat:
                case ftBCD: EXPECT_NO_THROW(f->AsFloat()); break;
                case ftCurrency: EXPECT_NO_THROW(f->AsCurrency()); break;
                case ftBoolean: EXPECT_NO_THROW(f->AsBoolean()); break;
                case ftDate:
                case ftTime:
                case ftDateTime: EXPECT_NO_THROW(f->AsDateTime()); break;
                case ftString:
                case ftMemo:
                case ftBlob: break;
                // The remaining kinds here, smallint, integer and autoinc, read as integers.
                default: EXPECT_NO_THROW(f->AsInteger()); break;
            }
        } else if (const auto* text = std::get_if<std::string>(&c.Value)) {
            // A value that does not fit is shown as stored, the text unchanged.
            EXPECT_EQ(f->AsString(), *text);
        }
    }
}

TEST(FieldReadings, NullIsEmptyAndZeroInEveryType) {
    const TFieldType types[] = {ftString, ftSmallint, ftInteger,  ftWord,    ftBoolean, ftFloat, ftCurrency, ftBCD,
                                ftDate,   ftTime,     ftDateTime, ftAutoInc, ftBlob,    ftMemo,  ftGraphic};
    for (TFieldType t : types) {
        SCOPED_TRACE(static_cast<int>(t));
        auto ds = OneValue(t, V{}, 10);
        TField* f = ds->Fields(0);
        EXPECT_TRUE(f->IsNull());
        EXPECT_EQ(f->AsString(), "");
        // Blobs refuse integer and float readings and dates refuse Boolean ones, so both are left
        // out of the zero checks.
        if (!f->IsBlob() && t != ftDate && t != ftTime && t != ftDateTime) {
            EXPECT_EQ(f->AsInteger(), 0);
            EXPECT_EQ(f->AsFloat(), 0.0);
            EXPECT_FALSE(f->AsBoolean());
        }
    }
    // A null date reads as day 0.
    EXPECT_EQ(OneValue(ftDate, V{})->Fields(0)->AsDateTime(), 0.0);
}

struct TIsoCase {
    const char* Text;
    bool Valid;
    double Expected;
};

TEST(IsoDates, ReadsTheFormsSQLiteWrites) {
    const double sec = 1.0 / 86400;
    // Fractions past milliseconds are cut (1.123456 s gives 1.123); a trailing Z is accepted, but
    // a numeric offset is not; a time alone gives only the day fraction; before day 0 the time
    // goes further from zero, so 1899-12-29 06:00 is -1.25.
    const TIsoCase cases[] = {
        {"1899-12-30", true, 0},
        {"2000-01-01", true, 36526},
        {"2024-02-29", true, 45351},
        {"0001-01-01", true, -693593},
        {"0001-01-01 06:00", true, -693593.25},
        {"9999-12-31", true, 2958465},
        {"1899-12-29 06:00", true, -1.25},
        {"2000-01-01 12:00:00", true, 36526.5},
        {"2000-01-01T12:00:00", true, 36526.5},
        {"2000-01-01 00:00:01.5", true, 36526 + 1.5 * sec},
        {"2000-01-01 00:00:01.123456", true, 36526 + 1.123 * sec},
        {"2000-01-01 12:00:00Z", true, 36526.5},
        {" 2000-01-01 ", true, 36526},
        {"18:00", true, 0.75},
        {"18:00:30", true, 0.75 + 30 * sec},
        {"2023-02-29", false, 0},
        {"2000-13-01", false, 0},
        {"2000-1-1", false, 0},
        {"2000-01-01 24:00:00", false, 0},
        {"2000-01-01 12:00:00+02:00", false, 0},
        {"2000-01-01x", false, 0},
        {"12:60", false, 0},
        {"12:00:00.", false, 0},
        {"12/31/1999", false, 0},
        {"", false, 0},
        {"2000-02-29 23:59:59", true, 36585 + 86399 * sec},
        {"1800-06-30 18:00:00", true, -36342.75},
        {"1900-02-29", false, 0},
        {"0000-12-31", false, 0},
        {"2000-01-00", false, 0},
        {"2000-0a-01", false, 0},
        {"2000-01-01 12:00:60", false, 0},
        {"2000-01-01 12:0:000", false, 0},
        {"2000-01-01 1a:00:00", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Starts at -99, so a valid case must actually write its result.
        TDateTime d = -99;
        EXPECT_EQ(TryIsoToDateTime(c.Text, d), c.Valid);
        if (c.Valid) {
            EXPECT_NEAR(d, c.Expected, 1e-9);
        }
    }
}

TEST(IsoDates, StoredShapesReadAsTheGeneralFormsDo) {
    // "YYYY-MM-DD" and "YYYY-MM-DD HH:MM:SS" have their own reading; the same
    // date with a leading blank, or a "T" before the time, takes the general one.
    std::mt19937 random(1970);
    char text[32];
    // The fixed seed makes runs repeatable; each range reaches one past its valid limit (year 0,
    // month 0 to 13, day 0 to 31, hour 24, minute and second 60), so invalid texts are compared
    // too.
    for (int i = 0; i < 100000; ++i) {
        const int year = static_cast<int>(random() % 10000), month = static_cast<int>(random() % 14),
                  day = static_cast<int>(random() % 32), hour = static_cast<int>(random() % 25),
                  min = static_cast<int>(random() % 61), sec = static_cast<int>(random() % 61);
        const bool withTime = random() % 2;
        if (withTime)
            std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, min, sec);
        else
            std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
        // Date-only texts gain a leading blank, which moves them off their exact shape.
        std::string general = withTime ? std::string(text) : std::string(" ") + text;
        // Index 10 is the blank between date and time in "YYYY-MM-DD HH:MM:SS".
        if (withTime) general[10] = 'T';
        TDateTime stored = -99, read = -99;
        const bool valid = TryIsoToDateTime(text, stored);
        // Both readings must agree on validity and, when valid, on the exact value.
        ASSERT_EQ(valid, TryIsoToDateTime(general, read)) << text;
        if (valid) {
            ASSERT_EQ(stored, read) << text;
        }
    }
}

TEST(DataSetNavigation, WalksRowsAndCountsRecords) {
    auto ds = test::MakeSampleDataset();
    EXPECT_TRUE(ds->Active());
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    TField* id = ds->FieldByName("ID");
    EXPECT_EQ(id->AsInteger(), 1);
    ds->Next();
    EXPECT_EQ(ds->RecNo(), 2);
    EXPECT_EQ(id->AsInteger(), 2);
    ds->Next();
    // The third and last row has no ID, yet it is still a row, so Eof stays false.
    EXPECT_TRUE(id->IsNull());
    EXPECT_FALSE(ds->Eof());
    ds->Next();
    // Moving past the last row sets Eof while RecNo stays at 3; a further Next stays at Eof
    // without error.
    EXPECT_TRUE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 3);
    EXPECT_TRUE(id->IsNull());
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    // First clears Eof and returns to row 1.
    ds->First();
    EXPECT_FALSE(ds->Eof());
    EXPECT_EQ(ds->RecNo(), 1);
    EXPECT_EQ(id->AsInteger(), 1);
}

TEST(DataSetNavigation, EmptyDatasetIsAtEofAtOnce) {
    TMemDataset ds;
    ds.AddFieldDef("A", ftInteger);
    ds.Open();
    EXPECT_TRUE(ds.Eof());
    // With no rows, RecNo is 0 and the field reads null.
    EXPECT_EQ(ds.RecNo(), 0);
    EXPECT_TRUE(ds.Fields(0)->IsNull());
    ds.Next();
    EXPECT_TRUE(ds.Eof());
}

TEST(DataSetNavigation, ClosedDatasetRefusesToMoveAndHasNoFields) {
    auto ds = test::MakeSampleDataset();
    EXPECT_EQ(ds->FieldCount(), 8);
    ds->Close();
    EXPECT_FALSE(ds->Active());
    EXPECT_TRUE(ds->Eof());
    // Field objects exist only while the dataset is open; Open makes them again.
    EXPECT_EQ(ds->FieldCount(), 0);
    // Moving a closed dataset raises EDatabaseError, even though Eof reads true.
    EXPECT_THROW(ds->First(), EDatabaseError);
    EXPECT_THROW(ds->Next(), EDatabaseError);
    ds->Open();
    EXPECT_EQ(ds->FieldCount(), 8);
    // Reopening starts again at the first row.
    EXPECT_EQ(ds->FieldByName("Name")->AsString(), "Alpha");
}

TEST(DataSetFields, FoundByNameWithoutRegardToCase) {
    auto ds = test::MakeSampleDataset();
    // Lookups ignore case; FindField returns nullptr for an unknown name, and FieldByName throws.
    EXPECT_EQ(ds->FindField("price"), ds->Fields(2));
    EXPECT_EQ(ds->FieldByName("PRICE"), ds->Fields(2));
    EXPECT_EQ(ds->FindField("Nope"), nullptr);
    try {
        ds->FieldByName("Nope");
        ADD_FAILURE() << "no exception";
    } catch (const EDatabaseError& e) {
        EXPECT_STREQ(e.what(), "Field 'Nope' not found");
    }
    // Indexes are checked at both ends.
    EXPECT_THROW(ds->Fields(8), EListError);
    EXPECT_THROW(ds->Fields(-1), EListError);
    for (int i = 0; i < ds->FieldCount(); ++i) EXPECT_EQ(ds->Fields(i)->Index(), i);
}

// The names of the fields in the dataset's order.
std::vector<std::string> FieldOrder(const TDataSet& Ds) {
    std::vector<std::string> names;
    for (int i = 0; i < Ds.FieldCount(); ++i) names.push_back(Ds.Fields(i)->FieldName());
    return names;
}

TEST(DataSetFields, SetIndexMovesAFieldThatStillReadsItsOwnColumn) {
    auto ds = test::MakeSampleDataset();
    TField* born = ds->FieldByName("Born");
    TField* id = ds->FieldByName("ID");
    // Moving Born from 4 to 0 shifts ID, Name, Price and Amount up one place, so Price is at 3
    // when it is then moved to 6.
    born->SetIndex(0);
    ds->FieldByName("Price")->SetIndex(6);
    using ::testing::ElementsAre;
    EXPECT_THAT(FieldOrder(*ds), ElementsAre("Born", "ID", "Name", "Amount", "Stamp", "Active", "Price", "Notes"));
    for (int i = 0; i < ds->FieldCount(); ++i) EXPECT_EQ(ds->Fields(i)->Index(), i);
    // FieldNo keeps the one-based source position and ignores SetIndex: Born 5, ID 1, Price 3.
    EXPECT_EQ(born->FieldNo(), 5);
    EXPECT_EQ(id->FieldNo(), 1);
    EXPECT_EQ(ds->FieldByName("Price")->FieldNo(), 3);
    // Out of range goes to the nearest end.
    id->SetIndex(100);
    EXPECT_EQ(id->Index(), 7);
    id->SetIndex(-3);
    EXPECT_EQ(id->Index(), 0);
    // ID going back to 0 pushes Born to 1; the other fields keep their places.
    EXPECT_THAT(FieldOrder(*ds), ElementsAre("ID", "Born", "Name", "Amount", "Stamp", "Active", "Price", "Notes"));

    // Each field still reads the value of its own column, row after row.
    std::vector<std::string> rows;
    for (ds->First(); !ds->Eof(); ds->Next())
        rows.push_back(ds->Fields(0)->AsString() + "|" + ds->Fields(1)->AsString() + "|" + ds->Fields(6)->AsString());
    // Columns 0, 1 and 6 now hold ID, Born and Price; empty text is a null.
    EXPECT_THAT(rows, ElementsAre("1|12/31/1999|1234.5", "2||-0.25", "|2/29/2024|"));
    // Opened again, the fields come in the source's order.
    ds->Close();
    ds->Open();
    // Reopening rebuilds the fields in source order, so the moves are lost.
    EXPECT_EQ(ds->Fields(0)->FieldName(), "ID");
    EXPECT_EQ(ds->Fields(4)->FieldName(), "Born");
}

TEST(DataSetControls, DisableAndEnableNest) {
    TMemDataset ds;
    // Disable calls are counted, so two need two Enables; an extra Enable leaves controls enabled.
    ds.DisableControls();
    ds.DisableControls();
    ds.EnableControls();
    EXPECT_TRUE(ds.ControlsDisabled());
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
    ds.EnableControls();
    EXPECT_FALSE(ds.ControlsDisabled());
}

// A component that holds a dataset reference the way an exporter does.
class TDatasetUser : public TComponent {
public:
    // Cleared by Notification when the dataset is removed.
    TDataSet* Dataset = nullptr;
    void SetDataset(TDataSet* D) {
        Dataset = D;
        // Registers this component with D, so that D's removal reaches Notification below.
        if (D) FreeNotification(D);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override {
        TComponent::Notification(AComponent, Operation);
        // Only the removal of the dataset this user holds clears the pointer.
        if (Operation == opRemove && AComponent == Dataset) Dataset = nullptr;
    }
};

TEST(DataSetRemoval, DestroyingTheDatasetClearsReferencesToIt) {
    // Two users register with one dataset, and both must be told of its removal.
    TDatasetUser first, second;
    {
        auto ds = test::MakeSampleDataset();
        first.SetDataset(ds.get());
        second.SetDataset(ds.get());
    }
    // The dataset was destroyed when the block above ended.
    EXPECT_EQ(first.Dataset, nullptr);
    EXPECT_EQ(second.Dataset, nullptr);
}

TEST(DataSetRemoval, OwnedDatasetIsRemovedWithItsOwner) {
    TDatasetUser user;
    auto* owner = new TComponent;
    // The dataset belongs to owner, so deleting owner destroys it and the removal notice reaches
    // user.
    auto* ds = new TMemDataset(owner);
    user.SetDataset(ds);
    delete owner;
    EXPECT_EQ(user.Dataset, nullptr);
}

}  // namespace
}  // namespace tabulon
