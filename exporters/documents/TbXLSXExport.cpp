/*
 * Writes a dataset as an XLSX workbook of one worksheet, using libxlsxwriter in constant-memory
 * mode. Execute checks the column limits first, then opens a TWorkbook, which creates the file and
 * the workbook whose rows go to a temporary file. It builds one TColumn per field, holding a kind
 * and a cell format, and sets the column widths and the print header and footer. It then writes
 * the header lines, an optional caption row, one row per record and the footer lines, and calls
 * CheckRow before each of them. Number cells that need more digits are logged and rewritten in the
 * zip after the workbook closes, and the autofilter range is set once before that close.
 */
#include "exporters/documents/TbXLSXExport.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/TbExportFormats.h"
#include "exporters/documents/XLSXNumberCells.h"
#include "exporters/documents/XLSXNumberFormat.h"
#include "platform/Codecs.h"
#include "platform/OutputFiles.h"
#include "platform/Streams.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

const char* const SXLSXTooManyFields = "An XLSX worksheet holds at most %d columns; %d fields are exported";
const char* const SXLSXTooManyParts =
    "An XLSX worksheet holds at most %d columns; line %d of the %s has %d parts separated by tabs";
const char* const SXLSXRowLimit =
    "An XLSX worksheet holds at most %d rows; \"%s\" was closed with the rows that fit and the rest was not exported";
// The %s places take the file name and then a reason: the text of lxw_strerror, an exception's
// message, or SXLSXRowsLost.
const char* const SXLSXWriteError = "Cannot write the workbook \"%s\": %s";
const char* const SXLSXRowsLost = "the rows could not be written to the temporary file";

