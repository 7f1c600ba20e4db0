#pragma once
/// \file
/// A one-pass RTF document writer that keeps complete font and colour tables at
/// the head of the file: fonts and colours first met in the body are inserted
/// into the table lines already written.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Graphics.h"

namespace tabulon {

/// Text for an RTF document: every character beyond ASCII becomes \\uN? (N the
/// signed 16-bit UTF-16 code unit, two escapes for a surrogate pair), and a
/// control character other than tab, CR and LF is left out; all other bytes
/// stay as they are, so RTF control words in the text keep working.
///
/// Readers keep no control character of a document: raw, a NUL cuts the text
/// short in unrtf, and LibreOffice reads an escaped one (\\'1f) at the end of a
/// group as "0". So they are not written at all.
std::string RTFUnicode(const std::string& S);
/// Plain text as RTF content: backslashes and braces escaped, line breaks as
/// \\line, tabs as \\tab, other control characters and characters beyond ASCII
/// as in RTFUnicode.
std::string RTFText(const std::string& S);
/// Whether RTFText and RTFUnicode leave characters of S out.
bool RTFLeavesOut(const std::string& S);

/// A face name as a font table entry holds it: escaped as RTFText, and ";",
/// which ends the entry, as \\'3b; so no name can end the entry or the table.
std::string RTFFontName(const std::string& S);

/// The values of the document's first control words.
class TRTFHeader : public TObject {
public:
    /// The header of "\rtfVersion\Code\deffDefaultFont\deftabDefaultTab".
    TRTFHeader(int Version, const std::string& Code, int DefaultFont, int DefaultTab);
    std::string ClassName() const override { return "TRTFHeader"; }

    /** @{ */
    /// The number of the font text is in until a font is set (\\deff).
    int DefaultFont() const { return FDefaultFont; }
    void SetDefaultFont(int Value) { FDefaultFont = Value; }
    /** @} */
    /** @{ */
    /// The RTF version (\\rtf), 1 for every document written so far.
    int Version() const { return FVersion; }
    void SetVersion(int Value) { FVersion = Value; }
    /** @} */
    /** @{ */
    /// The distance between default tab stops, in twips (\\deftab).
    int DefaultTab() const { return FDefaultTab; }
    void SetDefaultTab(int Value) { FDefaultTab = Value; }
    /** @} */
    /** @{ */
    /// The character set control word without its backslash ("ansi"), written as
    /// it is: not checked.
    const std::string& Code() const { return FCode; }
    void SetCode(const std::string& Value) { FCode = Value; }
    /** @} */

    /// The header line as WriteHeader writes it, line end included.
    std::string GetAsText() const;
    /// Bytes of that line (without the document's opening brace).
    std::int64_t GetSize() const { return static_cast<std::int64_t>(GetAsText().size()); }

private:
    int FDefaultFont;
    int FVersion;
    int FDefaultTab;
    std::string FCode;
};

/// An entry of the font table: a font's number, family and face name.
class TRTFFontTableItem : public TObject {
public:
    /// The entry of font FontNumber; FontFamily is the family word without "\f" ("nil", "swiss").
    TRTFFontTableItem(int FontNumber, const std::string& FontFamily, const std::string& FontName);
    std::string ClassName() const override { return "TRTFFontTableItem"; }

    /** @{ */
    /// The number text refers to the font by (\\f).
    int FontNumber() const { return FFontNumber; }
    void SetFontNumber(int Value);
    /** @} */
    /** @{ */
    /// The family word without "\f", written as it is: not checked.
    const std::string& FontFamily() const { return FFontFamily; }
    void SetFontFamily(const std::string& Value);
    /** @} */
    /** @{ */
    /// The face name; any text, escaped as RTFFontName when written.
    const std::string& FontName() const { return FFontName; }
    void SetFontName(const std::string& Value);
    /** @} */

    /// The table entry, "{\f0\fnil Arial;}".
    std::string GetAsText() const;
    /// Bytes of that entry.
    std::int64_t GetSize() const { return static_cast<std::int64_t>(GetAsText().size()); }

private:
    int FFontNumber;
    std::string FFontFamily;
    std::string FFontName;
};

/// The font table; owns its items.
class TRTFFontTable {
public:
    /// The number of entries.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// Appends the item; returns its index.
    int Add(std::unique_ptr<TRTFFontTableItem> Item);
    /// An index outside the table raises EListError.
    TRTFFontTableItem* GetFontItems(int Index) const;
    /// Copies number, family and name of Item into the entry at Index.
    void SetFontItems(int Index, const TRTFFontTableItem& Item);
    /// Index of the first entry of that face name (letter case ignored), or -1.
    int GetFontIndexByName(const std::string& Name) const;
    /// Bytes of the table line minus one (the offset arithmetic of TRTF counts on it).
    std::int64_t GetSize() const;
    /// The highest font number plus one; 0 for an empty table.
    int GetNextNumber() const;

private:
    std::vector<std::unique_ptr<TRTFFontTableItem>> FItems;
};

/// An entry of the colour table: red, green and blue from 0 to 255.
class TRTFColorTableItem : public TObject {
public:
    /// A platform colour, resolved to RGB (system colours take their current value).
    explicit TRTFColorTableItem(TColor Color);
    /// The colour of these components, taken as they are: not checked against 0 to 255.
    TRTFColorTableItem(int Red, int Green, int Blue);
    std::string ClassName() const override { return "TRTFColorTableItem"; }

