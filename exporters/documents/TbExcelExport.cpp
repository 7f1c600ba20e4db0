#include "exporters/documents/TbExcelExport.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/Streams.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

const TEnumInfo TExcelColorInfo{
    "TExcelColor",
    {"eclDefault", "eclBlack", "eclRed", "eclGreen", "eclBlue", "eclYellow", "eclCyan", "eclMagenta", "eclWhite"}};

const char* const SExcelTooManyFields = "An Excel 2.x worksheet holds at most %d columns; %d fields are exported";
const char* const SExcelTooManyParts =
    "An Excel 2.x worksheet holds at most %d columns; line %d of the %s has %d parts separated by tabs";
const char* const SExcelTooManyFormattedFields =
    "An Excel 2.x worksheet has cell formats for at most %d fields with a user format; %d exported fields have one";
const char* const SExcelTooManyUserFormats =
    "An Excel 2.x worksheet holds at most %d user formats; UserFormats has %d lines that name a field";
const char* const SExcelRowLimit =
    "An Excel 2.x worksheet holds at most %d rows; \"%s\" was closed with the rows that fit and the rest was not "
    "exported";
const char* const SExcelFieldConversion = "Field '%s': %s";
const char* const SExcelReplacedCharacters =
    "characters no single code page holds were written as \"?\" (an xlsx workbook keeps every character)";
const char* const SExcelCutLabel =
    "text longer than the 255 bytes an Excel 2.x text cell holds was cut there (an xlsx workbook keeps it whole)";

namespace {

// Record types.
constexpr std::uint16_t kInteger = 0x0002, kNumber = 0x0003, kLabel = 0x0004, kEOF = 0x000A, kHeader = 0x0014,
                        kFooter = 0x0015, kFormat = 0x001E, kColWidth = 0x0024, kFont = 0x0031, kCodePage = 0x0042,
                        kXF = 0x0043;

// The kinds of values with a number format of their own, in the order of their
// format and XF records.
constexpr TCellType kFormattedKinds[] = {CellInteger, CellDouble, CellDate, CellTime, CellDateTime, CellCurrency};

// A version-5 beginning-of-file record for a worksheet. Its version field holds
// 0x0200, the value that tells readers the records that follow are Excel 2.x
// ones; with 0 LibreOffice takes them for Excel 5 records and drops every
// font, XF and number format.
const char kBOF[] = "\x09\x08\x06\x00\x00\x02\x10\x00\x00\x00";
// Dimensions: rows 0 to 4, columns 0 to 14, whatever the data; readers size
// the sheet from the cells.
const char kDimensions[] = "\x00\x02\x0A\x00\x00\x00\x04\x00\x00\x00\x0E\x00\x00\x00";

struct TColorName {
    TColor Color;
    const char* Name;
};
// By TExcelColor, from eclBlack.
constexpr TColorName kColors[] = {{clBlack, "Black"},   {clRed, "Red"},   {clGreen, "Green"},     {clBlue, "Blue"},
                                  {clYellow, "Yellow"}, {clAqua, "Cyan"}, {clFuchsia, "Magenta"}, {clWhite, "White"}};

// Windows code pages that LibreOffice and xlrd both honour in a CODEPAGE
// record, in order of preference: the ten of one byte a character first.
constexpr int kCodePages[] = {1252, 1250, 1251, 1253, 1254, 1257, 1255, 1256, 874, 1258, 932, 936, 949, 950};
constexpr std::uint32_t kSingleByteCodePages = (std::uint32_t{1} << 10) - 1;

// Gnumeric ignores the CODEPAGE record of an Excel 2.x file and reads each
// text in the code page of its cell's font: 1252, or the one Windows names
// in the face name of Arial, Times New Roman or Courier New ("Arial CYR").
struct TFaceSuffix {
    int CodePage;
    const char* Suffix;
};
constexpr TFaceSuffix kFaceSuffixes[] = {{1251, "CYR"}, {1253, "Greek"}, {1254, "Tur"}, {1257, "Baltic"}};
constexpr const char* kSuffixedFaces[] = {"Arial", "Times New Roman", "Courier New"};

// The face name a font of the sheet's cells is written with: Name, with the
// suffix of the sheet's code page where it has one ("Arial CYR" in a Cyrillic
// sheet), so that Gnumeric reads the texts in that code page.
std::string SheetFontName(const std::string& Name, int CodePage) {
    const auto face = std::find_if(std::begin(kSuffixedFaces), std::end(kSuffixedFaces),
                                   [&Name](const char* Face) { return SameText(Name, Face); });
    if (face == std::end(kSuffixedFaces)) return Name;
    for (const TFaceSuffix& suffix : kFaceSuffixes)
        if (suffix.CodePage == CodePage) return Name + " " + suffix.Suffix;
    return Name;
}

// Finds the code page of a sheet's texts: the one of kCodePages that holds the
// most of them whole (the first of those on a tie); 0 when they are all ASCII.
// A text that a code page of one byte a character holds counts for those
// alone: the East Asian ones also hold Cyrillic, Greek and some Latin
// letters, but no reader takes them for the script of those.
class TSheetCodePage {
public:
    void Add(const std::string& Text) {
        if (IsAscii(Text)) return;
        FAllAscii = false;
        std::uint32_t holders = ~std::uint32_t{0};
        // An invalid byte reads as U+FFFD, which no code page holds.
        for (std::size_t pos = 0; pos < Text.size() && holders != 0;) {
            const char32_t c = Utf8Next(Text, pos);
            if (c >= 0x80) holders &= Holders(c);
        }
        if ((holders & kSingleByteCodePages) != 0) holders &= kSingleByteCodePages;
        for (std::size_t i = 0; i < FHeld.size(); ++i) FHeld[i] += holders >> i & 1;
    }
    int CodePage() const {
        if (FAllAscii) return 0;
        return kCodePages[std::max_element(FHeld.begin(), FHeld.end()) - FHeld.begin()];
    }

private:
    // Bit i: kCodePages[i] holds the character. Sheets repeat their letters,
    // so each is looked up once.
    std::uint32_t Holders(char32_t C) {
        const auto [at, added] = FHolders.try_emplace(C, 0);
        if (added) {
            const std::string character = Utf8Encode(C);
            for (std::size_t i = 0; i < std::size(kCodePages); ++i)
                if (CodePageCanEncode(character, kCodePages[i])) at->second |= std::uint32_t{1} << i;
        }
        return at->second;
    }

