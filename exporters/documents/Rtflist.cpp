/*
 * Builds an RTF document in a stream. The escaping helpers turn UTF-8 text into RTF text. The font
 * and colour tables collect their entries. TRTF writes the opening brace when it is built and the
 * closing brace in EndDocument, or in its destructor if EndDocument never ran. The header, font
 * table and colour table are written first, in that order. A font or colour asked for later is
 * inserted into the written stream at an offset summed from the GetSize of the header and tables,
 * so those sizes must match the text that was written.
 */
#include "exporters/documents/Rtflist.h"

#include <algorithm>

#include "platform/Codecs.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

namespace {

// RTF keeps \uN to a signed 16-bit number: a UTF-16 code unit above 32767 is
// written as its negative counterpart.
void AppendUnicodeEscape(std::string& Out, char32_t CodePoint) {
    auto unit = [&Out](unsigned Unit) {
        Out += "\\u";
        Out += std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(Unit)));
        // The '?' is the one fallback character that readers without Unicode support show, and
        // that Unicode readers skip.
        Out += '?';
    };
    if (CodePoint >= 0x10000) {
        const char32_t v = CodePoint - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
    } else {
        unit(CodePoint);
    }
}

// Appends S with its characters beyond ASCII escaped; Escape(c, Out) handles an
// ASCII byte and returns false to have it copied.
template <class F>
std::string Encode(const std::string& S, F Escape) {
    std::string out;
    // ASCII bytes are copied one to one, so the reserve only leaves a little headroom for escapes.
    out.reserve(S.size() + 8);
    std::size_t pos = 0;
    while (pos < S.size()) {
        const auto c = static_cast<unsigned char>(S[pos]);
        if (c < 0x80) {
            if (!Escape(S, pos, out)) out += static_cast<char>(c);
            ++pos;
        } else {
            // Utf8Next consumes the whole multibyte sequence and moves pos past it. The ASCII
            // branch advances pos itself.
            AppendUnicodeEscape(out, Utf8Next(S, pos));
        }
    }
    return out;
}

bool IsControl(char C) { return static_cast<unsigned char>(C) < 0x20; }
bool IsBeyondAscii(char C) { return static_cast<unsigned char>(C) >= 0x80; }
// Tab, CR and LF are kept, because RTFText turns them into \tab and \line. Every other control
// byte is dropped.
bool IsLeftOut(char C) { return IsControl(C) && C != '\t' && C != '\r' && C != '\n'; }

void CheckIndex(int Index, int Count) {
    if (Index < 0 || Index >= Count) throw EListError(Format("List index out of bounds (%d)", Index));
}

}  // namespace

// True when S holds a control byte that RTFUnicode and RTFText would drop.
bool RTFLeavesOut(const std::string& S) { return std::any_of(S.begin(), S.end(), IsLeftOut); }

std::string RTFUnicode(const std::string& S) {
    // Backslashes and braces count as plain here and pass through unescaped. Tab, CR and LF are
    // also copied raw.
    const auto plain = [](char C) { return !IsBeyondAscii(C) && !IsLeftOut(C); };
    // Fast path: text that needs no change comes back as it is, with no scan through Encode.
    if (std::all_of(S.begin(), S.end(), plain)) return S;
    // A control character is left out: the ASCII byte is consumed, nothing is written.
    return Encode(S, [](const std::string& Text, std::size_t Pos, std::string&) { return IsLeftOut(Text[Pos]); });
}

std::string RTFText(const std::string& S) {
    const auto plain = [](char C) { return !IsBeyondAscii(C) && !IsControl(C) && C != '\\' && C != '{' && C != '}'; };
    // For example, "a{b" gives a\{b, and "x\r\ny" gives x\line y, with only one break for the CR
    // LF pair.
    if (std::all_of(S.begin(), S.end(), plain)) return S;
    return Encode(S, [](const std::string& Text, std::size_t Pos, std::string& Out) {
        switch (Text[Pos]) {
            case '\\':
            case '{':
            case '}':
                Out += '\\';
                Out += Text[Pos];
                return true;
            case '\t': Out += "\\tab "; return true;
            case '\r': Out += "\\line "; return true;
            case '\n':
                // The LF of a CR LF pair belongs to the break the CR wrote.
                if (Pos == 0 || Text[Pos - 1] != '\r') Out += "\\line ";
                return true;
            default: return IsLeftOut(Text[Pos]);
        }
    });
}

