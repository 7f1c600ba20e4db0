/*
 * Writes the dataset's records as JSON: one array of objects, or JSON Lines, one object per line.
 * It registers itself under the "json" and "jsonl" formats. Execute first builds one TColumn per
 * run field, holding the field's value kind from KindOf and its key (a caption made unique by Keys
 * and escaped once by AppendString). For each record, AppendRecord then fills FLine from ValueText
 * and any OnGetExportText handler, and the line goes to FStream in one write. EndArray closes the
 * array both at the normal end and from Abort, and FFirstRecord picks the closing text.
 */
#include "exporters/text/TbJSONExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// Texts handed to NoteLossyCell when a cell cannot be written as it stands.
const char* const SInvalidText = "bytes that are no UTF-8 text, written as U+FFFD";
const char* const SNotANumber = "NaN and infinities are no JSON numbers; written as null";

// The variable exists only so that its initializer runs at static initialization and registers the
// class and both formats; the "jsonl" factory differs only in setting JSONLines.
const bool kRegistered = [] {
    RegisterComponentClass("TTbJSONExport", [](TComponent* Owner) -> TComponent* { return new TTbJSONExport(Owner); });
    RegisterExportFormat(
        {"json", "json", []() -> std::unique_ptr<TTbExport> { return std::make_unique<TTbJSONExport>(); }});
    RegisterExportFormat({"jsonl", "jsonl", []() -> std::unique_ptr<TTbExport> {
                              auto exporter = std::make_unique<TTbJSONExport>();
                              exporter->SetJSONLines(true);
                              return exporter;
                          }});
    return true;
}();

// Base64 with '=' padding, e.g. "Ma" gives n = 0x4D6100 and "TWE=", and "M" gives "TQ==".
void AppendBase64(std::string& Out, const std::string& Bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::size_t i = 0;
    const auto byte = [&Bytes](std::size_t I) { return static_cast<unsigned char>(Bytes[I]); };
    // Writing i + 3 <= size, rather than i < size - 3, keeps the test from wrapping for inputs
    // shorter than three bytes.
    for (; i + 3 <= Bytes.size(); i += 3) {
        const unsigned n = (byte(i) << 16) | (byte(i + 1) << 8) | byte(i + 2);
        for (const int shift : {18, 12, 6, 0}) Out += kDigits[(n >> shift) & 0x3F];
    }
    // Rest is 1 or 2 here; a single leftover byte gets two padding signs, two bytes get one.
    if (const std::size_t rest = Bytes.size() - i; rest > 0) {
        const unsigned n = (byte(i) << 16) | (rest == 2 ? byte(i + 1) << 8 : 0);
        Out += kDigits[(n >> 18) & 0x3F];
        Out += kDigits[(n >> 12) & 0x3F];
        Out += rest == 2 ? kDigits[(n >> 6) & 0x3F] : '=';
        Out += '=';
    }
}

void AppendInteger(std::string& Out, std::int64_t Value) {
    char digits[24];
    // 24 characters hold any int64 with its sign (at most 20), so to_chars cannot run out of room
    // and ptr marks the end of the digits.
    Out.append(digits, std::to_chars(digits, digits + sizeof digits, Value).ptr);
}

// An amount with four decimals, exactly, without trailing zeros.
void AppendCurrency(std::string& Out, TCurrency Value) {
    const bool negative = Value.Value < 0;
    // The magnitude, safe for the smallest value too.
    const std::uint64_t magnitude =
        negative ? std::uint64_t{0} - static_cast<std::uint64_t>(Value.Value) : static_cast<std::uint64_t>(Value.Value);
    if (negative) Out += '-';
    char digits[24];
    // Value.Value counts ten-thousandths: -12345 writes "-1" here and ".2345" below.
    Out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude / 10000).ptr);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction == 0) return;
    Out += '.';
    // Digits are emitted from the thousands place down and stop once the rest is zero: a fraction
    // of 50 gives ".005", one of 5000 gives ".5".
    for (std::uint64_t unit = 1000; fraction > 0; unit /= 10) {
        Out += static_cast<char>('0' + fraction / unit);
        fraction %= unit;
    }
}

void AppendTwo(std::string& Out, int Value) {
    Out += static_cast<char>('0' + Value / 10);
    Out += static_cast<char>('0' + Value % 10);
}

void AppendDate(std::string& Out, TDateTime Value) {
    int year, month, day;
    DecodeDate(Value, year, month, day);
    // The year goes out as two two-digit halves, so 987 becomes "0987".
    AppendTwo(Out, year / 100);
    AppendTwo(Out, year % 100);
    Out += '-';
    AppendTwo(Out, month);
    Out += '-';
    AppendTwo(Out, day);
}

// HH:MM:SS, with the milliseconds when there are any.
void AppendTime(std::string& Out, TDateTime Value) {
    int hour, minute, second, msec;
    DecodeTime(Value, hour, minute, second, msec);
    AppendTwo(Out, hour);
    Out += ':';
    AppendTwo(Out, minute);
    Out += ':';
    AppendTwo(Out, second);
    if (msec == 0) return;
    Out += '.';
    // Milliseconds 0..999 go out as three digits: 45 gives ".045".
    Out += static_cast<char>('0' + msec / 100);
    AppendTwo(Out, msec % 100);
}