    std::unordered_map<char32_t, std::uint32_t> FHolders;
    std::array<std::size_t, std::size(kCodePages)> FHeld{};
    bool FAllAscii = true;
};

// How a text went into its string: whole, cut at 255 bytes, or with
// characters its code page lacks written as "?".
enum TTextFit { tfWhole, tfCut, tfReplaced };

// Invalid UTF-8 (a blob's bytes) as U+FFFD, so that no conversion trips on it.
std::string ValidUtf8(const std::string& Text) {
    std::string valid;
    valid.reserve(Text.size());
    for (std::size_t pos = 0; pos < Text.size();) valid += Utf8Encode(Utf8Next(Text, pos));
    return valid;
}

std::size_t LostCharacters(const std::string& Text, int CodePage) {
    return Utf8Length(Text) - Utf8Length(CodePageToUtf8(Utf8ToCodePage(Text, CodePage, ""), CodePage));
}

// The code page to write Text in: the sheet's when it holds every character,
// since Gnumeric reads every text in that one; else Current when it does, so
// that code pages change seldom; else the first that does; else the one that
// loses the fewest characters (Current on a tie). Holds tells whether the one
// chosen holds every character.
int ChooseCodePage(const std::string& Text, int Sheet, int Current, bool& Holds) {
    Holds = true;
    for (int preferred : {Sheet, Current})
        if (preferred != 0 && CodePageCanEncode(Text, preferred)) return preferred;
    for (int codePage : kCodePages)
        if (CodePageCanEncode(Text, codePage)) return codePage;
    Holds = false;
    int best = Current;
    std::size_t bestLost = Current != 0 ? LostCharacters(Text, Current) : Utf8Length(Text) + 1;
    for (int codePage : kCodePages) {
        const std::size_t lost = LostCharacters(Text, codePage);
        if (lost < bestLost) {
            best = codePage;
            bestLost = lost;
        }
    }
    return best;
}

// Text in the code page, cut to at most MaxBytes bytes between two characters;
// Fit tells whether characters of the part kept that the code page lacks
// became "?", else whether it was cut. Holds: the code page is known to hold all of Text.
std::string EncodeCut(const std::string& Text, int CodePage, std::size_t MaxBytes, bool Holds, TTextFit& Fit) {
    std::string bytes = Utf8ToCodePage(Text, CodePage);
    if (bytes.size() <= MaxBytes) {
        Fit = Holds || CodePageCanEncode(Text, CodePage) ? tfWhole : tfReplaced;
        return bytes;
    }
    // The longest prefix of whole characters that fits.
    std::size_t fits = 0, tooLong = Utf8Length(Text);
    while (tooLong - fits > 1) {
        const std::size_t middle = fits + (tooLong - fits) / 2;
        if (Utf8ToCodePage(Utf8TruncateChars(Text, middle), CodePage).size() <= MaxBytes)
            fits = middle;
        else
            tooLong = middle;
    }
    const std::string kept = Utf8TruncateChars(Text, fits);
    Fit = Holds || CodePageCanEncode(kept, CodePage) ? tfCut : tfReplaced;
    return Utf8ToCodePage(kept, CodePage);
}

// Whether a double holds the integer exactly: always up to 2^53, beyond that
// only when the low bits the double has no room for are zero.
bool DoubleHolds(std::int64_t Value) {
    const double number = static_cast<double>(Value);
    return number < 0x1p63 && static_cast<std::int64_t>(number) == Value;
}

void Put8(std::string& Data, unsigned Value) { Data += static_cast<char>(Value & 0xFF); }

void Put16(std::string& Data, unsigned Value) {
    Data += static_cast<char>(Value & 0xFF);
    Data += static_cast<char>((Value >> 8) & 0xFF);
}

void PutDouble(std::string& Data, double Value) {
    std::uint64_t bits;
    std::memcpy(&bits, &Value, sizeof bits);
    for (int i = 0; i < 8; ++i) Data += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::uint16_t FontOptions(TFontStyles Style) {
    return (Style.Contains(fsBold) ? 1 : 0) | (Style.Contains(fsItalic) ? 2 : 0) |
           (Style.Contains(fsUnderline) ? 4 : 0) | (Style.Contains(fsStrikeOut) ? 8 : 0);
}

TCellType KindOf(TFieldType DataType) {
    switch (DataType) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: return CellInteger;
        case ftFloat:
        case ftBCD: return CellDouble;
        case ftCurrency: return CellCurrency;
        case ftDate: return CellDate;
        case ftTime: return CellTime;
        case ftDateTime: return CellDateTime;
        case ftBoolean: return CellBoolean;
        default: return CellLabel;
    }
}

// A width in characters: a decimal integer, else Fallback.
int ReadWidth(const std::string& Text, int Fallback) {
    const char* first = Text.data();
    const char* last = first + Text.size();
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last ? value : Fallback;
}

// A date and time picture as a worksheet's number format. The pictures share
// their letters but one: "ampm" (the locale's AM and PM texts) is "AM/PM" in a
// worksheet, which would otherwise show its M's as months.
std::string SheetFormat(const std::string& Picture) {
    std::string format;
    char quote = 0;
    for (std::size_t i = 0; i < Picture.size(); ++i) {
        const char ch = Picture[i];
        if (quote == 0 && SameText(Picture.substr(i, 4), "ampm")) {
            format += "AM/PM";
            i += 3;
            continue;
        }
        if (ch == quote)
            quote = 0;
        else if (quote == 0 && (ch == '"' || ch == '\''))
            quote = ch;
        format += ch;
    }
    return format;
}

std::vector<std::string> SplitAtTabs(const std::string& Line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = Line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(Line.substr(start, tab - start));
    parts.push_back(Line.substr(start));
    return parts;
}

const bool kRegistered = [] {
    RegisterComponentClass("TTbExcelExport",
                           [](TComponent* Owner) -> TComponent* { return new TTbExcelExport(Owner); });
    RegisterExportFormat(
        {"xls", "xls", []() -> std::unique_ptr<TTbExport> { return std::make_unique<TTbExcelExport>(); }});
    return true;
}();

}  // namespace

