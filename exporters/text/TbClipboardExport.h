#pragma once
/// \file
/// Clipboard export: the records as delimiter-separated values or right-aligned
/// fixed-width columns, put on the clipboard as plain text. In the separated
/// layout every caption and value that holds the separator, the quote character
/// or a line break is quoted, whatever QuoteStrings says, so that each row has
/// the fields of the caption row.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"

namespace tabulon {

/// The layout of the clipboard text: values between separators (etSeparated) or
/// right-aligned in columns as wide as their widest text plus Spacing (etFixed).
enum TExportType { etSeparated, etFixed };
/// The value names of TExportType, for property tables and form files.
extern const TEnumInfo TExportTypeInfo;

/// Puts the records on the clipboard as plain text (UTF-8) through wl-copy or
/// xclip. FileName is not used. Without a display the run raises Exception "No
/// clipboard available: neither WAYLAND_DISPLAY nor DISPLAY is set", without the
/// tool "No clipboard tool found: install wl-clipboard (Wayland) or xclip (X11)".
class TTbClipboardExport : public TTbExport {
public:
    /// The name of the viewer on the system the suite comes from.
    static constexpr const char* DefaultViewer = "Clipbrd.exe";

    /// An exporter writing values separated by ",", quoted with '"', and 2 blanks
    /// between fixed columns.
    explicit TTbClipboardExport(TComponent* AOwner = nullptr);
    ~TTbClipboardExport() override;
    std::string ClassName() const override { return "TTbClipboardExport"; }
    const TPropertyTable& Properties() const override;

    /// Builds the text and hands it to the clipboard service once, when the run
    /// ends, stops or fails: the clipboard then holds what it would hold had
    /// the text been put after every record, and the work stays linear.
    bool Execute() override;

    /** @{ */
    /// The layout of the text; default etSeparated.
    TExportType ExportType() const { return FExportType; }
    void SetExportType(TExportType Value) { FExportType = Value; }
    /** @} */
    /** @{ */
    /// The character between the values of the separated layout; default ",".
    char Separator() const { return FSeparator; }
    void SetSeparator(char Value) { FSeparator = Value; }
    /** @} */
    /// Blanks after each column of the fixed layout, SpacingRange (as for text files).
    static constexpr TIntRange SpacingRange{0, 255};
    /** @{ */
    /// Blanks after each column of the fixed layout; default 2. A value outside
    /// SpacingRange raises EConvertError "'N' is out of range (0..255)" and keeps the old one.
    int Spacing() const { return FSpacing; }
    void SetSpacing(int Value) { FSpacing = static_cast<int>(CheckRange(Value, SpacingRange)); }
    /** @} */
    /** @{ */
    /// The program ShowFile starts after a run (see ViewerProgram); default
    /// DefaultViewer. One that cannot be started is ignored.
    std::string ClipboardViewer() const { return FClipboardViewer; }
    void SetClipboardViewer(const std::string& Value) { FClipboardViewer = Value; }
    /** @} */
    /** @{ */
    /// Whether every caption and value of the separated layout is quoted with
    /// QuoteChar; default true. Without it only those that need it are.
    bool QuoteStrings() const { return FQuoteStrings; }
    void SetQuoteStrings(bool Value) { FQuoteStrings = Value; }
    /** @} */
    /** @{ */
    /// The quote character of the separated layout, doubled inside a quoted
    /// value; default '"'.
    char QuoteChar() const { return FQuoteChar; }
    void SetQuoteChar(char Value) { FQuoteChar = Value; }
    /** @} */
    /// One width per dataset field, refilled by every etFixed run.
    TIntegerList* ColumnWidths() const { return FColumnWidths.get(); }

    /// The program started after a run when ShowFile is set: ClipboardViewer as
    /// written, or none for the default name, since this system has no
    /// clipboard viewer of its own.
    std::string ViewerProgram() const;

protected:
    /// etSeparated with QuoteStrings: S between QuoteChars, every QuoteChar in it doubled.
    std::string NormalString(const std::string& S) override;
    /// etFixed measures its columns before writing.
    bool ReadsRecordsAgain() const override { return FExportType == etFixed; }

private:
    /// Returns false when the run was stopped.
    bool BuildText(const std::vector<TField*>& Fields);
    void AppendFixed(const std::string& Text, int Width);
    /// The text as it stands is what the clipboard holds from now on.
    void Put() { FPutLength = FText.size(); }
    /// Hands what was put last to the clipboard service, if anything was.
    void Deliver();
    void StartViewer();

    TExportType FExportType = etSeparated;
    char FSeparator = ',';
    int FSpacing = 2;
    std::string FClipboardViewer = DefaultViewer;
    bool FQuoteStrings = true;
    char FQuoteChar = '"';
    std::unique_ptr<TIntegerList> FColumnWidths;

    std::string FText;                           // the text of the run
    std::size_t FPutLength = std::string::npos;  // how much of it was put; npos: nothing yet
};

}  // namespace tabulon
