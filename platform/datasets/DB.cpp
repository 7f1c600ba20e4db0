/*
 * Reads the values in a dataset's current record as the types callers ask for, and moves a cursor
 * over the records. Each TField fetches a TRawValue through Raw(). Its kind (null, integer, float,
 * text or blob) may differ from the field's declared type. The As... accessors, AsString, FitsType
 * and TryTypedValue convert it according to the field type's group, reading numbers stored as text
 * with "." and dates stored as text in ISO shapes. TDataSet owns the fields and opens, closes and
 * steps its cursor through the Internal... methods, optionally through a TReadAhead whose current
 * row it keeps in FAheadRow. Closing clears the fields, so field pointers stay good only while the
 * dataset is open.
 */
#include "platform/datasets/DB.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/StringUtils.h"
#include "platform/SysUtilsInternal.h"
#include "platform/datasets/ReadAhead.h"

namespace tabulon {

namespace {

// Groups field types by how their stored values are read. Types not listed in KindGroup, such as
// blobs, bytes and graphics, fall in kgBinary.
enum TKindGroup { kgText, kgInteger, kgFloat, kgBCD, kgBoolean, kgDateTime, kgBinary };

TKindGroup KindGroup(TFieldType Type) {
    switch (Type) {
        case ftString:
        case ftMemo:
        case ftFmtMemo: return kgText;
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: return kgInteger;
        case ftFloat:
        case ftCurrency: return kgFloat;
        case ftBCD: return kgBCD;
        case ftBoolean: return kgBoolean;
        case ftDate:
        case ftTime:
        case ftDateTime: return kgDateTime;
        default: return kgBinary;
    }
}

// Drops every byte up to and including the space at both ends, so control characters go too.
std::string_view Trimmed(std::string_view S) {
    while (!S.empty() && static_cast<unsigned char>(S.front()) <= ' ') S.remove_prefix(1);
    while (!S.empty() && static_cast<unsigned char>(S.back()) <= ' ') S.remove_suffix(1);
    return S;
}

// Numbers stored as text in a database use "." whatever the locale.
bool ParseInteger(std::string_view S, std::int64_t& Value) {
    S = Trimmed(S);
    // from_chars takes no leading "+", so it is removed here. Empty text, trailing text and values
    // beyond int64_t all fail.
    if (!S.empty() && S.front() == '+') S.remove_prefix(1);
    auto [end, ec] = std::from_chars(S.data(), S.data() + S.size(), Value);
    return ec == std::errc() && end == S.data() + S.size() && !S.empty();
}

bool ParseFloat(std::string_view S, double& Value) {
    S = Trimmed(S);
    if (!S.empty() && S.front() == '+') S.remove_prefix(1);
    auto [end, ec] = std::from_chars(S.data(), S.data() + S.size(), Value);
    if (ec == std::errc() && end == S.data() + S.size() && !S.empty()) return true;
    // Text from_chars cannot read whole is retried with TryStrToFloat and its default format
    // settings. That also reads a locale decimal separator and an exponent with no digits before
    // it, such as ".5e1".
    return TryStrToFloat(std::string(S), Value);
}

bool ParseBoolean(std::string_view S, bool& Value) {
    const std::string t(Trimmed(S));
    // The words are case-insensitive. Only the exact digits "1" and "0" count, so "2" or "01"
    // fail.
    if (SameText(t, "true") || t == "1") {
        Value = true;
        return true;
    }
    if (SameText(t, "false") || t == "0") {
        Value = false;
        return true;
    }
    return false;
}

// Reads exactly Count digits at Pos.
bool Digits(std::string_view S, std::size_t& Pos, int Count, int& Value) {
    // Pos moves only when all Count characters are digits.
    if (Pos + Count > S.size()) return false;
    Value = 0;
    for (int i = 0; i < Count; ++i) {
        const char c = S[Pos + i];
        if (c < '0' || c > '9') return false;
        Value = Value * 10 + (c - '0');
    }
    Pos += Count;
    return true;
}

// HH:MM[:SS[.fff...]] from Pos to the end (a trailing "Z" allowed).
bool ParseIsoTime(std::string_view S, std::size_t Pos, TDateTime& Value) {
    // Seconds and milliseconds default to zero when left out: "08:30" is 8:30:00.000.
    int hour, min, sec = 0, msec = 0;
    if (!Digits(S, Pos, 2, hour) || Pos >= S.size() || S[Pos++] != ':' || !Digits(S, Pos, 2, min)) return false;
    if (Pos < S.size() && S[Pos] == ':') {
        ++Pos;
        if (!Digits(S, Pos, 2, sec)) return false;
        if (Pos < S.size() && S[Pos] == '.') {
            ++Pos;
            // Fraction digits weigh 100, 10 and 1 ms. From the fourth on, the scale is 0, so
            // ".12345" gives 123.
            int scale = 100, digits = 0;
            while (Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9') {
                msec += (S[Pos] - '0') * scale;
                scale /= 10;
                ++Pos;
                ++digits;
            }
            if (digits == 0) return false;
        }
    }
    // A trailing "Z" is accepted but adds no offset. "+01:00" and similar offsets are rejected.
    if (Pos < S.size() && S[Pos] == 'Z') ++Pos;
    if (Pos != S.size() || hour > 23 || min > 59 || sec > 59) return false;
    Value = EncodeTime(hour, min, sec, msec);
    return true;
}

// The shapes SQLite's date functions write, "YYYY-MM-DD" and "YYYY-MM-DD
// HH:MM:SS", read without the general parser; false for anything else.
bool TryStoredIsoShape(std::string_view S, TDateTime& Value) {
    // Exact shapes only, with no trimming. The size test comes first, so S[4] and S[7] are read
    // only when S has 10 or 19 characters.
    const bool withTime = S.size() == 19 && S[10] == ' ' && S[13] == ':' && S[16] == ':';
    if ((S.size() != 10 && !withTime) || S[4] != '-' || S[7] != '-') return false;
    std::size_t yearAt = 0, monthAt = 5, dayAt = 8;
    int year, month, day;
    TDateTime date;
    if (!Digits(S, yearAt, 4, year) || !Digits(S, monthAt, 2, month) || !Digits(S, dayAt, 2, day) ||
        !sysutils::TryEncodeDate(year, month, day, date))
        return false;
    if (!withTime) {
        Value = date;
        return true;
    }
    std::size_t hourAt = 11, minAt = 14, secAt = 17;
    int hour, min, sec;
    TDateTime time;
    if (!Digits(S, hourAt, 2, hour) || !Digits(S, minAt, 2, min) || !Digits(S, secAt, 2, sec) ||
        !sysutils::TryEncodeTime(hour, min, sec, 0, time))
        return false;
    // A time on a day before zero is subtracted, as in StrToDateTime.
    Value = date < 0 ? date - time : date + time;
    return true;
}

}  // namespace

bool TryIsoToDateTime(std::string_view S, TDateTime& Value) {
    // Tried on the untrimmed text first. Any other shape goes to the general reader below, which
    // also takes "T", fractions and "Z".
    if (TryStoredIsoShape(S, Value)) return true;
    S = Trimmed(S);
    std::size_t pos = 0;
    int year, month, day;
    // Text without "-" as its fifth character is read as a time alone.
    if (S.size() >= 10 && S[4] == '-') {
        if (!Digits(S, pos, 4, year) || S[pos++] != '-' || !Digits(S, pos, 2, month) || S[pos++] != '-' ||
            !Digits(S, pos, 2, day))
            return false;
        // These range checks reject most bad dates quickly. Impossible days such as Feb 30 still
        // throw from EncodeDate, and that is turned into false.
        if (month < 1 || month > 12 || day < 1 || day > 31 || year < 1) return false;
        TDateTime date;
        try {
            date = EncodeDate(year, month, day);
        } catch (const EConvertError&) {
            return false;
        }
        if (pos == S.size()) {
            Value = date;
            return true;
        }
        if (S[pos] != ' ' && S[pos] != 'T') return false;
        TDateTime time;
        if (!ParseIsoTime(S, pos + 1, time)) return false;
        Value = date < 0 ? date - time : date + time;
        return true;
    }
    return ParseIsoTime(S, 0, Value);
}

std::string ExactFloatText(double Value) {
    const double magnitude = std::fabs(Value);
    // Shortest text that reads back as the same double: fixed for zero and 1e-4 ≤ |Value| < 1e15,
    // scientific otherwise. The fixed range keeps the text well inside the buffer.
    const bool fixed = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e15);
    char text[400];
    return std::string(text, std::to_chars(text, text + sizeof text, Value,
                                           fixed ? std::chars_format::fixed : std::chars_format::scientific)
                                 .ptr);
}

