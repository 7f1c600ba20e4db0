#pragma once
/// \file
/// The XLSX export: a dataset as an Open XML worksheet, written by
/// libxlsxwriter row by row in constant memory. Numbers, dates and times are
/// numeric cells with every digit, shown through the number formats the
/// exporter's Formats and UserFormats translate to; text keeps every character.
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "exporters/documents/TbExcelExport.h"

struct lxw_format;

namespace tabulon {

/// The grid of a worksheet; text cells hold at most 32,767 characters and
/// print headers and footers 255.
constexpr int kXLSXMaxRows = 1048576;
constexpr int kXLSXMaxColumns = 16384;             ///< Columns of a worksheet.
constexpr std::size_t kXLSXMaxText = 32767;        ///< Characters of a text cell.
constexpr std::size_t kXLSXMaxHeaderFooter = 255;  ///< Characters of a print header or footer.

/// "An XLSX worksheet holds at most N columns; M fields are exported".
extern const char* const SXLSXTooManyFields;
/// Raised for a header or footer line with more tab-separated parts than columns.
extern const char* const SXLSXTooManyParts;
/// Raised when the records pass the last row; the workbook keeps the rows that fit.
extern const char* const SXLSXRowLimit;
/// "Cannot write the workbook "name": reason", for a failure of the file.
extern const char* const SXLSXWriteError;

/// Writes the records as an XLSX workbook of one worksheet: header lines, a
/// caption row (ColHeaders), one row per record, footer lines. Numbers, dates and
/// times are numeric cells with every digit; text longer than a cell holds is cut
/// and counted as a lossy cell.
class TTbXLSXExport : public TTbExport {
public:
    /// An exporter with the default TExcelOptions and no column widths.
    explicit TTbXLSXExport(TComponent* AOwner = nullptr);
    ~TTbXLSXExport() override;
    std::string ClassName() const override { return "TTbXLSXExport"; }
    const TPropertyTable& Properties() const override;

    /// Writes the workbook. Refuses, before the file is created, more columns
    /// than a worksheet has; ends with an error, the workbook closed with the
    /// rows that fit, when the rows run out.
    bool Execute() override;

    /** @{ */
    /// Fonts, print header and footer, as for the Excel 2.x worksheet.
    TExcelOptions* ExcelOptions() const { return FExcelOptions.get(); }
    void SetExcelOptions(const TExcelOptions* Value) {
        if (Value) FExcelOptions->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Widths in characters: lines of a field's display name, "=" and a number;
    /// a column not named is as wide as its text field's Size, else its caption
    /// and at least 12. A line that names no field or holds no whole number is
    /// ignored; a width is kept within 0 to 255.
    TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
    void SetColumnsWidth(const TStrings* Value) {
        if (Value) FColumnsWidth->Assign(Value);
    }
    /** @} */

    /** @{ */
    /// The caption row, and the lines above it, stay in view while the records scroll (default off).
    bool FreezeCaptionRow() const { return FFreezeCaptionRow; }
    void SetFreezeCaptionRow(bool Value) { FFreezeCaptionRow = Value; }
    /** @} */
    /** @{ */
    /// Filter buttons in the caption row over the records written, also after a stop (default off).
    bool AutoFilter() const { return FAutoFilter; }
    void SetAutoFilter(bool Value) { FAutoFilter = Value; }
    /** @} */

    /// Raised for each caption and data cell before it is written; the cell's look
    /// does not change with it.
    TGetExcelCellParamsEvent OnGetExcelCellParams;

protected:
    /// Closes the workbook with the rows written, then OnStopExport.
    void Abort() override;
    /// Raises OnGetExcelCellParams when assigned.
    virtual void GetExcelCellParams(TField* Field, bool ColHeader, TCellBorders Borders);

private:
    class TWorkbook;
    /// How the cells of a column are written.
    enum TColumnKind { ckText, ckBoolean, ckInteger, ckFloat, ckCurrency, ckDate, ckTime, ckDateTime, ckDisplayText };
    struct TColumn {
        TField* Field;
        TColumnKind Kind;
        lxw_format* Format;  // the column's cell format in the workbook
    };

    void PrepareColumns();
    void CheckLimits() const;
    void SetColumnWidths();
    /// A header or footer line in Row, cut at tabs; parts that read as numbers are numbers.
    void WriteFreeLine(int Row, const std::string& Line);
    void WriteCaptionRow(int Row);
    void WriteDataRow(int Row);
    void WriteDataCell(int Row, int Col, const TColumn& Column);
    /// A number cell with every digit of Value; a text cell, noted, for NaN
    /// and infinities, which a worksheet cannot hold.
    void WriteNumber(int Row, int Col, const TColumn& Column, double Value);
    /// A date or time as the worksheet's day count; a date it lacks (before
    /// 1900, after 9999) as the display text, noted.
    void WriteDate(int Row, int Col, const TColumn& Column, double Value);
    void WriteText(int Row, int Col, const TColumn& Column, const std::string& Text);
    /// Raises SXLSXRowLimit, after closing the workbook, when Row is past the last row.
    void CheckRow(int Row);
    // The autofilter over the caption row and the records up to LastRow; set
    // once, before the workbook is closed, however the run ends.
    void SetFilterRange(int LastRow);

    std::unique_ptr<TWorkbook> FWorkbook;  // exists only during Execute
    std::unique_ptr<TExcelOptions> FExcelOptions;
    std::unique_ptr<TStrings> FColumnsWidth;
    bool FFreezeCaptionRow = false;
    bool FAutoFilter = false;
    int FCaptionRow = -1;           // of the current run
    int FLastRecordRow = -1;        // the row of the last record written
    bool FFilterPending = false;    // a caption row waits for its autofilter
    std::vector<TColumn> FColumns;  // of the current run
    lxw_format* FFreeTextFormat = nullptr;
    lxw_format* FFreeNumberFormat = nullptr;
    std::string FText;  // the text of the cell being written
};

}  // namespace tabulon
