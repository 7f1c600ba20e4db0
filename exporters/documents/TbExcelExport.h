#pragma once
/// \file
/// The Excel export: a dataset as a worksheet in the records of Excel 2.x
/// (BIFF2), numbers, dates and times as numeric cells shown through number
/// formats, everything else as text cells.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Graphics.h"

namespace tabulon {

/// The eight colours an Excel 2.x font can take, or eclDefault for the font's own
/// (automatic) colour.
enum TExcelColor { eclDefault, eclBlack, eclRed, eclGreen, eclBlue, eclYellow, eclCyan, eclMagenta, eclWhite };
/// The value names of TExcelColor, for property tables and form files.
extern const TEnumInfo TExcelColorInfo;

/// A side of a cell that can carry a border.
enum TCellBorder { cbLeft, cbRight, cbTop, cbBottom };
/// A set of TCellBorder, passed to OnGetExcelCellParams.
using TCellBorders = TSet<TCellBorder>;

/// The records that hold one string: print header, print footer, number format.
enum TExcelMetaData { emPageHeader, emPageFooter, emFormat };

/// The kind of cell a value is written as: blank (NULL), integer, double, text
/// label, Boolean, date, time, date-time or currency.
enum TCellType {
    CellBlank,
    CellInteger,
    CellDouble,
    CellLabel,
    CellBoolean,
    CellDate,
    CellTime,
    CellDateTime,
    CellCurrency
};

/// The colour of the table whose value equals Color exactly; eclDefault for any
/// other colour, system colours included.
TExcelColor ColorToExcelColor(TColor Color);
/// The colour of an Excel colour; Default for eclDefault.
TColor ExcelColorToColor(TExcelColor ExcelColor, TColor Default);

/// The format's limits. Column numbers of width records have 8 bits; XF numbers
/// and format positions 6 bits; Excel 2.x to 7.0 worksheets hold 16384 rows,
/// and readers of these files stop there.
constexpr int kExcelMaxColumns = 256;
constexpr int kExcelMaxRows = 16384;  ///< Rows of a worksheet; readers stop there.
constexpr int kExcelMaxIndex = 63;    ///< The highest XF number and format position.
/// Strings carry an 8-bit length.
constexpr std::size_t kExcelMaxText = 255;

/** @{ */
/// Messages of the format's limits, raised as Exception by TTbExcelExport::Execute
/// (too many fields, tab-separated parts of a header or footer line, fields with a
/// user format or user formats: before the file is created; the row limit: after
/// closing the file with the rows that fit), and, raised as EConvertError, of a value
/// a field cannot convert.
extern const char* const SExcelTooManyFields;
extern const char* const SExcelTooManyParts;
extern const char* const SExcelTooManyFormattedFields;
extern const char* const SExcelTooManyUserFormats;
extern const char* const SExcelRowLimit;
extern const char* const SExcelFieldConversion;
/** @} */
/** @{ */
/// Why a text cell was not stored whole (TTbExport::LossyCellsReason): characters
/// no single code page holds, or text cut at 255 bytes.
extern const char* const SExcelReplacedCharacters;
extern const char* const SExcelCutLabel;
/** @} */

/// The look of an Excel 2.x worksheet (published as TTbExcelExport::ExcelOptions
/// and TTbXLSXExport::ExcelOptions): fonts and the print header and footer.
class TExcelOptions : public TPersistent {
public:
    /// Arial 10 points, the caption row in bold, the footer "Page &P of &N".
    TExcelOptions();
    std::string ClassName() const override { return "TExcelOptions"; }
    const TPropertyTable& Properties() const override;
    /// From another TExcelOptions: page header, page footer, default font, row
    /// header font (its colour decides RowHeaderFontColor); any other source is ignored.
    void Assign(const TPersistent* Source) override;

    /** @{ */
    /// Print header in Excel's header code language ("&P" page, "&N" pages); written when not empty.
    std::string PageHeader() const { return FPageHeader; }
    void SetPageHeader(const std::string& Value) { FPageHeader = Value; }
    /** @} */
    /** @{ */
    /// Print footer, "Page &P of &N" by default; written when not empty.
    std::string PageFooter() const { return FPageFooter; }
    void SetPageFooter(const std::string& Value) { FPageFooter = Value; }
    /** @} */
    /** @{ */
    /// Font of every cell but the caption row's; Arial, 10 points.
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(const TFont* Value);
    /** @} */
    /** @{ */
    /// Font of the caption row; the default font in bold. Setting it also sets
    /// RowHeaderFontColor from the font's colour.
    TFont* RowHeaderFont() const { return FRowHeaderFont.get(); }
    void SetRowHeaderFont(const TFont* Value);
    /** @} */
    /** @{ */
    /// Colour of the caption row; eclDefault leaves the row header font's colour as it is.
    TExcelColor RowHeaderFontColor() const { return FRowHeaderFontColor; }
    void SetRowHeaderFontColor(TExcelColor Value);
    /** @} */

private:
    std::string FPageHeader;
    std::string FPageFooter;
    std::unique_ptr<TFont> FDefaultFont;
    std::unique_ptr<TFont> FRowHeaderFont;
    TExcelColor FRowHeaderFontColor = eclDefault;
};

/// Told of every caption-row (ColHeader true) and data cell; Borders is always empty.
using TGetExcelCellParamsEvent =
    std::function<void(TObject* Sender, TField* Field, bool ColHeader, TCellBorders Borders)>;

/// Writes the records as an Excel 2.x worksheet (.xls): header lines, a caption row
/// (ColHeaders), one row per record, footer lines. Text is written in the first
/// Windows code page that holds all of it; a character none holds becomes "?" and
/// text beyond 255 bytes is cut, both counted as lossy cells. What the format
/// cannot hold raises Exception with one of the SExcel... messages.
class TTbExcelExport : public TTbExport {
public:
    /// An exporter with the default TExcelOptions and no column widths.
    explicit TTbExcelExport(TComponent* AOwner = nullptr);
    ~TTbExcelExport() override;
    std::string ClassName() const override { return "TTbExcelExport"; }
    const TPropertyTable& Properties() const override;

