/*
 * Registers the XML exporter and turns each record of the dataset into an empty ROW element whose
 * attributes hold the field values. Execute checks Version and Encoding before the XML file is
 * created, derives distinct XML attribute names from the field names through ValidName and
 * AttributeNames, then writes the declaration, DATAPACKET, the optional METADATA and ROWDATA
 * through a TXMLFile. Each value passes through GetDataStr, GetExportText,
 * ReplaceNonDocumentCharacters and NormalString, so markup characters become references and
 * characters XML forbids become U+FFFD. Whether the loop finishes or is stopped, CloseDataPacket
 * writes the closing tags and closes the file.
 */
#include "exporters/text/TbXMLExport.h"

#include <algorithm>

#include "core/TbExportFormats.h"
#include "platform/Codecs.h"
#include "platform/SysUtils.h"
#include "platform/TextEncoder.h"

namespace tabulon {

namespace {

// The lambda runs once during static initialization; it registers the "xml" format and the
// component class, and kRegistered only serves to force that call.
const bool kRegistered = [] {
    RegisterExportFormat({"xml", "xml", [] { return std::make_unique<TTbXMLExport>(); }});
    RegisterComponentClass("TTbXMLExport", [](TComponent* Owner) -> TComponent* { return new TTbXMLExport(Owner); });
    return true;
}();

const char* const SUnsupportedEncoding =
    "Cannot write XML in the encoding \"%s\" (XMLOptions.Encoding): name a character set that keeps ASCII as it "
    "is, such as UTF-8, windows-1252 or ISO-8859-1";
const char* const SInvalidVersion =
    "\"%s\" is no XML version (XMLOptions.Version): write 1.0 or 1.1, or another 1. and digits";
const char* const SReplacedCharacters = "characters XML cannot hold, written as U+FFFD";

bool IsAsciiLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsAsciiDigit(char C) { return C >= '0' && C <= '9'; }

// An XML declaration names its encoding with a letter followed by letters,
// digits, ".", "_" and "-".
bool IsEncodingName(const std::string& Name) {
    // "utf-8" and "ISO-8859-1" pass; "8859-1" fails on its leading digit, and "utf 8" fails on the
    // blank.
    return !Name.empty() && IsAsciiLetter(Name[0]) && std::all_of(Name.begin(), Name.end(), [](char C) {
        return IsAsciiLetter(C) || IsAsciiDigit(C) || C == '.' || C == '_' || C == '-';
    });
}

// The versions of XML 1: "1." and at least one digit.
bool IsVersionNumber(const std::string& Version) {
    // "1.0" and "1.10" pass; "1." fails the size test, and "2.0" and "1.x" fail the prefix and
    // digit tests.
    return Version.size() > 2 && Version.compare(0, 2, "1.") == 0 &&
           std::all_of(Version.begin() + 2, Version.end(), IsAsciiDigit);
}

// Whether iconv, through which readers such as xmllint decode what they do not
// know themselves, knows the encoding.
bool IconvKnows(const std::string& Encoding) {
    // The encoder is built only as a test and then discarded: a name iconv rejects makes the
    // constructor raise EConvertError, which becomes false.
    try {
        TTextEncoder encoder(Encoding);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

// Appended in place of any character XML cannot hold.
const std::string kReplacementCharacter = "\xEF\xBF\xBD";  // U+FFFD

// Letters and the other characters a name may begin with (XML 1.0, fifth
// edition), without the colon: a namespace-aware reader takes a colon for a prefix.
bool IsNameStartChar(char32_t C) {
    return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || C == '_' || (C >= 0xC0 && C <= 0xD6) ||
           (C >= 0xD8 && C <= 0xF6) || (C >= 0xF8 && C <= 0x2FF) || (C >= 0x370 && C <= 0x37D) ||
           (C >= 0x37F && C <= 0x1FFF) || (C >= 0x200C && C <= 0x200D) || (C >= 0x2070 && C <= 0x218F) ||
           (C >= 0x2C00 && C <= 0x2FEF) || (C >= 0x3001 && C <= 0xD7FF) || (C >= 0xF900 && C <= 0xFDCF) ||
           (C >= 0xFDF0 && C <= 0xFFFD) || (C >= 0x10000 && C <= 0xEFFFF);
}

// Name characters add digits, "-", ".", the middle dot and combining marks to the start
// characters, so "a1" is a valid name but "1a" does not start validly.
bool IsNameChar(char32_t C) {
    return IsNameStartChar(C) || C == '-' || C == '.' || (C >= '0' && C <= '9') || C == 0xB7 ||
           (C >= 0x300 && C <= 0x36F) || (C >= 0x203F && C <= 0x2040);
}

// FieldName as an XML name: every character that may not stand in a name, or
// that the code page lacks, becomes "_"; a name that may not begin as it does
// gets a "_" in front. "xmlns" would declare a namespace, so it gets one too.
std::string ValidName(const std::string& FieldName, int CodePage) {
    std::string name;
    for (std::size_t pos = 0; pos < FieldName.size();) {
        const std::size_t start = pos;
        // Utf8Next moves pos past one character. A one-byte U+FFFD marks a malformed byte, while a
        // real U+FFFD spans three bytes, hence the width test. ASCII characters skip the code-page
        // test, and any other character must be encodable in CodePage.
        const char32_t c = Utf8Next(FieldName, pos);
        const bool valid = (c != 0xFFFD || pos - start > 1) && IsNameChar(c) &&
                           (c < 0x80 || CodePageCanEncode(FieldName.substr(start, pos - start), CodePage));
        if (valid)
            name.append(FieldName, start, pos - start);
        else
            name += '_';
    }
    std::size_t pos = 0;
    // Only the first character is checked again: "1st" becomes "_1st", "" becomes "_", and "xmlns"
    // becomes "_xmlns".
    if (name.empty() || !IsNameStartChar(Utf8Next(name, pos)) || name == "xmlns") name.insert(0, "_");
    return name;
}

}  // namespace

// --------------------------------------------------------------- TXMLOptions

const TPropertyTable& TXMLOptions::Properties() const {
    using C = TXMLOptions;
    // Built on the first call and shared by every instance.
    static const TPropertyTable table({
        prop::String<C>("Version", &C::Version, &C::SetVersion),
        prop::String<C>("Encoding", &C::Encoding, &C::SetEncoding),
        prop::Boolean<C>("StandAlone", &C::StandAlone, &C::SetStandAlone, true),
    });
    return table;
}

void TXMLOptions::Assign(const TPersistent* Source) {
    // A source of any other class leaves all three values unchanged.
    if (const auto* other = dynamic_cast<const TXMLOptions*>(Source)) {
        FStandAlone = other->FStandAlone;
        FEncoding = other->FEncoding;
        FVersion = other->FVersion;
    }
}

// -------------------------------------------------------------- TTbXMLExport

TTbXMLExport::TTbXMLExport(TComponent* AOwner) : TTbExport(AOwner), FXMLOptions(std::make_unique<TXMLOptions>()) {
    // Tabs and line breaks too: a reader would take them for blanks.
    for (const char c : {'"', '&', '<', '>', '\t', '\n', '\r'}) FSpecialCharacters.set(static_cast<unsigned char>(c));
}

TTbXMLExport::~TTbXMLExport() = default;

const TPropertyTable& TTbXMLExport::Properties() const {
    static const TPropertyTable table(TTbExport::Properties(),
                                      {
                                          prop::Object("XMLOptions", "TXMLOptions", &TTbXMLExport::XMLOptions),
                                          PropDataset(),
                                          PropFileName(),
                                          PropFormats(),
                                          PropUserFormats(),
                                          PropCaptions(),
                                          PropColHeaders(),
                                          PropShowFile(),
                                      });
    return table;
}

// ASCII is handled byte by byte: the special bytes become entity or numeric references, and the
// remaining control bytes become U+FFFD. For example, "a<b", a tab and "c" give "a&lt;b&#9;c".
// Other bytes are decoded as UTF-8. Malformed bytes and the noncharacters U+FFFE and U+FFFF are
// replaced, and everything else is copied unchanged.
std::string TTbXMLExport::NormalString(const std::string& S) {
    std::string text;
    // An extra eighth of the length is reserved for the references, which are longer than the
    // bytes they replace.
    text.reserve(S.size() + S.size() / 8);
    for (std::size_t pos = 0; pos < S.size();) {
        const auto byte = static_cast<unsigned char>(S[pos]);
        if (byte < 0x80) {
            ++pos;
            if (FSpecialCharacters[byte]) {
                switch (byte) {
                    case '"': text += "&quot;"; break;
                    case '&': text += "&amp;"; break;
                    case '<': text += "&lt;"; break;
                    case '>': text += "&gt;"; break;
                    default: text.append("&#").append(std::to_string(byte)) += ';'; break;
                }
            } else if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') {
                text += kReplacementCharacter;  // a control character XML does not allow
            } else {
                text += static_cast<char>(byte);
            }
            continue;
        }
        const std::size_t start = pos;
        const char32_t c = Utf8Next(S, pos);
        const bool invalid = (c == 0xFFFD && pos - start == 1) || c == 0xFFFE || c == 0xFFFF;
        if (invalid)
            text += kReplacementCharacter;
        else
            text.append(S, start, pos - start);
    }
    return text;
}

int TTbXMLExport::EncodingCodePage() const {
    const std::string& encoding = FXMLOptions->Encoding();
    // An empty Encoding leaves the declaration without the attribute and writes UTF-8.
    if (encoding.empty()) return CP_UTF8;
    const int codePage = IsEncodingName(encoding) ? CodePageOfCharset(encoding) : 0;
    // The name must meet the declaration's syntax, map to a known code page and be known to iconv;
    // failing any of these raises EConvertError.
    if (codePage == 0 || !IconvKnows(encoding)) throw EConvertError(Format(SUnsupportedEncoding, encoding.c_str()));
    return codePage;
}

void TTbXMLExport::CheckVersion() const {
    const std::string& version = FXMLOptions->Version();
    if (!IsVersionNumber(version)) throw EConvertError(Format(SInvalidVersion, version.c_str()));
}

std::vector<std::string> TTbXMLExport::AttributeNames(const std::vector<TField*>& Fields, int CodePage) const {
    std::vector<std::string> names;
    for (const TField* field : Fields) {
        const std::string name = ValidName(field->FieldName(), CodePage);
        std::string candidate = name;
        // The suffix grows until the candidate is unused, so fields "A_2", "A" and "A" give "A_2",
        // "A" and "A_3".
        for (int number = 2; std::find(names.begin(), names.end(), candidate) != names.end(); ++number)
            candidate = name + "_" + std::to_string(number);
        names.push_back(candidate);
    }
    return names;
}

void TTbXMLExport::WriteMetadata(const std::vector<TField*>& Fields, const std::vector<std::string>& Names) {
    FXMLFile->StartTagLn("METADATA", "");
    FXMLFile->StartTagLn("FIELDS", "");
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        TField* field = Fields[i];
        // FieldName repeats the attribute name used in each ROW so that readers can match the two.
        // DisplayLabel is the caption, escaped with NormalString.
        const std::string attrs = "FieldName=\"" + Names[i] + "\" DisplayLabel=\"" +
                                  NormalString(FieldCaptions()->Strings(field->Index())) + "\" FieldType=\"" +
                                  FieldTypeToStr(field->DataType()) + "\" FieldClass=\"" + field->ClassName() + "\"";
        FXMLFile->StartEndTagLn("FIELD", attrs);
    }
    FXMLFile->EndTagLn("FIELDS");
    FXMLFile->EndTagLn("METADATA");
}

bool TTbXMLExport::Execute() {
    const TRunOutput output(*this);
    // The base result is returned on both the stopped and the finished paths.
    const bool result = TTbExport::Execute();
    // Both checks run before BeginRun and before the output file exists, so a bad option leaves no
    // file behind.
    CheckVersion();
    const int codePage = EncodingCodePage();
    BeginRun();
    TDataSet* ds = Dataset();
    const std::vector<TField*>& fields = RunFields();
    const std::vector<std::string> names = AttributeNames(fields, codePage);

    // The writer goes however the run ends, and ends the packet as it goes.
    const TWriterScope scope(FXMLFile);
    // The code page makes WriteText convert every line written from now on.
    FXMLFile = std::make_unique<TXMLFile>(OutputFile(FileName()), codePage);

    const std::string& encoding = FXMLOptions->Encoding();
    // With Version "1.0", no Encoding and StandAlone set, this writes <?xml version="1.0"
    // standalone="yes"?>.
    FXMLFile->WriteLine(Format("<?xml version=\"%s\" %sstandalone=\"%s\"?>", FXMLOptions->Version().c_str(),
                               encoding.empty() ? "" : Format("encoding=\"%s\" ", encoding.c_str()).c_str(),
                               FXMLOptions->StandAlone() ? "yes" : "no"));
    FXMLFile->WriteLine("<DATAPACKET Version=\"2.0\">");
    if (ColHeaders()) WriteMetadata(fields, names);
    // Without GoToFirstRecord, the export starts at the dataset's current record.
    if (GoToFirstRecord()) ds->First();
    FXMLFile->StartTagLn("ROWDATA", "");

    std::string text;
    const TRecordReadAhead readAhead(*this);
    while (!ds->Eof()) {
        // FRow is reused across records to keep its capacity. Each attribute ends with a blank,
        // and the last blank is removed below, which gives A="1" B="x".
        FRow.clear();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            text = GetDataStr(fields[i]);
            GetExportText(fields[i], text);
            // A cell counts as lossy once, however many of its characters were replaced.
            if (ReplaceNonDocumentCharacters(text) > 0) NoteLossyCell(fields[i], SReplacedCharacters);
            FRow.append(names[i]).append("=\"").append(NormalString(text)).append("\" ");
        }
        if (!FRow.empty()) FRow.pop_back();
        FXMLFile->StartEndTagLn("ROW", FRow);
        RecordExported(ds->RecNo());
        ds->Next();
        // Checked after Next, so the record just written is kept; a stopped run closes the packet
        // but skips EndExport and TryShowFile.
        if (StopHonoured()) {
            FXMLFile->CloseDataPacket();
            return result;
        }
    }
    // Any write error surfaces here, before the run is reported finished.
    FXMLFile->CloseDataPacket();
    EndExport();
    TryShowFile();
    return result;
}

}  // namespace tabulon
