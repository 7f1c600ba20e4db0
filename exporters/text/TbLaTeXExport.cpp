#include "exporters/text/TbLaTeXExport.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/StringUtils.h"

namespace tabulon {

const TEnumInfo TLaTeXVersionInfo{"TLaTeXVersion", {"LaTeX209", "LaTeX2e"}};
const TEnumInfo TDocumentStyleInfo{"TDocumentStyle", {"dsArticle", "dsBook"}};

namespace {

const bool kRegistered = [] {
    RegisterExportFormat({"tex", "tex", [] { return std::make_unique<TTbLaTeXExport>(); }});
    RegisterComponentClass("TTbLaTeXExport",
                           [](TComponent* Owner) -> TComponent* { return new TTbLaTeXExport(Owner); });
    return true;
}();

// pdflatex reads a line into a buffer of 200,000 bytes: longer lines are broken
// well before that.
constexpr std::size_t kLongLine = 4096;

bool IsAsciiLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }

// Line broken by CR LF into lines of about kLongLine bytes, each as TeX reads
// it as the same text: at the last blank before the limit (TeX reads a line
// end as a blank), or, in a stretch without blanks, by a comment sign and a
// line end (TeX skips both) between two characters that are no part of one
// control word or of one UTF-8 character.
std::string BrokenLongLine(const std::string& Line) {
    constexpr std::size_t npos = std::string::npos;
    std::string out;
    out.reserve(Line.size() + Line.size() / kLongLine * 2 + 2);
    std::size_t lineStart = 0, blank = npos, cut = npos;
    bool afterBackslash = false, inControlWord = false;
    for (const char c : Line) {
        const bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        const bool breakable = !afterBackslash && !(inControlWord && IsAsciiLetter(c)) && !continuation;
        if (afterBackslash) {
            inControlWord = IsAsciiLetter(c);
            afterBackslash = false;
        } else {
            afterBackslash = c == '\\';
            inControlWord = inControlWord && IsAsciiLetter(c);
        }
        if (out.size() - lineStart >= kLongLine) {
            if (blank != npos) {
                out.replace(blank, 1, "\r\n");
                lineStart = blank + 2;
            } else if (cut != npos) {
                out.insert(cut, "%\r\n");
                lineStart = cut + 3;
            }
            blank = cut = npos;
        }
        if (breakable) (c == ' ' ? blank : cut) = out.size();
        out += c;
    }
    return out;
}

using TRange = std::pair<char32_t, char32_t>;

// Characters LaTeX sets from UTF-8 input with its standard text fonts (OT1 and
// the TS1 symbols): accented Latin letters and the common punctuation.
constexpr std::array<TRange, 23> kStandardFontCharacters = {{
    {0x00A0, 0x00CF}, {0x00D1, 0x00DD}, {0x00DF, 0x00EF}, {0x00F1, 0x00FD}, {0x00FF, 0x0103}, {0x0106, 0x0117},
    {0x011A, 0x0125}, {0x0128, 0x012D}, {0x0130, 0x0137}, {0x0139, 0x013E}, {0x0141, 0x0148}, {0x014C, 0x0165},
    {0x0168, 0x0171}, {0x0174, 0x017E}, {0x2013, 0x2014}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2020, 0x2022},
    {0x2026, 0x2026}, {0x2030, 0x2030}, {0x2039, 0x203A}, {0x20AC, 0x20AC}, {0x2122, 0x2122},
}};

// Letters that only the T1 fonts have (eth, thorn, eng, the ogonek letters);
// LaTeX knows them, but fails on them in OT1.
constexpr std::array<char32_t, 16> kT1Characters = {0x00D0, 0x00DE, 0x00F0, 0x00FE, 0x0104, 0x0105, 0x0118, 0x0119,
                                                    0x012E, 0x012F, 0x014A, 0x014B, 0x0172, 0x0173, 0x01EA, 0x01EB};

bool InStandardFonts(char32_t C) {
    return std::any_of(kStandardFontCharacters.begin(), kStandardFontCharacters.end(),
                       [C](const TRange& R) { return C >= R.first && C <= R.second; });
}

