#include "exporters/documents/TbHTMLExport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "core/TbExportFormats.h"
#include "platform/IniFiles.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

const TEnumInfo TUsingCSSInfo{"TUsingCSS", {"usInternal", "usExternal"}};
const TEnumInfo TDefaultOptionInfo{"TDefaultOption", {"doFontName", "doFontSize"}};
const TEnumInfo THTMLTemplateInfo{"THTMLTemplate",
                                  {"htCustom", "htBW", "htClassic", "htColorFul", "htGray", "htMS_Money",
                                   "htMurky", "htOlive", "htPlain", "htSimple"}};

namespace {

const bool kRegistered = [] {
    RegisterExportFormat({"html", "html", [] { return std::make_unique<TTbHTMLExport>(); }});
    RegisterComponentClass("TTbHTMLExport", [](TComponent* Owner) { return new TTbHTMLExport(Owner); });
    return true;
}();

const char* const kHTMLSection = "HTML options";
const char* const kTableSection = "Table options";

// "#RRGGBB"; a system colour is written as its current RGB value.
std::string ColorText(TColor Color) {
    char Buffer[16];
    std::snprintf(Buffer, sizeof Buffer, "#%.6X", static_cast<unsigned>(D2HTMLColor(ColorToRGB(Color))));
    return Buffer;
}

bool IsAsciiAlnum(unsigned char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// Characters outside Keep become CSS escapes (backslash, hex code, one blank
// that ends the escape), so a name taken from a file can never end the
// declaration, the rule or the style element it stands in.
std::string CssEscaped(const std::string& S, const char* Keep) {
    std::string Result;
    Result.reserve(S.size());
    for (unsigned char C : S) {
        if (IsAsciiAlnum(C) || C >= 0x80 || (C != 0 && std::strchr(Keep, C))) {
            Result += static_cast<char>(C);
        } else {
            char Buffer[8];
            std::snprintf(Buffer, sizeof Buffer, "\\%X ", C);
            Result += Buffer;
        }
    }
    return Result;
}

// A font name (or a comma-separated list of names) as unquoted CSS identifiers.
std::string CssFontName(const std::string& Name) { return CssEscaped(Name, " -_,"); }

// A file name as the contents of an unquoted url(...).
std::string CssUrl(const std::string& Name) { return CssEscaped(Name, "-_.~/:%?=#+,@!$*&;"); }

// Text that shows as itself in a page: markup characters become entities.
std::string HTMLText(const std::string& S) {
    std::string Result;
    Result.reserve(S.size());
    for (char C : S) {
        switch (C) {
        case '"': Result += "&quot;"; break;
        case '&': Result += "&amp;"; break;
        case '<': Result += "&lt;"; break;
        case '>': Result += "&gt;"; break;
        default: Result += C;
        }
    }
    return Result;
}

// A path as a link target inside a double-quoted attribute: characters that
// would end the attribute or change the meaning of the URL are percent-encoded.
std::string HrefText(const std::string& Path) {
    std::string Result;
    Result.reserve(Path.size());
    for (unsigned char C : Path) {
        if (C < 0x20 || C == 0x7F || std::strchr(" \"#%<>?\\^`{|}&", C)) {
            char Buffer[4];
            std::snprintf(Buffer, sizeof Buffer, "%%%02X", C);
            Result += Buffer;
        } else {
            Result += static_cast<char>(C);
        }
    }
    return Result;
}

// How a page refers to Target, a file named like the page's own FromFile: an
// absolute name as it is, a relative one relative to the page's folder (both
// names are relative to the working folder, the link to the page).
std::string LinkTarget(const std::string& Target, const std::string& FromFile) {
    namespace fs = std::filesystem;
    const fs::path TargetPath(Target);
    const fs::path Folder = fs::path(FromFile).parent_path();
    if (TargetPath.is_absolute() || Folder.empty()) return Target;
    if (!Folder.is_absolute()) {
        const fs::path Relative = TargetPath.lexically_normal().lexically_relative(Folder.lexically_normal());
        if (!Relative.empty()) return Relative.string();
    }
    return fs::absolute(TargetPath).lexically_normal().string();
}

// FileName split before the dot of its extension (none when the last part has no dot).
std::size_t ExtensionPos(const std::string& FileName) {
    const std::size_t Dot = FileName.rfind('.');
    const std::size_t Slash = FileName.rfind('/');
    if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash)) return FileName.size();
    return Dot;
}