namespace {

// These texts are passed to NoteLossyCell for the field of a cell that could not keep its value
// exactly.
const char* const SNotANumber = "NaN and infinities are no numbers a worksheet holds; written as text";
const char* const SNoSheetDate = "dates before 1900 or after 9999 are no worksheet dates; written as text";
const char* const SInvalidText = "bytes that are no UTF-8 text, written as U+FFFD";
const char* const STextTooLong = "texts longer than a worksheet cell's 32,767 characters, cut";

// The largest integer every smaller one of which a double holds exactly.
constexpr std::int64_t kExactDoubleInteger = std::int64_t{1} << 53;
// 1 January 1900 and 31 December 9999 as day counts from 30 December 1899.
constexpr double kFirstSheetDay = 2;
// This is one past the last day, so WriteDate rejects it with >=.
constexpr double kDayAfterLastSheetDay = 2958466;
// The first day past the 29 February 1900 a worksheet counts but that never was.
constexpr double kFirstDayAfterFakeLeapDay = 61;
// The part of the one worksheet in the workbook's zip.
const char* const kSheetPart = "xl/worksheets/sheet1.xml";

// Runs at static initialisation so the class and the "xlsx" format are registered before any
// lookup; the bool itself is not read.
const bool kRegistered = [] {
    RegisterComponentClass("TTbXLSXExport", [](TComponent* Owner) -> TComponent* { return new TTbXLSXExport(Owner); });
    RegisterExportFormat(
        {"xlsx", "xlsx", []() -> std::unique_ptr<TTbExport> { return std::make_unique<TTbXLSXExport>(); }});
    return true;
}();

// Text as a worksheet cell keeps it: invalid UTF-8 as U+FFFD; line breaks
// (CR LF, CR) as the worksheet's own, LF, since XML keeps no CR and readers
// such as openpyxl and Gnumeric show its escape as text; NUL, which a C string
// cannot carry, and text that reads as an escape ("_x0041_") escaped the way
// Open XML escapes characters. Other control characters are libxlsxwriter's to escape.
std::string SheetText(const std::string& Text, bool& Invalid, bool& Cut) {
    Invalid = Cut = false;
    // ASCII text with no NUL, CR or "_x" needs no rewriting, so it is returned as it is when it
    // fits a cell.
    const bool plain = IsAscii(Text) && Text.find('\0') == std::string::npos && Text.find('\r') == std::string::npos &&
                       Text.find("_x") == std::string::npos;
    if (plain && Text.size() <= kXLSXMaxText) return Text;
    std::string text;
    text.reserve(Text.size());
    std::size_t characters = 0;
    // Cut is assigned only while characters remain, so a text of exactly 32,767 characters is not
    // marked as cut; characters counts code points, not bytes.
    for (std::size_t pos = 0; pos < Text.size() && !(Cut = characters == kXLSXMaxText);) {
        const std::size_t start = pos;
        const char32_t c = Utf8Next(Text, pos);
        ++characters;
        // Without this escape, worksheet_write_string would stop at the NUL.
        if (c == 0) {
            text += "_x0000_";
        } else if (c == '\r') {
            // A CR followed by LF is dropped because the LF is copied on the next pass; a lone CR
            // becomes LF, so "a\r\nb" and "a\rb" both give "a\nb".
            if (Text.compare(pos, 1, "\n") != 0) text += '\n';
        } else if (c == '_' && Text.compare(pos, 1, "x") == 0 && pos + 6 <= Text.size() &&
                   std::all_of(Text.begin() + static_cast<std::ptrdiff_t>(pos + 1),
                               Text.begin() + static_cast<std::ptrdiff_t>(pos + 5),
                               [](char h) { return std::isxdigit(static_cast<unsigned char>(h)) != 0; }) &&
                   Text[pos + 5] == '_') {
            // Only the underscore is replaced; the rest is copied on later passes, so "_x0041_"
            // becomes "_x005F_x0041_" and is read back as the literal text.
            text += "_x005F_";
        } else if (c == 0xFFFD && pos - start == 1) {
            Invalid = true;
            text += "\xEF\xBF\xBD";
        } else {
            text.append(Text, start, pos - start);
        }
    }
    return text;
}

lxw_color_t SheetColor(TColor Color) {
    const auto rgb = static_cast<std::uint32_t>(Color);
    // TColor keeps red in the low byte and libxlsxwriter takes 0xRRGGBB, so red and blue swap:
    // 0x0000FF becomes 0xFF0000.
    const std::uint32_t value = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    // Black, which maps to zero here, is passed as the library's LXW_COLOR_BLACK constant instead.
    return value == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : value;
}

// A width in characters: a decimal integer, else Fallback.
int ReadWidth(const std::string& Text, int Fallback) {
    const char* first = Text.data();
    const char* last = first + Text.size();
    // from_chars accepts no leading '+', so it is skipped here; "+20" gives 20.
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be a number: "", "+" and "12px" give Fallback, while "-5" gives -5,
    // which SetColumnWidths later clamps to 0.
    return error == std::errc() && end == last && first != last ? value : Fallback;
}

// Empty parts are kept: "a\t\tb" gives "a", "", "b", and an empty line gives one empty part.
std::vector<std::string> SplitAtTabs(const std::string& Line) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab; (tab = Line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(Line.substr(start, tab - start));
    parts.push_back(Line.substr(start));
    return parts;
}

// A print header or footer with its section: text before any section code is
// centred, which readers that look for a section (openpyxl) miss unless it says so.
std::string HeaderFooterText(const std::string& Text) {
    std::string text = Utf8TruncateChars(Text, kXLSXMaxHeaderFooter);
    for (const char* section : {"&L", "&C", "&R", "&l", "&c", "&r"})
        if (text.find(section) != std::string::npos) return text;
    // The second cut keeps the result within 255 characters; a 255-character text loses its last
    // two characters to the "&C".
    return Utf8TruncateChars("&C" + text, kXLSXMaxHeaderFooter);
}

}  // namespace