TExcelColor ColorToExcelColor(TColor Color) {
    for (std::size_t i = 0; i < std::size(kColors); ++i)
        if (kColors[i].Color == Color) return static_cast<TExcelColor>(eclBlack + i);
    return eclDefault;
}

TColor ExcelColorToColor(TExcelColor ExcelColor, TColor Default) {
    return ExcelColor == eclDefault ? Default : kColors[ExcelColor - eclBlack].Color;
}

// The file and its records. Texts go in as bytes of one code page at a time;
// BIFF2 strings carry no encoding of their own, and readers apply a CODEPAGE
// record to the records after it. So the sheet's code page is named after the
// beginning of file, and a CODEPAGE record comes again before a text that the
// current code page lacks.
class TTbExcelExport::TRecordWriter {
public:
    explicit TRecordWriter(const std::string& FileName) : FStream(FileName, fmCreate) {}

    void Bytes(const char* Data, std::size_t Count) { FStream.Write(Data, Count); }
    void Record(std::uint16_t Type, const std::string& Data) {
        FRecord.clear();
        Put16(FRecord, Type);
        Put16(FRecord, static_cast<unsigned>(Data.size()));
        FRecord += Data;
        FStream.Write(FRecord);
    }
    // The code page of the sheet's texts, written as the CODEPAGE record
    // that follows the beginning of file; 0: the sheet is all ASCII.
    void SheetCodePage(int CodePage) {
        if (CodePage == 0) return;
        FSheetCodePage = CodePage;
        WriteCodePage(CodePage);
    }
    // Text as the bytes of a string, at most 255; call it before the record
    // that holds the text is begun, since it may write a CODEPAGE record.
    // Fit tells whether characters no code page of the list holds together
    // with the rest were written as "?", else whether the text was cut.
    std::string Text(const std::string& Utf8, TTextFit& Fit) {
        Fit = tfWhole;
        if (IsAscii(Utf8)) {
            if (Utf8.size() <= kExcelMaxText) return Utf8;
            Fit = tfCut;
            return Utf8.substr(0, kExcelMaxText);
        }
        const std::string valid = ValidUtf8(Utf8);
        bool holds = false;
        const int codePage = ChooseCodePage(valid, FSheetCodePage, FCodePage, holds);
        if (codePage != FCodePage) WriteCodePage(codePage);
        return EncodeCut(valid, codePage, kExcelMaxText, holds, Fit);
    }
    std::string Text(const std::string& Utf8) {
        TTextFit fit;
        return Text(Utf8, fit);
    }
    // A font record; Name is the face name the font is written with.
    void Font(const TFont& AFont, const std::string& Name) {
        const std::string name = Text(Name);
        std::string data;
        Put16(data, static_cast<unsigned>(AFont.Size() * 20));
        Put16(data, FontOptions(AFont.Style()));
        Put8(data, static_cast<unsigned>(name.size()));
        Record(kFont, data + name);
    }
    // A print header, print footer or number format record: one string.
    void MetaData(TExcelMetaData Kind, const std::string& Utf8) {
        static constexpr std::uint16_t types[] = {kHeader, kFooter, kFormat};
        const std::string bytes = Text(Utf8);
        std::string data;
        Put8(data, static_cast<unsigned>(bytes.size()));
        Record(types[Kind], data + bytes);
    }
    // An XF record; the cells that use it repeat its font and format.
    void XF(unsigned Font, unsigned FormatPosition) {
        std::string data;
        Put8(data, Font);
        Put8(data, 0);
        Put8(data, 64 + FormatPosition);
        Put8(data, 0);
        Record(kXF, data);
        FXFFontAndFormat.push_back(static_cast<std::uint8_t>(Font << 6 | FormatPosition));
    }
    // Whether the text went in whole (see Text).
    TTextFit Label(int Row, int Col, int XF, const std::string& Utf8) {
        TTextFit fit;
        const std::string bytes = Text(Utf8, fit);
        std::string data = CellStart(Row, Col, XF);
        Put8(data, static_cast<unsigned>(bytes.size()));
        Record(kLabel, data + bytes);
        return fit;
    }
    void Integer(int Row, int Col, int XF, std::uint16_t Value) {
        std::string data = CellStart(Row, Col, XF);
        Put16(data, Value);
        Record(kInteger, data);
    }
    void Number(int Row, int Col, int XF, double Value) {
        std::string data = CellStart(Row, Col, XF);
        PutDouble(data, Value);
        Record(kNumber, data);
    }
    void EndOfFile() { Record(kEOF, std::string()); }
    void Close() { FStream.Close(); }

private:
    void WriteCodePage(int CodePage) {
        std::string data;
        Put16(data, static_cast<unsigned>(CodePage));
        Record(kCodePage, data);
        FCodePage = CodePage;
    }
    // Row, column and the three attribute bytes, as Excel 2.x writes them:
    // the XF with the locked bit; the XF's format position (bits 0 to 5) and
    // font (bits 6 and 7) again; no alignment, border or shading.
    std::string CellStart(int Row, int Col, int XF) const {
        std::string data;
        Put16(data, static_cast<unsigned>(Row));
        Put16(data, static_cast<unsigned>(Col));
        Put8(data, 64 + static_cast<unsigned>(XF));
        Put8(data, FXFFontAndFormat.at(static_cast<std::size_t>(XF)));
        Put8(data, 0);
        return data;
    }

