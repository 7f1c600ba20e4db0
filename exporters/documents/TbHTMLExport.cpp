/*
 * Writes a dataset as HTML tables, with the style sheet either inside each page or in a separate
 * CSS file, and saves or loads the colour settings as an ini template. Execute drives a run: it
 * picks the encoder and byte order mark, works out each column's alignment into FColumns, builds
 * FStyleSheet from the HTML and table options, then walks the records with OpenPage, WriteDataRow
 * and ClosePage, and may finish with an index page. Page state lives in FHTML, FPageCount,
 * FPageOpen and FOddRow. BuildStyleSheet must run before the first OpenPage, since the first page
 * writes the external CSS file and every page reads FStyleSheet. Cell text passes through
 * AppendCell, which escapes it and asks GetHTMLCellParams for per-cell alignment, colour and font.
 */
#include "exporters/documents/TbHTMLExport.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <typeinfo>

#include "core/TbExportFormats.h"
#include "platform/BulkEscape.h"
#include "platform/Codecs.h"
#include "platform/IniFiles.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

// Names for the enum properties in the tables below, listed in enumerator order.
const TEnumInfo TUsingCSSInfo{"TUsingCSS", {"usInternal", "usExternal"}};
const TEnumInfo TDefaultOptionInfo{"TDefaultOption", {"doFontName", "doFontSize"}};
const TEnumInfo THTMLTemplateInfo{"THTMLTemplate",
                                  {"htCustom", "htBW", "htClassic", "htColorFul", "htGray", "htMS_Money", "htMurky",
                                   "htOlive", "htPlain", "htSimple"}};