// The workbook of a run and its one worksheet. libxlsxwriter keeps the rows
// in a temporary file and writes the file when the workbook is closed; the
// destructor closes it too, so a run that fails leaves the rows it wrote.
class TTbXLSXExport::TWorkbook {
public:
    // Members initialise in declaration order, so FTempDir is set before FNumbers receives it.
    // FFileName names the file in messages, while FPath is the file actually written.
    explicit TWorkbook(const std::string& FileName)
        : FPath(FileName), FFileName(OutputFileTarget(FileName)), FTempDir(TempDir()), FNumbers(FTempDir) {
        // The file is created here, so that a path that cannot be written
        // fails as any exporter's does, before a row is read.
        TFileStream(FileName, fmCreate).Close();
        lxw_workbook_options options{};
        // In constant-memory mode, libxlsxwriter flushes each row to its temporary file, so rows
        // must be written in ascending order, as Execute does.
        options.constant_memory = LXW_TRUE;
        // tmpdir points into FTempDir's buffer, which lives as long as this object.
        if (!FTempDir.empty()) options.tmpdir = FTempDir.data();
        FBook = workbook_new_opt(FileName.c_str(), &options);
        if (!FBook) throw EFCreateError(Format(SXLSXWriteError, FileName.c_str(), "out of memory"));
        // The one sheet, whose part in the zip is kSheetPart, which RewriteNumberCells later
        // edits.
        Sheet = workbook_add_worksheet(FBook, nullptr);
    }
    // Close clears FBook first, so a workbook already closed, even by a Close that threw, is not
    // closed twice.
    ~TWorkbook() {
        if (!FBook) return;
        try {
            Close();
        } catch (...) {
            // The run that fails keeps its own error.
        }
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    lxw_format* AddFormat(const TFont& Font, const std::string& NumberFormat) {
        lxw_format* format = workbook_add_format(FBook);
        format_set_font_name(format, Font.Name().c_str());
        format_set_font_size(format, Font.Size());
        if (Font.Style().Contains(fsBold)) format_set_bold(format);
        if (Font.Style().Contains(fsItalic)) format_set_italic(format);
        if (Font.Style().Contains(fsUnderline)) format_set_underline(format, LXW_UNDERLINE_SINGLE);
        if (Font.Style().Contains(fsStrikeOut)) format_set_font_strikeout(format);
        if (Font.Color() >= 0) format_set_font_color(format, SheetColor(Font.Color()));
        if (!NumberFormat.empty()) format_set_num_format(format, NumberFormat.c_str());
        return format;
    }

    void Check(lxw_error Error) const {
        if (Error != LXW_NO_ERROR) throw EWriteError(Format(SXLSXWriteError, FFileName.c_str(), lxw_strerror(Error)));
    }

    // A number cell; its value is written with every digit when the workbook is closed.
    void WriteNumber(lxw_row_t Row, lxw_col_t Col, double Value, lxw_format* Format) {
        Check(worksheet_write_number(Sheet, Row, Col, Value, Format));
        // Cells that pass NeedsShortestText are logged with their position so that their value can
        // be rewritten in the file after close.
        if (NeedsShortestText(Value)) FNumbers.Add({Row, Col, Value});
    }

    // Writes the file; raises when it cannot.
    void Close() {
        lxw_workbook* book = FBook;
        // Clearing FBook first keeps the destructor from closing again if this call throws.
        FBook = nullptr;
        // libxlsxwriter does not check its writes of the rows into the
        // temporary file: a full disk there would leave a workbook without them.
        const bool rowsLost = Sheet->optimize_tmpfile && std::ferror(Sheet->optimize_tmpfile);
        const lxw_error error = workbook_close(book);
        if (error != LXW_NO_ERROR) throw EWriteError(Format(SXLSXWriteError, FFileName.c_str(), lxw_strerror(error)));
        if (rowsLost) throw EWriteError(Format(SXLSXWriteError, FFileName.c_str(), SXLSXRowsLost));
        if (FNumbers.Empty()) return;
        try {
            // The zip is complete at FPath at this point; only the logged cells of the sheet part
            // are rewritten.
            RewriteNumberCells(FPath, kSheetPart, FNumbers);
        } catch (const Exception& e) {
            throw EWriteError(Format(SXLSXWriteError, FFileName.c_str(), e.what()));
        }
    }

    lxw_worksheet* Sheet = nullptr;

private:
    static std::string TempDir() {
        const char* tmp = std::getenv("TMPDIR");
        return tmp && *tmp ? tmp : std::string();
    }

    std::string FPath;      // the file written, under its temporary name until the run ends well
    std::string FFileName;  // the file the run is for, named in messages
    std::string FTempDir;
    TNumberCellLog FNumbers;  // the number cells whose value libxlsxwriter writes short of digits
    lxw_workbook* FBook = nullptr;
};

TTbXLSXExport::TTbXLSXExport(TComponent* AOwner)
    : TTbExport(AOwner),
      FExcelOptions(std::make_unique<TExcelOptions>()),
      FColumnsWidth(std::make_unique<TStringList>()) {}

TTbXLSXExport::~TTbXLSXExport() = default;

const TPropertyTable& TTbXLSXExport::Properties() const {
    using E = TTbXLSXExport;
    // Built once: the base properties first, then this exporter's own.
    static const TPropertyTable table(
        TTbExport::Properties(),
        {
            prop::Object("ExcelOptions", "TExcelOptions", &E::ExcelOptions),
            prop::Strings("ColumnsWidth", &E::ColumnsWidth),
            prop::Boolean<E>("FreezeCaptionRow", &E::FreezeCaptionRow, &E::SetFreezeCaptionRow, false),
            prop::Boolean<E>("AutoFilter", &E::AutoFilter, &E::SetAutoFilter, false),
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

void TTbXLSXExport::GetExcelCellParams(TField* Field, bool ColHeader, TCellBorders Borders) {
    if (OnGetExcelCellParams) OnGetExcelCellParams(this, Field, ColHeader, Borders);
}

// Needs FWorkbook, since each field gets its own format in the workbook. The kind picked here
// decides the path WriteDataCell takes for every cell of the column.
void TTbXLSXExport::PrepareColumns() {
    const TTbFormats& formats = *Formats();
    const TFont& font = *FExcelOptions->DefaultFont();
    FColumns.clear();
    for (TField* field : RunFields()) {
        TColumnKind kind = ckText;
        std::string picture;
        switch (field->DataType()) {
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftAutoInc:
                kind = ckInteger;
                picture = formats.IntegerFormat();
                break;
            case ftFloat:
            case ftBCD:
                kind = ckFloat;
                picture = formats.FloatFormat();
                break;
            case ftCurrency:
                kind = ckCurrency;
                picture = formats.CurrencyFormat();
                break;
            case ftDate:
                kind = ckDate;
                picture = formats.DateFormat();
                break;
            case ftTime:
                kind = ckTime;
                picture = formats.TimeFormat();
                break;
            case ftDateTime:
                kind = ckDateTime;
                picture = formats.DateTimeFormat();
                break;
            case ftBoolean:
                // A worksheet shows its own TRUE and FALSE: other texts stay texts.
                kind = SameText(formats.BooleanTrue(), "True") && SameText(formats.BooleanFalse(), "False")
                           ? ckBoolean
                           : ckDisplayText;
                break;
            default: break;
        }
        const std::optional<std::string>& userFormat = UserFormatFor(field);
        // A user format replaces the picture only for typed columns; a Boolean with a user format
        // becomes display text, because a worksheet boolean cannot show it.
        if (userFormat && kind != ckText) {
            picture = *userFormat;
            if (kind == ckBoolean) kind = ckDisplayText;
        }
        std::optional<std::string> code;
        if (kind == ckDate || kind == ckTime || kind == ckDateTime)
            code = ExcelDateTimeFormat(picture, FormatSettings());
        else if (kind != ckText && kind != ckBoolean && kind != ckDisplayText)
            code = ExcelNumberFormat(picture);
        // A picture with no Excel code, say a date picture that ExcelDateTimeFormat returns
        // nullopt for, makes the column write GetDataStr text instead of numbers.
        if (kind != ckText && kind != ckBoolean && !code) kind = ckDisplayText;
        FColumns.push_back({field, kind, FWorkbook->AddFormat(font, code.value_or(std::string()))});
    }
}

// Runs before the workbook exists, so failing here creates no file. Header and footer lines count
// too, because WriteFreeLine puts each tab-separated part in its own column.
void TTbXLSXExport::CheckLimits() const {
    if (static_cast<int>(RunFields().size()) > kXLSXMaxColumns)
        throw Exception(Format(SXLSXTooManyFields, kXLSXMaxColumns, static_cast<int>(RunFields().size())));
    const struct {
        const TStrings* Lines;
        const char* Name;
    } freeLines[] = {{Header(), "header"}, {Footer(), "footer"}};
    for (const auto& [lines, name] : freeLines)
        for (int i = 0; i < lines->Count(); ++i) {
            const auto parts = static_cast<int>(SplitAtTabs(lines->Strings(i)).size());
            if (parts > kXLSXMaxColumns)
                throw Exception(Format(SXLSXTooManyParts, kXLSXMaxColumns, i + 1, name, parts));
        }
}

void TTbXLSXExport::SetColumnWidths() {
    lxw_col_t col = 0;
    for (const TColumn& column : FColumns) {
        TField* field = column.Field;
        // The caption width, with a minimum of 12, applies to other fields; a string field takes
        // its Size, even below 12.
        int width = std::max(static_cast<int>(Utf8Length(FieldCaptions()->Strings(field->Index()))), 12);
        if (dynamic_cast<TStringField*>(field)) width = field->Size();
        // Every line naming the field is applied in order, so a later line wins, and a line with a
        // bad number keeps the width found so far.
        for (const std::string& line : FColumnsWidth->Lines()) {
            std::string key, value;
            if (SplitKeyValue(line, key, value) && SameText(key, field->DisplayName())) width = ReadWidth(value, width);
        }
        // A worksheet's columns are at most 255 characters wide.
        FWorkbook->Check(worksheet_set_column(FWorkbook->Sheet, col, col, std::clamp(width, 0, 255), nullptr));
        ++col;
    }
}

void TTbXLSXExport::WriteFreeLine(int Row, const std::string& Line) {
    TFormatSettings dot = FormatSettings();
    // The decimal point is '.' whatever the locale, so "3.5" becomes a number; non-finite results
    // are written as text.
    dot.DecimalSeparator = '.';
    lxw_col_t col = 0;
    bool invalid = false, cut = false;
    for (const std::string& part : SplitAtTabs(Line)) {
        double value = 0;
        if (TryStrToFloat(part, value, dot) && std::isfinite(value)) {
            FWorkbook->WriteNumber(static_cast<lxw_row_t>(Row), col++, value, FFreeNumberFormat);
        } else {
            // Invalid or cut text in these lines is not noted as lossy, unlike data cells.
            const std::string text = SheetText(part, invalid, cut);
            FWorkbook->Check(worksheet_write_string(FWorkbook->Sheet, static_cast<lxw_row_t>(Row), col++, text.c_str(),
                                                    FFreeTextFormat));
        }
    }
}

void TTbXLSXExport::WriteCaptionRow(int Row) {
    // One format, made once per caption row, is shared by all captions.
    lxw_format* format = FWorkbook->AddFormat(*FExcelOptions->RowHeaderFont(), std::string());
    lxw_col_t col = 0;
    bool invalid = false, cut = false;
    for (const TColumn& column : FColumns) {
        // The handler gets ColHeader true and no borders; nothing it does changes the cell.
        GetExcelCellParams(column.Field, true, {});
        const std::string text = SheetText(FieldCaptions()->Strings(column.Field->Index()), invalid, cut);
        FWorkbook->Check(
            worksheet_write_string(FWorkbook->Sheet, static_cast<lxw_row_t>(Row), col++, text.c_str(), format));
    }
}

void TTbXLSXExport::WriteDataRow(int Row) {
    int col = 0;
    for (const TColumn& column : FColumns) WriteDataCell(Row, col++, column);
}

void TTbXLSXExport::WriteText(int Row, int Col, const TColumn& Column, const std::string& Text) {
    bool invalid = false, cut = false;
    // Each kind of loss is noted once against the field, then the rewritten text is written.
    const std::string text = SheetText(Text, invalid, cut);
    if (invalid) NoteLossyCell(Column.Field, SInvalidText);
    if (cut) NoteLossyCell(Column.Field, STextTooLong);
    FWorkbook->Check(worksheet_write_string(FWorkbook->Sheet, static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(Col),
                                            text.c_str(), Column.Format));
}

void TTbXLSXExport::WriteNumber(int Row, int Col, const TColumn& Column, double Value) {
    if (std::isfinite(Value)) {
        FWorkbook->WriteNumber(static_cast<lxw_row_t>(Row), static_cast<lxw_col_t>(Col), Value, Column.Format);
        return;
    }
    NoteLossyCell(Column.Field, SNotANumber);
    // The field's display text is written, not the value that failed.
    WriteText(Row, Col, Column, GetDataStr(Column.Field));
}

void TTbXLSXExport::WriteDate(int Row, int Col, const TColumn& Column, double Value) {
    if (Column.Kind == ckTime) {
        // Only the time of day is kept; fabs handles negative day counts, so -1.25 gives 0.25.
        WriteNumber(Row, Col, Column, std::fabs(Value - std::trunc(Value)));
        return;
    }
    // Value counts days from 30 December 1899, so 2 is 1 January 1900.
    if (Value < kFirstSheetDay || Value >= kDayAfterLastSheetDay) {
        NoteLossyCell(Column.Field, SNoSheetDate);
        WriteText(Row, Col, Column, GetDataStr(Column.Field));
        return;
    }
    // A worksheet counts a 29 February 1900, so its days before March 1900 are one less.
    WriteNumber(Row, Col, Column, Value < kFirstDayAfterFakeLeapDay ? Value - 1 : Value);
}

void TTbXLSXExport::WriteDataCell(int Row, int Col, const TColumn& Column) {
    TField* field = Column.Field;
    const auto row = static_cast<lxw_row_t>(Row);
    const auto col = static_cast<lxw_col_t>(Col);
    const bool null = field->IsNull();
    // A value that ValueFitsType rejects is written through a ckText copy of the column, as
    // AsString; the copy skips this test, so the recursion goes at most one level deep.
    if (!null && Column.Kind != ckText && Column.Kind != ckDisplayText && !ValueFitsType(field)) {
        TColumn asText = Column;
        asText.Kind = ckText;
        WriteDataCell(Row, Col, asText);
        return;
    }
    // The text a handler sees: the field's own text, the Formats texts of a
    // Boolean, the display text where the format has no worksheet counterpart.
    std::string& text = FText;
    text.clear();
    // Number and date kinds compute text only when a handler is assigned, since otherwise they
    // write the field's value directly.
    if (!null) {
        if (Column.Kind == ckDisplayText)
            text = GetDataStr(field);
        else if (Column.Kind == ckBoolean)
            text = field->AsBoolean() ? Formats()->BooleanTrue() : Formats()->BooleanFalse();
        else if (Column.Kind == ckText || OnGetExportText)
            text = field->AsString();
    }
    const bool handled = static_cast<bool>(OnGetExportText);
    std::string own;
    if (handled) {
        own = text;
        GetExportText(field, text);
    }
    GetExcelCellParams(field, false, {});
    // Only a changed text counts: a handler that returns what it was given leaves the typed value
    // in use.
    const bool changed = handled && text != own;
    // A null field with text supplied by the handler is still written; for a null integer field, a
    // handler returning "5" makes the cell 5.
    if (null && !changed) return;  // an empty cell

    switch (Column.Kind) {
        case ckText:
        case ckDisplayText: WriteText(Row, Col, Column, text); return;
        case ckBoolean:
            // A Boolean whose text was changed is written as text, since the new text need not
            // read as true or false.
            if (changed)
                WriteText(Row, Col, Column, text);
            else
                FWorkbook->Check(
                    worksheet_write_boolean(FWorkbook->Sheet, row, col, field->AsBoolean(), Column.Format));
            return;
        default: break;
    }
    // A handler's text for a number or a date is read back in the field's kind.
    const auto parse = [&text, field](auto Convert) {
        try {
            return Convert(text);
        } catch (const EConvertError& e) {
            // The conversion error is raised again with the field's name and ends the run.
            throw EConvertError(Format(SExcelFieldConversion, field->FieldName().c_str(), e.what()));
        }
    };
    switch (Column.Kind) {
        case ckInteger: {
            const std::int64_t value =
                changed ? parse([](const std::string& S) { return StrToInt(S); }) : field->AsInteger();
            // 2^53 is 9007199254740992; 9007199254740993 would round as a double, so it goes out
            // as text.
            if (value >= -kExactDoubleInteger && value <= kExactDoubleInteger)
                WriteNumber(Row, Col, Column, static_cast<double>(value));
            else
                WriteText(Row, Col, Column, IntToStr(value));  // every digit, which a double would round
            break;
        }
        case ckFloat:
            WriteNumber(Row, Col, Column,
                        changed ? parse([](const std::string& S) { return StrToFloat(S); }) : field->AsFloat());
            break;
        case ckCurrency:
            WriteNumber(
                Row, Col, Column,
                changed ? parse([](const std::string& S) { return StrToFloat(S); }) : field->AsCurrency().ToDouble());
            break;
        case ckDate:
            WriteDate(Row, Col, Column,
                      changed ? parse([](const std::string& S) { return StrToDate(S); }) : field->AsDateTime());
            break;
        case ckTime:
            WriteDate(Row, Col, Column,
                      changed ? parse([](const std::string& S) { return StrToTime(S); }) : field->AsDateTime());
            break;
        case ckDateTime:
            WriteDate(Row, Col, Column,
                      changed ? parse([](const std::string& S) { return StrToDateTime(S); }) : field->AsDateTime());
            break;
        default: break;
    }
}

void TTbXLSXExport::SetFilterRange(int LastRow) {
    // The range is set once per run, by whichever of the run's end, Abort or CheckRow comes first.
    if (!FFilterPending) return;
    FFilterPending = false;
    // With no records, LastRow is -1 and the range covers the caption row only; FFilterPending is
    // set only when there are columns, so size() - 1 does not wrap.
    FWorkbook->Check(worksheet_autofilter(FWorkbook->Sheet, static_cast<lxw_row_t>(FCaptionRow), 0,
                                          static_cast<lxw_row_t>(std::max(LastRow, FCaptionRow)),
                                          static_cast<lxw_col_t>(FColumns.size() - 1)));
}

void TTbXLSXExport::CheckRow(int Row) {
    // Rows are zero-based, so Row 1048576 is the first row past the grid.
    if (Row < kXLSXMaxRows) return;
    SetFilterRange(FLastRecordRow);
    FWorkbook->Close();
    // The workbook is closed and committed before the throw, so the file keeps the rows that fit.
    CommitOutput();
    throw Exception(Format(SXLSXRowLimit, kXLSXMaxRows, FileName().c_str()));
}

void TTbXLSXExport::Abort() {
    // The filter and close happen before the base Abort, so the workbook holds the rows already
    // written.
    SetFilterRange(FLastRecordRow);
    FWorkbook->Close();
    TTbExport::Abort();
}

bool TTbXLSXExport::Execute() {
    const TRunOutput output(*this);
    const bool result = TTbExport::Execute();
    BeginRun();
    // Fails before TWorkbook creates the file.
    CheckLimits();
    // The workbook is closed however the run ends.
    const TWriterScope scope(FWorkbook);
    FWorkbook = std::make_unique<TWorkbook>(OutputFile(FileName()));
    PrepareColumns();
    // Both steps need FWorkbook and must run before any row is written.
    SetColumnWidths();
    // Header and footer parts: numbers in the float format, texts plain.
    FFreeTextFormat = FWorkbook->AddFormat(*FExcelOptions->DefaultFont(), std::string());
    FFreeNumberFormat = FWorkbook->AddFormat(*FExcelOptions->DefaultFont(),
                                             ExcelNumberFormat(Formats()->FloatFormat()).value_or(std::string()));
    lxw_worksheet* sheet = FWorkbook->Sheet;
    if (!FExcelOptions->PageHeader().empty())
        FWorkbook->Check(worksheet_set_header(sheet, HeaderFooterText(FExcelOptions->PageHeader()).c_str()));
    if (!FExcelOptions->PageFooter().empty())
        FWorkbook->Check(worksheet_set_footer(sheet, HeaderFooterText(FExcelOptions->PageFooter()).c_str()));

    int row = 0;
    // Resets the per-run state so values from an earlier run do not carry over.
    FCaptionRow = FLastRecordRow = -1;
    FFilterPending = false;
    for (const std::string& line : Header()->Lines()) {
        CheckRow(row);
        WriteFreeLine(row++, line);
    }
    if (ColHeaders()) {
        CheckRow(row);
        FCaptionRow = row;
        FFilterPending = FAutoFilter && !FColumns.empty();
        WriteCaptionRow(row++);
        // Freezes at the row below the captions, so the header lines above stay in view as well.
        if (FFreezeCaptionRow) worksheet_freeze_panes(sheet, static_cast<lxw_row_t>(row), 0);
    }
    TDataSet* dataset = Dataset();
    while (!dataset->Eof()) {
        CheckRow(row);
        FLastRecordRow = row;
        WriteDataRow(row++);
        RecordExported(dataset->RecNo());
        // A stop returns the base result without EndExport.
        if (StopHonoured()) return result;
        dataset->Next();
    }
    // Set before the footer lines, so these lines fall outside the filter range.
    SetFilterRange(FLastRecordRow);
    for (const std::string& line : Footer()->Lines()) {
        CheckRow(row);
        WriteFreeLine(row++, line);
    }
    FWorkbook->Close();
    // Close has cleared FBook, so the destructor run by reset does not close the workbook again.
    FWorkbook.reset();
    EndExport();
    TryShowFile();
    return true;
}

}  // namespace tabulon