const char* AlignName(THTMLAlign Align) {
    switch (Align) {
    case halLeft: return "Left";
    case halRight: return "Right";
    case halCenter: return "Center";
    default: return nullptr;
    }
}

// Distinct non-empty lines of an attribute list, each after one blank.
std::string AttributeText(const TStrings* Lines) {
    std::string Result;
    std::vector<std::string> Seen;
    for (const std::string& Line : Lines->Lines()) {
        const std::string Attribute = TrimBlanks(Line);
        if (Attribute.empty() || std::find(Seen.begin(), Seen.end(), Attribute) != Seen.end()) continue;
        Seen.push_back(Attribute);
        Result += ' ';
        Result += Attribute;
    }
    return Result;
}

// The style attribute's value for what a cell has of its own: the pieces that
// differ from the row's background and the text font, without the last ";".
std::string CellStyle(TColor Background, TColor RowBackground, const TFont& Cell, const TFont& Text) {
    std::string Style;
    auto Add = [&Style](const std::string& Piece) {
        if (!Style.empty()) Style += ' ';
        Style += Piece;
    };
    if (Background != RowBackground) Add("background-color: " + ColorText(Background) + ";");
    if (!SameText(Cell.Name(), Text.Name())) Add("font-family: " + CssFontName(Cell.Name()) + ";");
    if (Cell.Size() != Text.Size()) Add(Format("font-size: %dpt;", Cell.Size()));
    if (Cell.Color() != Text.Color()) Add("color: " + ColorText(Cell.Color()) + ";");
    auto AddStyle = [&](TFontStyle Which, const char* Property, const char* On, const char* Off) {
        const bool Has = Cell.Style().Contains(Which);
        if (Has != Text.Style().Contains(Which)) Add(std::string(Property) + ": " + (Has ? On : Off) + ";");
    };
    AddStyle(fsBold, "font-weight", "bold", "normal");
    AddStyle(fsItalic, "font-style", "italic", "normal");
    AddStyle(fsUnderline, "text-decoration", "underline", "none");
    if (!Style.empty()) Style.pop_back();
    return Style;
}

TColor ReadColor(const THexIniFile& Ini, const char* Section, const char* Key, TColor Current) {
    return static_cast<TColor>(Ini.ReadInteger(Section, Key, Current));
}

}  // namespace

TColor D2HTMLColor(TColor Color) {
    return (Color & 0xFF00) + (Color & 0xFF) * 65536 + ((Color / 65536) & 0xFF);
}

TColor HTML2DColor(TColor Color) { return D2HTMLColor(Color); }

std::string TemplateToStr(THTMLTemplate Template) {
    static const char* const Names[] = {"Custom", "Black&White", "Classic", "ColorFul", "Gray",
                                        "MS_Money", "Murky", "Olive", "Plain", "Simple"};
    return Names[Template];
}

// ---------------------------------------------------------------------------
// THTMLOptions

THTMLOptions::THTMLOptions() : FTextFont(std::make_unique<TFont>()), FAdvancedAttributes(std::make_unique<TStringList>()) {
    FTextFont->SetName("Arial");
}