    /// Writes the worksheet. Refuses, before the file is created, an export the
    /// format cannot hold (more than 256 columns, more user formats than XF
    /// records and format positions can number); ends with an error, the file
    /// closed as a valid worksheet, when the rows run out. A pass over the
    /// records that fit the sheet comes first: the sheet's texts (the fields'
    /// own, before OnGetExportText) decide the code page it is written in.
    bool Execute() override;

    /** @{ */
    /// Fonts, print header and footer (TExcelOptions). Setting copies the values
    /// of the object given; a null pointer is ignored.
    TExcelOptions* ExcelOptions() const { return FExcelOptions.get(); }
    void SetExcelOptions(const TExcelOptions* Value) {
        if (Value) FExcelOptions->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Widths in characters: lines of a field's display name, "=" and a number;
    /// a column not named is as wide as its text field's Size, else its caption
    /// and at least 12 (after a stop: its caption). A line that names no field or
    /// holds no whole number is ignored; a width is kept within 0 to 255.
    TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
    void SetColumnsWidth(const TStrings* Value) {
        if (Value) FColumnsWidth->Assign(Value);
    }
    /** @} */

    /// Raised for each caption and data cell before it is written; the cell's look
    /// does not change with it.
    TGetExcelCellParamsEvent OnGetExcelCellParams;

protected:
    /// Column widths from the captions and the end of file after a stop, then OnStopExport.
    void Abort() override;
    /// The code-page pass reads the records once before the sheet is written.
    bool ReadsRecordsAgain() const override { return true; }
    /// Raises OnGetExcelCellParams when assigned.
    virtual void GetExcelCellParams(TField* Field, bool ColHeader, TCellBorders Borders);

private:
    struct TColumn {
        TField* Field;
        TCellType Kind;  // of the field's values that are not NULL
        int Format;      // position of the field's user format record, or -1
        int XF;          // the field's user-format XF, or -1
    };
    class TRecordWriter;
    /// A data cell's text as the field gives it, before OnGetExportText, and
    /// its kind; Cut: the text was longer than the 255 characters a cell keeps.
    struct TCellText {
        std::string Text;
        TCellType Kind;
        bool Cut;
    };

    /// Where the run's XF records and format positions stand. XFs: 0 plain
    /// text, 1 captions, one per field with a user format, one per kind of
    /// value (integer, float, date, time, date-time, currency), the coloured
    /// captions last. Formats: 0 "General", the user formats, one per kind of
    /// value, the caption colour last.
    struct TSheetLayout {
        int Formatted = 0;    // exported fields with a user format
        int UserFormats = 0;  // format records of user formats
        bool CaptionColour = false;

        // The XF of a kind's cells; 0 (plain) for text and booleans.
        int KindXF(TCellType Kind) const;
        int KindFormat(TCellType Kind) const;
        int CaptionXF() const { return CaptionColour ? Formatted + 8 : 1; }
        int CaptionColourFormat() const { return UserFormats + 7; }
        int LastXF() const { return CaptionColour ? Formatted + 8 : Formatted + 7; }
        int LastFormat() const { return CaptionColour ? UserFormats + 7 : UserFormats + 6; }
    };

    /// The exported fields and their user formats; the format texts of UserFormats.
    void PrepareColumns(std::vector<std::string>& UserFormatTexts);
    void CheckLimits() const;
    /// The texts of the format records, in the order of their positions.
    std::vector<std::string> FormatRecordTexts(const std::vector<std::string>& UserFormatTexts) const;
    /// The pass before the file: the code page of the sheet's texts (0: all
    /// ASCII), from the current record on. False when a stop ended it.
    bool FindSheetCodePage(const std::vector<std::string>& UserFormatTexts, int& CodePage);
    /// Back to the record the pass began at, numbered Start (0: none).
    void ReturnToRecord(int Start);
    /// From the beginning of file to the last XF; CodePage as FindSheetCodePage gives it.
    void WriteHeadRecords(const std::vector<std::string>& UserFormatTexts, int CodePage);
    /// A header or footer line in Row, cut at tabs.
    void WriteFreeLine(int Row, const std::string& Line);
    void WriteCaptionRow(int Row);
    void WriteDataRow(int Row);
    TCellText OwnCell(const TColumn& Column);
    void WriteDataCell(int Row, int Col, const TColumn& Column);
    /// A text cell of Field's column; one whose characters no code page held
    /// together, or that was cut (before, Cut, or at its 255 bytes) is
    /// counted as a lossy cell.
    void WriteLabel(int Row, int Col, int XF, const TField* Field, const std::string& Text, bool Cut);
    /// One width record per column; WithMinimum: string sizes and at least 12
    /// characters, else the caption length alone.
    void WriteColumnWidths(bool WithMinimum);
    /// Raises SExcelRowLimit, after closing the file as a valid worksheet, when
    /// Row is past the last row of a worksheet.
    void CheckRow(int Row);
    /// The column widths and the end of file.
    void FinishSheet(bool WithMinimum);

    std::unique_ptr<TRecordWriter> FWriter;  // exists only during Execute
    std::unique_ptr<TExcelOptions> FExcelOptions;
    std::unique_ptr<TStrings> FColumnsWidth;
    std::vector<TColumn> FColumns;  // of the current run
    TSheetLayout FLayout;           // of the current run
};

}  // namespace tabulon