std::string RTFFontName(const std::string& S) {
    std::string escaped = RTFText(S);
    // A semicolon ends an entry in the font table, so it is written as the hex escape \'3b. Adding
    // 4 steps past that escape, so the search resumes after it.
    for (std::size_t pos = 0; (pos = escaped.find(';', pos)) != std::string::npos; pos += 4)
        escaped.replace(pos, 1, "\\'3b");
    return escaped;
}

TRTFHeader::TRTFHeader(int Version, const std::string& Code, int DefaultFont, int DefaultTab)
    : FDefaultFont(DefaultFont), FVersion(Version), FDefaultTab(DefaultTab), FCode(Code) {}

std::string TRTFHeader::GetAsText() const {
    // With the defaults that TRTF uses, this gives \rtf1\ansi\deff0\deftab720 and CR LF. \deftab
    // is in twips, so 720 is half an inch.
    return Format("\\rtf%d\\%s\\deff%d\\deftab%d\r\n", FVersion, FCode.c_str(), FDefaultFont, FDefaultTab);
}

TRTFFontTableItem::TRTFFontTableItem(int FontNumber, const std::string& FontFamily, const std::string& FontName)
    : FFontNumber(FontNumber), FFontFamily(FontFamily), FFontName(FontName) {}

void TRTFFontTableItem::SetFontNumber(int Value) {
    if (Value != FFontNumber) FFontNumber = Value;
}

void TRTFFontTableItem::SetFontFamily(const std::string& Value) {
    if (Value != FFontFamily) FFontFamily = Value;
}

void TRTFFontTableItem::SetFontName(const std::string& Value) {
    if (Value != FFontName) FFontName = Value;
}

std::string TRTFFontTableItem::GetAsText() const {
    // For example, {\f0\fnil Arial;}, with the name escaped by RTFFontName.
    return Format("{\\f%d\\f%s %s;}", FFontNumber, FFontFamily.c_str(), RTFFontName(FFontName).c_str());
}

int TRTFFontTable::Add(std::unique_ptr<TRTFFontTableItem> Item) {
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

TRTFFontTableItem* TRTFFontTable::GetFontItems(int Index) const {
    CheckIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)].get();
}

// Copies the fields into the entry already held. An out-of-range Index throws EListError before
// anything changes.
void TRTFFontTable::SetFontItems(int Index, const TRTFFontTableItem& Item) {
    TRTFFontTableItem* own = GetFontItems(Index);
    own->SetFontNumber(Item.FontNumber());
    own->SetFontFamily(Item.FontFamily());
    own->SetFontName(Item.FontName());
}

// The match ignores case. The result is a position in the list, and -1 when no name matches.
int TRTFFontTable::GetFontIndexByName(const std::string& Name) const {
    for (int i = 0; i < Count(); ++i)
        if (SameText(FItems[static_cast<std::size_t>(i)]->FontName(), Name)) return i;
    return -1;
}

std::int64_t TRTFFontTable::GetSize() const {
    // Base size of the table line. The GetSize of each entry is added to it, and FontNumber uses
    // the total to place inserts.
    std::int64_t size = 11;
    for (const auto& item : FItems) size += item->GetSize();
    return size;
}

int TRTFFontTable::GetNextNumber() const {
    int next = 0;
    // One more than the highest number in use, and 0 for an empty table, so a new entry never
    // repeats a number.
    for (const auto& item : FItems) next = std::max(next, item->FontNumber() + 1);
    return next;
}

TRTFColorTableItem::TRTFColorTableItem(TColor Color) {
    // TColor is 0xBBGGRR, so red is the low byte. For example, 0x0000FF gives red 255, green 0,
    // blue 0.
    const auto rgb = static_cast<std::uint32_t>(ColorToRGB(Color));
    FRed = static_cast<int>(rgb & 0xFF);
    FGreen = static_cast<int>((rgb >> 8) & 0xFF);
    FBlue = static_cast<int>((rgb >> 16) & 0xFF);
}

TRTFColorTableItem::TRTFColorTableItem(int Red, int Green, int Blue) : FRed(Red), FGreen(Green), FBlue(Blue) {}

std::string TRTFColorTableItem::GetAsText() const { return Format("\\red%d\\green%d\\blue%d;", FRed, FGreen, FBlue); }

int TRTFColorTable::Add(std::unique_ptr<TRTFColorTableItem> Item) {
    FItems.push_back(std::move(Item));
    return Count() - 1;
}