    /// The red component.
    int Red() const { return FRed; }
    /// The green component.
    int Green() const { return FGreen; }
    /// The blue component.
    int Blue() const { return FBlue; }
    /// Red + Green * 256 + Blue * 65536.
    TColor GetColor() const { return FRed + FGreen * 256 + FBlue * 65536; }
    /// "\red255\green0\blue0;"
    std::string GetAsText() const;
    /// Bytes of that entry.
    std::int64_t GetSize() const { return static_cast<std::int64_t>(GetAsText().size()); }

private:
    int FRed;
    int FGreen;
    int FBlue;
};

/// The colour table; owns its items.
class TRTFColorTable {
public:
    /// The number of entries.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// Appends the item; returns its index.
    int Add(std::unique_ptr<TRTFColorTableItem> Item);
    /// An index outside the table raises EListError.
    TRTFColorTableItem* GetColors(int Index) const;
    /// Copies the three components of Item into the entry at Index.
    void SetColors(int Index, const TRTFColorTableItem& Item);
    /// Index of the first entry whose GetColor equals Color exactly (Color is
    /// not resolved first, so a system colour never matches), or -1.
    int GetColorIndex(TColor Color) const;
    /// Bytes of the table line (the offset arithmetic of TRTF counts on it).
    std::int64_t GetSize() const;
    /// Index of the last entry.
    int GetNextNumber() const { return Count() - 1; }

private:
    std::vector<std::unique_ptr<TRTFColorTableItem>> FItems;
};

/// The writer. Call in this order: construct; WriteHeader; AddFont the initial
/// fonts; WriteFontTable; AddColor the initial colours; WriteColorTable; then any
/// mix of body text, NewPara, SetFont, GetColorText and GetFontText; then
/// EndDocument. Nothing else may be written before the colour table line ends,
/// since late table entries are placed by byte counts.
class TRTF : public TTbExportStream {
public:
    /// Creates the file anew and writes the opening brace.
    explicit TRTF(const std::string& FileName);
    /// Closes a document that EndDocument did not: writes the closing brace and
    /// closes the file, swallowing errors (an exception is already on its way).
    ~TRTF() override;

    /// Writes the closing brace and closes the file; raises when that fails.
    void EndDocument();

    /// The values of the first control words; RTF 1, "ansi", font 0, tabs of 720 twips.
    TRTFHeader* Header() const { return FHeader.get(); }
    /// The fonts of the document, those added late included.
    TRTFFontTable* FontTable() const { return FFontTable.get(); }
    /// The colours of the document, those added late included.
    TRTFColorTable* ColorTable() const { return FColorTable.get(); }

    /// Writes the header line (TRTFHeader::GetAsText).
    void WriteHeader();
    /// Writes the font table line, "{\fonttbl" and the entries.
    void WriteFontTable();
    /// Writes the colour table line, "{\colortbl" and the entries.
    void WriteColorTable();
    /// Take the item into the table; write nothing. Return the item's index.
    int AddFont(std::unique_ptr<TRTFFontTableItem> Item);
    /// Take the item into the table; write nothing. Return the item's index.
    int AddColor(std::unique_ptr<TRTFColorTableItem> Item);
    /// Ends the paragraph: the line "\par".
    void NewPara();
    /// Text becomes "\f<number>\fs<half-points>" for the font, found in the
    /// table by face name or added to it; with DoWrite it is also written as a line.
    void SetFont(const TFont& Font, bool DoWrite, std::string& Text);
    /// Text becomes "\cbpat<number>" (Background) or "\cf<number>" for the colour,
    /// found in the table or added to it.
    void GetColorText(TColor Color, bool Background, std::string& Text);
    /// "\f<number>" for the font, found or added as by SetFont.
    std::string GetFontText(const TFont& Font);
    /// Copies the values of Value; has an effect only before WriteHeader.
    void SetHeader(const TRTFHeader& Value);

private:
    int FontNumber(const std::string& FaceName);

    std::unique_ptr<TRTFHeader> FHeader;
    std::unique_ptr<TRTFFontTable> FFontTable;
    std::unique_ptr<TRTFColorTable> FColorTable;
    bool FEnded = false;
};

}  // namespace tabulon