const TPropertyTable& THTMLOptions::Properties() const {
    using C = THTMLOptions;
    static const TPropertyTable Table({
        prop::Color("BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor),
        prop::String("BackgroundFileName", &C::BackgroundFileName, &C::SetBackgroundFileName),
        prop::Color("LinkColor", &C::LinkColor, &C::SetLinkColor),
        prop::Color("VLinkColor", &C::VLinkColor, &C::SetVLinkColor),
        prop::Color("ALinkColor", &C::ALinkColor, &C::SetALinkColor),
        prop::Font("TextFont", &C::TextFont),
        prop::Strings("AdvancedAttributes", &C::AdvancedAttributes),
        prop::Set("DefaultOptions", TDefaultOptionInfo, "TDefaultOptions", &C::DefaultOptions, &C::SetDefaultOptions),
    });
    return Table;
}

void THTMLOptions::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const THTMLOptions*>(Source);
    if (!Other) return;
    SetBackgroundColor(Other->BackgroundColor());
    SetBackgroundFileName(Other->BackgroundFileName());
    SetLinkColor(Other->LinkColor());
    SetVLinkColor(Other->VLinkColor());
    SetALinkColor(Other->ALinkColor());
    SetTextFont(Other->TextFont());
    SetAdvancedAttributes(Other->AdvancedAttributes());
    SetDefaultOptions(Other->DefaultOptions());
}

// ---------------------------------------------------------------------------
// TTableOptions

TTableOptions::TTableOptions() : FAdvancedAttributes(std::make_unique<TStringList>()) {}

const TPropertyTable& TTableOptions::Properties() const {
    using C = TTableOptions;
    static const TPropertyTable Table({
        prop::Integer("Border", &C::Border, &C::SetBorder, 1),
        prop::Integer("CellPadding", &C::CellPadding, &C::SetCellPadding, 4),
        prop::Integer("CellSpacing", &C::CellSpacing, &C::SetCellSpacing, 1),
        prop::Strings("AdvancedAttributes", &C::AdvancedAttributes),
        prop::Color("HeadersRowBgColor", &C::HeadersRowBgColor, &C::SetHeadersRowBgColor),
        prop::Color("HeadersRowFontColor", &C::HeadersRowFontColor, &C::SetHeadersRowFontColor),
        prop::Color("TableBgColor", &C::TableBgColor, &C::SetTableBgColor),
        prop::Color("TableFontColor", &C::TableFontColor, &C::SetTableFontColor),
        prop::Color("OddRowBgColor", &C::OddRowBgColor, &C::SetOddRowBgColor),
        prop::Color("BorderColor", &C::BorderColor, &C::SetBorderColor, clWhite),
    });
    return Table;
}

void TTableOptions::Assign(const TPersistent* Source) {
    const auto* Other = dynamic_cast<const TTableOptions*>(Source);
    if (!Other) return;
    SetBorder(Other->Border());
    SetCellPadding(Other->CellPadding());
    SetCellSpacing(Other->CellSpacing());
    SetAdvancedAttributes(Other->AdvancedAttributes());
    SetHeadersRowBgColor(Other->HeadersRowBgColor());
    SetHeadersRowFontColor(Other->HeadersRowFontColor());
    SetTableBgColor(Other->TableBgColor());
    SetTableFontColor(Other->TableFontColor());
    SetOddRowBgColor(Other->OddRowBgColor());
    SetBorderColor(Other->BorderColor());
}

// ---------------------------------------------------------------------------
// TTbHTMLExport

TTbHTMLExport::TTbHTMLExport(TComponent* AOwner)
    : TTbExport(AOwner),
      FHTMLOptions(std::make_unique<THTMLOptions>()),
      FTableOptions(std::make_unique<TTableOptions>()),
      FColumnsAllign(std::make_unique<TStringList>()) {
    Header()->Add("<br>");
    Footer()->Add("<br>");
    TSpecialCharacters Special;
    for (unsigned char C : std::string("\"&<>")) Special.set(C);
    SetSpecialCharacters(Special);
    SetHTMLTemplate(htClassic);
}

TTbHTMLExport::~TTbHTMLExport() = default;