// Whether Text is a JSON number (RFC 8259: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?).
bool IsJSONNumber(const std::string& Text) {
    std::size_t i = 0;
    const std::size_t n = Text.size();
    const auto digit = [&](std::size_t I) { return I < n && Text[I] >= '0' && Text[I] <= '9'; };
    const auto digits = [&] {
        const std::size_t start = i;
        while (digit(i)) ++i;
        return i > start;
    };
    // Traces: "01" stops after the '0' with i != n and fails; "-" and "1." fail on the missing
    // digits; "-0.5e+3" passes.
    if (i < n && Text[i] == '-') ++i;
    if (i < n && Text[i] == '0')
        ++i;
    else if (!digits())
        return false;
    if (i < n && Text[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < n && (Text[i] == 'e' || Text[i] == 'E')) {
        ++i;
        if (i < n && (Text[i] == '+' || Text[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == n;
}

}  // namespace

TTbJSONExport::TTbJSONExport(TComponent* AOwner) : TTbExport(AOwner) {}

TTbJSONExport::~TTbJSONExport() = default;

const TPropertyTable& TTbJSONExport::Properties() const {
    using E = TTbJSONExport;
    // The table is built once, on the first call, on top of the base class's table.
    static const TPropertyTable table(TTbExport::Properties(),
                                      {
                                          prop::Boolean<E>("JSONLines", &E::JSONLines, &E::SetJSONLines, false),
                                          prop::Boolean<E>("FormatDates", &E::FormatDates, &E::SetFormatDates, false),
                                          PropFileName(),
                                          PropDataset(),
                                          PropFormats(),
                                          PropUserFormats(),
                                          PropCaptions(),
                                          PropShowFile(),
                                      });
    return table;
}

// Any type not listed, and so any type the switch does not know, is written as a string.
TTbJSONExport::TValueKind TTbJSONExport::KindOf(const TField* Field) {
    switch (Field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: return vkInteger;
        case ftFloat:
        case ftBCD: return vkFloat;
        case ftCurrency: return vkCurrency;
        case ftBoolean: return vkBoolean;
        case ftDate: return vkDate;
        case ftTime: return vkTime;
        case ftDateTime: return vkDateTime;
        case ftBytes:
        case ftVarBytes:
        case ftBlob:
        case ftGraphic:
        case ftParadoxOle:
        case ftDBaseOle:
        case ftTypedBinary: return vkBinary;
        default: return vkString;
    }
}

// Each caption is compared with the keys already chosen, counting up from 2: captions A, A, A_2
// give A, A_2, A_2_2. The search grows with the square of the field count.
std::vector<std::string> TTbJSONExport::Keys(const std::vector<TField*>& Fields) const {
    std::vector<std::string> keys;
    for (const TField* field : Fields) {
        const std::string caption = FieldCaptions()->Strings(field->Index());
        std::string candidate = caption;
        for (int number = 2; std::find(keys.begin(), keys.end(), candidate) != keys.end(); ++number)
            candidate = caption + "_" + std::to_string(number);
        keys.push_back(candidate);
    }
    return keys;
}

// The output always goes to FLine, which Execute also uses as scratch space to escape the keys.
void TTbJSONExport::AppendString(const TField* Field, const std::string& Text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string& out = FLine;
    out += '"';
    bool invalid = false;
    for (std::size_t pos = 0; pos < Text.size();) {
        const auto byte = static_cast<unsigned char>(Text[pos]);
        if (byte >= 0x80) {
            const std::size_t start = pos;
            const char32_t c = Utf8Next(Text, pos);
            // A U+FFFD result that consumed one byte marks a bad byte; a U+FFFD that really stands
            // in the text takes three bytes and is copied as it is.
            if (c == 0xFFFD && pos - start == 1) {
                invalid = true;
                out += "\xEF\xBF\xBD";
            } else {
                out.append(Text, start, pos - start);
            }
            continue;
        }
        ++pos;
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0xF];
                } else {
                    out += static_cast<char>(byte);
                }
        }
    }
    out += '"';
    // Keys are passed with a null Field, so a bad byte in a caption is replaced but not counted.
    if (invalid && Field) NoteLossyCell(Field, SInvalidText);
}

std::string TTbJSONExport::ValueText(const TColumn& Column, bool& Quoted) {
    TField* field = Column.Field;
    std::string text;
    Quoted = true;
    // A value that does not fit its type goes out as a quoted string, whatever its kind.
    if (!ValueFitsType(field)) return field->AsString();
    switch (Column.Kind) {
        case vkString: return field->AsString();
        case vkInteger:
            Quoted = false;
            AppendInteger(text, field->AsInteger());
            return text;
        case vkFloat:
        case vkCurrency: {
            Quoted = false;
            // An integer stored in the field is written digit for digit, beyond
            // what a double holds too.
            if (const TRawValue raw = field->Raw(); raw.Kind == TRawValue::rvInteger) {
                AppendInteger(text, raw.Integer);
                return text;
            }
            const double value = field->AsFloat();
            // NaN and infinities have no JSON form; they become the literal null and the cell is
            // noted.
            if (!std::isfinite(value)) {
                NoteLossyCell(field, SNotANumber);
                return "null";
            }
            // An amount of four decimals reads as it always did; any other
            // number in a currency field keeps all its digits.
            if (Column.Kind == vkCurrency) {
                const TCurrency amount = field->AsCurrency();
                // Only when the four-decimal amount equals the double exactly is it written in
                // decimal form, e.g. 1.5 as "1.5"; any other value falls through to the shortest
                // round-trip form below.
                if (amount.ToDouble() == value) {
                    AppendCurrency(text, amount);
                    return text;
                }
            }
            // "-0" would read back as the integer 0.
            if (value == 0 && std::signbit(value)) return "-0.0";
            char digits[32];
            // With no format given, to_chars writes the shortest text that reads back as the same
            // double, e.g. "1e+20", which is still a JSON number.
            return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
        }
        case vkBoolean: Quoted = false; return field->AsBoolean() ? "true" : "false";
        case vkDate:
        case vkTime:
        case vkDateTime:
            // Formatted dates are quoted strings, as Quoted stays true.
            if (FFormatDates) return GetDataStr(field);
            // ISO 8601: the date, a 'T' only for date-times, then the time.
            if (Column.Kind != vkTime) AppendDate(text, field->AsDateTime());
            if (Column.Kind == vkDateTime) text += 'T';
            if (Column.Kind != vkDate) AppendTime(text, field->AsDateTime());
            return text;
        case vkBinary: AppendBase64(text, field->AsString()); return text;
    }
    return text;
}

void TTbJSONExport::AppendRecord(const std::vector<TColumn>& Columns) {
    FLine += '{';
    for (std::size_t i = 0; i < Columns.size(); ++i) {
        const TColumn& column = Columns[i];
        if (i > 0) FLine += ',';
        FLine += column.Key;
        bool null = column.Field->IsNull();
        bool quoted = true;
        // A NULL field skips ValueText, and a handler sees it as empty text.
        std::string text = null ? std::string() : ValueText(column, quoted);
        if (OnGetExportText) {
            const std::string own = text;
            GetExportText(column.Field, text);
            // Only a changed text is judged again. A handler returning "12" for an integer stays a
            // number, "12 kg" becomes a string, and "null" on a string field is quoted.
            if (text != own) {
                // A handler's text stays a literal only when it is one of the
                // field's kind; anything else is written as a string.
                const bool number = column.Kind == vkInteger || column.Kind == vkFloat || column.Kind == vkCurrency;
                const bool boolean = column.Kind == vkBoolean;
                quoted = !((number && IsJSONNumber(text)) || (boolean && (text == "true" || text == "false")) ||
                           ((number || boolean) && text == "null"));
                null = false;
            }
        }
        if (null)
            FLine += "null";
        else if (quoted)
            AppendString(column.Field, text);
        else
            FLine += text;
    }
    FLine += '}';
}

void TTbJSONExport::EndArray() {
    // Records end without a newline, so the closing text adds one before "]". With no records it
    // writes "]\n" after "[\n". JSON Lines has nothing to close.
    if (!FJSONLines) FStream->Write(FFirstRecord ? std::string("]\n") : std::string("\n]\n"));
}

void TTbJSONExport::Abort() {
    // The array is closed only when a run has opened the stream.
    if (FStream) EndArray();
    TTbExport::Abort();
}

bool TTbJSONExport::Execute() {
    const TRunOutput output(*this);
    // The base class's result is what every path of this run returns.
    const bool result = TTbExport::Execute();
    BeginRun();
    std::vector<TColumn> columns;
    const std::vector<std::string> keys = Keys(RunFields());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        FLine.clear();
        AppendString(nullptr, keys[i]);
        // Each key is escaped once, with its colon, and reused for every record.
        columns.push_back({RunFields()[i], KindOf(RunFields()[i]), FLine + ":"});
    }

    // The scope guard is set up before the stream is made.
    const TWriterScope scope(FStream);
    FStream = std::make_unique<TFileStream>(OutputFile(FileName()), fmCreate);
    if (!FJSONLines) FStream->Write(std::string("[\n"));
    // Reset for each run, so that the separator ",\n" goes before every record but the first.
    FFirstRecord = true;

    TDataSet* dataset = Dataset();
    const TRecordReadAhead readAhead(*this);
    while (!dataset->Eof()) {
        FLine.clear();
        if (!FJSONLines && !FFirstRecord) FLine += ",\n";
        AppendRecord(columns);
        if (FJSONLines) FLine += '\n';
        // The whole record goes to the stream in a single write.
        FStream->Write(FLine);
        FFirstRecord = false;
        RecordExported(dataset->RecNo());
        // A stop that is honoured closes the stream and returns; EndArray, EndExport and
        // TryShowFile are skipped.
        if (StopHonoured()) {
            FStream->Close();
            return result;
        }
        dataset->Next();
    }
    EndArray();
    FStream->Close();
    EndExport();
    TryShowFile();
    return result;
}

}  // namespace tabulon
