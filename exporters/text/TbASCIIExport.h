#pragma once
/// \file
/// Plain text files: fixed-width columns (TXT), delimiter-separated values
/// (CSV), the Data Interchange Format (DIF) and the Symbolic Link format (SYLK).
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"

namespace tabulon {

class TTextEncoder;

/// The file TTbASCIIExport writes: fixed-width text (TXT), CSV, DIF or SYLK.
enum TASCIIExportType { etTxt, etCSV, etDIF, etSYLK };

/// S between two Quote characters, every Quote inside it doubled.
std::string QuotedText(const std::string& S, char Quote);
/// One field of a separated row: Text quoted when it holds the separator, the
/// quote or a line break, so that the row keeps its fields; otherwise as it is.
std::string SeparatedField(const std::string& Text, char Separator, char Quote);
/// The value names of TASCIIExportType, for property tables and form files.
extern const TEnumInfo TASCIIExportTypeInfo;

/// The line end written after each line: carriage return and line feed, or line feed alone.
enum TLineBreak { lbCRLF, lbLF };
/// The value names of TLineBreak, for property tables and form files.
extern const TEnumInfo TLineBreakInfo;

/// Whether a run is still measuring or counting records, or already writing them.
enum TExportState { stFetching, stWritting };

/// The column widths of a TXT file (published as TTbASCIIExport::TxtOptions).
class TTxtOptions : public TPersistent {
public:
    TTxtOptions();
    ~TTxtOptions() override;
    TTxtOptions(const TTxtOptions&) = delete;
    TTxtOptions& operator=(const TTxtOptions&) = delete;
    std::string ClassName() const override { return "TTxtOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    /** @{ */
    /// Explicit widths, one line per column: caption or field name, "=", width.
    /// Default none; a line naming no field is ignored, a width that is no number
    /// keeps the measured width, and one outside ColumnWidthRange makes Execute
    /// raise EConvertError. Only used with AutoCalc off. Setting copies the lines;
    /// a null pointer is ignored.
    TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
    void SetColumnsWidth(const TStrings* Value) {
        if (Value) FColumnsWidth->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Whether every column is as wide as its longest text (caption included),
    /// measured in a pass before writing; default true. Off, string fields take
    /// their declared size and ColumnsWidth, other columns are measured.
    bool AutoCalc() const { return FAutoCalc; }
    void SetAutoCalc(bool Value) { FAutoCalc = Value; }
    /** @} */
    /// Blanks after each column, SpacingRange.
    static constexpr TIntRange SpacingRange{0, 255};
    /** @{ */
    /// The blanks written after each column; default 1. A value outside 0..255
    /// raises EConvertError and keeps the old one.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { FSpacing = static_cast<int>(CheckRange(Value, SpacingRange)); }
    /** @} */
    /// The widths ColumnsWidth can give a column, in characters.
    static constexpr TIntRange ColumnWidthRange{0, 32767};
    /// Raises EConvertError for a width of ColumnsWidth outside ColumnWidthRange.
    void CheckColumnsWidth() const;

private:
    std::unique_ptr<TStrings> FColumnsWidth;
    bool FAutoCalc = true;
    int FSpacing = 1;
};

/// The plain text exporter: fixed-width columns (TXT), delimiter-separated values
/// (CSV), DIF or SYLK, chosen by ExportType. The caption row comes first when
/// ColHeaders is set; Header and Footer lines are written as they are in TXT and
/// CSV. Values are written in Encoding; a character it lacks fails the run with
/// EConvertError naming the record and the field, unless ReplaceMissingChars.
class TTbASCIIExport : public TTbExport {
public:
    /// A TXT exporter with the ";" delimiter, CR LF line ends and UTF-8.
    explicit TTbASCIIExport(TComponent* AOwner = nullptr);
    ~TTbASCIIExport() override;
    std::string ClassName() const override { return "TTbASCIIExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;
    /// True when some column width is still 0 and must be measured from the data.
    bool GetCalcNeeded() const;

    /** @{ */
    /// The kind of file written; etTxt for a new exporter (always stored in form files).
    TASCIIExportType ExportType() const { return FExportType; }
    void SetExportType(TASCIIExportType Value) { FExportType = Value; }
    /** @} */
    /** @{ */
    /// The CSV delimiter; default ";". Any byte is taken, tab included.
    char CSVComma() const { return FCSVComma; }
    void SetCSVComma(char Value) { FCSVComma = Value; }
    /** @} */
    /** @{ */
    /// Whether CSV string values are put in double quotes (quotes inside doubled);
    /// default true. Off, a value is quoted only when it holds the delimiter, a quote
    /// or a line break, so that the row keeps its fields.
    bool CSVQuoteStrings() const { return FCSVQuoteStrings; }
    void SetCSVQuoteStrings(bool Value) { FCSVQuoteStrings = Value; }
    /** @} */
    /** @{ */
    /// The column widths of TXT files (TTxtOptions). Setting copies the values; a null pointer is ignored.
    TTxtOptions* TxtOptions() const { return FTxtOptions.get(); }
    void SetTxtOptions(const TTxtOptions* Value) {
        if (Value) FTxtOptions->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Text written for a NULL value, as it is; empty: the value's own text.
    /// Default empty.
    std::string NullString() const { return FNullString; }
    void SetNullString(const std::string& Value) { FNullString = Value; }
    /** @} */
    /** @{ */
    /// The line end of every line; default lbCRLF.
    TLineBreak LineBreak() const { return FLineBreak; }
    void SetLineBreak(TLineBreak Value) { FLineBreak = Value; }
    /** @} */
    /** @{ */
    /// A byte-order mark at the start of the file.
    /// Default false. Execute raises EConvertError when the encoding has none.
    bool ByteOrderMark() const { return FByteOrderMark; }
    void SetByteOrderMark(bool Value) { FByteOrderMark = Value; }
    /** @} */
    /** @{ */
    /// The encoding of the file, by any name iconv knows.
    /// Default "UTF-8"; UTF-16 and UTF-32 are written little-endian with a mark. An
    /// unknown name makes Execute raise EConvertError "unknown encoding" before any file is written.
    std::string Encoding() const { return FEncoding; }
    void SetEncoding(const std::string& Value) { FEncoding = Value; }
    /** @} */
    /** @{ */
    /// A character the encoding lacks is written as "?" (and counted as a
    /// lossy cell) instead of failing the run.
    /// Default false.
    bool ReplaceMissingChars() const { return FReplaceMissingChars; }
    void SetReplaceMissingChars(bool Value) { FReplaceMissingChars = Value; }
    /** @} */
    /** @{ */
    /// CSV values beginning with =, +, -, @, tab or carriage return get a
    /// leading apostrophe, so that spreadsheets do not take them for formulas.
    /// Default false. Only CSV files are guarded.
    bool FormulaGuard() const { return FFormulaGuard; }
    void SetFormulaGuard(bool Value) { FFormulaGuard = Value; }
    /** @} */
    /// Whether the run is measuring or counting (stFetching) or writing (stWritting).
    TExportState ExportState() const { return FExportState; }
    /// One width per dataset field while a TXT run is going on, otherwise nullptr.
    TIntegerList* ColumnWidths() const { return FColumnWidths.get(); }

protected:
    void Abort() override;
    std::string NormalString(const std::string& S) override;
    /// TXT measures its columns and DIF counts its records before writing.
    bool ReadsRecordsAgain() const override { return FExportType == etTxt || FExportType == etDIF; }

    /// Writes S to the file in the run's encoding.
    void StrWrite(const std::string& S);
    /// Writes S and the line end in the run's encoding.
    void StrWriteln(const std::string& S);
    /// StrWriteln for a record's row, which the caller builds anew for the next
    /// record: the line end may join it, so that it goes out in one write.
    void RowWriteln(std::string& Row);

private:
    class TLayout;
    class TTxtLayout;
    class TCsvLayout;
    class TDifLayout;
    class TSylkLayout;
    std::unique_ptr<TLayout> MakeLayout();
    /// The record loop (for TXT the measuring pass); false when a stop ended the run.
    bool RecordLoop(int Row);
    /// The text of a cell in the record loop: formatted, escaped for string
    /// fields, offered to OnGetExportText.
    std::string CellText(TField* Field, bool IsString);
    /// CellText under a NULL text, the formula guard or another encoding.
    std::string DialectCellText(TField* Field, bool IsString);
    /// Sets up the encoder, the line end and the cell dialect of a run; gives
    /// the byte-order mark the file begins with, or nothing.
    std::string BeginEncoding();
    /// A cell's text with what the encoding lacks replaced, or an error naming
    /// the record and the field.
    void FitCell(TField* Field, std::string& Text);

    /// The exported fields of the run, in field order, looked up once per run.
    struct TColumn {
        TField* Field;
        int Index;
        bool IsString;
    };
    std::vector<TColumn> FColumns;

    TASCIIExportType FExportType = etTxt;
    char FCSVComma = ';';
    bool FCSVQuoteStrings = true;
    std::unique_ptr<TTxtOptions> FTxtOptions;
    std::string FNullString;
    TLineBreak FLineBreak = lbCRLF;
    bool FByteOrderMark = false;
    std::string FEncoding = "UTF-8";
    bool FReplaceMissingChars = false;
    bool FFormulaGuard = false;
    TExportState FExportState = stFetching;
    std::unique_ptr<TIntegerList> FColumnWidths;
    std::unique_ptr<TTextFile> FFile;
    std::unique_ptr<TLayout> FLayout;        // the layout of the current run
    std::unique_ptr<TTextEncoder> FEncoder;  // none for UTF-8
    std::string FLineEnd;                    // in the file's encoding
    bool FDialectCells = false;              // cells other than the defaults write
};

}  // namespace tabulon