    TFileStream FStream;
    int FSheetCodePage = kCodePages[0];  // preferred for every text
    int FCodePage = 0;                   // the last written; 0: none yet
    std::string FRecord;
    std::vector<std::uint8_t> FXFFontAndFormat;  // attribute byte 1 of the cells of each XF
};

TExcelOptions::TExcelOptions()
    : FPageFooter("Page &P of &N"), FDefaultFont(std::make_unique<TFont>()), FRowHeaderFont(std::make_unique<TFont>()) {
    FDefaultFont->SetName("Arial");
    FDefaultFont->SetSize(10);
    FDefaultFont->SetStyle({});
    FRowHeaderFont->Assign(FDefaultFont.get());
    FRowHeaderFont->SetStyle({fsBold});
}

const TPropertyTable& TExcelOptions::Properties() const {
    static const TPropertyTable table({
        prop::String<TExcelOptions>("PageHeader", &TExcelOptions::PageHeader, &TExcelOptions::SetPageHeader, ""),
        prop::String<TExcelOptions>("PageFooter", &TExcelOptions::PageFooter, &TExcelOptions::SetPageFooter,
                                    "Page &P of &N"),
        prop::Font("DefaultFont", &TExcelOptions::DefaultFont),
        prop::Font("RowHeaderFont", &TExcelOptions::RowHeaderFont),
        prop::Enum<TExcelOptions, TExcelColor>("RowHeaderFontColor", TExcelColorInfo,
                                               &TExcelOptions::RowHeaderFontColor,
                                               &TExcelOptions::SetRowHeaderFontColor, eclDefault),
    });
    return table;
}