const TPropertyTable& TTbHTMLExport::Properties() const {
    using C = TTbHTMLExport;
    static const TPropertyTable Table(
        TTbExport::Properties(),
        {
            prop::Enum("UsingCSS", TUsingCSSInfo, &C::UsingCSS, &C::SetUsingCSS, std::optional<TUsingCSS>(usInternal)),
            prop::Object("TableOptions", "TTableOptions", &C::TableOptions),
            prop::Object("HTMLOptions", "THTMLOptions", &C::HTMLOptions),
            prop::Enum("HTMLTemplate", THTMLTemplateInfo, &C::HTMLTemplate, &C::SetHTMLTemplate, std::optional<THTMLTemplate>(htClassic)),
            prop::String("CSSFileName", &C::CSSFileName, &C::SetCSSFileName),
            prop::Strings("ColumnsAllign", &C::ColumnsAllign),
            prop::Integer("MaxRecords", &C::MaxRecords, &C::SetMaxRecords, 0),
            prop::Boolean("GenerateIndex", &C::GenerateIndex, &C::SetGenerateIndex, false),
            prop::Boolean("BoolAsCheckBox", &C::BoolAsCheckBox, &C::SetBoolAsCheckBox, false),
            prop::String("Encoding", &C::Encoding, &C::SetEncoding, std::optional<std::string>("UTF-8")),
            prop::Boolean("ByteOrderMark", &C::ByteOrderMark, &C::SetByteOrderMark, false),
            PropFileName(),
            PropDataset(),
            PropTitle(),
            PropFooter(),
            PropHeader(),
            PropFormats(),
            PropCaptions(),
            PropUserFormats(),
            PropShowFile(),
            PropColHeaders(),
        });
    return Table;
}

std::string TTbHTMLExport::NormalString(const std::string& S) {
    static constexpr auto Marks = [] {
        std::array<bool, 256> Table{};
        for (unsigned char C : std::string_view("\"&<>\r\n")) Table[C] = true;
        return Table;
    }();
    if (std::none_of(S.begin(), S.end(), [](char C) { return Marks[static_cast<unsigned char>(C)]; })) return S;
    std::string Result;
    Result.reserve(S.size() + 16);
    bool BreakWritten = false;
    for (char C : S) {
        const bool LineBreak = C == '\r' || C == '\n';
        if (LineBreak) {
            if (!BreakWritten) Result += "<br>";
            BreakWritten = !BreakWritten;
            continue;
        }
        BreakWritten = false;
        if (FSpecialCharacters.test(static_cast<unsigned char>(C))) {
            switch (C) {
            case '"': Result += "&quot;"; continue;
            case '&': Result += "&amp;"; continue;
            case '<': Result += "&lt;"; continue;
            case '>': Result += "&gt;"; continue;
            default: break;
            }
        }
        Result += C;
    }
    return Result;
}

void TTbHTMLExport::GetHTMLCellParams(TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background) {
    if (OnGetHTMLCellParams) OnGetHTMLCellParams(this, Field, Align, AFont, Background);
}

void TTbHTMLExport::ComputeColumnAligns() {
    FColumnAligns.Clear();
    TDataSet* Data = Dataset();
    for (int i = 0; i < Data->FieldCount(); ++i) {
        TField* Field = Data->Fields(i);
        THTMLAlign Align = halNone;
        if (dynamic_cast<TNumericField*>(Field)) Align = halRight;
        else if (FBoolAsCheckBox && dynamic_cast<TBooleanField*>(Field)) Align = halCenter;
        for (const std::string& Line : FColumnsAllign->Lines()) {
            std::string Key, Value;
            if (!SplitKeyValue(Line, Key, Value) || !SameText(Key, Field->DisplayName())) continue;
            Value = UpperCase(Value);
            if (Value == "L" || Value == "LEFT" || Value == "ALLEFT") Align = halLeft;
            else if (Value == "R" || Value == "RIGHT" || Value == "ALRIGHT") Align = halRight;
            else if (Value == "C" || Value == "CENTER" || Value == "ALCENTER") Align = halCenter;
        }
        FColumnAligns.AddValue(Align);
    }
}

void TTbHTMLExport::AddFontLines(int Blanks) {
    const std::string Indent(static_cast<std::size_t>(Blanks), ' ');
    const TDefaultOptions Defaults = FHTMLOptions->DefaultOptions();
    const TFont* Font = FHTMLOptions->TextFont();
    if (!Defaults.Contains(doFontName)) FStyleSheet.push_back(Indent + "font-family: " + CssFontName(Font->Name()) + ";");
    if (!Defaults.Contains(doFontSize)) FStyleSheet.push_back(Indent + Format("font-size: %dpt;", Font->Size()));
}