namespace {

// Runs during static initialisation: it registers the "html" format with a default-constructed
// exporter and the component class with an owner.
const bool kRegistered = [] {
    RegisterExportFormat({"html", "html", [] { return std::make_unique<TTbHTMLExport>(); }});
    RegisterComponentClass("TTbHTMLExport", [](TComponent* Owner) { return new TTbHTMLExport(Owner); });
    return true;
}();

// The reason given for the cells whose NUL bytes, other control characters or
// bytes that are no UTF-8 were written as U+FFFD: a page declared UTF-8 holds none.
const char* const SReplacedCharacters = "characters an HTML page cannot hold, written as U+FFFD";

// A caption or title text with what a page cannot hold replaced.
std::string DocumentText(std::string Text) {
    // The replacement count it returns is ignored here, unlike in AppendCell, where a positive
    // count marks the cell as lossy.
    ReplaceNonDocumentCharacters(Text);
    return Text;
}

// Section names of the template ini file read and written by LoadTemplateFromFile and
// SaveTemplateToFile.
const char* const kHTMLSection = "HTML options";
const char* const kTableSection = "Table options";

// "#RRGGBB"; a system colour is written as its current RGB value.
std::string ColorText(TColor Color) {
    char buffer[16];
    // Padded to six hex digits after D2HTMLColor swaps the outer bytes. For example, an RGB value
    // of 0x0000FF becomes "#FF0000".
    std::snprintf(buffer, sizeof buffer, "#%.6X", static_cast<unsigned>(D2HTMLColor(ColorToRGB(Color))));
    return buffer;
}

// Checks only ASCII ranges, so the result does not depend on the locale the way isalnum does.
bool IsAsciiAlnum(unsigned char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
}

// Characters outside Keep become CSS escapes (backslash, hex code, one blank
// that ends the escape), so a name taken from a file can never end the
// declaration, the rule or the style element it stands in.
std::string CssEscaped(const std::string& S, const char* Keep) {
    std::string result;
    result.reserve(S.size());
    for (unsigned char c : S) {
        // Bytes of 0x80 and above pass through, so UTF-8 sequences stay whole. The c != 0 test is
        // needed because strchr also finds the terminating NUL, which would otherwise keep a NUL
        // byte.
        if (IsAsciiAlnum(c) || c >= 0x80 || (c != 0 && std::strchr(Keep, c))) {
            result += static_cast<char>(c);
        } else {
            char buffer[8];
            // For example, '(' (0x28) becomes "\28 ". The trailing blank ends the escape, so a
            // following hex digit is not read as part of it.
            std::snprintf(buffer, sizeof buffer, "\\%X ", c);
            result += buffer;
        }
    }
    return result;
}

// A font name (or a comma-separated list of names) as unquoted CSS identifiers.
std::string CssFontName(const std::string& Name) { return CssEscaped(Name, " -_,"); }

// A file name as the contents of an unquoted url(...).
std::string CssUrl(const std::string& Name) { return CssEscaped(Name, "-_.~/:%?=#+,@!$*&;"); }

// Text that shows as itself in a page: markup characters become entities.
std::string HTMLText(const std::string& S) {
    std::string result;
    result.reserve(S.size());
    // Bytes other than these four are copied unchanged. Its only use is the link text of the index
    // page.
    for (char c : S) {
        switch (c) {
            case '"': result += "&quot;"; break;
            case '&': result += "&amp;"; break;
            case '<': result += "&lt;"; break;
            case '>': result += "&gt;"; break;
            default: result += c;
        }
    }
    return result;
}

// A path as a link target inside a double-quoted attribute: characters that
// would end the attribute or change the meaning of the URL are percent-encoded.
std::string HrefText(const std::string& Path) {
    std::string result;
    result.reserve(Path.size());
    for (unsigned char c : Path) {
        // The blank, '#', '?' and '%' are encoded as well, so a name with a space or a literal '#'
        // or '%' is not read as a fragment, a query or an existing escape. For example, "my
        // page.html" becomes "my%20page.html". Bytes of 0x80 and above are kept.
        if (c < 0x20 || c == 0x7F || std::strchr(" \"#%<>?\\^`{|}&", c)) {
            char buffer[4];
            std::snprintf(buffer, sizeof buffer, "%%%02X", c);
            result += buffer;
        } else {
            result += static_cast<char>(c);
        }
    }
    return result;
}

// How a page refers to Target, a file named like the page's own FromFile: an
// absolute name as it is, a relative one relative to the page's folder (both
// names are relative to the working folder, the link to the page).
std::string LinkTarget(const std::string& Target, const std::string& FromFile) {
    namespace fs = std::filesystem;
    const fs::path targetPath(Target);
    const fs::path folder = fs::path(FromFile).parent_path();
    // Example: Target "out/page.css" with FromFile "out/page.html" gives folder "out" and the link
    // "page.css". A page in the working folder has an empty folder and links to Target as given.
    if (targetPath.is_absolute() || folder.empty()) return Target;
    if (!folder.is_absolute()) {
        const fs::path relative = targetPath.lexically_normal().lexically_relative(folder.lexically_normal());
        // lexically_relative returns an empty path when the two paths share no common base. That
        // case, and a page whose folder is absolute, fall through to the absolute name of Target.
        if (!relative.empty()) return relative.string();
    }
    return fs::absolute(targetPath).lexically_normal().string();
}

// FileName split before the dot of its extension (none when the last part has no dot).
std::size_t ExtensionPos(const std::string& FileName) {
    const std::size_t dot = FileName.rfind('.');
    const std::size_t slash = FileName.rfind('/');
    // Only '/' counts as a separator. For example, "out/report.html" gives the position of the
    // '.', while "dir.v2/report" gives its full length, so nothing is split off.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return FileName.size();
    return dot;
}

const char* AlignName(THTMLAlign Align) {
    switch (Align) {
        case halLeft: return "Left";
        case halRight: return "Right";
        case halCenter: return "Center";
        // halNone gives nullptr, and AppendCell then writes no align attribute at all.
        default: return nullptr;
    }
}

// Distinct non-empty lines of an attribute list, each after one blank.
std::string AttributeText(const TStrings* Lines) {
    std::string result;
    std::vector<std::string> seen;
    for (const std::string& line : Lines->Lines()) {
        const std::string attribute = TrimBlanks(line);
        // Lines are compared after trimming and with case kept, and are written into the tag as
        // they are.
        if (attribute.empty() || std::find(seen.begin(), seen.end(), attribute) != seen.end()) continue;
        seen.push_back(attribute);
        result += ' ';
        result += attribute;
    }
    return result;
}

// The style attribute's value for what a cell has of its own: the pieces that
// differ from the row's background and the text font, without the last ";".
std::string CellStyle(TColor Background, TColor RowBackground, const TFont& Cell, const TFont& Text) {
    std::string style;
    auto add = [&style](const std::string& Piece) {
        if (!style.empty()) style += ' ';
        style += Piece;
    };
    // Example: a red background on an otherwise plain cell gives "background-color: #FF0000". The
    // pieces are separated by single blanks.
    if (Background != RowBackground) add("background-color: " + ColorText(Background) + ";");
    if (!SameText(Cell.Name(), Text.Name())) add("font-family: " + CssFontName(Cell.Name()) + ";");
    if (Cell.Size() != Text.Size()) add(Format("font-size: %dpt;", Cell.Size()));
    if (Cell.Color() != Text.Color()) add("color: " + ColorText(Cell.Color()) + ";");
    auto addStyle = [&](TFontStyle Which, const char* Property, const char* On, const char* Off) {
        const bool has = Cell.Style().Contains(Which);
        // A property is written when the cell differs from the text font in either direction. So a
        // bold text font with a plain cell gives "font-weight: normal", which overrides the bold
        // the cell would inherit from the row's class.
        if (has != Text.Style().Contains(Which)) add(std::string(Property) + ": " + (has ? On : Off) + ";");
    };
    addStyle(fsBold, "font-weight", "bold", "normal");
    addStyle(fsItalic, "font-style", "italic", "normal");
    addStyle(fsUnderline, "text-decoration", "underline", "none");
    // Removes the ";" of the last piece so the caller can close the attribute directly.
    if (!style.empty()) style.pop_back();
    return style;
}

TColor ReadColor(const THexIniFile& Ini, const char* Section, const char* Key, TColor Current) {
    // The current colour is the default, so a key missing from the file leaves the colour
    // unchanged.
    return static_cast<TColor>(Ini.ReadInteger(Section, Key, Current));
}

}  // namespace