TField::TField(TDataSet* ADataSet, const std::string& AFieldName, TFieldType ADataType, int ASize)
    : FDataSet(ADataSet), FFieldName(AFieldName), FDataType(ADataType), FSize(ASize) {}

void TField::SetIndex(int Value) {
    // A field with no dataset ignores the call. MoveField decides the final position.
    if (FDataSet) FDataSet->MoveField(this, Value);
}

int TField::DataSize() const {
    switch (FDataType) {
        // One byte more than the declared size. ftVarBytes adds two, and every type not listed
        // takes 0.
        case ftString: return FSize + 1;
        case ftSmallint:
        case ftWord:
        case ftBoolean: return 2;
        case ftInteger:
        case ftAutoInc:
        case ftDate:
        case ftTime: return 4;
        case ftFloat:
        case ftCurrency:
        case ftDateTime: return 8;
        case ftBCD: return 34;
        case ftBytes: return FSize;
        case ftVarBytes: return FSize + 2;
        default: return 0;
    }
}

bool TField::IsNull() const { return Raw().Kind == TRawValue::rvNull; }

namespace {

[[noreturn]] void AccessError(const TField& F, const char* TypeName) {
    throw EDatabaseError(Format("Cannot access field '%s' as type %s", F.FieldName().c_str(), TypeName));
}

[[noreturn]] void ConvertError(const TField& F, std::string_view Text, const char* What) {
    // "%.*s" because a string_view need not end in NUL.
    throw EConvertError(Format("Field '%s': '%.*s' is not a valid %s", F.FieldName().c_str(),
                               static_cast<int>(Text.size()), Text.data(), What));
}

// A date-time field keeps the part of the value its kind holds.
TDateTime KeepKindPart(TFieldType Type, TDateTime Value) {
    // trunc rounds toward zero, so -1.25 keeps day -1. A time keeps the fraction's absolute value,
    // 0.25.
    if (Type == ftDate) return std::trunc(Value);
    if (Type == ftTime) return std::fabs(Value - std::trunc(Value));
    return Value;
}

// Dates the calendar routines can show: years 1 to 9999 (the day is the whole
// part, also below zero).
bool InCalendar(TDateTime Value) {
    // Truncates first, so a fraction beyond day -693593 still counts as inside.
    const double day = std::trunc(Value);
    return day >= -693593.0 && day <= 2958465.0;
}

// About INT64_MAX / 10000, so the value times 10000 fits a TCurrency.
bool InCurrencyRange(double Value) { return std::fabs(Value) < 922337203685477.0; }

// The ISO reading of text in a date or time field, done ahead when it was.
bool IsoDateTimeOf(const TRawValue& V, TDateTime& Value) {
    // isDate means the text was already read and the result is in Float. isNotDate means it is
    // known not to be ISO. isUnread reads it now.
    switch (V.Iso) {
        case TRawValue::isDate: Value = V.Float; return true;
        case TRawValue::isNotDate: return false;
        case TRawValue::isUnread: break;
    }
    return TryIsoToDateTime(V.Bytes, Value);
}

// The value of a number, or of text that reads as one.
bool NumberOf(const TRawValue& V, double& Value) {
    switch (V.Kind) {
        case TRawValue::rvInteger: Value = static_cast<double>(V.Integer); return true;
        case TRawValue::rvFloat: Value = V.Float; return true;
        case TRawValue::rvText:
        case TRawValue::rvBlob: return ParseFloat(V.Bytes, Value);
        default: return false;
    }
}

// Whether a double holds a whole number a 64-bit integer can take.
bool IsWholeInt64(double Value) {
    // -2^63 fits an int64_t but +2^63 does not, hence the inclusive lower and exclusive upper
    // bound.
    return Value == std::trunc(Value) && Value >= -9223372036854775808.0 && Value < 9223372036854775808.0;
}

std::int64_t RoundToInteger(const TField& F, double Value) {
    // Half away from zero: 2.5 gives 3. NaN and infinities fail the range test and raise
    // EConvertError.
    const double r = std::round(Value);
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        ConvertError(F, FloatToStr(Value), "integer value");
    return static_cast<std::int64_t>(r);
}

}  // namespace