void TExcelOptions::Assign(const TPersistent* Source) {
    if (const auto* other = dynamic_cast<const TExcelOptions*>(Source)) {
        SetPageHeader(other->PageHeader());
        SetPageFooter(other->PageFooter());
        SetDefaultFont(other->DefaultFont());
        SetRowHeaderFont(other->RowHeaderFont());
    }
}

void TExcelOptions::SetDefaultFont(const TFont* Value) {
    if (Value) FDefaultFont->Assign(Value);
}

void TExcelOptions::SetRowHeaderFont(const TFont* Value) {
    if (!Value) return;
    FRowHeaderFont->Assign(Value);
    SetRowHeaderFontColor(ColorToExcelColor(FRowHeaderFont->Color()));
}

void TExcelOptions::SetRowHeaderFontColor(TExcelColor Value) {
    FRowHeaderFontColor = Value;
    FRowHeaderFont->SetColor(ExcelColorToColor(Value, FRowHeaderFont->Color()));
}

TTbExcelExport::TTbExcelExport(TComponent* AOwner)
    : TTbExport(AOwner),
      FExcelOptions(std::make_unique<TExcelOptions>()),
      FColumnsWidth(std::make_unique<TStringList>()) {}

TTbExcelExport::~TTbExcelExport() = default;

const TPropertyTable& TTbExcelExport::Properties() const {
    static const TPropertyTable table(TTbExport::Properties(),
                                      {
                                          prop::Object("ExcelOptions", "TExcelOptions", &TTbExcelExport::ExcelOptions),
                                          prop::Strings("ColumnsWidth", &TTbExcelExport::ColumnsWidth),
                                          PropFileName(),
                                          PropDataset(),
                                          PropUserFormats(),
                                          PropFormats(),
                                          PropCaptions(),
                                          PropShowFile(),
                                          PropColHeaders(),
                                          PropHeader(),
                                          PropFooter(),
                                      });
    return table;
}

int TTbExcelExport::TSheetLayout::KindXF(TCellType Kind) const {
    const auto* kind = std::find(std::begin(kFormattedKinds), std::end(kFormattedKinds), Kind);
    return kind == std::end(kFormattedKinds) ? 0 : Formatted + 2 + static_cast<int>(kind - std::begin(kFormattedKinds));
}

int TTbExcelExport::TSheetLayout::KindFormat(TCellType Kind) const {
    const auto* kind = std::find(std::begin(kFormattedKinds), std::end(kFormattedKinds), Kind);
    return kind == std::end(kFormattedKinds) ? 0
                                             : UserFormats + 1 + static_cast<int>(kind - std::begin(kFormattedKinds));
}

void TTbExcelExport::GetExcelCellParams(TField* Field, bool ColHeader, TCellBorders Borders) {
    if (OnGetExcelCellParams) OnGetExcelCellParams(this, Field, ColHeader, Borders);
}

void TTbExcelExport::PrepareColumns(std::vector<std::string>& UserFormatTexts) {
    TDataSet* dataset = Dataset();
    // Position of the last UserFormats line naming each field, by field index.
    std::vector<int> formatOf(static_cast<std::size_t>(dataset->FieldCount()), -1);
    for (const std::string& line : UserFormats()->Lines()) {
        std::string key, format;
        if (!SplitKeyValue(line, key, format)) continue;
        if (TField* field = dataset->FindField(key)) {
            UserFormatTexts.push_back(format);
            formatOf[static_cast<std::size_t>(field->Index())] = static_cast<int>(UserFormatTexts.size());
        }
    }
    FColumns.clear();
    FLayout = {};
    FLayout.UserFormats = static_cast<int>(UserFormatTexts.size());
    FLayout.CaptionColour = FExcelOptions->RowHeaderFontColor() != eclDefault;
    for (TField* field : RunFields()) {
        const int format = formatOf[static_cast<std::size_t>(field->Index())];
        FColumns.push_back({field, KindOf(field->DataType()), format, format >= 0 ? 2 + FLayout.Formatted++ : -1});
    }
}

