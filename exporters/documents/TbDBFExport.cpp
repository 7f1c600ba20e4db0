#include "exporters/documents/TbDBFExport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/OutputFiles.h"
#include "platform/StringUtils.h"

namespace tabulon {

namespace {

const bool kRegistered = [] {
    RegisterExportFormat({"dbf", "dbf", [] { return std::make_unique<TTbDBFExport>(); }});
    RegisterComponentClass("TTbDBFExport", [](TComponent* Owner) -> TComponent* { return new TTbDBFExport(Owner); });
    return true;
}();

constexpr std::size_t kNameLength = 10;
constexpr std::size_t kMaxFieldLength = static_cast<std::size_t>(TDBF::MaxFieldLength);
constexpr std::int64_t kMaxLength16 = 65535;
constexpr std::int64_t kMaxFields = (kMaxLength16 - 1) / 32 - 1;

const char* const STooManyFields =
    "Cannot write a dBase table of %d fields: its header would be %lld bytes long, more than the 65535 "
    "a dBase header can hold (at most %lld fields)";
const char* const SRecordTooLong =
    "Cannot write a dBase table whose records are %lld bytes long: a dBase record holds at most 65535 bytes";

void PutLittleEndian(std::uint8_t* At, std::uint64_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i) At[i] = static_cast<std::uint8_t>(Value >> (8 * i));
}

// How a name is cut to a number of bytes of the table's encoding: UTF-8 text
// between two characters, text of a single-byte code page after any character.
using TNameCut = std::string (*)(const std::string&, std::size_t);

// Field name in the table, one that readers take: ASCII letters in upper
// case, digits and "_" as they are, characters beyond ASCII (letters of the
// table's code page) kept; any other character (a blank, a quote, a line
// break, a NUL, a byte that is no UTF-8) becomes "_". A name that does not
// start with a letter gets an "F" before it, an empty one is "FIELD". At most
// 10 bytes, ending between two characters.
std::string TableFieldName(const std::string& FieldName, TNameCut Cut) {
    const auto isAsciiLetter = [](char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); };
    std::string name;
    for (std::size_t pos = 0; pos < FieldName.size();) {
        const std::size_t at = pos;
        const char32_t c = Utf8Next(FieldName, pos);
        const char ascii = static_cast<char>(c);
        if (c >= 0x80 && c != 0xFFFD)
            name.append(FieldName, at, pos - at);
        else if (c < 0x80 && (isAsciiLetter(ascii) || (ascii >= '0' && ascii <= '9') || ascii == '_'))
            name += ascii;
        else
            name += '_';
    }
    if (name.empty()) return "FIELD";
    if (!isAsciiLetter(name[0]) && static_cast<unsigned char>(name[0]) < 0x80) name.insert(0, "F");
    return Cut(UpperCase(name), kNameLength);
}

// Name, or when a field before it took that name already, Name shortened so
// that a number fits after it: the first number from 1 on that gives a name
// not yet taken.
std::string DistinctName(const std::string& Name, const std::vector<std::string>& Taken, TNameCut Cut) {
    const auto taken = [&Taken](const std::string& Candidate) {
        return std::find(Taken.begin(), Taken.end(), Candidate) != Taken.end();
    };
    if (!taken(Name)) return Name;
    for (unsigned number = 1;; ++number) {
        const std::string suffix = std::to_string(number);
        const std::string candidate = Cut(Name, kNameLength - suffix.size()) + suffix;
        if (!taken(candidate)) return candidate;
    }
}

struct TFieldShape {
    char Type;
    int Length;
    int Decimals;
};

TFieldShape ShapeOf(const TField* Field) {
    switch (Field->DataType()) {
        case ftString: return {'C', Field->Size() <= 254 ? Field->DataSize() : 254, 0};
        case ftSmallint: return {'N', 6, 0};
        case ftInteger:
        case ftAutoInc: return {'N', 11, 0};
        case ftWord: return {'N', 5, 0};
        case ftFloat:
        case ftCurrency:
        case ftBCD: return {'N', 15, 4};
        case ftBoolean: return {'L', 1, 0};
        case ftDate:
        case ftTime:
        case ftDateTime: return {'D', 8, 0};
        default: return {'C', 10, 0};
    }
}