// Whether the accessors for the field's type would read the stored value without an error. Text
// and binary fields and nulls always fit.
bool TField::FitsType() const {
    const TKindGroup group = KindGroup(FDataType);
    if (group == kgText || group == kgBinary) return true;
    const TRawValue v = Raw();
    if (v.Kind == TRawValue::rvNull) return true;
    const bool isText = v.Kind == TRawValue::rvText || v.Kind == TRawValue::rvBlob;
    double d = 0;
    switch (group) {
        case kgText:
        case kgBinary: return true;
        case kgInteger: {
            if (v.Kind == TRawValue::rvInteger) return true;
            if (std::int64_t i; isText && ParseInteger(v.Bytes, i)) return true;
            // "3" and 3.0 fit an integer field, "3.5" does not.
            return NumberOf(v, d) && IsWholeInt64(d);
        }
        case kgFloat: return NumberOf(v, d) && (FDataType != ftCurrency || InCurrencyRange(d));
        case kgBCD: return NumberOf(v, d);
        case kgBoolean: {
            bool b;
            // Stored numbers always fit a Boolean. Text must be true, false, 1 or 0.
            return !isText || ParseBoolean(v.Bytes, b);
        }
        case kgDateTime:
            // Date text must be ISO, since the locale reader of AsDateTime applies only to text
            // fields. The kind part is kept before the calendar test.
            return (isText ? IsoDateTimeOf(v, d) : NumberOf(v, d)) && InCalendar(KeepKindPart(FDataType, d));
    }
    return true;
}