void TTbExcelExport::CheckLimits() const {
    if (static_cast<int>(FColumns.size()) > kExcelMaxColumns)
        throw Exception(Format(SExcelTooManyFields, kExcelMaxColumns, static_cast<int>(FColumns.size())));
    const struct {
        const TStrings* Lines;
        const char* Name;
    } freeLines[] = {{Header(), "header"}, {Footer(), "footer"}};
    for (const auto& [lines, name] : freeLines)
        for (int i = 0; i < lines->Count(); ++i) {
            const auto parts = static_cast<int>(SplitAtTabs(lines->Strings(i)).size());
            if (parts > kExcelMaxColumns)
                throw Exception(Format(SExcelTooManyParts, kExcelMaxColumns, i + 1, name, parts));
        }
    // The last XF and the last format position must fit their 6 bits.
    if (FLayout.LastXF() > kExcelMaxIndex) {
        const int maxFormatted = FLayout.Formatted - (FLayout.LastXF() - kExcelMaxIndex);
        throw Exception(Format(SExcelTooManyFormattedFields, maxFormatted, FLayout.Formatted));
    }
    if (FLayout.LastFormat() > kExcelMaxIndex) {
        const int maxUserFormats = FLayout.UserFormats - (FLayout.LastFormat() - kExcelMaxIndex);
        throw Exception(Format(SExcelTooManyUserFormats, maxUserFormats, FLayout.UserFormats));
    }
}

std::vector<std::string> TTbExcelExport::FormatRecordTexts(const std::vector<std::string>& UserFormatTexts) const {
    std::vector<std::string> texts = {"General"};
    for (const std::string& format : UserFormatTexts) texts.push_back(SheetFormat(format));
    const TTbFormats& formats = *Formats();
    for (const std::string& format :
         {formats.IntegerFormat(), formats.FloatFormat(), SheetFormat(formats.DateFormat()),
          SheetFormat(formats.TimeFormat()), SheetFormat(formats.DateTimeFormat()), formats.CurrencyFormat()})
        texts.push_back(format);
    const TExcelColor colour = FExcelOptions->RowHeaderFontColor();
    if (FLayout.CaptionColour) texts.push_back(Format("[%s]General", kColors[colour - eclBlack].Name));
    return texts;
}

void TTbExcelExport::WriteHeadRecords(const std::vector<std::string>& UserFormatTexts, int CodePage) {
    TRecordWriter& writer = *FWriter;
    writer.Bytes(kBOF, sizeof kBOF - 1);
    writer.SheetCodePage(CodePage);
    writer.Bytes(kDimensions, sizeof kDimensions - 1);

    TFont fixed;
    fixed.SetName("Arial");
    fixed.SetSize(10);
    fixed.SetStyle({});
    writer.Font(fixed, fixed.Name());
    for (const TFont* font : {FExcelOptions->DefaultFont(), FExcelOptions->RowHeaderFont()})
        writer.Font(*font, SheetFontName(font->Name(), CodePage));

    if (!FExcelOptions->PageHeader().empty()) writer.MetaData(emPageHeader, FExcelOptions->PageHeader());
    if (!FExcelOptions->PageFooter().empty()) writer.MetaData(emPageFooter, FExcelOptions->PageFooter());

    // In the order of the layout's format positions.
    for (const std::string& format : FormatRecordTexts(UserFormatTexts)) writer.MetaData(emFormat, format);

    // In the order of the layout's XFs.
    writer.XF(1, 0);
    writer.XF(2, 0);
    for (const TColumn& column : FColumns)
        if (column.Format >= 0) writer.XF(1, static_cast<unsigned>(column.Format));
    for (TCellType kind : kFormattedKinds) writer.XF(1, static_cast<unsigned>(FLayout.KindFormat(kind)));
    if (FLayout.CaptionColour) writer.XF(2, static_cast<unsigned>(FLayout.CaptionColourFormat()));
}

void TTbExcelExport::WriteFreeLine(int Row, const std::string& Line) {
    TFormatSettings dot = FormatSettings();
    dot.DecimalSeparator = '.';
    int col = 0;
    for (const std::string& part : SplitAtTabs(Line)) {
        double value = 0;
        if (TryStrToFloat(part, value, dot) && std::isfinite(value))
            FWriter->Number(Row, col++, FLayout.KindXF(CellDouble), value);
        else
            FWriter->Label(Row, col++, 0, part);
    }
}