void TTbHTMLExport::BuildStyleSheet() {
    const THTMLOptions& H = *FHTMLOptions;
    const TTableOptions& T = *FTableOptions;
    FStyleSheet.clear();
    FStyleSheet.push_back("  BODY { background: " + ColorText(H.BackgroundColor()) + ";" + " color: " +
                          ColorText(H.TextFont()->Color()) + ";");
    AddFontLines(9);
    if (!H.BackgroundFileName().empty())
        FStyleSheet.push_back("background-image: url(" + CssUrl(H.BackgroundFileName()) + ")");
    FStyleSheet.push_back("  }");
    FStyleSheet.push_back("  A:link { color: " + ColorText(H.LinkColor()) + " }");
    FStyleSheet.push_back("  A:visited { color: " + ColorText(H.VLinkColor()) + " }");
    FStyleSheet.push_back("  A:active { color: " + ColorText(H.ALinkColor()) + " }");
    if (ColHeaders()) {
        FStyleSheet.push_back("  .ThRows { background-color: " + ColorText(T.HeadersRowBgColor()) + "; " +
                              " color: " + ColorText(T.HeadersRowFontColor()) + ";");
        FStyleSheet.push_back("            font-weight: bold; text-align: center;");
        AddFontLines(12);
        FStyleSheet.push_back("  }");
    }
    FStyleSheet.push_back("  .TrRows { background-color: " + ColorText(T.TableBgColor()) + "; " + " color: " +
                          ColorText(T.TableFontColor()) + ";");
    AddFontLines(12);
    FStyleSheet.push_back("  }");
    FStyleSheet.push_back("  .TrOdd  { background-color: " + ColorText(T.OddRowBgColor()) + "; " + " color: " +
                          ColorText(T.TableFontColor()) + ";");
    AddFontLines(12);
    FStyleSheet.push_back("  }");
    if (T.BorderColor() != clWhite)
        FStyleSheet.push_back("  .TrBC { background-color: " + ColorText(T.BorderColor()) + " }");
}

std::string TTbHTMLExport::PageName(int Page) const {
    const std::string& Name = FileName();
    const std::size_t Pos = ExtensionPos(Name);
    const std::string Number = (Page < 10 ? "0" : "") + std::to_string(Page);
    return Name.substr(0, Pos) + Number + Name.substr(Pos);
}

void TTbHTMLExport::WriteStyleSheetFile() {
    if (FCSSFileName.empty()) FCSSFileName = FileName().substr(0, ExtensionPos(FileName())) + ".css";
    TTextFile Css(FCSSFileName);
    for (const std::string& Line : FStyleSheet) Css.Writeln(Line);
    Css.Close();
}

void TTbHTMLExport::WriteStyleReference(THTML& Writer, const std::string& PageFile) {
    if (FUsingCSS == usInternal) {
        Writer.StrWriteln(" <Style type=\"text/css\">");
        for (const std::string& Line : FStyleSheet) Writer.StrWriteln(Line);
        Writer.StrWriteln(" </Style>");
    } else {
        Writer.StrWriteln(" <link rel=\"stylesheet\" type=\"text/css\" href=\"" +
                          HrefText(LinkTarget(FCSSFileName, PageFile)) + "\">");
    }
}

void TTbHTMLExport::WriteCaptionRow() {
    FHTML->StrWriteln("  <tr>");
    for (const TColumn& Column : FColumns)
        FHTML->StrWriteln("    <td class=\"ThRows\">" + NormalString(FieldCaptions()->Strings(Column.Field->Index())) +
                          "</td>");
    FHTML->StrWriteln("  </tr>");
}

// Without the declaration a browser would read the page in its legacy encoding.
std::string TTbHTMLExport::ContentTypeMeta() const {
    const std::string Charset = FEncoder ? LowerCase(FEncoder->Encoding()) : "utf-8";
    return " <META http-equiv=\"Content-Type\" content=\"text/html; charset=" + Charset + "\">";
}