// Takes the stored value only when its kind already matches the field type, with no text parsing.
// Otherwise it returns false and Value is left partly set.
bool TField::TryTypedValue(TTypedValue& Value) const {
    const TRawValue v = Raw();
    Value.Null = v.Kind == TRawValue::rvNull;
    if (Value.Null) return true;
    switch (KindGroup(FDataType)) {
        case kgText:
        case kgBinary:
            if (v.Kind != TRawValue::rvText && v.Kind != TRawValue::rvBlob) return false;
            Value.Text = v.Bytes;
            return true;
        case kgInteger:
        case kgBoolean:
            if (v.Kind != TRawValue::rvInteger) return false;
            Value.Integer = v.Integer;
            return true;
        case kgFloat:
            if (FDataType == ftCurrency) {
                // Bounds chosen so that times 10000 cannot overflow: 922337203685476 × 10000 is
                // below INT64_MAX. A whole number within them converts exactly, without passing
                // through a double.
                if (v.Kind == TRawValue::rvInteger && v.Integer > -922337203685477 && v.Integer < 922337203685477) {
                    Value.Currency = TCurrency{v.Integer * 10000};
                    return true;
                }
                if (v.Kind != TRawValue::rvFloat || !InCurrencyRange(v.Float)) return false;
                Value.Currency = TCurrency::FromDouble(v.Float);
                return true;
            }
            [[fallthrough]];
        case kgBCD:
            if (v.Kind == TRawValue::rvInteger)
                Value.Float = static_cast<double>(v.Integer);
            else if (v.Kind == TRawValue::rvFloat)
                Value.Float = v.Float;
            else
                return false;
            return true;
        case kgDateTime: {
            double d;
            // Text with an ISO date already read (isDate) counts, its value taken from Float.
            // Unread text does not.
            if (v.Kind == TRawValue::rvFloat || v.Iso == TRawValue::isDate)
                d = v.Float;
            else if (v.Kind == TRawValue::rvInteger)
                d = static_cast<double>(v.Integer);
            else
                return false;
            Value.Float = KeepKindPart(FDataType, d);
            // False when the date lies outside years 1 to 9999, though Value.Float is set.
            return InCalendar(Value.Float);
        }
    }
    return false;
}