// The length of a C or N field whose widest value is Widest bytes long: as its
// type asks, or longer for a longer value, up to the longest field.
int WidenedLength(const TFieldShape& Shape, std::size_t Widest) {
    if (Shape.Type != 'C' && Shape.Type != 'N') return Shape.Length;
    return std::max(Shape.Length, static_cast<int>(std::min(Widest, kMaxFieldLength)));
}

bool HoldsFloats(const TField* Field) {
    const TFieldType type = Field->DataType();
    return type == ftFloat || type == ftCurrency || type == ftBCD;
}

// The shape of a float field whose numbers have integer parts of at most
// Integer characters and need at most Decimals decimals: at least as long and
// with as many decimals as its type asks; within the longest field the
// integer part keeps its digits and the decimals give way.
TFieldShape FloatShape(TFieldShape Shape, std::size_t Integer, std::size_t Decimals) {
    const auto integer = static_cast<int>(std::min(Integer, kMaxFieldLength));
    const int room = static_cast<int>(kMaxFieldLength) - integer - 1;
    Shape.Decimals = std::max(0, std::min(std::max(Shape.Decimals, static_cast<int>(Decimals)), room));
    Shape.Length = std::max(Shape.Length, integer + (Shape.Decimals > 0 ? Shape.Decimals + 1 : 0));
    return Shape;
}

const TDBFCodePage* FindDBFCodePage(int CodePage) {
    for (const TDBFCodePage& page : DBFCodePages())
        if (page.CodePage == CodePage) return &page;
    return nullptr;
}