// Swaps the lowest and third bytes and drops the top byte. Example: 0x00112233 gives 0x2200 +
// 0x33·65536 + 0x11 = 0x00332211.
TColor D2HTMLColor(TColor Color) { return (Color & 0xFF00) + (Color & 0xFF) * 65536 + ((Color / 65536) & 0xFF); }

// Swapping the same two bytes twice restores the value, so one function serves both directions.
TColor HTML2DColor(TColor Color) { return D2HTMLColor(Color); }

std::string TemplateToStr(THTMLTemplate Template) {
    static const char* const names[] = {"Custom",   "Black&White", "Classic", "ColorFul", "Gray",
                                        "MS_Money", "Murky",       "Olive",   "Plain",    "Simple"};
    // The names follow the enumerator order of THTMLTemplateInfo, because the template value is
    // used directly as the index.
    return names[Template];
}

// ---------------------------------------------------------------------------
// THTMLOptions

THTMLOptions::THTMLOptions()
    : FTextFont(std::make_unique<TFont>()), FAdvancedAttributes(std::make_unique<TStringList>()) {
    // The other options keep the defaults set by their member initialisers.
    FTextFont->SetName("Arial");
}

const TPropertyTable& THTMLOptions::Properties() const {
    using C = THTMLOptions;
    // Built once on the first call and shared by every instance. Each entry binds a property name
    // to its getter and setter.
    static const TPropertyTable table({
        prop::Color("BackgroundColor", &C::BackgroundColor, &C::SetBackgroundColor),
        prop::Path("BackgroundFileName", &C::BackgroundFileName, &C::SetBackgroundFileName),
        prop::Color("LinkColor", &C::LinkColor, &C::SetLinkColor),
        prop::Color("VLinkColor", &C::VLinkColor, &C::SetVLinkColor),
        prop::Color("ALinkColor", &C::ALinkColor, &C::SetALinkColor),
        prop::Font("TextFont", &C::TextFont),
        prop::Strings("AdvancedAttributes", &C::AdvancedAttributes),
        prop::Set("DefaultOptions", TDefaultOptionInfo, "TDefaultOptions", &C::DefaultOptions, &C::SetDefaultOptions),
    });
    return table;
}

void THTMLOptions::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const THTMLOptions*>(Source);
    // A source of any other type is ignored, and every option keeps its value.
    if (!other) return;
    // Copies through the setters, so whatever a setter does on assignment also happens here.
    SetBackgroundColor(other->BackgroundColor());
    SetBackgroundFileName(other->BackgroundFileName());
    SetLinkColor(other->LinkColor());
    SetVLinkColor(other->VLinkColor());
    SetALinkColor(other->ALinkColor());
    SetTextFont(other->TextFont());
    SetAdvancedAttributes(other->AdvancedAttributes());
    SetDefaultOptions(other->DefaultOptions());
}

// ---------------------------------------------------------------------------
// TTableOptions

TTableOptions::TTableOptions() : FAdvancedAttributes(std::make_unique<TStringList>()) {}

const TPropertyTable& TTableOptions::Properties() const {
    using C = TTableOptions;
    // Border, CellPadding and CellSpacing default to 1, 4 and 1. BorderColor defaults to clWhite,
    // which BuildStyleSheet, WritePageOpening and ClosePage treat as "no frame table".
    static const TPropertyTable table({
        prop::Integer("Border", &C::Border, &C::SetBorder, 1, PixelRange),
        prop::Integer("CellPadding", &C::CellPadding, &C::SetCellPadding, 4, PixelRange),
        prop::Integer("CellSpacing", &C::CellSpacing, &C::SetCellSpacing, 1, PixelRange),
        prop::Strings("AdvancedAttributes", &C::AdvancedAttributes),
        prop::Color("HeadersRowBgColor", &C::HeadersRowBgColor, &C::SetHeadersRowBgColor),
        prop::Color("HeadersRowFontColor", &C::HeadersRowFontColor, &C::SetHeadersRowFontColor),
        prop::Color("TableBgColor", &C::TableBgColor, &C::SetTableBgColor),
        prop::Color("TableFontColor", &C::TableFontColor, &C::SetTableFontColor),
        prop::Color("OddRowBgColor", &C::OddRowBgColor, &C::SetOddRowBgColor),
        prop::Color("BorderColor", &C::BorderColor, &C::SetBorderColor, clWhite),
    });
    return table;
}