std::string TField::AsString() const {
    const TRawValue v = Raw();
    if (v.Kind == TRawValue::rvNull) return {};
    const bool isText = v.Kind == TRawValue::rvText || v.Kind == TRawValue::rvBlob;
    double d = 0;
    // Text that a field of another kind cannot read is shown as stored.
    switch (KindGroup(FDataType)) {
        case kgText:
        case kgBinary: break;
        case kgInteger:
            if (v.Kind == TRawValue::rvInteger) return IntToStr(v.Integer);
            // Integer text keeps its exact value. Other whole numbers within int64_t go through a
            // double.
            if (std::int64_t i; isText && ParseInteger(v.Bytes, i)) return IntToStr(i);
            if (NumberOf(v, d) && IsWholeInt64(d)) return IntToStr(static_cast<std::int64_t>(d));
            break;
        case kgFloat:
            if (NumberOf(v, d)) return FloatToStr(d);
            break;
        case kgBCD:
            // In the currency range, BCD shows as CurrToStr of AsCurrency, rounded to four
            // decimals. Beyond it, FloatToStr is used.
            if (NumberOf(v, d)) return InCurrencyRange(d) ? CurrToStr(AsCurrency()) : FloatToStr(d);
            break;
        case kgBoolean: {
            // A number is True when nonzero. For text, ParseBoolean overwrites b or the value
            // falls through to be shown as stored.
            bool b = v.Kind == TRawValue::rvInteger ? v.Integer != 0 : v.Float != 0;
            if (!isText || ParseBoolean(v.Bytes, b)) return b ? "True" : "False";
            break;
        }
        case kgDateTime:
            if (isText ? IsoDateTimeOf(v, d) : NumberOf(v, d)) {
                d = KeepKindPart(FDataType, d);
                if (InCalendar(d)) {
                    if (FDataType == ftDate) return DateToStr(d);
                    if (FDataType == ftTime) return TimeToStr(d);
                    return DateTimeToStr(d);
                }
            }
            break;
    }
    // Fallbacks for values the field's type cannot read: an integer keeps its digits, a double
    // gets its exact text, text is shown as stored.
    if (v.Kind == TRawValue::rvInteger) return IntToStr(v.Integer);
    if (v.Kind == TRawValue::rvFloat) return ExactFloatText(v.Float);
    return std::string(v.Bytes);
}

std::int64_t TField::AsInteger() const {
    const TKindGroup group = KindGroup(FDataType);
    // Date-time and binary fields are refused before the value is looked at. A null reads as 0.
    if (group == kgDateTime || group == kgBinary) AccessError(*this, "Integer");
    const TRawValue v = Raw();
    switch (v.Kind) {
        case TRawValue::rvNull: return 0;
        case TRawValue::rvInteger: return v.Integer;
        case TRawValue::rvFloat: return RoundToInteger(*this, v.Float);
        case TRawValue::rvText:
        case TRawValue::rvBlob: {
            // A Boolean field reads "true"/"false" text as 1 or 0 through AsBoolean.
            if (group == kgBoolean) return AsBoolean() ? 1 : 0;
            std::int64_t i;
            if (ParseInteger(v.Bytes, i)) return i;
            double d;
            // Number fields round float text half away from zero ("2.5" gives 3). Text fields
            // accept only integer text.
            if (group != kgText && ParseFloat(v.Bytes, d)) return RoundToInteger(*this, d);
            ConvertError(*this, v.Bytes, "integer value");
        }
    }
    return 0;
}

double TField::AsFloat() const {
    const TKindGroup group = KindGroup(FDataType);
    if (group == kgBinary) AccessError(*this, "Float");
    const TRawValue v = Raw();
    switch (v.Kind) {
        case TRawValue::rvNull: return 0;
        case TRawValue::rvInteger:
            // Date-time fields give only the part their kind holds: a time field storing 2.75
            // gives 0.75.
            return group == kgDateTime ? KeepKindPart(FDataType, static_cast<double>(v.Integer))
                                       : static_cast<double>(v.Integer);
        case TRawValue::rvFloat: return group == kgDateTime ? KeepKindPart(FDataType, v.Float) : v.Float;
        case TRawValue::rvText:
        case TRawValue::rvBlob: {
            if (group == kgDateTime) return AsDateTime();
            if (group == kgBoolean) return AsBoolean() ? 1 : 0;
            double d;
            if (ParseFloat(v.Bytes, d)) return d;
            ConvertError(*this, v.Bytes, "floating point value");
        }
    }
    return 0;
}

TCurrency TField::AsCurrency() const {
    const TKindGroup group = KindGroup(FDataType);
    if (group == kgBinary || group == kgDateTime) AccessError(*this, "Currency");
    const TRawValue v = Raw();
    // An integer in range converts exactly: 12 becomes 120000 ten-thousandths. Everything else
    // goes through AsFloat, so text and Booleans are read as AsFloat reads them.
    if (v.Kind == TRawValue::rvInteger && v.Integer > -922337203685477 && v.Integer < 922337203685477)
        return TCurrency{v.Integer * 10000};
    const double d = AsFloat();
    if (!InCurrencyRange(d)) ConvertError(*this, FloatToStr(d), "currency value");
    return TCurrency::FromDouble(d);
}