bool InT1Only(char32_t C) { return std::find(kT1Characters.begin(), kT1Characters.end(), C) != kT1Characters.end(); }

// The code of a character LaTeX cannot set: "[U+0416]" in typewriter type.
std::string CodeText(char32_t C) { return Format("\\texttt{[U+%04X]}", static_cast<unsigned>(C)); }

const char* SpecialText(char C) {
    switch (C) {
        case '\\': return "\\textbackslash{}";
        case '~': return "\\textasciitilde{}";
        case '^': return "\\textasciicircum{}";
        case '<': return "\\textless{}";
        case '>': return "\\textgreater{}";
        case '|': return "\\textbar{}";
        case '\'': return "\\textquotesingle{}";
        case '`': return "\\textasciigrave{}";
        default: return nullptr;
    }
}

bool IsLineBreak(char C) { return C == '\r' || C == '\n'; }

// Records per tabular environment. A tabular is one box that cannot break
// across pages, so a longer table goes on in a new one, under its captions
// again; this many rows fit on a page also in 12 points.
constexpr int kRowsPerTable = 30;

}  // namespace

// ------------------------------------------------------------- TLaTeXOptions

TLaTeXOptions::TLaTeXOptions() : FCodePage(SystemCodePage()) {}

void TLaTeXOptions::SetCodePage(int Value) { FCodePage = Value > 0 ? Value : SystemCodePage(); }

const TPropertyTable& TLaTeXOptions::Properties() const {
    using C = TLaTeXOptions;
    static const TPropertyTable table({
        prop::Enum<C, TLaTeXVersion>("LaTeXVersion", TLaTeXVersionInfo, &C::LaTeXVersion, &C::SetLaTeXVersion, LaTeX2e),
        prop::Enum<C, TDocumentStyle>("DocumentStyle", TDocumentStyleInfo, &C::DocumentStyle, &C::SetDocumentStyle,
                                      dsArticle),
        prop::String<C>("DocumentParams", &C::DocumentParams, &C::SetDocumentParams),
        prop::Integer<C, int>("CodePage", &C::CodePage, &C::SetCodePage),
        prop::String<C>("Languages", &C::Languages, &C::SetLanguages),
    });
    return table;
}

void TLaTeXOptions::Assign(const TPersistent* Source) {
    if (const auto* other = dynamic_cast<const TLaTeXOptions*>(Source)) {
        SetLaTeXVersion(other->LaTeXVersion());
        SetDocumentStyle(other->DocumentStyle());
        SetDocumentParams(other->DocumentParams());
        SetCodePage(other->CodePage());
        SetLanguages(other->Languages());
    }
}

// -------------------------------------------------------------------- TLaTeX

TLaTeX::TLaTeX(const std::string& FileName, int CodePage) : FFile(FileName), FCodePage(CodePage) {}

std::string TLaTeX::Encoded(const std::string& S) const {
    if (FCodePage == CP_UTF8) return S;
    return Utf8ToCodePage(S, FCodePage, CodeText);
}

void TLaTeX::StrWrite(const std::string& S) {
    FFile.Write(Encoded(S));
    FFile.Stream().Flush();
}

void TLaTeX::StrWriteln(const std::string& S) { FFile.Writeln(Encoded(S)); }

void TLaTeX::UsePackage(const std::string& Package, const std::string& Options) {
    StrWriteln("\\usepackage[" + Options + "]{" + Package + "}");
}

void TLaTeX::EmptyLine() { FFile.Writeln(); }

void TLaTeX::NewLine() { FFile.Writeln("\\\\"); }

void TLaTeX::HLine() { FFile.Writeln("\\hline"); }

void TLaTeX::BeginEnv(const std::string& Name, const std::string& Param) {
    StrWriteln("\\begin{" + Name + "}" + (Param.empty() ? std::string() : "{" + Param + "}"));
}

void TLaTeX::EndEnv(const std::string& Name) { StrWriteln("\\end{" + Name + "}"); }

void TLaTeX::Close() { FFile.Close(); }

// ------------------------------------------------------------ TTbLaTeXExport

