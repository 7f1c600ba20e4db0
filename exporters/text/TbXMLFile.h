#pragma once
/// \file
/// The writer of XML data packets: start, end and empty tags on the export
/// stream, and the two closing lines every packet ends with.
#include <string>

#include "core/TbBaseExport.h"
#include "platform/Codecs.h"

namespace tabulon {

/// The output file of an XML export, writing tags and text in one code page.
/// Names and attributes are written as given: the caller escapes them.
class TXMLFile : public TTbExportStream {
public:
    /// Creates the file anew. Text is written in CodePage; a character it lacks
    /// is written as a character reference, so names given to the writer must
    /// be made of characters the code page has.
    explicit TXMLFile(const std::string& FileName, int CodePage = CP_UTF8);
    /// Ends the packet and closes the file if CloseDataPacket was not called;
    /// errors are swallowed here, so a run that ends normally calls
    /// CloseDataPacket to see them.
    ~TXMLFile() override;

    /// "<Name Attrs>", or "<Name>" when Attrs is empty.
    void StartTag(const std::string& Name, const std::string& Attrs);
    /// StartTag and a line end.
    void StartTagLn(const std::string& Name, const std::string& Attrs);
    /// "</Name>".
    void EndTag(const std::string& Name);
    /// EndTag and a line end.
    void EndTagLn(const std::string& Name);
    /// "<Name Attrs/>"; the blank stands also when Attrs is empty.
    void StartEndTag(const std::string& Name, const std::string& Attrs);
    /// StartEndTag and a line end.
    void StartEndTagLn(const std::string& Name, const std::string& Attrs);
    /// Text (UTF-8) in the file's code page.
    void WriteText(const std::string& S);
    /// WriteText and a line end.
    void WriteLine(const std::string& S);
    /// The end tag of ROWDATA and "</DATAPACKET>", then closes the file;
    /// raises when the file cannot be written.
    void CloseDataPacket();

    /// The code page the file is written in, as given to the constructor.
    int CodePage() const { return FCodePage; }

private:
    int FCodePage;
    std::string FTag;  // the tag being written
};

}  // namespace tabulon