void TTbExcelExport::WriteCaptionRow(int Row) {
    const int xf = FLayout.CaptionXF();
    int col = 0;
    for (const TColumn& column : FColumns) {
        GetExcelCellParams(column.Field, true, {});
        WriteLabel(Row, col++, xf, column.Field, FieldCaptions()->Strings(column.Field->Index()), false);
    }
}

void TTbExcelExport::WriteDataRow(int Row) {
    int col = 0;
    for (const TColumn& column : FColumns) WriteDataCell(Row, col++, column);
}

TTbExcelExport::TCellText TTbExcelExport::OwnCell(const TColumn& Column) {
    TField* field = Column.Field;
    TCellText cell{std::string(), Column.Kind, false};
    const auto labelText = [&cell](const std::string& Text) {
        const std::string trimmed = TrimBlanks(Text);
        cell.Text = Utf8TruncateChars(trimmed, kExcelMaxText);
        cell.Cut = cell.Text.size() < trimmed.size();
    };
    if (field->IsNull()) {
        cell.Kind = CellLabel;
    } else if (field->IsBlob() || !ValueFitsType(field)) {
        labelText(field->AsString());
        cell.Kind = CellLabel;
    } else if (dynamic_cast<TBooleanField*>(field)) {
        cell.Text = field->AsBoolean() ? Formats()->BooleanTrue() : Formats()->BooleanFalse();
        cell.Kind = CellBoolean;
    } else {
        labelText(field->AsString());
    }
    return cell;
}

void TTbExcelExport::WriteDataCell(int Row, int Col, const TColumn& Column) {
    TField* field = Column.Field;
    TCellText cell = OwnCell(Column);
    std::string& text = cell.Text;
    const TCellType kind = cell.Kind;
    const std::string ownText = text;
    GetExportText(field, text);
    GetExcelCellParams(field, false, {});

    // A user format decides the XF whatever the kind.
    const auto xf = [&Column](int KindXF) { return Column.XF >= 0 ? Column.XF : KindXF; };
    // Numbers and dates come from the field unless a handler changed their text:
    // read back, the text would lose digits past the fifteenth, overflow at the
    // largest doubles and take two-digit years into the wrong century.
    const bool fromText = text != ownText;
    // A text a handler gives is the cell's, whatever the field's text lost.
    if (fromText) cell.Cut = false;
    const auto parse = [&text, field](auto Convert) {
        try {
            return Convert(text);
        } catch (const EConvertError& e) {
            throw EConvertError(Format(SExcelFieldConversion, field->FieldName().c_str(), e.what()));
        }
    };
    const auto floatOf = [](const std::string& S) { return StrToFloat(S); };
    const int kindXF = xf(FLayout.KindXF(kind));
    switch (kind) {
        case CellInteger: {
            const std::int64_t integer = parse([](const std::string& S) { return StrToInt(S); });
            if (integer >= 0 && integer <= 0xFFFF)
                FWriter->Integer(Row, Col, kindXF, static_cast<std::uint16_t>(integer));
            else if (DoubleHolds(integer))
                FWriter->Number(Row, Col, xf(0), static_cast<double>(integer));
            else  // as a number it would lose its last digits
                FWriter->Label(Row, Col, xf(0), std::to_string(integer));
            break;
        }
        case CellDouble: FWriter->Number(Row, Col, kindXF, fromText ? parse(floatOf) : field->AsFloat()); break;
        case CellDate:
            FWriter->Number(Row, Col, kindXF,
                            fromText ? parse([](const std::string& S) { return StrToDate(S); }) : field->AsDateTime());
            break;
        case CellTime:
            FWriter->Number(Row, Col, kindXF,
                            fromText ? parse([](const std::string& S) { return StrToTime(S); }) : field->AsDateTime());
            break;
        case CellDateTime:
            FWriter->Number(
                Row, Col, kindXF,
                fromText ? parse([](const std::string& S) { return StrToDateTime(S); }) : field->AsDateTime());
            break;
        case CellCurrency: FWriter->Number(Row, Col, kindXF, fromText ? parse(floatOf) : field->AsFloat()); break;
        default:  // text and booleans
            WriteLabel(Row, Col, xf(0), field, text, cell.Cut);
            break;
    }
}

void TTbExcelExport::WriteLabel(int Row, int Col, int XF, const TField* Field, const std::string& Text, bool Cut) {
    const TTextFit fit = FWriter->Label(Row, Col, XF, Text);
    if (fit == tfReplaced)
        NoteLossyCell(Field, SExcelReplacedCharacters);
    else if (fit == tfCut || Cut)
        NoteLossyCell(Field, SExcelCutLabel);
}

