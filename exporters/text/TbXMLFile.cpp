/*
 * Writes the text of a data packet to the export stream, converting from UTF-8 to the code page
 * given at construction; characters that code page lacks become numeric character references. The
 * tag methods build each tag in the reused FTag buffer before writing it. CloseDataPacket writes
 * the two closing lines and closes the file, and the destructor does the same only while the file
 * is still open, swallowing any errors.
 */
#include "exporters/text/TbXMLFile.h"

namespace tabulon {

namespace {

// U+20AC, for example, becomes "&#8364;".
std::string CharacterReference(char32_t C) { return "&#" + std::to_string(static_cast<unsigned long>(C)) + ";"; }

}  // namespace

TXMLFile::TXMLFile(const std::string& FileName, int CodePage) : TTbExportStream(FileName), FCodePage(CodePage) {}

TXMLFile::~TXMLFile() {
    if (!IsOpen()) return;
    try {
        CloseDataPacket();
    } catch (...) {
        // CloseDataPacket() is where a run learns about failures; a destructor must not throw.
    }
}

// UTF-8 text goes out unchanged, and other code pages convert through CharacterReference.
void TXMLFile::WriteText(const std::string& S) {
    if (FCodePage == CP_UTF8)
        StrWrite(S);
    else
        StrWrite(Utf8ToCodePage(S, FCodePage, CharacterReference));
}

void TXMLFile::WriteLine(const std::string& S) {
    WriteText(S);
    NewLine();
}

void TXMLFile::StartTag(const std::string& Name, const std::string& Attrs) {
    FTag.assign("<").append(Name);
    if (!Attrs.empty()) FTag.append(" ").append(Attrs);
    FTag += '>';
    WriteText(FTag);
}

void TXMLFile::StartTagLn(const std::string& Name, const std::string& Attrs) {
    StartTag(Name, Attrs);
    NewLine();
}

void TXMLFile::EndTag(const std::string& Name) {
    FTag.assign("</").append(Name).append(">");
    WriteText(FTag);
}

void TXMLFile::EndTagLn(const std::string& Name) {
    EndTag(Name);
    NewLine();
}

void TXMLFile::StartEndTag(const std::string& Name, const std::string& Attrs) {
    FTag.assign("<").append(Name).append(" ").append(Attrs).append("/>");
    WriteText(FTag);
}

void TXMLFile::StartEndTagLn(const std::string& Name, const std::string& Attrs) {
    StartEndTag(Name, Attrs);
    NewLine();
}

// If a closing line fails, Close is still attempted and its own error is dropped, so the first
// error is the one rethrown.
void TXMLFile::CloseDataPacket() {
    try {
        EndTagLn("ROWDATA");
        WriteLine("</DATAPACKET>");
    } catch (...) {
        // The file is closed however the closing lines fared; the first error counts.
        try {
            Close();
        } catch (...) {
        }
        throw;
    }
    Close();
}

}  // namespace tabulon