std::unique_ptr<THTML> TTbHTMLExport::NewPageWriter(const std::string& FileName) {
    return std::make_unique<THTML>(FileName, FEncoder.get(), FByteOrderMarkBytes);
}

void TTbHTMLExport::WritePageOpening() {
    THTML& W = *FHTML;
    W.StartHTML();
    W.StartHEAD();
    W.StrWriteln(ContentTypeMeta());
    W.StrWriteln(" <Title>" + Title() + "</Title>");
    WriteStyleReference(W, FPageFileName);
    W.EndHEAD();
    W.StrWriteln("<BODY" + AttributeText(FHTMLOptions->AdvancedAttributes()) + ">");
    for (const std::string& Line : Header()->Lines()) W.StrWriteln(Line);
    const TTableOptions& T = *FTableOptions;
    if (T.BorderColor() != clWhite) {
        W.StrWriteln("<Table cellspacing=0 cellpadding=0 class=\"TrBC\">");
        W.StrWriteln("<tr><td>");
    }
    W.StrWriteln(Format("<Table Border=\"%d\" Cellpadding=\"%d\" Cellspacing=\"%d\"", T.Border(), T.CellPadding(),
                        T.CellSpacing()) +
                 AttributeText(T.AdvancedAttributes()) + ">");
    if (ColHeaders()) WriteCaptionRow();
}

void TTbHTMLExport::OpenPage() {
    OpenPage(FMaxRecords > 0 ? PageName(FPageCount + 1) : FileName());
}

void TTbHTMLExport::OpenPage(const std::string& PageFile) {
    ++FPageCount;
    FPageFileName = PageFile;
    ReleaseWriter();
    if (FPageCount == 1 && FUsingCSS == usExternal) WriteStyleSheetFile();
    FHTML = NewPageWriter(FPageFileName);
    WritePageOpening();
    FPageOpen = true;
    FOddRow = true;
}

void TTbHTMLExport::ClosePage() {
    THTML& W = *FHTML;
    W.StrWriteln("</Table>");
    if (FTableOptions->BorderColor() != clWhite) {
        W.StrWriteln("</td></tr>");
        W.StrWriteln("</Table>");
    }
    for (const std::string& Line : Footer()->Lines()) W.StrWriteln(Line);
    W.StrWriteln("</BODY>");
    W.EndHTML();
    FPageOpen = false;
    ReleaseWriter();
}

void TTbHTMLExport::ReleaseWriter() {
    if (!FHTML) return;
    // Closed here rather than by the destructor, so that a failing write is reported.
    std::unique_ptr<THTML> Writer = std::move(FHTML);
    Writer->Close();
}

void TTbHTMLExport::AppendCell(const TColumn& Column, bool Odd) {
    TField* Field = Column.Field;
    std::string Text = GetDataStr(Field);
    THTMLAlign Align = Column.Align;
    if (!Column.CheckBox) {
        GetExportText(Field, Text);
        Text = NormalString(Text);
    }
    // With its semicolon: Gnumeric, for one, shows "&nbsp" without it.
    if (Text.empty()) Text = "&nbsp;";
    const TTableOptions& T = *FTableOptions;
    const TColor RowBackground = Odd ? T.OddRowBgColor() : T.TableBgColor();
    TColor Background = RowBackground;
    const TFont& TextFont = *FHTMLOptions->TextFont();
    if (!(FCellFont == TextFont)) FCellFont.Assign(&TextFont);
    GetHTMLCellParams(Field, Align, &FCellFont, Background);

    using namespace std::string_view_literals;
    FRow += Odd ? "    <td class=\"TrOdd\""sv : "    <td class=\"TrRows\""sv;
    if (const char* Name = AlignName(Align)) {
        FRow += " align="sv;
        FRow += Name;
    }
    if (Background != RowBackground || !(FCellFont == TextFont)) {
        const std::string Style = CellStyle(Background, RowBackground, FCellFont, TextFont);
        if (!Style.empty()) {
            FRow += " style=\""sv;
            FRow += Style;
            FRow += '"';
        }
    }
    FRow += '>';
    FRow += Text;
    FRow += "</td>\r\n"sv;
}