void TTableOptions::Assign(const TPersistent* Source) {
    const auto* other = dynamic_cast<const TTableOptions*>(Source);
    if (!other) return;
    SetBorder(other->Border());
    SetCellPadding(other->CellPadding());
    SetCellSpacing(other->CellSpacing());
    SetAdvancedAttributes(other->AdvancedAttributes());
    SetHeadersRowBgColor(other->HeadersRowBgColor());
    SetHeadersRowFontColor(other->HeadersRowFontColor());
    SetTableBgColor(other->TableBgColor());
    SetTableFontColor(other->TableFontColor());
    SetOddRowBgColor(other->OddRowBgColor());
    SetBorderColor(other->BorderColor());
}

// ---------------------------------------------------------------------------
// TTbHTMLExport

TTbHTMLExport::TTbHTMLExport(TComponent* AOwner)
    : TTbExport(AOwner),
      FHTMLOptions(std::make_unique<THTMLOptions>()),
      FTableOptions(std::make_unique<TTableOptions>()),
      FColumnsAllign(std::make_unique<TStringList>()) {
    // Each page starts and ends with one line break until the caller changes Header or Footer.
    Header()->Add("<br>");
    Footer()->Add("<br>");
    TSpecialCharacters special;
    // AppendNormal turns one of these four bytes into an entity only while it is in this set, so
    // clearing a byte with SetSpecialCharacters makes it pass through as markup.
    for (unsigned char c : std::string("\"&<>")) special.set(c);
    SetSpecialCharacters(special);
    // Matches the default that the property table gives HTMLTemplate.
    SetHTMLTemplate(htClassic);
}

TTbHTMLExport::~TTbHTMLExport() = default;