TDateTime TField::AsDateTime() const {
    const TKindGroup group = KindGroup(FDataType);
    // Only date-time and text fields. A null reads as 0.
    if (group != kgDateTime && group != kgText) AccessError(*this, "DateTime");
    const TRawValue v = Raw();
    switch (v.Kind) {
        case TRawValue::rvNull: return 0;
        case TRawValue::rvInteger: return KeepKindPart(FDataType, static_cast<double>(v.Integer));
        case TRawValue::rvFloat: return KeepKindPart(FDataType, v.Float);
        case TRawValue::rvText:
        case TRawValue::rvBlob: {
            TDateTime d;
            if (IsoDateTimeOf(v, d)) return KeepKindPart(FDataType, d);
            // Text fields fall back to the locale date reader, which raises its own EConvertError.
            // Date-time fields accept ISO text only.
            if (group == kgText) return StrToDateTime(std::string(v.Bytes));
            ConvertError(*this, v.Bytes, FDataType == ftDate ? "date" : FDataType == ftTime ? "time" : "date and time");
        }
    }
    return 0;
}

bool TField::AsBoolean() const {
    const TKindGroup group = KindGroup(FDataType);
    if (group == kgDateTime || group == kgBinary) AccessError(*this, "Boolean");
    const TRawValue v = Raw();
    switch (v.Kind) {
        case TRawValue::rvNull: return false;
        case TRawValue::rvInteger: return v.Integer != 0;
        case TRawValue::rvFloat: return v.Float != 0;
        case TRawValue::rvText:
        case TRawValue::rvBlob: {
            bool b;
            if (ParseBoolean(v.Bytes, b)) return b;
            double d;
            // Number fields also accept number text, true when nonzero. Text and Boolean fields
            // accept only true, false, 1 or 0.
            if (group != kgText && group != kgBoolean && ParseFloat(v.Bytes, d)) return d != 0;
            ConvertError(*this, v.Bytes, "Boolean value");
        }
    }
    return false;
}

std::unique_ptr<TField> CreateField(TDataSet* DataSet, const std::string& Name, TFieldType Type, int Size) {
    std::unique_ptr<TField> f;
    switch (Type) {
        case ftString: f = std::make_unique<TStringField>(DataSet, Name, Size); break;
        case ftSmallint: f = std::make_unique<TSmallintField>(DataSet, Name); break;
        case ftInteger: f = std::make_unique<TIntegerField>(DataSet, Name); break;
        case ftWord: f = std::make_unique<TWordField>(DataSet, Name); break;
        case ftAutoInc: f = std::make_unique<TAutoIncField>(DataSet, Name); break;
        case ftBoolean: f = std::make_unique<TBooleanField>(DataSet, Name); break;
        case ftFloat: f = std::make_unique<TFloatField>(DataSet, Name); break;
        case ftCurrency: f = std::make_unique<TCurrencyField>(DataSet, Name); break;
        case ftBCD: f = std::make_unique<TBCDField>(DataSet, Name, Size); break;
        case ftDate: f = std::make_unique<TDateField>(DataSet, Name); break;
        case ftTime: f = std::make_unique<TTimeField>(DataSet, Name); break;
        case ftDateTime: f = std::make_unique<TDateTimeField>(DataSet, Name); break;
        case ftBytes: f = std::make_unique<TBytesField>(DataSet, Name, Size); break;
        case ftVarBytes: f = std::make_unique<TVarBytesField>(DataSet, Name, Size); break;
        case ftMemo: f = std::make_unique<TMemoField>(DataSet, Name); break;
        case ftGraphic: f = std::make_unique<TGraphicField>(DataSet, Name); break;
        case ftBlob:
        case ftFmtMemo:
        case ftParadoxOle:
        case ftDBaseOle:
        case ftTypedBinary: f = std::make_unique<TBlobField>(DataSet, Name, Type); break;
        default:
            // Names the type by its number in the message.
            throw EDatabaseError(
                Format("Field '%s' is of a type that cannot be read (%d)", Name.c_str(), static_cast<int>(Type)));
    }
    // Every field gets Size after construction, whatever the type.
    f->SetSize(Size);
    return f;
}

TDataSet::~TDataSet() {
    // The read-ahead was built on this dataset, so it is ended before the fields are destroyed.
    EndReadAhead();
    ClearFields();
}