void TTbExcelExport::WriteColumnWidths(bool WithMinimum) {
    std::uint8_t col = 0;
    for (const TColumn& column : FColumns) {
        TField* field = column.Field;
        const std::string& caption = FieldCaptions()->Strings(field->Index());
        int width = static_cast<int>(Utf8Length(caption));
        if (WithMinimum) width = dynamic_cast<TStringField*>(field) ? field->Size() : std::max(width, 12);
        for (const std::string& line : FColumnsWidth->Lines()) {
            std::string key, value;
            if (SplitKeyValue(line, key, value) && SameText(key, field->DisplayName())) width = ReadWidth(value, width);
        }
        // The record holds 1/256 of a character in 16 bits; Excel's columns are at most 255 characters wide.
        width = std::clamp(width, 0, 255);
        std::string data;
        Put8(data, col);
        Put8(data, col);
        Put16(data, static_cast<unsigned>(width * 256));
        FWriter->Record(kColWidth, data);
        ++col;
    }
}

void TTbExcelExport::FinishSheet(bool WithMinimum) {
    WriteColumnWidths(WithMinimum);
    FWriter->EndOfFile();
}

void TTbExcelExport::CheckRow(int Row) {
    if (Row < kExcelMaxRows) return;
    FinishSheet(true);
    FWriter->Close();
    CommitOutput();
    throw Exception(Format(SExcelRowLimit, kExcelMaxRows, FileName().c_str()));
}

void TTbExcelExport::Abort() {
    FinishSheet(false);
    TTbExport::Abort();
}

bool TTbExcelExport::FindSheetCodePage(const std::vector<std::string>& UserFormatTexts, int& CodePage) {
    TSheetCodePage finder;
    for (const TFont* font : {FExcelOptions->DefaultFont(), FExcelOptions->RowHeaderFont()}) finder.Add(font->Name());
    finder.Add(FExcelOptions->PageHeader());
    finder.Add(FExcelOptions->PageFooter());
    for (const std::string& format : FormatRecordTexts(UserFormatTexts)) finder.Add(format);
    for (const TStrings* lines : {Header(), Footer()})
        for (const std::string& line : lines->Lines()) finder.Add(line);
    if (ColHeaders())
        for (const TColumn& column : FColumns) finder.Add(FieldCaptions()->Strings(column.Field->Index()));

    // The records that fit below the header lines and the caption row.
    TDataSet* dataset = Dataset();
    int rows = kExcelMaxRows - Header()->Count() - (ColHeaders() ? 1 : 0);
    bool stopped = false;
    for (; rows > 0 && !dataset->Eof(); --rows) {
        for (const TColumn& column : FColumns) finder.Add(OwnCell(column).Text);
        RecordFetched(dataset->RecNo());
        if (StopRequested()) {
            stopped = true;
            break;
        }
        dataset->Next();
    }
    CodePage = finder.CodePage();
    return !stopped;
}

void TTbExcelExport::ReturnToRecord(int Start) {
    if (Start == 0) return;
    TDataSet* dataset = Dataset();
    dataset->First();
    while (!dataset->Eof() && dataset->RecNo() < Start) dataset->Next();
}

bool TTbExcelExport::Execute() {
    const TRunOutput output(*this);
    const bool result = TTbExport::Execute();
    BeginRun();
    std::vector<std::string> userFormatTexts;
    PrepareColumns(userFormatTexts);
    CheckLimits();
    // The sheet's code page comes from a pass over its texts before anything
    // is written; the records are then read again from the same one.
    const int start = Dataset()->Eof() ? 0 : Dataset()->RecNo();
    int codePage = 0;
    const bool stopped = !FindSheetCodePage(userFormatTexts, codePage);
    // The file is closed however the run ends; an exception leaves it where it stopped.
    const TWriterScope scope(FWriter);
    FWriter = std::make_unique<TRecordWriter>(OutputFile(FileName()));
    WriteHeadRecords(userFormatTexts, codePage);
    if (stopped) {
        StopHonoured();
        FWriter->Close();
        return result;
    }
    ReturnToRecord(start);

    int row = 0;
    for (const std::string& line : Header()->Lines()) {
        CheckRow(row);
        WriteFreeLine(row++, line);
    }
    if (ColHeaders()) {
        CheckRow(row);
        WriteCaptionRow(row++);
    }
    TDataSet* dataset = Dataset();
    while (!dataset->Eof()) {
        CheckRow(row);
        WriteDataRow(row++);
        RecordExported(dataset->RecNo());
        if (StopHonoured()) {
            FWriter->Close();
            return result;
        }
        dataset->Next();
    }
    for (const std::string& line : Footer()->Lines()) {
        CheckRow(row);
        WriteFreeLine(row++, line);
    }
    FinishSheet(true);
    FWriter->Close();
    EndExport();
    TryShowFile();
    return true;
}

}  // namespace tabulon
