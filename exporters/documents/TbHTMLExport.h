#pragma once
// The HTML exporter: a page with a style sheet (inside the page or in a ".css"
// file), header and footer lines, a caption row and one table row per record,
// optionally split into numbered page files with an index page.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Graphics.h"
#include "platform/TextEncoder.h"

namespace tabulon {

enum THTMLAlign { halNone, halLeft, halRight, halCenter };
enum TUsingCSS { usInternal, usExternal };
enum TDefaultOption { doFontName, doFontSize };
using TDefaultOptions = TSet<TDefaultOption>;
enum THTMLTemplate { htCustom, htBW, htClassic, htColorFul, htGray, htMS_Money, htMurky, htOlive, htPlain, htSimple };

extern const TEnumInfo TUsingCSSInfo;
extern const TEnumInfo TDefaultOptionInfo;
extern const TEnumInfo THTMLTemplateInfo;

using TGetHTMLCellParams =
    std::function<void(TObject* Sender, TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background)>;

// Exchanges the lowest and the third byte of a colour, keeping the second:
// a platform colour (red lowest) becomes the number written as #RRGGBB.
TColor D2HTMLColor(TColor Color);
TColor HTML2DColor(TColor Color);
// "Custom", "Black&White", "Classic", ...
std::string TemplateToStr(THTMLTemplate Template);

class THTMLOptions : public TPersistent {
public:
    THTMLOptions();
    std::string ClassName() const override { return "THTMLOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    TColor BackgroundColor() const { return FBackgroundColor; }
    void SetBackgroundColor(TColor Value) { FBackgroundColor = Value; }
    std::string BackgroundFileName() const { return FBackgroundFileName; }
    void SetBackgroundFileName(const std::string& Value) { FBackgroundFileName = Value; }
    TColor LinkColor() const { return FLinkColor; }
    void SetLinkColor(TColor Value) { FLinkColor = Value; }
    TColor VLinkColor() const { return FVLinkColor; }
    void SetVLinkColor(TColor Value) { FVLinkColor = Value; }
    TColor ALinkColor() const { return FALinkColor; }
    void SetALinkColor(TColor Value) { FALinkColor = Value; }
    TFont* TextFont() const { return FTextFont.get(); }
    void SetTextFont(const TFont* Value) {
        if (Value) FTextFont->Assign(Value);
    }
    // Attributes of the page's BODY tag, one per line.
    TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
    void SetAdvancedAttributes(const TStrings* Value) {
        if (Value) FAdvancedAttributes->Assign(Value);
    }
    TDefaultOptions DefaultOptions() const { return FDefaultOptions; }
    void SetDefaultOptions(TDefaultOptions Value) { FDefaultOptions = Value; }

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

class TTableOptions : public TPersistent {
public:
    TTableOptions();
    std::string ClassName() const override { return "TTableOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    // Pixels, PixelRange: an HTML table takes no negative numbers.
    static constexpr TIntRange PixelRange{0, INT32_MAX};
    int CellPadding() const { return FCellPadding; }
    void SetCellPadding(int Value) { FCellPadding = static_cast<int>(CheckRange(Value, PixelRange)); }
    int CellSpacing() const { return FCellSpacing; }
    void SetCellSpacing(int Value) { FCellSpacing = static_cast<int>(CheckRange(Value, PixelRange)); }
    int Border() const { return FBorder; }
    void SetBorder(int Value) { FBorder = static_cast<int>(CheckRange(Value, PixelRange)); }
    // Attributes of the data table's tag, one per line.
    TStrings* AdvancedAttributes() const { return FAdvancedAttributes.get(); }
    void SetAdvancedAttributes(const TStrings* Value) {
        if (Value) FAdvancedAttributes->Assign(Value);
    }
    TColor OddRowBgColor() const { return FOddRowBgColor; }
    void SetOddRowBgColor(TColor Value) { FOddRowBgColor = Value; }
    TColor HeadersRowFontColor() const { return FHeadersRowFontColor; }
    void SetHeadersRowFontColor(TColor Value) { FHeadersRowFontColor = Value; }
    TColor TableFontColor() const { return FTableFontColor; }
    void SetTableFontColor(TColor Value) { FTableFontColor = Value; }
    TColor TableBgColor() const { return FTableBgColor; }
    void SetTableBgColor(TColor Value) { FTableBgColor = Value; }
    TColor HeadersRowBgColor() const { return FHeadersRowBgColor; }
    void SetHeadersRowBgColor(TColor Value) { FHeadersRowBgColor = Value; }
    // White means: no frame table around the data table.
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor Value) { FBorderColor = Value; }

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

// The page writer: one fixed tag per line. Without an encoder text goes out
// byte for byte (UTF-8); with one, in its encoding, every character it lacks
// written as a character reference.
class THTML : public TTbExportStream {
public:
    // The file begins with the bytes of ByteOrderMark; Encoder must outlive the writer.
    explicit THTML(const std::string& FileName, TTextEncoder* Encoder = nullptr,
                   const std::string& ByteOrderMark = std::string())
        : TTbExportStream(FileName), FEncoder(Encoder) {
        TTbExportStream::StrWrite(ByteOrderMark);
    }
    void StrWrite(const std::string& S) {
        if (FEncoder)
            TTbExportStream::StrWrite(FEncoder->EncodeWithReferences(S));
        else
            TTbExportStream::StrWrite(S);
    }
    void StrWriteln(const std::string& S) {
        if (FEncoder)
            StrWrite(S + "\r\n");
        else
            TTbExportStream::StrWriteln(S);
    }
    void StartHTML() { StrWriteln("<HTML>"); }
    void EndHTML() { StrWriteln("</HTML>"); }
    void StartHEAD() { StrWriteln("<HEAD>"); }
    void EndHEAD() { StrWriteln("</HEAD>"); }
    void StartUL() { StrWriteln("<UL>"); }
    void EndUL() { StrWriteln("</UL>"); }
    void LI() { StrWriteln("<LI>"); }

private:
    TTextEncoder* FEncoder;
};

class TTbHTMLExport : public TTbExport {
public:
    explicit TTbHTMLExport(TComponent* AOwner = nullptr);
    ~TTbHTMLExport() override;
    std::string ClassName() const override { return "TTbHTMLExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;
    // FileName, the style sheet file and the numbered pages that exist.
    std::vector<std::string> OutputFiles() const override;

    // The page and table colours and the font name through a template file
    // (an ini file with the sections "HTML options" and "Table options").
    // Loading keeps every value the file lacks and leaves HTMLTemplate alone.
    void SaveTemplateToFile(const std::string& FileName) const;
    void LoadTemplateFromFile(const std::string& FileName);

    THTMLOptions* HTMLOptions() const { return FHTMLOptions.get(); }
    void SetHTMLOptions(const THTMLOptions* Value) {
        if (Value) FHTMLOptions->Assign(Value);
    }
    TTableOptions* TableOptions() const { return FTableOptions.get(); }
    void SetTableOptions(const TTableOptions* Value) {
        if (Value) FTableOptions->Assign(Value);
    }
    THTMLTemplate HTMLTemplate() const { return FHTMLTemplate; }
    // Applies a named template's colours and font name (unit Templates).
    void SetHTMLTemplate(THTMLTemplate Value);
    TUsingCSS UsingCSS() const { return FUsingCSS; }
    void SetUsingCSS(TUsingCSS Value) { FUsingCSS = Value; }
    std::string CSSFileName() const { return FCSSFileName; }
    void SetCSSFileName(const std::string& Value) { FCSSFileName = Value; }
    TStrings* ColumnsAllign() const { return FColumnsAllign.get(); }
    void SetColumnsAllign(const TStrings* Value) {
        if (Value) FColumnsAllign->Assign(Value);
    }
    int MaxRecords() const { return FMaxRecords; }
    void SetMaxRecords(int Value) { FMaxRecords = Value < 0 ? 0 : Value; }
    // The encoding of the pages (and their charset declaration), by any name
    // iconv knows; characters it lacks are written as character references.
    std::string Encoding() const { return FEncoding; }
    void SetEncoding(const std::string& Value) { FEncoding = Value; }
    // A byte-order mark at the start of every page.
    bool ByteOrderMark() const { return FByteOrderMark; }
    void SetByteOrderMark(bool Value) { FByteOrderMark = Value; }
    bool GenerateIndex() const { return FGenerateIndex; }
    void SetGenerateIndex(bool Value) { FGenerateIndex = Value; }
    bool BoolAsCheckBox() const { return FBoolAsCheckBox; }
    void SetBoolAsCheckBox(bool Value) { FBoolAsCheckBox = Value; }
    // The THTMLAlign of every dataset field in the last run.
    const TIntegerList& ColumnAligns() const { return FColumnAligns; }
    // The page file written last.
    std::string PageFileName() const { return FPageFileName; }

    TGetHTMLCellParams OnGetHTMLCellParams;

protected:
    void Abort() override;
    std::string NormalString(const std::string& S) override;
    virtual void GetHTMLCellParams(TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background);

private:
    void ComputeColumnAligns();
    void BuildStyleSheet();
    void AddFontLines(int Blanks);
    std::string PageName(int Page) const;
    // CSSFileName, or the page's name with the extension ".css".
    std::string StyleSheetFileName() const;
    // Opens the next page: FileName, or the next numbered page file when
    // MaxRecords is set.
    void OpenPage();
    void OpenPage(const std::string& PageFile);
    void ClosePage();
    void ReleaseWriter();
    void WritePageOpening();
    // The style block or the link to the style sheet file.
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
    // Appends S as NormalString gives it.
    void AppendNormal(std::string& Out, std::string_view S) const;
    void WriteIndexPage();

    std::unique_ptr<THTML> FHTML;
    std::string FEncoding = "UTF-8";
    bool FByteOrderMark = false;
    std::unique_ptr<TTextEncoder> FEncoder;  // of the current run; none for UTF-8
    std::string FByteOrderMarkBytes;         // of the current run
    // The charset declaration of the pages.
    std::string ContentTypeMeta() const;
    // A page writer in the run's encoding.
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

    // State of one run.
    std::vector<std::string> FStyleSheet;
    std::vector<TColumn> FColumns;  // the exported fields
    TFont FCellFont;
    // A class derived from this one, which may draw, format and escape its cells otherwise.
    bool FSubclassed = false;
    int FPageCount = 0;
    bool FPageOpen = false;
    bool FOddRow = true;
    std::string FRow;
    std::string FCell;  // the text of the cell being built
};

}  // namespace tabulon