// What the user is told of values that did not go in whole.
std::string LossReason(TValueFit Fit) {
    switch (Fit) {
        case vfCut: return "text longer than the 254 bytes of a dBase character field, cut";
        case vfSubstituted: return "characters the table's encoding cannot hold, replaced";
        case vfNoRoom: return "number too long for a dBase numeric field, left blank";
        case vfNoNumber: return "text that is no number in a numeric field, left blank";
        case vfNoDate: return "text that is no date in a date field, left blank";
        case vfRounded: return "number with more decimals than its dBase numeric field holds, rounded to them";
        case vfTimeLeftOut: return "time of day in a dBase date field, which holds the date alone: left out";
        case vfWhole: break;
    }
    return std::string();
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// A number as a dBase N field shows it: an optional sign, digits, and
// optionally a point followed by digits.
bool IsPlainNumber(std::string_view S) {
    std::size_t i = 0;
    if (i < S.size() && (S[i] == '-' || S[i] == '+')) ++i;
    const std::size_t start = i;
    while (i < S.size() && IsDigit(S[i])) ++i;
    bool digits = i > start;
    if (i < S.size() && S[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < S.size() && IsDigit(S[i])) ++i;
        digits = digits || i > fraction;
    }
    return digits && i == S.size();
}

// The shortest text that reads back as Value, in plain decimal form
// ("0.000012", never "1.2e-05"); "inf" or "nan" for those.
std::string ShortestText(double Value) {
    char text[512];
    const auto [end, error] = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// Value with Decimals decimals: its shortest text with zeros after it when
// that has no more decimals (Exact), else rounded to Decimals.
std::string DecimalText(double Value, int Decimals, bool& Exact) {
    std::string text = ShortestText(Value);
    Exact = true;
    if (!IsPlainNumber(text)) return text;
    const std::size_t point = text.find('.');
    const std::size_t has = point == std::string::npos ? 0 : text.size() - point - 1;
    const auto wanted = static_cast<std::size_t>(Decimals);
    if (has <= wanted) {
        if (wanted > 0) text.append(point == std::string::npos ? "." : "").append(wanted - has, '0');
        return text;
    }
    Exact = false;
    char rounded[512];
    const auto [end, error] =
        std::to_chars(rounded, rounded + sizeof rounded, Value, std::chars_format::fixed, Decimals);
    return error == std::errc() ? std::string(rounded, end) : std::string();
}

bool HasTimeOfDay(TDateTime Value) { return Value != std::trunc(Value); }

// "yyyymmdd" of the date part of Value.
std::string DateDigits(TDateTime Value) {
    int year, month, day;
    DecodeDate(Value, year, month, day);
    char text[9];
    text[0] = static_cast<char>('0' + year / 1000);
    text[1] = static_cast<char>('0' + year / 100 % 10);
    text[2] = static_cast<char>('0' + year / 10 % 10);
    text[3] = static_cast<char>('0' + year % 10);
    text[4] = static_cast<char>('0' + month / 10);
    text[5] = static_cast<char>('0' + month % 10);
    text[6] = static_cast<char>('0' + day / 10);
    text[7] = static_cast<char>('0' + day % 10);
    return std::string(text, 8);
}

// A valid date written as "yyyymmdd".
bool IsDateDigits(const std::string& S) {
    if (S.size() != 8 || !std::all_of(S.begin(), S.end(), IsDigit)) return false;
    const int year = std::stoi(S.substr(0, 4)), month = std::stoi(S.substr(4, 2)), day = std::stoi(S.substr(6, 2));
    try {
        EncodeDate(year, month, day);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Whether Text is valid UTF-8 (a U+FFFD that Utf8Next gives is there as such).
bool IsValidUtf8(const std::string& Text) {
    static const std::string kReplacement = "\xEF\xBF\xBD";
    for (std::size_t pos = 0; pos < Text.size();) {
        const std::size_t at = pos;
        if (Utf8Next(Text, pos) == 0xFFFD && Text.compare(at, pos - at, kReplacement) != 0) return false;
    }
    return true;
}

// Invalid UTF-8 (the bytes of a binary value) becomes U+FFFD, so readers can
// decode every field; Substituted tells whether there was any.
std::string ValidUtf8(const std::string& Text, bool& Substituted) {
    Substituted = !IsValidUtf8(Text);
    if (!Substituted) return Text;
    std::string valid;
    valid.reserve(Text.size());
    for (std::size_t pos = 0; pos < Text.size();) valid += Utf8Encode(Utf8Next(Text, pos));
    return valid;
}

std::string ValidUtf8(const std::string& Text) {
    bool substituted;
    return ValidUtf8(Text, substituted);
}

// The ".cpg" file beside a table: its name with that extension, in the case of
// the table's own extension.
std::string CodePageFileName(const std::string& FileName) {
    const std::size_t slash = FileName.find_last_of('/');
    const std::size_t dot = FileName.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string base = hasExtension ? FileName.substr(0, dot) : FileName;
    const std::string extension = hasExtension ? FileName.substr(dot + 1) : std::string();
    const bool upper = !extension.empty() && extension == UpperCase(extension) && extension != LowerCase(extension);
    return base + (upper ? ".CPG" : ".cpg");
}

}  // namespace

std::vector<std::string> TTbDBFExport::OutputFiles() const { return {FileName(), CodePageFileName(FileName())}; }

const std::vector<TDBFCodePage>& DBFCodePages() {
    static const std::vector<TDBFCodePage> pages = {
        {1252, 0x57, "1252"},  // ANSI (Western European Windows)
        {1250, 0xC8, "1250"},  // Eastern European Windows
        {1251, 0xC9, "1251"},  // Russian Windows
        {1253, 0xCB, "1253"},  // Greek Windows
        {1254, 0xCA, "1254"},  // Turkish Windows
        {1256, 0x7E, "1256"},  // Arabic Windows
        {874, 0x7C, "874"},    // Thai Windows
    };
    return pages;
}

void TDBFEncodingFinder::Add(const std::string& Text) {
    if (IsAscii(Text)) return;
    FAllAscii = false;
    const std::vector<TDBFCodePage>& pages = DBFCodePages();
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::uint32_t bit = std::uint32_t{1} << i;
        if ((FCandidates & bit) != 0 && !CodePageCanEncode(Text, pages[i].CodePage)) FCandidates &= ~bit;
    }
}

int TDBFEncodingFinder::CodePage() const {
    if (FAllAscii) return CP_UTF8;
    const std::vector<TDBFCodePage>& pages = DBFCodePages();
    for (std::size_t i = 0; i < pages.size(); ++i)
        if ((FCandidates & std::uint32_t{1} << i) != 0) return pages[i].CodePage;
    return CP_UTF8;
}

TDBFFieldDescriptor MakeFieldDescriptor(const std::string& Name, char Type, std::uint32_t Offset, std::uint8_t Length,
                                        std::uint8_t Decimals) {
    TDBFFieldDescriptor d{};
    std::memcpy(d.data(), Name.data(), std::min(Name.size(), kNameLength));
    d[11] = static_cast<std::uint8_t>(Type);
    PutLittleEndian(&d[12], Offset, 4);
    d[16] = Length;
    d[17] = Decimals;
    return d;
}

// ---------------------------------------------------------------------- TDBF

TDBF::TDBF(const std::string& FileName, const TFormatSettings& Settings)
    : TTbExportStream(FileName), FSettings(Settings) {}

void TDBF::SetCodePage(int CodePage) {
    if (CodePage != CP_UTF8 && !FindDBFCodePage(CodePage))
        throw EConvertError(Format("Code page %d has no dBase language driver byte", CodePage));
    FCodePage = CodePage;
}

void TDBF::WriteCodePageFile() {
    const std::string table = OutputFileTarget(FileName());
    const std::string codePageFile = CodePageFileName(table);
    if (codePageFile == table) return;
    const TDBFCodePage* page = FindDBFCodePage(FCodePage);
    TFileStream codePage(OutputFileBeside(FileName(), codePageFile), fmCreate);
    codePage.Write(std::string(page ? page->CpgText : "UTF-8"));
    codePage.Close();
}

TDBF::~TDBF() {
    try {
        Close();
    } catch (...) {
        // Close() is where a run learns about failures; a destructor must not throw.
    }
}

void TDBF::AddFieldDef(const TDBFFieldDescriptor& Descriptor) { FFieldDefs.push_back(Descriptor); }

std::int64_t TDBF::HeaderLength(const std::vector<TDBFFieldDescriptor>& Fields) {
    return 32 * (static_cast<std::int64_t>(Fields.size()) + 1) + 1;
}

std::int64_t TDBF::RecordLength(const std::vector<TDBFFieldDescriptor>& Fields) {
    std::int64_t length = 1;
    for (const TDBFFieldDescriptor& f : Fields) length += f[16];
    return length;
}

void TDBF::CreateDBF() {
    FHeaderLength = HeaderLength(FFieldDefs);
    FRecordLength = RecordLength(FFieldDefs);
    int year, month, day;
    DecodeDate(Date(), year, month, day);
    FHeader.fill(0);
    FHeader[0] = 3;
    FHeader[1] = static_cast<std::uint8_t>(year - 1900);
    FHeader[2] = static_cast<std::uint8_t>(month);
    FHeader[3] = static_cast<std::uint8_t>(day);
    PutLittleEndian(&FHeader[8], static_cast<std::uint64_t>(FHeaderLength), 2);
    PutLittleEndian(&FHeader[10], static_cast<std::uint64_t>(FRecordLength), 2);
    if (const TDBFCodePage* page = FindDBFCodePage(FCodePage)) {
        FHeader[29] = page->LanguageDriver;
    } else {
        for (const TDBFFieldDescriptor& f : FFieldDefs)
            if (!IsAscii(std::string(reinterpret_cast<const char*>(f.data()), kNameLength))) MarkUtf8();
    }

    Write(FHeader.data(), FHeader.size());
    for (const TDBFFieldDescriptor& f : FFieldDefs) Write(f.data(), f.size());
    Write("\r", 1);
    FHeaderWritten = true;
    Flush();
    WriteCodePageFile();
}

void TDBF::MarkUtf8() { FHeader[29] = UTF8LanguageDriver; }

void TDBF::Flush() {
    TTbExportStream::Flush();
    if (!FHeaderWritten) return;
    // Only records that lie whole on disk are counted; the end mark is no record.
    const std::int64_t whole = (Position() - FHeaderLength) / FRecordLength;
    const std::uint32_t count = static_cast<std::uint32_t>(std::min<std::int64_t>(whole, FRecordCount));
    PutLittleEndian(&FHeader[4], count, 4);
    WriteAt(0, FHeader.data(), FHeader.size());
}

TValueFit TDBF::WriteData(int Index, const std::string& Value) {
    if (Index < 0 || Index >= FieldDefCount()) throw EListError(Format("List index out of bounds (%d)", Index));
    const TDBFFieldDescriptor& field = FFieldDefs[static_cast<std::size_t>(Index)];
    const std::size_t length = field[16];
    FText.assign(length, ' ');
    TValueFit fit = vfWhole;
    if (!Value.empty()) {
        switch (field[11]) {
            case 'C': fit = FitCharacter(length, Value); break;
            case 'N': fit = FitNumber(length, Value); break;
            case 'L': {
                const std::string upper = UpperCase(Value);
                if (upper.find("TRUE") != std::string::npos)
                    FText[0] = 'T';
                else if (upper.find("FALSE") != std::string::npos)
                    FText[0] = 'F';
                break;
            }
            case 'D': fit = FitDate(Value); break;
        }
    }
    if (Index == 0) {
        Write(" ", 1);
        ++FRecordCount;
    }
    Write(FText.data(), FText.size());
    return fit;
}

TValueFit TDBF::FitCharacter(std::size_t Length, const std::string& Value) {
    if (IsAscii(Value)) {
        FText.replace(0, std::min(Length, Value.size()), Value, 0, Length);
        return Value.size() > Length ? vfCut : vfWhole;
    }
    bool substituted;
    const std::string valid = ValidUtf8(Value, substituted);
    std::string text;
    bool cut;
    if (FCodePage == CP_UTF8) {
        MarkUtf8();
        text = Utf8TruncateBytes(valid, Length);
        cut = text.size() < valid.size();
    } else {
        text = Utf8ToCodePage(valid, FCodePage, [&substituted](char32_t) {
            substituted = true;
            return std::string("?");
        });
        cut = text.size() > Length;
        if (cut) text.resize(Length);
    }
    FText.replace(0, text.size(), text);
    return substituted ? vfSubstituted : cut ? vfCut : vfWhole;
}

TValueFit TDBF::FitNumber(std::size_t Length, const std::string& Value) {
    const std::string text = TrimBlanks(Value);
    if (text.empty()) return vfWhole;
    if (IsPlainNumber(text)) {
        if (text.size() > Length) return vfNoRoom;
        FText.replace(Length - text.size(), text.size(), text);
        return vfWhole;
    }
    // A number in exponent form, or infinite, has no form that fits.
    double number;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error != std::errc::invalid_argument && end == text.data() + text.size() ? vfNoRoom : vfNoNumber;
}

TValueFit TDBF::FitDate(const std::string& Value) {
    if (IsDateDigits(Value)) {
        FText = Value;
        return vfWhole;
    }
    try {
        const TDateTime value = StrToDateTime(Value, FSettings);
        FText = DateDigits(value);
        return HasTimeOfDay(value) ? vfTimeLeftOut : vfWhole;
    } catch (const EConvertError&) {
        // No date: the field stays blank and the record keeps its layout.
        return vfNoDate;
    }
}

void TDBF::WriteEndMark() { Write("\x1A", 1); }

// -------------------------------------------------------------- TTbDBFExport

TTbDBFExport::TTbDBFExport(TComponent* AOwner) : TTbExport(AOwner) {}

TTbDBFExport::~TTbDBFExport() = default;

const TPropertyTable& TTbDBFExport::Properties() const {
    static const TPropertyTable table(TTbExport::Properties(), {
                                                                   TTbExport::PropFileName(),
                                                                   TTbExport::PropDataset(),
                                                                   TTbExport::PropShowFile(),
                                                               });
    return table;
}

std::vector<TDBFFieldDescriptor> TTbDBFExport::BuildFieldDefs(const TDBFValueWidths& Widths) const {
    TDataSet* ds = Dataset();
    const bool codePage = Widths.CodePage != CP_UTF8;
    // In a single-byte code page a character is a byte.
    const TNameCut cut = codePage ? &Utf8TruncateChars : &Utf8TruncateBytes;
    const std::vector<std::size_t>& widest = codePage ? Widths.Chars : Widths.Bytes;
    std::vector<TDBFFieldDescriptor> defs;
    std::vector<std::string> names;
    std::uint32_t offset = 0;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* field = ds->Fields(i);
        if (!IsExported(field)) continue;
        TFieldShape shape = ShapeOf(field);
        if (const std::size_t k = defs.size(); k < widest.size())
            shape = HoldsFloats(field) ? FloatShape(shape, widest[k], Widths.Decimals.at(k))
                                       : TFieldShape{shape.Type, WidenedLength(shape, widest[k]), shape.Decimals};
        names.push_back(DistinctName(TableFieldName(field->FieldName(), cut), names, cut));
        defs.push_back(MakeFieldDescriptor(codePage ? Utf8ToCodePage(names.back(), Widths.CodePage) : names.back(),
                                           shape.Type, offset, static_cast<std::uint8_t>(shape.Length),
                                           static_cast<std::uint8_t>(shape.Decimals)));
        offset += static_cast<std::uint32_t>(shape.Length);
    }
    if (TDBF::HeaderLength(defs) > kMaxLength16)
        throw Exception(Format(STooManyFields, static_cast<int>(defs.size()),
                               static_cast<long long>(TDBF::HeaderLength(defs)), static_cast<long long>(kMaxFields)));
    if (TDBF::RecordLength(defs) > kMaxLength16)
        throw Exception(Format(SRecordTooLong, static_cast<long long>(TDBF::RecordLength(defs))));
    return defs;
}

std::string TTbDBFExport::ValueText(TField* Field, int Decimals, TValueFit& Loss) const {
    Loss = vfWhole;
    try {
        if (Field->IsBlob() || Field->IsNull()) return std::string();
        switch (Field->DataType()) {
            case ftFloat:
            case ftCurrency:
            case ftBCD: {
                if (Decimals < 0) return ShortestText(Field->AsFloat());
                bool exact;
                std::string text = DecimalText(Field->AsFloat(), Decimals, exact);
                if (!exact) Loss = vfRounded;
                return text;
            }
            case ftDate:
            case ftTime:
            case ftDateTime: {
                const TDateTime value = Field->AsDateTime();
                if (HasTimeOfDay(value)) Loss = vfTimeLeftOut;
                return DateDigits(value);
            }
            default: return Field->AsString();
        }
    } catch (const Exception&) {
        // A value that cannot be read leaves its field blank.
        Loss = vfWhole;
        return std::string();
    }
}

bool TTbDBFExport::MeasureValues(const std::vector<TField*>& Fields, TDBFValueWidths& Widths) {
    std::vector<char> types;
    TDBFEncodingFinder finder;
    for (TField* field : Fields) {
        types.push_back(HoldsFloats(field) ? 'F' : ShapeOf(field).Type);
        finder.Add(ValidUtf8(UpperCase(field->FieldName())));
    }
    Widths.Bytes.assign(Fields.size(), 0);
    Widths.Chars.assign(Fields.size(), 0);
    Widths.Decimals.assign(Fields.size(), 0);
    const auto widen = [](std::size_t& Widest, std::size_t Length) { Widest = std::max(Widest, Length); };
    TValueFit loss;

    TDataSet* ds = Dataset();
    bool stopped = false;
    while (!ds->Eof()) {
        for (std::size_t i = 0; i < Fields.size(); ++i) {
            if (types[i] == 'C') {
                std::string text = ValueText(Fields[i], 0, loss);
                if (IsAscii(text)) {
                    widen(Widths.Bytes[i], text.size());
                    widen(Widths.Chars[i], text.size());
                } else {
                    text = ValidUtf8(text);
                    widen(Widths.Bytes[i], text.size());
                    widen(Widths.Chars[i], Utf8Length(text));
                    finder.Add(text);
                }
            } else if (types[i] == 'N') {
                // A number longer than the longest field widens nothing: it cannot go in.
                const std::string text = TrimBlanks(ValueText(Fields[i], 0, loss));
                if (text.size() <= kMaxFieldLength && IsPlainNumber(text)) {
                    widen(Widths.Bytes[i], text.size());
                    widen(Widths.Chars[i], text.size());
                }
            } else if (types[i] == 'F') {
                const std::string text = ValueText(Fields[i], -1, loss);
                // Only a number some field can hold whole widens the field.
                const std::size_t integer = std::min(text.find('.'), text.size());
                if (text.size() <= kMaxFieldLength && IsPlainNumber(text)) {
                    widen(Widths.Bytes[i], integer);
                    widen(Widths.Chars[i], integer);
                    widen(Widths.Decimals[i], text.size() - std::min(integer + 1, text.size()));
                }
            }
        }
        RecordFetched(ds->RecNo());
        if (StopRequested()) {
            stopped = true;
            break;
        }
        ds->Next();
    }
    Widths.CodePage = finder.CodePage();
    return !stopped;
}

void TTbDBFExport::ReturnToRecord(int Start) {
    if (Start == 0) return;
    TDataSet* ds = Dataset();
    ds->First();
    while (!ds->Eof() && ds->RecNo() < Start) ds->Next();
}

void TTbDBFExport::WriteRecord(TDBF& Dbf, const std::vector<TField*>& Fields, const std::vector<int>& Decimals) {
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        // Only the typed fields (N, L, D) can meet a value that is not of their type.
        const bool fits = ValueFitsType(Fields[i], SMismatchedBlank);
        TValueFit loss = vfWhole;
        const std::string text = fits ? ValueText(Fields[i], Decimals[i], loss) : std::string();
        TValueFit fit = Dbf.WriteData(static_cast<int>(i), text);
        if (fit == vfWhole) fit = loss;
        if (fit != vfWhole) NoteLossyCell(Fields[i], LossReason(fit));
    }
}