void TTbHTMLExport::WriteDataRow() {
    FRow.assign("  <tr>\r\n");
    for (const TColumn& Column : FColumns) AppendCell(Column, FOddRow);
    FRow += "  </tr>\r\n";
    FHTML->StrWrite(FRow);
    FOddRow = !FOddRow;
}

void TTbHTMLExport::WriteIndexPage() {
    const std::unique_ptr<THTML> Writer = NewPageWriter(FileName());
    THTML& W = *Writer;
    W.StartHTML();
    W.StartHEAD();
    W.StrWriteln(ContentTypeMeta());
    WriteStyleReference(W, FileName());
    W.EndHEAD();
    W.StrWriteln("<BODY" + AttributeText(FHTMLOptions->AdvancedAttributes()) + ">");
    W.StartUL();
    for (int Page = 1; Page <= FPageCount; ++Page) {
        const std::string Name = PageName(Page);
        W.LI();
        W.StrWriteln("<a href=\"" + HrefText(LinkTarget(Name, FileName())) + "\">" + HTMLText(Name) + "</a>");
    }
    W.EndUL();
    W.StrWriteln("</BODY>");
    W.EndHTML();
    W.Close();
}

void TTbHTMLExport::Abort() {
    if (FHTML && FPageOpen) ClosePage();
    ReleaseWriter();
    TTbExport::Abort();
}

bool TTbHTMLExport::Execute() {
    const bool Result = TTbExport::Execute();
    BeginRun();

    // Whatever way the run ends, the page file is closed and the run's state dropped.
    struct TRunGuard {
        TTbHTMLExport& Exp;
        ~TRunGuard() {
            Exp.FHTML.reset();
            Exp.FStyleSheet.clear();
            Exp.FColumns.clear();
            Exp.FPageOpen = false;
        }
    } Guard{*this};

    FEncoder.reset();
    if (!TTextEncoder::IsUtf8(FEncoding)) FEncoder = std::make_unique<TTextEncoder>(FEncoding);
    FByteOrderMarkBytes.clear();
    if (FByteOrderMark || (FEncoder && FEncoder->NeedsByteOrderMark()))
        FByteOrderMarkBytes = FEncoder ? FEncoder->ByteOrderMark() : std::string("\xEF\xBB\xBF");

    TDataSet* Data = Dataset();
    ComputeColumnAligns();
    FColumns.clear();
    for (TField* Field : RunFields())
        FColumns.push_back({Field, static_cast<THTMLAlign>(FColumnAligns.GetValue(Field->Index())),
                            FBoolAsCheckBox && dynamic_cast<TBooleanField*>(Field) != nullptr});
    BuildStyleSheet();

    FPageCount = 0;
    FPageOpen = false;
    int Counter = 0;
    Data->First();
    while (!Data->Eof()) {
        ++Counter;
        if (Counter == 1 || (FMaxRecords > 0 && (Counter - 1) % FMaxRecords == 0)) OpenPage();
        WriteDataRow();
        RecordExported(Data->RecNo());
        Data->Next();
        if (StopHonoured()) return Result;
        if (FMaxRecords > 0 && Counter % FMaxRecords == 0) ClosePage();
    }
    // An empty dataset still gives a complete page, an empty table under its
    // captions, in FileName whatever MaxRecords says: there are no pages to
    // number or index, and the file opened afterwards is FileName.
    if (FPageCount == 0) OpenPage(FileName());
    if (FPageOpen) ClosePage();
    ReleaseWriter();
    if (FMaxRecords > 0 && FGenerateIndex && Counter > 0) WriteIndexPage();
    FStyleSheet.clear();
    EndExport();
    TryShowFile();
    return true;
}

