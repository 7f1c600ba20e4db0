#pragma once
/// \file
/// The HTML exporter: a page with a style sheet (inside the page or in a ".css"
/// file), header and footer lines, a caption row and one table row per record,
/// optionally split into numbered page files with an index page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Graphics.h"
#include "platform/TextEncoder.h"

namespace tabulon {

/// The horizontal alignment of a table cell: none (the browser's), left, right or centred.
enum THTMLAlign { halNone, halLeft, halRight, halCenter };
/// Where the style sheet goes: inside every page (usInternal) or in a ".css" file the pages link to (usExternal).
enum TUsingCSS { usInternal, usExternal };
/// Font settings the style sheet leaves to the browser: doFontName leaves out the font family, doFontSize the size.
enum TDefaultOption { doFontName, doFontSize };
/// A set of TDefaultOption (THTMLOptions::DefaultOptions).
using TDefaultOptions = TSet<TDefaultOption>;
/// The named colour schemes of the pages (unit Templates); htCustom is the colours as set.
enum THTMLTemplate { htCustom, htBW, htClassic, htColorFul, htGray, htMS_Money, htMurky, htOlive, htPlain, htSimple };

/// The value names of TUsingCSS, for property tables and form files.
extern const TEnumInfo TUsingCSSInfo;
/// The value names of TDefaultOption, for property tables and form files.
extern const TEnumInfo TDefaultOptionInfo;
/// The value names of THTMLTemplate, for property tables and form files.
extern const TEnumInfo THTMLTemplateInfo;

/// A handler that may change a cell's alignment, font and background colour before it is written.
using TGetHTMLCellParams =
    std::function<void(TObject* Sender, TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background)>;

/// Exchanges the lowest and the third byte of a colour, keeping the second:
/// a platform colour (red lowest) becomes the number written as \#RRGGBB.
TColor D2HTMLColor(TColor Color);
/// The inverse of D2HTMLColor: a number read as \#RRGGBB becomes a platform colour.
TColor HTML2DColor(TColor Color);
/// "Custom", "Black&White", "Classic", ...
std::string TemplateToStr(THTMLTemplate Template);

/// The look of the pages (published as TTbHTMLExport::HTMLOptions): background,
/// link colours, text font and extra BODY attributes. Colours are TColor values
/// (red in the lowest byte); a system colour (negative) is written as its RGB.
class THTMLOptions : public TPersistent {
public:
    THTMLOptions();
    std::string ClassName() const override { return "THTMLOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    /** @{ */
    /// The page's background colour; default the Classic template's.
    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }
    /** @} */
    /** @{ */
    /// An image file shown behind the page, written into the style sheet as its URL
    /// as it is; default none. The file is not checked.
    std::string BackgroundFileName() const { return FBackgroundFileName; }
    void SetBackgroundFileName(const std::string& Value) { FBackgroundFileName = Value; }
    /** @} */
    /** @{ */
    /// The colour of links; default the Classic template's.
    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value) { FLinkColor = Value; }
    /** @} */
    /** @{ */
    /// The colour of visited links; default the Classic template's.
    TColor VLinkColor() const { return FVLinkColor; }
    void SetVLinkColor(TColor Value) { FVLinkColor = Value; }
    /** @} */
    /** @{ */
    /// The colour of a link being clicked; default the Classic template's.
    TColor ALinkColor() const { return FALinkColor; }
    void SetALinkColor(TColor Value) { FALinkColor = Value; }
    /** @} */
    /** @{ */
    /// The font of the page's text: name, size, colour and style go into the style
    /// sheet; default Arial in the Classic template's colour. Setting copies the font; a null pointer is ignored.
    TFont* TextFont() const { return FTextFont.get(); }
    void SetTextFont(const TFont* Value) {
        if (Value) FTextFont->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Attributes of the page's BODY tag, one per line.
    /// Setting copies the lines; a null pointer is ignored. Written as they are, not checked.
    TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
    void SetAdvancedAttributes(const TStrings* Value) {
        if (Value) FAdvancedAttributes->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The font settings left to the browser; default [doFontSize] (the size is not written).
    TDefaultOptions DefaultOptions() const { return FDefaultOptions; }
    void SetDefaultOptions(TDefaultOptions Value) { FDefaultOptions = Value; }
    /** @} */

private:
    TColor FBackgroundColor = 0;
    std::string FBackgroundFileName;
    TColor FVLinkColor = 0;
    TColor FLinkColor = 0;
    TColor FALinkColor = 0;
    std::unique_ptr<TFont> FTextFont;
    std::unique_ptr<TStringList> FAdvancedAttributes;
    TDefaultOptions FDefaultOptions{doFontSize};
};

/// The look of the data table (published as TTbHTMLExport::TableOptions): spacing,
/// border, extra attributes and colours. Sizes are pixels from 0 up; a negative
/// one raises EConvertError "'N' is out of range (0..2147483647)" and keeps the old value.
class TTableOptions : public TPersistent {
public:
    TTableOptions();
    std::string ClassName() const override { return "TTableOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    /// Pixels, PixelRange: an HTML table takes no negative numbers.
    static constexpr TIntRange PixelRange{0, INT32_MAX};
    /** @{ */
    /// The room between a cell's border and its text; default 4.
    int CellPadding() const { return FCellPadding; }
    void SetCellPadding(int Value) { FCellPadding = static_cast<int>(CheckRange(Value, PixelRange)); }
    /** @} */
    /** @{ */
    /// The room between cells; default 1.
    int CellSpacing() const { return FCellSpacing; }
    void SetCellSpacing(int Value) { FCellSpacing = static_cast<int>(CheckRange(Value, PixelRange)); }
    /** @} */
    /** @{ */
    /// The width of the table's border; default 1 (0: none).
    int Border() const { return FBorder; }
    void SetBorder(int Value) { FBorder = static_cast<int>(CheckRange(Value, PixelRange)); }
    /** @} */
    /** @{ */
    /// Attributes of the data table's tag, one per line.
    /// Setting copies the lines; a null pointer is ignored. Written as they are, not checked.
    TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
    void SetAdvancedAttributes(const TStrings* Value) {
        if (Value) FAdvancedAttributes->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The background of the odd rows (the first, third, ...); default the Classic template's.
    TColor OddRowBgColor() const { return FOddRowBgColor; }
    void SetOddRowBgColor(TColor Value) { FOddRowBgColor = Value; }
    /** @} */
    /** @{ */
    /// The colour of the caption row's text; default the Classic template's.
    TColor HeadersRowFontColor() const { return FHeadersRowFontColor; }
    void SetHeadersRowFontColor(TColor Value) { FHeadersRowFontColor = Value; }
    /** @} */
    /** @{ */
    /// The colour of the data rows' text; default the Classic template's.
    TColor TableFontColor() const { return FTableFontColor; }
    void SetTableFontColor(TColor Value) { FTableFontColor = Value; }
    /** @} */
    /** @{ */
    /// The background of the even data rows; default the Classic template's.
    TColor TableBgColor() const { return FTableBgColor; }
    void SetTableBgColor(TColor Value) { FTableBgColor = Value; }
    /** @} */
    /** @{ */
    /// The background of the caption row; default the Classic template's.
    TColor HeadersRowBgColor() const { return FHeadersRowBgColor; }
    void SetHeadersRowBgColor(TColor Value) { FHeadersRowBgColor = Value; }
    /** @} */
    /** @{ */
    /// White means: no frame table around the data table.
    /// The colour of a frame table around the data table; default white (no frame).
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value) { FBorderColor = Value; }
    /** @} */

private:
    int FCellPadding = 4;
    int FCellSpacing = 1;
    int FBorder = 1;
    std::unique_ptr<TStringList> FAdvancedAttributes;
    TColor FOddRowBgColor = 0;
    TColor FHeadersRowFontColor = 0;
    TColor FTableFontColor = 0;
    TColor FTableBgColor = 0;
    TColor FHeadersRowBgColor = 0;
    TColor FBorderColor = clWhite;
};

/// The page writer: one fixed tag per line. Without an encoder text goes out
/// byte for byte (UTF-8); with one, in its encoding, every character it lacks
/// written as a character reference.
class THTML : public TTbExportStream {
public:
    /// The file begins with the bytes of ByteOrderMark; Encoder must outlive the writer.
    explicit THTML(const std::string& FileName, TTextEncoder* Encoder = nullptr,
                   const std::string& ByteOrderMark = std::string())
        : TTbExportStream(FileName), FEncoder(Encoder) {
        TTbExportStream::StrWrite(ByteOrderMark);
    }
    /// Writes S in the writer's encoding (see the class).
    void StrWrite(const std::string& S) {
        if (FEncoder)
            TTbExportStream::StrWrite(FEncoder->EncodeWithReferences(S));
        else
            TTbExportStream::StrWrite(S);
    }
    /// Writes S and a carriage return and line feed in the writer's encoding.
    void StrWriteln(const std::string& S) {
        if (FEncoder)
            StrWrite(S + "\r\n");
        else
            TTbExportStream::StrWriteln(S);
    }
    /** @{ */
    /// The tags of a page and of the index page's list, each on a line of its own.
    void StartHTML() { StrWriteln("<HTML>"); }
    void EndHTML() { StrWriteln("</HTML>"); }
    void StartHEAD() { StrWriteln("<HEAD>"); }
    void EndHEAD() { StrWriteln("</HEAD>"); }
    void StartUL() { StrWriteln("<UL>"); }
    void EndUL() { StrWriteln("</UL>"); }
    void LI() { StrWriteln("<LI>"); }
    /** @} */

private:
    TTextEncoder* FEncoder;
};

/// The HTML exporter: a page with a style sheet (in the page or a ".css" file),
/// the Header lines, a table with a caption row and one row per record, and the
/// Footer lines; with MaxRecords set, numbered pages (name1.html, name2.html,
/// ...) and with GenerateIndex an index page linking them. Values are escaped
/// ("&", "<", ">", quotes; line breaks become "<br>") after OnGetExportText; Header,
/// Footer and the title are written as they are, so they may hold markup. A
/// character the Encoding lacks becomes a character reference; a byte sequence
/// that is not UTF-8 becomes U+FFFD and is counted as a lossy cell.
class TTbHTMLExport : public TTbExport {
public:
    /// An exporter with the Classic template, the header and footer "<br>", and UTF-8 pages.
    explicit TTbHTMLExport(TComponent* AOwner = nullptr);
    ~TTbHTMLExport() override;
    std::string ClassName() const override { return "TTbHTMLExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;
    /// FileName, the style sheet file and the numbered pages that exist.
    std::vector<std::string> OutputFiles() const override;

    /** @{ */
    /// Write or read the page and table colours and the font name in a template
    /// file (an ini file with the sections "HTML options" and "Table options").
    /// Loading keeps every value the file lacks and leaves HTMLTemplate alone.
    /// Saving raises EFCreateError or EWriteError when the file cannot be written.
    void SaveTemplateToFile(const std::string& FileName) const;
    void LoadTemplateFromFile(const std::string& FileName);
    /** @} */

    /** @{ */
    /// The look of the pages (THTMLOptions). Setting copies the values; a null pointer is ignored.
    THTMLOptions* HTMLOptions() const { return FHTMLOptions.get(); }
    void SetHTMLOptions(const THTMLOptions* Value) {
        if (Value) FHTMLOptions->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The look of the data table (TTableOptions). Setting copies the values; a null pointer is ignored.
    TTableOptions* TableOptions() const { return FTableOptions.get(); }
    void SetTableOptions(const TTableOptions* Value) {
        if (Value) FTableOptions->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The colour scheme last applied; default htClassic. Setting a scheme
    /// applies its colours and font name (unit Templates); htCustom changes none.
    THTMLTemplate HTMLTemplate() const { return FHTMLTemplate; }
    void SetHTMLTemplate(THTMLTemplate Value);
    /** @} */
    /** @{ */
    /// Where the style sheet goes; default usInternal (a STYLE block in every page).
    TUsingCSS UsingCSS() const { return FUsingCSS; }
    void SetUsingCSS(TUsingCSS Value) { FUsingCSS = Value; }
    /** @} */
    /** @{ */
    /// The style sheet file written with usExternal; default empty, which uses the
    /// page's name with the extension ".css". Written in UTF-8.
    std::string CSSFileName() const { return FCSSFileName; }
    void SetCSSFileName(const std::string& Value) { FCSSFileName = Value; }
    /** @} */
    /** @{ */
    /// Column alignments, one line each, "Field=L", "Field=R" or "Field=C" (also
    /// "Left", "Right", "Center", "alLeft", ...; the field by its display name,
    /// without regard to case). Numbers are right-aligned and, with BoolAsCheckBox,
    /// Booleans centred unless a line says otherwise; a line with another value is
    /// ignored. Setting copies the lines; a null pointer is ignored.
    TStrings* ColumnsAllign() const { return FColumnsAllign.get(); }
    void SetColumnsAllign(const TStrings* Value) {
        if (Value) FColumnsAllign->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Records per page; default 0, one page for all. A number above 0 splits the
    /// table into numbered page files; a negative number is taken as 0.
    int MaxRecords() const { return FMaxRecords; }
    void SetMaxRecords(int Value) { FMaxRecords = Value < 0 ? 0 : Value; }
    /** @} */
    /** @{ */
    /// The encoding of the pages (and their charset declaration), by any name
    /// iconv knows; characters it lacks are written as character references.
    /// Default "UTF-8". An unknown name makes Execute raise EConvertError "unknown encoding" before any file is
    /// written.
    std::string Encoding() const { return FEncoding; }
    void SetEncoding(const std::string& Value) { FEncoding = Value; }
    /** @} */
    /** @{ */
    /// A byte-order mark at the start of every page.
    /// Default false. Execute raises EConvertError when the encoding has no byte-order mark.
    bool ByteOrderMark() const { return FByteOrderMark; }
    void SetByteOrderMark(bool Value) { FByteOrderMark = Value; }
    /** @} */
    /** @{ */
    /// Whether split pages get an index page (FileName) linking each of them; default false. Without MaxRecords it has
    /// no effect.
    bool GenerateIndex() const { return FGenerateIndex; }
    void SetGenerateIndex(bool Value) { FGenerateIndex = Value; }
    /** @} */
    /** @{ */
    /// Whether Boolean fields are shown as check boxes (checked for true) instead of their text; default false.
    bool BoolAsCheckBox() const { return FBoolAsCheckBox; }
    void SetBoolAsCheckBox(bool Value) { FBoolAsCheckBox = Value; }
    /** @} */
    /// The THTMLAlign of every dataset field in the last run.
    const TIntegerList& ColumnAligns() const { return FColumnAligns; }
    /// The page file written last.
    std::string PageFileName() const { return FPageFileName; }

    /// Raised for each data cell with its field, alignment, a font (a copy of
    /// TextFont with the row's colour) and the row's background; what the handler
    /// sets is written as the cell's style.
    TGetHTMLCellParams OnGetHTMLCellParams;

protected:
    void Abort() override;
    std::string NormalString(const std::string& S) override;
    /// Raises OnGetHTMLCellParams when assigned.
    virtual void GetHTMLCellParams(TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background);

private:
    void ComputeColumnAligns();
    void BuildStyleSheet();
    void AddFontLines(int Blanks);
    std::string PageName(int Page) const;
    /// CSSFileName, or the page's name with the extension ".css".
    std::string StyleSheetFileName() const;
    /// Opens the next page: FileName, or the next numbered page file when
    /// MaxRecords is set.
    void OpenPage();
    void OpenPage(const std::string& PageFile);
    void ClosePage();
    void ReleaseWriter();
    void WritePageOpening();
    /// The style block or the link to the style sheet file.
    void WriteStyleReference(THTML& Writer, const std::string& PageFile);
    void WriteStyleSheetFile();
    void WriteCaptionRow();
    void WriteDataRow();
    struct TColumn {
        TField* Field;
        THTMLAlign Align;
        bool CheckBox;  // a boolean field while BoolAsCheckBox is set
    };
    void AppendCell(const TColumn& Column, bool Odd);
    /// Appends S as NormalString gives it.
    void AppendNormal(std::string& Out, std::string_view S) const;
    void WriteIndexPage();

    std::unique_ptr<THTML> FHTML;
    std::string FEncoding = "UTF-8";
    bool FByteOrderMark = false;
    std::unique_ptr<TTextEncoder> FEncoder;  // of the current run; none for UTF-8
    std::string FByteOrderMarkBytes;         // of the current run
    /// The charset declaration of the pages.
    std::string ContentTypeMeta() const;
    /// A page writer in the run's encoding.
    std::unique_ptr<THTML> NewPageWriter(const std::string& FileName);
    std::unique_ptr<THTMLOptions> FHTMLOptions;
    std::unique_ptr<TTableOptions> FTableOptions;
    THTMLTemplate FHTMLTemplate = htCustom;
    TUsingCSS FUsingCSS = usInternal;
    std::string FCSSFileName;
    std::unique_ptr<TStringList> FColumnsAllign;
    int FMaxRecords = 0;
    TIntegerList FColumnAligns;
    std::string FPageFileName;
    bool FGenerateIndex = false;
    bool FBoolAsCheckBox = false;

    /// State of one run.
    std::vector<std::string> FStyleSheet;
    std::vector<TColumn> FColumns;  // the exported fields
    TFont FCellFont;
    /// A class derived from this one, which may draw, format and escape its cells otherwise.
    bool FSubclassed = false;
    int FPageCount = 0;
    bool FPageOpen = false;
    bool FOddRow = true;
    std::string FRow;
    std::string FCell;  // the text of the cell being built
};

}  // namespace tabulon