bool TTbDBFExport::Execute() {
    const TRunOutput output(*this);
    const bool result = TTbExport::Execute();
    BeginRun();
    // A table too wide for a dBase header or record is refused before anything is written.
    BuildFieldDefs();

    TDataSet* ds = Dataset();
    const std::vector<TField*>& fields = RunFields();
    // The fields' lengths and the table's encoding come from a pass over the
    // records; the records are then read again from the same one.
    const int start = ds->Eof() ? 0 : ds->RecNo();
    TDBFValueWidths widths;
    bool stopped = !MeasureValues(fields, widths);
    const std::vector<TDBFFieldDescriptor> defs = BuildFieldDefs(widths);
    std::vector<int> decimals;
    for (const TDBFFieldDescriptor& def : defs) decimals.push_back(def[17]);

    // Numbers go out with "." whatever the locale; the process settings stay as they are.
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = '.';
    // The writer closes the file however the run ends.
    auto dbf = std::make_unique<TDBF>(OutputFile(FileName()), settings);
    dbf->SetCodePage(widths.CodePage);
    for (const TDBFFieldDescriptor& def : defs) dbf->AddFieldDef(def);
    dbf->CreateDBF();

    if (!stopped) ReturnToRecord(start);
    while (!stopped && !ds->Eof()) {
        WriteRecord(*dbf, fields, decimals);
        ds->Next();
        RecordExported(ds->RecNo());
        stopped = StopRequested();
    }
    if (stopped) {
        // What OnStopExport sees on disk is the table as it stands.
        dbf->Flush();
        StopHonoured();
        dbf->Close();
        return result;
    }
    dbf->WriteEndMark();
    dbf->Close();
    EndExport();
    TryShowFile();
    return result;
}

}  // namespace tabulon
