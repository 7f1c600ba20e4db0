#pragma once
/// \file
/// The RTF export: a dataset as a bordered table in an RTF document, which word
/// processors also open under the Word document extension.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "exporters/documents/Rtflist.h"
#include "platform/Graphics.h"

namespace tabulon {

/// Why a cell was not stored whole (TTbExport::LossyCellsReason).
extern const char* const SRTFControlsLeftOut;

/// Alignment of one cell's paragraph.
enum TRTFAlign { ralNone, ralLeft, ralRight, ralCenter };

/// The fonts of the document.
class TRTFOptions : public TPersistent {
public:
    TRTFOptions();
    std::string ClassName() const override { return "TRTFOptions"; }
    const TPropertyTable& Properties() const override;
    /// Copies both fonts from another TRTFOptions; any other source is ignored.
    void Assign(const TPersistent* Source) override;

    /** @{ */
    /// Font of the data cells; Arial, 10 points.
    TFont* DefaultFont() const { return FDefaultFont.get(); }
    void SetDefaultFont(const TFont* Value) {
        if (Value) FDefaultFont->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Font of the caption row, in which column widths are measured; Arial, 10 points, bold.
    TFont* HeaderFont() const { return FHeaderFont.get(); }
    void SetHeaderFont(const TFont* Value) {
        if (Value) FHeaderFont->Assign(Value);
    }
    /** @} */

private:
    std::unique_ptr<TFont> FDefaultFont;
    std::unique_ptr<TFont> FHeaderFont;
};

/// Lets the application change a data cell's alignment, font and background.
using TGetRTFCellParams =
    std::function<void(TObject* Sender, TField* Field, TRTFAlign& Align, TFont* AFont, TColor& Background)>;

/// Writes the records as a bordered table in an RTF document: the header lines,
/// a caption row (ColHeaders), one table row per record, the footer lines. Text is
/// written as RTF control words, so any character survives; control characters
/// RTF cannot hold are left out and counted as lossy cells.
class TTbRTFExport : public TTbExport {
public:
    /// An exporter with Arial 10 points for the data and bold for the captions.
    explicit TTbRTFExport(TComponent* AOwner = nullptr);
    ~TTbRTFExport() override;
    std::string ClassName() const override { return "TTbRTFExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;

    /** @{ */
    /// Widths in characters: lines of a field name, "=" and a number; a column
    /// not named is as wide as its caption. A line without "=", naming no field
    /// or with no whole number from 0 up is ignored.
    TStrings* ColumnsWidth() const { return FColumnsWidth.get(); }
    void SetColumnsWidth(const TStrings* Value) {
        if (Value) FColumnsWidth->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The fonts of the document (TRTFOptions). Setting copies the values of the
    /// object given; a null pointer is ignored.
    TRTFOptions* RTFOptions() const { return FRTFOptions.get(); }
    void SetRTFOptions(const TRTFOptions* Value) {
        if (Value) FRTFOptions->Assign(Value);
    }
    /** @} */

    /// Raised for each data cell with its field, alignment, a font (a copy of
    /// DefaultFont) and a white background; what the handler sets is written as the
    /// cell's format.
    TGetRTFCellParams OnGetRTFCellParams;

protected:
    /// Closes the table and writes the footer of a stopped run, then fires OnStopExport.
    void Abort() override;
    /// Backslashes and braces escaped, line breaks and characters beyond ASCII
    /// written as RTF control words, other control characters left out.
    std::string NormalString(const std::string& S) override;
    /// Raises OnGetRTFCellParams when assigned.
    virtual void GetRTFCellParams(TField* Field, TRTFAlign& Align, TFont* AFont, TColor& Background);

private:
    /// The row definition: its first line, then the cell borders and \cellx
    /// boundaries of the exported fields. Written only when a row follows: a
    /// definition no \row closes keeps the paragraphs after it (the footer) in
    /// a table that LibreOffice drops.
    void WriteRowDefinition(const std::vector<TField*>& Fields);
    /// Width in pixels of a column: its caption in HeaderFont, or a ColumnsWidth
    /// entry in widths of "W".
    std::int64_t ColumnWidth(const TField* Field, const std::string& Caption);
    void WriteCaptionRow(const std::vector<TField*>& Fields);
    /// One data cell; Align is the field's alignment before the cell handler.
    void AppendCell(std::string& Row, TField* Field, TRTFAlign Align, TFont& CellFont);
    /// The end of the table, then the footer lines.
    void WriteClosing();

    std::unique_ptr<TRTF> FRTF;  // exists only during Execute
    std::unique_ptr<TStrings> FColumnsWidth;
    std::unique_ptr<TRTFOptions> FRTFOptions;
};

}  // namespace tabulon