TRTFColorTableItem* TRTFColorTable::GetColors(int Index) const {
    CheckIndex(Index, Count());
    return FItems[static_cast<std::size_t>(Index)].get();
}

void TRTFColorTable::SetColors(int Index, const TRTFColorTableItem& Item) { *GetColors(Index) = Item; }

int TRTFColorTable::GetColorIndex(TColor Color) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->GetColor() == Color) return i;
    return -1;
}

std::int64_t TRTFColorTable::GetSize() const {
    std::int64_t size = 12;
    for (const auto& item : FItems) size += item->GetSize();
    return size;
}

TRTF::TRTF(const std::string& FileName)
    : TTbExportStream(FileName),
      FHeader(std::make_unique<TRTFHeader>(1, "ansi", 0, 720)),
      FFontTable(std::make_unique<TRTFFontTable>()),
      FColorTable(std::make_unique<TRTFColorTable>()) {
    // The outer group opens here. The destructor or EndDocument closes it.
    StrWrite("{");
}

TRTF::~TRTF() {
    // EndDocument already wrote the closing brace.
    if (FEnded) return;
    try {
        StrWrite("}");
    } catch (...) {
        // The document is being abandoned because of an earlier error; that
        // error is the one the caller sees.
    }
}

void TRTF::EndDocument() {
    // Set before the write, so that if the write throws, the destructor does not try to close the
    // document a second time.
    FEnded = true;
    StrWrite("}");
    Close();
}

void TRTF::WriteHeader() { StrWrite(FHeader->GetAsText()); }

void TRTF::WriteFontTable() {
    std::string line = "{\\fonttbl";
    for (int i = 0; i < FFontTable->Count(); ++i) line += FFontTable->GetFontItems(i)->GetAsText();
    StrWriteln(line + "}");
}

void TRTF::WriteColorTable() {
    std::string line = "{\\colortbl";
    for (int i = 0; i < FColorTable->Count(); ++i) line += FColorTable->GetColors(i)->GetAsText();
    StrWriteln(line + "}");
}

int TRTF::AddFont(std::unique_ptr<TRTFFontTableItem> Item) { return FFontTable->Add(std::move(Item)); }

int TRTF::AddColor(std::unique_ptr<TRTFColorTableItem> Item) { return FColorTable->Add(std::move(Item)); }

void TRTF::NewPara() { StrWriteln("\\par"); }

int TRTF::FontNumber(const std::string& FaceName) {
    const int found = FFontTable->GetFontIndexByName(FaceName);
    // A name already in the table reuses its entry. Nothing is inserted.
    if (found >= 0) return found;
    // The closing brace of the font table line.
    const std::int64_t position = FHeader->GetSize() + FFontTable->GetSize() - 1;
    auto item = std::make_unique<TRTFFontTableItem>(FFontTable->GetNextNumber(), "nil", FaceName);
    const std::string entry = item->GetAsText();
    const int number = item->FontNumber();
    AddFont(std::move(item));
    // Splices the entry into the font table line that is already in the stream, which moves all
    // later text forward.
    Insert(position, entry.data(), entry.size());
    return number;
}

void TRTF::SetFont(const TFont& Font, bool DoWrite, std::string& Text) {
    // \fs is in half-points, so a 10-point font gives \fs20.
    Text = Format("\\f%d\\fs%d", FontNumber(Font.Name()), Font.Size() * 2);
    if (DoWrite) StrWriteln(Text);
}

void TRTF::GetColorText(TColor Color, bool Background, std::string& Text) {
    int number = FColorTable->GetColorIndex(Color);
    if (number < 0) {
        // The closing brace of the colour table line.
        const std::int64_t position = FHeader->GetSize() + FFontTable->GetSize() + FColorTable->GetSize();
        auto item = std::make_unique<TRTFColorTableItem>(Color);
        const std::string entry = item->GetAsText();
        AddColor(std::move(item));
        Insert(position, entry.data(), entry.size());
        number = FColorTable->GetNextNumber();
    }
    // \cbpat sets the background (shading) colour of a cell or paragraph. \cf sets the text
    // colour.
    Text = Format(Background ? "\\cbpat%d" : "\\cf%d", number);
}

std::string TRTF::GetFontText(const TFont& Font) { return Format("\\f%d", FontNumber(Font.Name())); }

// Copies the value into the header that is already held. WriteHeader and the insert offsets both
// read that header.
void TRTF::SetHeader(const TRTFHeader& Value) { *FHeader = Value; }

}  // namespace tabulon