TTbLaTeXExport::TTbLaTeXExport(TComponent* AOwner)
    : TTbExport(AOwner), FPreambula(std::make_unique<TStringList>()), FLaTeXOptions(std::make_unique<TLaTeXOptions>()) {
    // The ten characters LaTeX gives a meaning of their own, and those the
    // standard fonts show as other characters (< as an inverted exclamation
    // mark, | as a dash) or join into one (-- as a dash, '' as a quote).
    for (const char c : {'#', '$', '%', '&', '\\', '^', '_', '{', '}', '~', '<', '>', '|', '\'', '`', '-'})
        FSpecialCharacters.set(static_cast<unsigned char>(c));
}

TTbLaTeXExport::~TTbLaTeXExport() = default;

const TPropertyTable& TTbLaTeXExport::Properties() const {
    static const TPropertyTable table(TTbExport::Properties(),
                                      {
                                          prop::Object("LaTeXOptions", "TLaTeXOptions", &TTbLaTeXExport::LaTeXOptions),
                                          prop::Strings("Preambula", &TTbLaTeXExport::Preambula),
                                          PropFileName(),
                                          PropDataset(),
                                          PropUserFormats(),
                                          PropFormats(),
                                          PropCaptions(),
                                          PropHeader(),
                                          PropFooter(),
                                          PropShowFile(),
                                          PropColHeaders(),
                                      });
    return table;
}

std::string TTbLaTeXExport::NormalString(const std::string& S) {
    return LaTeXText(S, FRunCodePage ? FRunCodePage : FLaTeXOptions->CodePage());
}

std::string TTbLaTeXExport::LaTeXText(const std::string& S, int CodePage) const {
    std::string text;
    text.reserve(S.size() + S.size() / 4);
    bool broken = false;  // a line break was met: the value is a nested tabular
    for (std::size_t pos = 0; pos < S.size();) {
        const char c = S[pos];
        const auto byte = static_cast<unsigned char>(c);
        if (IsLineBreak(c)) {
            pos += (c == '\r' && pos + 1 < S.size() && S[pos + 1] == '\n') ? 2 : 1;
            text += "\\\\{}";
            broken = true;
            continue;
        }
        if (byte < 0x80) {
            ++pos;
            if (FSpecialCharacters[byte]) {
                if (c == '-') {
                    text += (pos < S.size() && S[pos] == '-') ? "-{}" : "-";
                } else if (const char* special = SpecialText(c)) {
                    text += special;
                } else {
                    text += '\\';
                    text += c;
                }
            } else if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
                text += CodeText(byte);
            } else {
                text += c;
            }
            continue;
        }
        const std::size_t start = pos;
        const char32_t code = Utf8Next(S, pos);
        const std::string character =
            (code == 0xFFFD && pos - start == 1) ? Utf8Encode(0xFFFD) : S.substr(start, pos - start);
        if (InStandardFonts(code)) {
            text += character;
        } else if (InT1Only(code)) {
            text += "{\\fontencoding{T1}\\selectfont " + character + "}";
        } else if (CodePage == CP_UTF8) {
            // Set when the document's packages (babel's languages, font
            // encodings of the preamble) have the character, else its code.
            text += "\\ifcsname u8:\\detokenize{" + character + "}\\endcsname " + character + "\\else" +
                    CodeText(code) + "\\fi{}";
        } else {
            text += character;  // the writer gives the code of what the code page lacks
        }
    }
    if (broken) text = "\\begin{tabular}[t]{@{}l@{}}" + text + "\\end{tabular}";
    return text;
}

void TTbLaTeXExport::WritePreamble() {
    const TLaTeXOptions& options = *FLaTeXOptions;
    const std::string style = options.DocumentStyle() == dsBook ? "book" : "article";
    const std::string params = options.DocumentParams().empty() ? std::string() : "[" + options.DocumentParams() + "]";
    if (options.LaTeXVersion() == LaTeX209) {
        FLaTeX->StrWriteln("\\documentstyle" + params + "{" + style + "}");
        return;
    }
    FLaTeX->StrWriteln("\\documentclass" + params + "{" + style + "}");
    FLaTeX->UsePackage("inputenc", FRunCodePage == CP_UTF8 ? std::string("utf8") : "cp" + std::to_string(FRunCodePage));
    FLaTeX->UsePackage("babel", options.Languages());
    // The lines as one block, so that an entry may go on over several of them.
    for (const std::string& line : FPreambula->Lines()) FLaTeX->StrWriteln(line);
    if (FPreambula->Count() > 0) FLaTeX->EmptyLine();
    // babel knows no \Rus: switch to Russian with it, unless the preamble defined it.
    if (UpperCase(options.Languages()).find("RUSSIAN") != std::string::npos)
        FLaTeX->StrWriteln("\\providecommand{\\Rus}{\\selectlanguage{russian}}");
}