const TPropertyTable& TTbHTMLExport::Properties() const {
    using C = TTbHTMLExport;
    static const TPropertyTable table(
        TTbExport::Properties(),
        {
            prop::Enum("UsingCSS", TUsingCSSInfo, &C::UsingCSS, &C::SetUsingCSS, std::optional<TUsingCSS>(usInternal)),
            prop::Object("TableOptions", "TTableOptions", &C::TableOptions),
            prop::Object("HTMLOptions", "THTMLOptions", &C::HTMLOptions),
            prop::Enum("HTMLTemplate", THTMLTemplateInfo, &C::HTMLTemplate, &C::SetHTMLTemplate,
                       std::optional<THTMLTemplate>(htClassic)),
            prop::Path("CSSFileName", &C::CSSFileName, &C::SetCSSFileName),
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
    return table;
}

std::string TTbHTMLExport::NormalString(const std::string& S) {
    std::string result;
    // The extra room covers a few entities before the buffer has to grow.
    result.reserve(S.size() + 16);
    AppendNormal(result, S);
    return result;
}

void TTbHTMLExport::AppendNormal(std::string& Out, std::string_view S) const {
    static constexpr TByteSet kMarks("\"&<>\r\n");
    bool breakWritten = false;
    std::size_t runEnd = 0;  // where the bytes copied as they are end
    // AppendEscaped copies the bytes between marks itself and calls the lambda for each mark at
    // index Pos. runEnd records where the previous mark ended, so Pos != runEnd means ordinary
    // text came between two marks.
    AppendEscaped(Out, S, kMarks, [&](std::string& Out, std::string_view Text, std::size_t Pos) {
        if (Pos != runEnd) breakWritten = false;
        runEnd = Pos + 1;
        const char c = Text[Pos];
        if (c == '\r' || c == '\n') {
            if (!breakWritten) Out += "<br>";
            // Adjacent line-break bytes are taken in pairs, and each pair gives one <br>. For
            // example, "a\r\nb" becomes "a<br>b": the '\r' writes the break and the adjacent '\n'
            // only clears the flag.
            breakWritten = !breakWritten;
            return Pos + 1;
        }
        breakWritten = false;
        if (FSpecialCharacters.test(static_cast<unsigned char>(c))) {
            switch (c) {
                case '"': Out += "&quot;"; return Pos + 1;
                case '&': Out += "&amp;"; return Pos + 1;
                case '<': Out += "&lt;"; return Pos + 1;
                case '>': Out += "&gt;"; return Pos + 1;
                default: break;
            }
        }
        // A quote or markup character that is not in FSpecialCharacters is written as itself.
        Out += c;
        return Pos + 1;
    });
}

void TTbHTMLExport::GetHTMLCellParams(TField* Field, THTMLAlign& Align, TFont* AFont, TColor& Background) {
    // With no handler, Align, AFont and Background keep the values passed in.
    if (OnGetHTMLCellParams) OnGetHTMLCellParams(this, Field, Align, AFont, Background);
}

void TTbHTMLExport::ComputeColumnAligns() {
    FColumnAligns.Clear();
    TDataSet* data = Dataset();
    for (int i = 0; i < data->FieldCount(); ++i) {
        TField* field = data->Fields(i);
        // Numeric fields default to right alignment, and boolean fields shown as check boxes to
        // centre. Every other field has no alignment.
        THTMLAlign align = halNone;
        if (dynamic_cast<TNumericField*>(field))
            align = halRight;
        else if (FBoolAsCheckBox && dynamic_cast<TBooleanField*>(field))
            align = halCenter;
        for (const std::string& line : FColumnsAllign->Lines()) {
            std::string key, value;
            // ColumnsAllign lines are "Name=Value" pairs matched against the field's display name.
            // Every matching line is applied, so the last valid one wins.
            if (!SplitKeyValue(line, key, value) || !SameText(key, field->DisplayName())) continue;
            // Upper-cased so "left", "Left" and "alLeft" all match. An unknown value leaves the
            // alignment as it was.
            value = UpperCase(value);
            if (value == "L" || value == "LEFT" || value == "ALLEFT")
                align = halLeft;
            else if (value == "R" || value == "RIGHT" || value == "ALRIGHT")
                align = halRight;
            else if (value == "C" || value == "CENTER" || value == "ALCENTER")
                align = halCenter;
        }
        // Stored at the field's position in the dataset. Execute reads it back by field->Index().
        FColumnAligns.AddValue(align);
    }
}

void TTbHTMLExport::AddFontLines(int Blanks) {
    const std::string indent(static_cast<std::size_t>(Blanks), ' ');
    const TDefaultOptions defaults = FHTMLOptions->DefaultOptions();
    const TFont* font = FHTMLOptions->TextFont();
    // A flag set in DefaultOptions leaves that property out of the CSS, so the browser's default
    // font name or size applies.
    if (!defaults.Contains(doFontName))
        FStyleSheet.push_back(indent + "font-family: " + CssFontName(font->Name()) + ";");
    if (!defaults.Contains(doFontSize)) FStyleSheet.push_back(indent + Format("font-size: %dpt;", font->Size()));
}

void TTbHTMLExport::BuildStyleSheet() {
    const THTMLOptions& h = *FHTMLOptions;
    const TTableOptions& t = *FTableOptions;
    // Rebuilt for every run from the current options, so option changes between runs take effect.
    FStyleSheet.clear();
    FStyleSheet.push_back("  BODY { background: " + ColorText(h.BackgroundColor()) + ";" +
                          " color: " + ColorText(h.TextFont()->Color()) + ";");
    AddFontLines(9);
    if (!h.BackgroundFileName().empty())
        FStyleSheet.push_back("background-image: url(" + CssUrl(h.BackgroundFileName()) + ")");
    FStyleSheet.push_back("  }");
    FStyleSheet.push_back("  A:link { color: " + ColorText(h.LinkColor()) + " }");
    FStyleSheet.push_back("  A:visited { color: " + ColorText(h.VLinkColor()) + " }");
    FStyleSheet.push_back("  A:active { color: " + ColorText(h.ALinkColor()) + " }");
    // The header-row class exists only when captions are written, which is also the only case
    // where WriteCaptionRow uses it.
    if (ColHeaders()) {
        FStyleSheet.push_back("  .ThRows { background-color: " + ColorText(t.HeadersRowBgColor()) + "; " +
                              " color: " + ColorText(t.HeadersRowFontColor()) + ";");
        FStyleSheet.push_back("            font-weight: bold; text-align: center;");
        AddFontLines(12);
        FStyleSheet.push_back("  }");
    }
    FStyleSheet.push_back("  .TrRows { background-color: " + ColorText(t.TableBgColor()) + "; " +
                          " color: " + ColorText(t.TableFontColor()) + ";");
    AddFontLines(12);
    FStyleSheet.push_back("  }");
    // Odd rows share the table's font colour and differ only in background. WriteDataRow
    // alternates between TrRows and TrOdd.
    FStyleSheet.push_back("  .TrOdd  { background-color: " + ColorText(t.OddRowBgColor()) + "; " +
                          " color: " + ColorText(t.TableFontColor()) + ";");
    AddFontLines(12);
    FStyleSheet.push_back("  }");
    // Only a non-white border colour gets the TrBC class, matching the frame table that
    // WritePageOpening adds under the same condition.
    if (t.BorderColor() != clWhite)
        FStyleSheet.push_back("  .TrBC { background-color: " + ColorText(t.BorderColor()) + " }");
}

std::string TTbHTMLExport::PageName(int Page) const {
    const std::string& name = FileName();
    const std::size_t pos = ExtensionPos(name);
    // Numbers below 10 get a leading zero. For example, "out/report.html" gives
    // "out/report03.html" for page 3 and "out/report12.html" for page 12.
    const std::string number = (Page < 10 ? "0" : "") + std::to_string(Page);
    return name.substr(0, pos) + number + name.substr(pos);
}

std::string TTbHTMLExport::StyleSheetFileName() const {
    // Example: "out/report.html" gives "out/report.css" unless CSSFileName is set.
    return FCSSFileName.empty() ? FileName().substr(0, ExtensionPos(FileName())) + ".css" : FCSSFileName;
}

std::vector<std::string> TTbHTMLExport::OutputFiles() const {
    std::vector<std::string> files{FileName()};
    if (FUsingCSS == usExternal) files.push_back(StyleSheetFileName());
    // Without paging, the run writes only these files.
    if (FMaxRecords == 0) return files;
    // Page names are the file's stem, two or more digits and its extension.
    const std::size_t pos = ExtensionPos(FileName());
    const std::filesystem::path stem(FileName().substr(0, pos));
    const std::string prefix = stem.filename().string(), suffix = FileName().substr(pos);
    const std::filesystem::path folder = stem.has_parent_path() ? stem.parent_path() : std::filesystem::path(".");
    std::error_code error;
    // The error_code overload ends the loop at once when the folder cannot be read, leaving just
    // the files above.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // A candidate needs the stem's name, at least two characters between the stem and the
        // extension, and the extension. With "out/report.html", "report01.html" and
        // "report123.html" match, but "report1.html" does not.
        if (name.size() < prefix.size() + suffix.size() + 2 || name.compare(0, prefix.size(), prefix) != 0 ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
        // The middle part must be all digits, so "reportA1.html" is skipped. Numbered files left
        // in the folder by an earlier run are listed too.
        if (std::all_of(digits.begin(), digits.end(), [](char C) { return C >= '0' && C <= '9'; }))
            files.push_back((stem.parent_path() / name).string());
    }
    return files;
}

void TTbHTMLExport::WriteStyleSheetFile() {
    // The derived name is kept in CSSFileName, so WriteStyleReference links to the same file and
    // later runs reuse it.
    if (FCSSFileName.empty()) FCSSFileName = StyleSheetFileName();
    TTextFile css(OutputFile(FCSSFileName));
    for (const std::string& line : FStyleSheet) css.Writeln(line);
    css.Close();
}

void TTbHTMLExport::WriteStyleReference(THTML& Writer, const std::string& PageFile) {
    if (FUsingCSS == usInternal) {
        Writer.StrWriteln(" <Style type=\"text/css\">");
        for (const std::string& line : FStyleSheet) Writer.StrWriteln(line);
        Writer.StrWriteln(" </Style>");
    } else {
        // The href is made relative to the folder of the page being written, so each page, and the
        // index, links correctly from where it lies.
        Writer.StrWriteln(" <link rel=\"stylesheet\" type=\"text/css\" href=\"" +
                          HrefText(LinkTarget(FCSSFileName, PageFile)) + "\">");
    }
}

void TTbHTMLExport::WriteCaptionRow() {
    FHTML->StrWriteln("  <tr>");
    for (const TColumn& column : FColumns)
        FHTML->StrWriteln("    <td class=\"ThRows\">" +
                          NormalString(DocumentText(FieldCaptions()->Strings(column.Field->Index()))) + "</td>");
    FHTML->StrWriteln("  </tr>");
}

// Without the declaration a browser would read the page in its legacy encoding.
std::string TTbHTMLExport::ContentTypeMeta() const {
    const std::string charset = FEncoder ? LowerCase(FEncoder->Encoding()) : "utf-8";
    return " <META http-equiv=\"Content-Type\" content=\"text/html; charset=" + charset + "\">";
}

std::unique_ptr<THTML> TTbHTMLExport::NewPageWriter(const std::string& FileName) {
    // Every page and the index page use the same encoder and byte order mark bytes chosen in
    // Execute.
    return std::make_unique<THTML>(OutputFile(FileName), FEncoder.get(), FByteOrderMarkBytes);
}

void TTbHTMLExport::WritePageOpening() {
    THTML& w = *FHTML;
    w.StartHTML();
    w.StartHEAD();
    w.StrWriteln(ContentTypeMeta());
    w.StrWriteln(" <Title>" + Title() + "</Title>");
    // The page's own file name is passed so an external style sheet link is relative to this page.
    WriteStyleReference(w, FPageFileName);
    w.EndHEAD();
    w.StrWriteln("<BODY" + AttributeText(FHTMLOptions->AdvancedAttributes()) + ">");
    for (const std::string& line : Header()->Lines()) w.StrWriteln(line);
    const TTableOptions& t = *FTableOptions;
    // A non-white border colour wraps the table in a one-cell frame table whose TrBC background
    // shows around it. ClosePage closes the frame under the same test.
    if (t.BorderColor() != clWhite) {
        w.StrWriteln("<Table cellspacing=0 cellpadding=0 class=\"TrBC\">");
        w.StrWriteln("<tr><td>");
    }
    w.StrWriteln(Format("<Table Border=\"%d\" Cellpadding=\"%d\" Cellspacing=\"%d\"", t.Border(), t.CellPadding(),
                        t.CellSpacing()) +
                 AttributeText(t.AdvancedAttributes()) + ">");
    if (ColHeaders()) WriteCaptionRow();
}

// PageName gets FPageCount + 1 because OpenPage(PageFile) increments the count before anything is
// written.
void TTbHTMLExport::OpenPage() { OpenPage(FMaxRecords > 0 ? PageName(FPageCount + 1) : FileName()); }

void TTbHTMLExport::OpenPage(const std::string& PageFile) {
    ++FPageCount;
    FPageFileName = PageFile;
    // Closes any writer still held before the new page file is opened.
    ReleaseWriter();
    // The external CSS file is written once per run, on the first page.
    if (FPageCount == 1 && FUsingCSS == usExternal) WriteStyleSheetFile();
    FHTML = NewPageWriter(FPageFileName);
    WritePageOpening();
    FPageOpen = true;
    // Each page starts its rows with the odd class.
    FOddRow = true;
}

void TTbHTMLExport::ClosePage() {
    THTML& w = *FHTML;
    // Mirrors WritePageOpening: the inner table closes first, then the frame table if there is
    // one.
    w.StrWriteln("</Table>");
    if (FTableOptions->BorderColor() != clWhite) {
        w.StrWriteln("</td></tr>");
        w.StrWriteln("</Table>");
    }
    for (const std::string& line : Footer()->Lines()) w.StrWriteln(line);
    w.StrWriteln("</BODY>");
    w.EndHTML();
    FPageOpen = false;
    ReleaseWriter();
}

void TTbHTMLExport::ReleaseWriter() {
    if (!FHTML) return;
    // Closed here rather than by the destructor, so that a failing write is reported.
    std::unique_ptr<THTML> writer = std::move(FHTML);
    writer->Close();
}

void TTbHTMLExport::AppendCell(const TColumn& Column, bool Odd) {
    TField* field = Column.Field;
    std::string& text = FCell;
    if (FSubclassed) {
        // For a subclass the text comes from GetDataStr. Otherwise it is appended into the reused
        // FCell buffer.
        text = GetDataStr(field);
    } else {
        text.clear();
        AppendDataStr(field, text);
    }
    THTMLAlign align = Column.Align;
    // This class's escaping goes straight into the row.
    const bool escaped = !Column.CheckBox;
    if (escaped) {
        GetExportText(field, text);
        if (ReplaceNonDocumentCharacters(text) > 0) NoteLossyCell(field, SReplacedCharacters);
        // A subclass's text is escaped here, before its cell handler sees it. The base class
        // escapes later, straight into FRow.
        if (FSubclassed) text = NormalString(text);
    }
    // Without a cell handler a cell keeps its column's alignment and the row's
    // colours and font, and needs no style of its own.
    std::string style;
    if (FSubclassed || OnGetHTMLCellParams) {
        const TTableOptions& t = *FTableOptions;
        const TColor rowBackground = Odd ? t.OddRowBgColor() : t.TableBgColor();
        TColor background = rowBackground;
        const TFont& textFont = *FHTMLOptions->TextFont();
        // FCellFont is reused from cell to cell and reassigned only when it differs from the text
        // font, so the handler always starts from the text font.
        if (!(FCellFont == textFont)) FCellFont.Assign(&textFont);
        GetHTMLCellParams(field, align, &FCellFont, background);
        // A style attribute is built only when the handler changed the background or the font.
        if (background != rowBackground || !(FCellFont == textFont))
            style = CellStyle(background, rowBackground, FCellFont, textFont);
    }

    using namespace std::string_view_literals;
    FRow += Odd ? "    <td class=\"TrOdd\""sv : "    <td class=\"TrRows\""sv;
    if (const char* name = AlignName(align)) {
        FRow += " align="sv;
        FRow += name;
    }
    if (!style.empty()) {
        FRow += " style=\""sv;
        FRow += style;
        FRow += '"';
    }
    FRow += '>';
    if (text.empty())
        FRow += "&nbsp;"sv;  // with its semicolon: Gnumeric, for one, shows "&nbsp" without it
    else if (escaped && !FSubclassed)
        AppendNormal(FRow, text);
    else
        FRow += text;
    FRow += "</td>\r\n"sv;
}

void TTbHTMLExport::WriteDataRow() {
    // The whole row is built in FRow and handed to the writer in one StrWrite call.
    FRow.assign("  <tr>\r\n");
    for (const TColumn& column : FColumns) AppendCell(column, FOddRow);
    FRow += "  </tr>\r\n";
    FHTML->StrWrite(FRow);
    // Alternates the row class. OpenPage resets it for each page.
    FOddRow = !FOddRow;
}

void TTbHTMLExport::WriteIndexPage() {
    // FileName is free for the index, because the pages themselves went to numbered names.
    const std::unique_ptr<THTML> writer = NewPageWriter(FileName());
    THTML& w = *writer;
    w.StartHTML();
    w.StartHEAD();
    w.StrWriteln(ContentTypeMeta());
    WriteStyleReference(w, FileName());
    w.EndHEAD();
    w.StrWriteln("<BODY" + AttributeText(FHTMLOptions->AdvancedAttributes()) + ">");
    w.StartUL();
    for (int page = 1; page <= FPageCount; ++page) {
        const std::string name = PageName(page);
        w.LI();
        // Links are relative to the index file's folder, and the link text is the page name
        // escaped.
        w.StrWriteln("<a href=\"" + HrefText(LinkTarget(name, FileName())) + "\">" + HTMLText(name) + "</a>");
    }
    w.EndUL();
    w.StrWriteln("</BODY>");
    w.EndHTML();
    w.Close();
}

void TTbHTMLExport::Abort() {
    // Closes an open page so its file ends with the closing tags before the base class aborts.
    if (FHTML && FPageOpen) ClosePage();
    ReleaseWriter();
    TTbExport::Abort();
}

bool TTbHTMLExport::Execute() {
    const TRunOutput output(*this);
    // The base result is what a stopped run returns. A completed run returns true.
    const bool result = TTbExport::Execute();
    BeginRun();

    // Whatever way the run ends, the page file is closed and the run's state dropped.
    struct TRunGuard {
        TTbHTMLExport& Exp;
        // Runs on every exit, including the early return after a stop and any exception.
        ~TRunGuard() {
            Exp.FHTML.reset();
            Exp.FStyleSheet.clear();
            Exp.FColumns.clear();
            Exp.FPageOpen = false;
        }
    } guard{*this};

    FEncoder.reset();
    // No encoder means UTF-8, and the text's bytes are written as they are.
    if (!TTextEncoder::IsUtf8(FEncoding)) FEncoder = std::make_unique<TTextEncoder>(FEncoding);
    FByteOrderMarkBytes.clear();
    if (FByteOrderMark || (FEncoder && FEncoder->NeedsByteOrderMark()))
        FByteOrderMarkBytes = FEncoder ? FEncoder->ByteOrderMark() : std::string("\xEF\xBB\xBF");

    TDataSet* data = Dataset();
    ComputeColumnAligns();
    // Compares dynamic types, so any derived class makes cells go through GetDataStr and
    // GetHTMLCellParams.
    FSubclassed = typeid(*this) != typeid(TTbHTMLExport);
    FColumns.clear();
    for (TField* field : RunFields())
        FColumns.push_back({field, static_cast<THTMLAlign>(FColumnAligns.GetValue(field->Index())),
                            FBoolAsCheckBox && dynamic_cast<TBooleanField*>(field) != nullptr});
    // Must come before the first OpenPage, which writes the CSS file or embeds the sheet.
    BuildStyleSheet();

    FPageCount = 0;
    FPageOpen = false;
    int counter = 0;
    data->First();
    const TRecordReadAhead readAhead(*this);
    while (!data->Eof()) {
        ++counter;
        if (counter == 1 || (FMaxRecords > 0 && (counter - 1) % FMaxRecords == 0)) OpenPage();
        WriteDataRow();
        RecordExported(data->RecNo());
        data->Next();
        // Returns at once. The guard then drops the writer and the run's state.
        if (StopHonoured()) return result;
        if (FMaxRecords > 0 && counter % FMaxRecords == 0) ClosePage();
    }
    // An empty dataset still gives a complete page, an empty table under its
    // captions, in FileName whatever MaxRecords says: there are no pages to
    // number or index, and the file opened afterwards is FileName.
    if (FPageCount == 0) OpenPage(FileName());
    if (FPageOpen) ClosePage();
    ReleaseWriter();
    // The index exists only when numbered pages were written.
    if (FMaxRecords > 0 && FGenerateIndex && counter > 0) WriteIndexPage();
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
    // Getter and setter for the key's colour. Both are null for the font-name key.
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
    THexIniFile ini(FileName);
    for (const TTemplateKey& key : kTemplateKeys) {
        if (key.Color)
            ini.WriteHex(key.Section, key.Key, key.Color(*FHTMLOptions, *FTableOptions));
        else
            ini.WriteString(key.Section, key.Key, FHTMLOptions->TextFont()->Name());
    }
}

void TTbHTMLExport::LoadTemplateFromFile(const std::string& FileName) {
    const THexIniFile ini(FileName);
    for (const TTemplateKey& key : kTemplateKeys) {
        if (key.Color) {
            // The current value is the default, so a key absent from the file leaves its setting
            // unchanged.
            const TColor current = key.Color(*FHTMLOptions, *FTableOptions);
            key.SetColor(*FHTMLOptions, *FTableOptions, ReadColor(ini, key.Section, key.Key, current));
            continue;
        }
        // An empty name would leave the page without a usable font; keep the current one.
        const std::string fontName = ini.ReadString(key.Section, key.Key, FHTMLOptions->TextFont()->Name());
        if (!fontName.empty()) FHTMLOptions->TextFont()->SetName(fontName);
    }
}

}  // namespace tabulon