namespace {

// A key of the template file; a colour, or the text font's name when Color is null.
struct TTemplateKey {
    const char* Section;
    const char* Key;
    TColor (*Color)(const THTMLOptions& H, const TTableOptions& T);
    void (*SetColor)(THTMLOptions& H, TTableOptions& T, TColor Value);
};

// The template file's keys in the order they are written; reading applies them in the same order.
const TTemplateKey kTemplateKeys[] = {
    {kHTMLSection, "Background-color", [](const THTMLOptions& H, const TTableOptions&) { return H.BackgroundColor(); },
     [](THTMLOptions& H, TTableOptions&, TColor C) { H.SetBackgroundColor(C); }},
    {kHTMLSection, "Font-color", [](const THTMLOptions& H, const TTableOptions&) { return H.TextFont()->Color(); },
     [](THTMLOptions& H, TTableOptions&, TColor C) { H.TextFont()->SetColor(C); }},
    {kHTMLSection, "Font-family", nullptr, nullptr},
    {kHTMLSection, "LinkColor", [](const THTMLOptions& H, const TTableOptions&) { return H.LinkColor(); },
     [](THTMLOptions& H, TTableOptions&, TColor C) { H.SetLinkColor(C); }},
    {kHTMLSection, "VLinkColor", [](const THTMLOptions& H, const TTableOptions&) { return H.VLinkColor(); },
     [](THTMLOptions& H, TTableOptions&, TColor C) { H.SetVLinkColor(C); }},
    {kHTMLSection, "ALinkColor", [](const THTMLOptions& H, const TTableOptions&) { return H.ALinkColor(); },
     [](THTMLOptions& H, TTableOptions&, TColor C) { H.SetALinkColor(C); }},
    {kTableSection, "Header-bgcolor", [](const THTMLOptions&, const TTableOptions& T) { return T.HeadersRowBgColor(); },
     [](THTMLOptions&, TTableOptions& T, TColor C) { T.SetHeadersRowBgColor(C); }},
    {kTableSection, "Header-color", [](const THTMLOptions&, const TTableOptions& T) { return T.HeadersRowFontColor(); },
     [](THTMLOptions&, TTableOptions& T, TColor C) { T.SetHeadersRowFontColor(C); }},
    {kTableSection, "Table-color", [](const THTMLOptions&, const TTableOptions& T) { return T.TableFontColor(); },
     [](THTMLOptions&, TTableOptions& T, TColor C) { T.SetTableFontColor(C); }},
    {kTableSection, "Even_row-bgcolor", [](const THTMLOptions&, const TTableOptions& T) { return T.TableBgColor(); },
     [](THTMLOptions&, TTableOptions& T, TColor C) { T.SetTableBgColor(C); }},
    {kTableSection, "Odd_row-bgcolor", [](const THTMLOptions&, const TTableOptions& T) { return T.OddRowBgColor(); },
     [](THTMLOptions&, TTableOptions& T, TColor C) { T.SetOddRowBgColor(C); }},
    {kTableSection, "Border-color", [](const THTMLOptions&, const TTableOptions& T) { return T.BorderColor(); },
     [](THTMLOptions&, TTableOptions& T, TColor C) { T.SetBorderColor(C); }},
};

}  // namespace

void TTbHTMLExport::SaveTemplateToFile(const std::string& FileName) const {
    THexIniFile Ini(FileName);
    for (const TTemplateKey& Key : kTemplateKeys) {
        if (Key.Color)
            Ini.WriteHex(Key.Section, Key.Key, Key.Color(*FHTMLOptions, *FTableOptions));
        else
            Ini.WriteString(Key.Section, Key.Key, FHTMLOptions->TextFont()->Name());
    }
}

void TTbHTMLExport::LoadTemplateFromFile(const std::string& FileName) {
    const THexIniFile Ini(FileName);
    for (const TTemplateKey& Key : kTemplateKeys) {
        if (Key.Color) {
            const TColor Current = Key.Color(*FHTMLOptions, *FTableOptions);
            Key.SetColor(*FHTMLOptions, *FTableOptions, ReadColor(Ini, Key.Section, Key.Key, Current));
            continue;
        }
        // An empty name would leave the page without a usable font; keep the current one.
        const std::string FontName = Ini.ReadString(Key.Section, Key.Key, FHTMLOptions->TextFont()->Name());
        if (!FontName.empty()) FHTMLOptions->TextFont()->SetName(FontName);
    }
}

}  // namespace tabulon