bool TTbLaTeXExport::Execute() {
    const TRunOutput output(*this);
    const bool result = TTbExport::Execute();
    FRunCodePage = FLaTeXOptions->CodePage();
    Utf8ToCodePage(std::string(), FRunCodePage);  // raises for a code page that cannot be written
    BeginRun();

    const TWriterScope scope(FLaTeX);
    struct TCodePageScope {
        int& CodePage;
        ~TCodePageScope() { CodePage = 0; }
    } codePageScope{FRunCodePage};
    FLaTeX = std::make_unique<TLaTeX>(OutputFile(FileName()), FRunCodePage);

    WritePreamble();
    FLaTeX->BeginEnv("document", "");
    if (UpperCase(FLaTeXOptions->Languages()).find("RUSSIAN") != std::string::npos) FLaTeX->StrWriteln("\\Rus");
    FLaTeX->EmptyLine();
    for (const std::string& line : Header()->Lines()) FLaTeX->StrWriteln(line);
    FLaTeX->StrWriteln("\\par\\bigskip");

    TDataSet* ds = Dataset();
    const std::vector<TField*>& fields = RunFields();
    std::string columns = "|";
    for (const TField* field : fields) columns += dynamic_cast<const TNumericField*>(field) ? "r|" : "l|";
    FLaTeX->BeginEnv("tabular", columns);
    FLaTeX->HLine();

    std::string captionRow;
    for (const TField* field : fields)
        captionRow += "{\\bf " + NormalString(FieldCaptions()->Strings(field->Index())) + "} & ";
    captionRow.resize(captionRow.size() >= 3 ? captionRow.size() - 3 : 0);
    const auto writeCaptions = [&] {
        if (!ColHeaders()) return;
        FLaTeX->StrWriteln(captionRow.size() > kLongLine ? BrokenLongLine(captionRow) : captionRow);
        FLaTeX->NewLine();
        FLaTeX->HLine();
    };
    writeCaptions();

    std::string row, text;
    int rowsInTable = 0;
    const TRecordReadAhead readAhead(*this);
    while (!ds->Eof()) {
        if (rowsInTable == kRowsPerTable) {
            FLaTeX->EndEnv("tabular");
            FLaTeX->EmptyLine();
            FLaTeX->BeginEnv("tabular", columns);
            FLaTeX->HLine();
            writeCaptions();
            rowsInTable = 0;
        }
        ++rowsInTable;
        row.clear();
        for (TField* field : fields) {
            text = NormalString(GetDataStr(field));
            GetExportText(field, text);
            row += text;
            row += " & ";
        }
        row.resize(row.size() >= 3 ? row.size() - 3 : 0);
        FLaTeX->StrWriteln(row.size() > kLongLine ? BrokenLongLine(row) : row);
        FLaTeX->NewLine();
        FLaTeX->HLine();
        RecordExported(ds->RecNo());
        if (StopHonoured()) {
            FLaTeX->Close();
            return result;
        }
        ds->Next();
    }

    FLaTeX->EndEnv("tabular");
    FLaTeX->EmptyLine();
    for (const std::string& line : Footer()->Lines()) FLaTeX->StrWriteln(line);
    FLaTeX->EndEnv("document");
    FLaTeX->Close();
    EndExport();
    TryShowFile();
    return result;
}

void TTbLaTeXExport::Abort() {
    if (FLaTeX) {
        FLaTeX->HLine();
        FLaTeX->EndEnv("tabular");
        FLaTeX->EmptyLine();
        FLaTeX->EndEnv("document");
    }
    TTbExport::Abort();
}

}  // namespace tabulon