void TDataSet::SetActive(bool Value) {
    if (Value == FActive) return;
    if (Value) {
        try {
            InternalOpen();
            // Marked active before First, which refuses a closed dataset. Any failure in opening
            // or in First closes the cursor again and rethrows, leaving the dataset inactive.
            FActive = true;
            First();
        } catch (...) {
            CloseCursor();
            throw;
        }
    } else {
        CloseCursor();
    }
}

void TDataSet::CloseCursor() {
    EndReadAhead();
    InternalClose();
    // Every close destroys the fields, so pointers from Fields, FindField or FieldByName do not
    // survive it.
    ClearFields();
    FActive = false;
    FEof = true;
    FRecNo = 0;
}

TField* TDataSet::Fields(int Index) const {
    // Raises EListError for an index outside 0 to FieldCount() - 1.
    if (Index < 0 || Index >= FieldCount()) throw EListError(Format("List index out of bounds (%d)", Index));
    return FFields[static_cast<std::size_t>(Index)].get();
}

TField* TDataSet::FindField(const std::string& Name) const {
    for (const auto& f : FFields)
        if (SameText(f->FieldName(), Name)) return f.get();
    return nullptr;
}

TField* TDataSet::FieldByName(const std::string& Name) const {
    if (TField* f = FindField(Name)) return f;
    throw EDatabaseError(Format("Field '%s' not found", Name.c_str()));
}

void TDataSet::First() {
    if (!FActive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
    // Any read-ahead is dropped before rewinding. RecNo counts from 1, and is 0 for an empty
    // dataset.
    EndReadAhead();
    FEof = !InternalFirst();
    FRecNo = FEof ? 0 : 1;
}

void TDataSet::Next() {
    if (!FActive) throw EDatabaseError("Cannot perform this operation on a closed dataset");
    if (FEof) return;
    if (FReadAhead) {
        switch (FReadAhead->Next()) {
            case TReadAhead::rsRow:
                // The next row comes from the read-ahead, and FAheadRow points at it.
                FAheadRow = FReadAhead->Row();
                ++FRecNo;
                return;
            case TReadAhead::rsEnd:
                EndReadAhead();
                FEof = true;
                return;
            // With the read-ahead used up but the data not at its end, it is dropped and the step
            // goes straight to InternalNext.
            case TReadAhead::rsDrained: EndReadAhead(); break;
        }
    }
    if (InternalNext())
        ++FRecNo;
    else
        FEof = true;
}

void TDataSet::StartReadAhead() {
    // Does nothing when a read-ahead is already running, the dataset is closed or at its end, or
    // the dataset cannot read ahead.
    if (FReadAhead || !FActive || FEof || !CanReadAhead()) return;
    FReadAhead.reset(new TReadAhead(*this));
    // Starts at the current row, so the record the cursor is on still reads from FAheadRow.
    FAheadRow = FReadAhead->Row();
}

void TDataSet::StopReadAhead() {
    if (FReadAhead) FReadAhead->Stop();
}

void TDataSet::EndReadAhead() {
    // Cleared first, so FAheadRow never points into a freed read-ahead.
    FAheadRow = nullptr;
    FReadAhead.reset();
}

// Defined here, where ReadAhead.h makes TReadAhead a complete type that can be deleted.
void TDataSet::TReadAheadDeleter::operator()(TReadAhead* ReadAhead) const { delete ReadAhead; }

TField* TDataSet::AddField(std::unique_ptr<TField> Field) {
    Field->FIndex = FieldCount();
    // FIndex follows later moves, but FColumn keeps the position the field was added at.
    Field->FColumn = FieldCount();
    FFields.push_back(std::move(Field));
    return FFields.back().get();
}

void TDataSet::MoveField(TField* Field, int NewIndex) {
    const int from = Field->FIndex;
    // Ignores a field this dataset does not hold at its recorded index.
    if (from < 0 || from >= FieldCount() || FFields[static_cast<std::size_t>(from)].get() != Field) return;
    const int to = std::clamp(NewIndex, 0, FieldCount() - 1);
    const auto begin = FFields.begin();
    // Fields A B C D, with D moved to 1: rotate over 1 to 3 gives A D B C. Only indices 1 to 3 are
    // then renumbered.
    if (to < from)
        std::rotate(begin + to, begin + from, begin + from + 1);
    else
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    for (int i = std::min(from, to); i <= std::max(from, to); ++i) FFields[static_cast<std::size_t>(i)]->FIndex = i;
}

void TDataSet::ClearFields() { FFields.clear(); }

}  // namespace tabulon
