#include "exporters/documents/TbDBFExport.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string_view>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"

namespace tabulon {

namespace {

const bool kRegistered = [] {
    RegisterExportFormat({"dbf", "dbf", [] { return std::make_unique<TTbDBFExport>(); }});
    RegisterComponentClass("TTbDBFExport", [](TComponent* Owner) -> TComponent* { return new TTbDBFExport(Owner); });
    return true;
}();

constexpr std::size_t kNameLength = 10;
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

// Field name in the table: upper case (ASCII letters), at most 10 bytes
// ending between two characters.
std::string TableFieldName(const std::string& FieldName) {
    return Utf8TruncateBytes(UpperCase(FieldName), kNameLength);
}

// Name, or when a field before it took that name already, Name shortened so
// that a number fits after it: the first number from 1 on that gives a name
// not yet taken.
std::string DistinctName(const std::string& Name, const std::vector<std::string>& Taken) {
    const auto taken = [&Taken](const std::string& Candidate) {
        return std::find(Taken.begin(), Taken.end(), Candidate) != Taken.end();
    };
    if (!taken(Name)) return Name;
    for (unsigned number = 1;; ++number) {
        const std::string suffix = std::to_string(number);
        const std::string candidate = Utf8TruncateBytes(Name, kNameLength - suffix.size()) + suffix;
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

// Invalid UTF-8 (the bytes of a binary value) becomes U+FFFD, so readers can
// decode every field.
std::string ValidUtf8(const std::string& Text) {
    std::string valid;
    valid.reserve(Text.size());
    for (std::size_t pos = 0; pos < Text.size();) valid += Utf8Encode(Utf8Next(Text, pos));
    return valid;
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

TDBFFieldDescriptor MakeFieldDescriptor(const std::string& Name, char Type, std::uint32_t Offset,
                                        std::uint8_t Length, std::uint8_t Decimals) {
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
    : TTbExportStream(FileName), FSettings(Settings) {
    const std::string codePageFile = CodePageFileName(FileName);
    if (codePageFile == FileName) return;
    TFileStream codePage(codePageFile, fmCreate);
    codePage.Write(std::string("UTF-8"));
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
    for (const TDBFFieldDescriptor& f : FFieldDefs)
        if (!IsAscii(std::string(reinterpret_cast<const char*>(f.data()), kNameLength))) MarkUtf8();

    Write(FHeader.data(), FHeader.size());
    for (const TDBFFieldDescriptor& f : FFieldDefs) Write(f.data(), f.size());
    Write("\r", 1);
    FHeaderWritten = true;
    Flush();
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

void TDBF::WriteData(int Index, const std::string& Value) {
    if (Index < 0 || Index >= FieldDefCount()) throw EListError(Format("List index out of bounds (%d)", Index));
    const TDBFFieldDescriptor& field = FFieldDefs[static_cast<std::size_t>(Index)];
    const std::size_t length = field[16];
    FText.assign(length, ' ');
    if (!Value.empty()) {
        switch (field[11]) {
            case 'C': FitCharacter(length, Value); break;
            case 'N': FitNumber(length, Value); break;
            case 'L': {
                const std::string upper = UpperCase(Value);
                if (upper.find("TRUE") != std::string::npos)
                    FText[0] = 'T';
                else if (upper.find("FALSE") != std::string::npos)
                    FText[0] = 'F';
                break;
            }
            case 'D': FitDate(Value); break;
        }
    }
    if (Index == 0) {
        Write(" ", 1);
        ++FRecordCount;
    }
    Write(FText.data(), FText.size());
}

void TDBF::FitCharacter(std::size_t Length, const std::string& Value) {
    if (IsAscii(Value)) {
        FText.replace(0, std::min(Length, Value.size()), Value, 0, Length);
        return;
    }
    MarkUtf8();
    const std::string text = Utf8TruncateBytes(ValidUtf8(Value), Length);
    FText.replace(0, text.size(), text);
}

void TDBF::FitNumber(std::size_t Length, const std::string& Value) {
    const std::string text = TrimBlanks(Value);
    if (IsPlainNumber(text)) {
        if (text.size() <= Length)
            FText.replace(Length - text.size(), text.size(), text);
        else
            FText.assign(Length, '*');
        return;
    }
    // A number in exponent form, or infinite, has no form that fits.
    double number;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && error != std::errc::invalid_argument && end == text.data() + text.size())
        FText.assign(Length, '*');
}

void TDBF::FitDate(const std::string& Value) {
    if (IsDateDigits(Value)) {
        FText = Value;
        return;
    }
    try {
        FText = DateDigits(StrToDateTime(Value, FSettings));
    } catch (const EConvertError&) {
        // No date: the field stays blank and the record keeps its layout.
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

std::vector<TDBFFieldDescriptor> TTbDBFExport::BuildFieldDefs() const {
    TDataSet* ds = Dataset();
    std::vector<TDBFFieldDescriptor> defs;
    std::vector<std::string> names;
    std::uint32_t offset = 0;
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* field = ds->Fields(i);
        if (!IsExported(field)) continue;
        const TFieldShape shape = ShapeOf(field);
        names.push_back(DistinctName(TableFieldName(field->FieldName()), names));
        defs.push_back(MakeFieldDescriptor(names.back(), shape.Type, offset, static_cast<std::uint8_t>(shape.Length),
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

std::string TTbDBFExport::ValueText(TField* Field) const {
    try {
        if (Field->IsBlob() || Field->IsNull()) return std::string();
        switch (Field->DataType()) {
            case ftFloat:
            case ftCurrency:
            case ftBCD: {
                char text[400];
                const auto [end, error] =
                    std::to_chars(text, text + sizeof text, Field->AsFloat(), std::chars_format::fixed, 4);
                return error == std::errc() ? std::string(text, end) : std::string();
            }
            case ftDate:
            case ftTime:
            case ftDateTime: return DateDigits(Field->AsDateTime());
            default: return Field->AsString();
        }
    } catch (const Exception&) {
        // A value that cannot be read leaves its field blank.
        return std::string();
    }
}

bool TTbDBFExport::Execute() {
    const bool result = TTbExport::Execute();
    BeginRun();
    const std::vector<TDBFFieldDescriptor> defs = BuildFieldDefs();

    // Numbers go out with "." whatever the locale; the process settings stay as they are.
    TFormatSettings settings = FormatSettings();
    settings.DecimalSeparator = '.';
    // The writer closes the file however the run ends.
    auto dbf = std::make_unique<TDBF>(FileName(), settings);
    for (const TDBFFieldDescriptor& def : defs) dbf->AddFieldDef(def);
    dbf->CreateDBF();

    TDataSet* ds = Dataset();
    const std::vector<TField*>& fields = RunFields();
    while (!ds->Eof()) {
        for (std::size_t i = 0; i < fields.size(); ++i) dbf->WriteData(static_cast<int>(i), ValueText(fields[i]));
        ds->Next();
        RecordExported(ds->RecNo());
        // What OnStopExport sees on disk is the table as it stands.
        if (StopRequested()) dbf->Flush();
        if (StopHonoured()) {
            dbf->Close();
            return result;
        }
    }
    dbf->WriteEndMark();
    dbf->Close();
    EndExport();
    TryShowFile();
    return result;
}

}  // namespace tabulon
