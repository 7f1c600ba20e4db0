#pragma once
/// \file
/// XML data packets: a declaration, a DATAPACKET element with an optional
/// METADATA section describing the exported fields, and a ROWDATA section with
/// one empty ROW element per record whose attributes carry the values.
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "exporters/text/TbXMLFile.h"

namespace tabulon {

/// The attributes of the XML declaration.
class TXMLOptions : public TPersistent {
public:
    std::string ClassName() const override { return "TXMLOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    /** @{ */
    /// The declaration's standalone attribute: "yes" (the default) or "no". The
    /// packet has no DTD either way.
    bool StandAlone() const { return FStandAlone; }
    void SetStandAlone(bool Value) { FStandAlone = Value; }
    /** @} */
    /** @{ */
    /// Empty leaves the attribute out and writes UTF-8; any other name is the
    /// encoding the packet is written in.
    std::string Encoding() const { return FEncoding; }
    void SetEncoding(const std::string& Value) { FEncoding = Value; }
    /** @} */
    /** @{ */
    /// The declaration's version; default "1.0". Anything but "1." and digits
    /// makes Execute raise EConvertError naming XMLOptions.Version.
    std::string Version() const { return FVersion; }
    void SetVersion(const std::string& Value) { FVersion = Value; }
    /** @} */

private:
    bool FStandAlone = true;
    std::string FEncoding;
    std::string FVersion = "1.0";
};

/// Writes the records as an XML data packet: one ROW element per record, each
/// field an attribute named after the field (made a valid XML name, numbered when
/// repeated) and, with ColHeaders, a METADATA section naming the fields and their
/// types. A bad Encoding or Version raises EConvertError before the file is touched.
class TTbXMLExport : public TTbExport {
public:
    /// An exporter writing UTF-8 with version "1.0" and standalone="yes".
    explicit TTbXMLExport(TComponent* AOwner = nullptr);
    ~TTbXMLExport() override;
    std::string ClassName() const override { return "TTbXMLExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;

    /** @{ */
    /// The attributes of the XML declaration (TXMLOptions). Setting copies the
    /// values of the object given; a null pointer is ignored.
    TXMLOptions* XMLOptions() const { return FXMLOptions.get(); }
    void SetXMLOptions(const TXMLOptions* Value) {
        if (Value) FXMLOptions->Assign(Value);
    }
    /** @} */

    /// The code page the packet is written in: UTF-8 without an Encoding, else
    /// the one it names. Raises EConvertError naming XMLOptions.Encoding for an
    /// encoding that cannot be written or that readers do not know.
    int EncodingCodePage() const;
    /// Raises EConvertError naming XMLOptions.Version unless it is a version of
    /// XML 1 ("1.0", "1.1").
    void CheckVersion() const;
    /// The attribute names of the given fields, in their order:
    /// each field name made a valid XML name of characters the code page has,
    /// and distinct from the names before it.
    std::vector<std::string> AttributeNames(const std::vector<TField*>& Fields, int CodePage) const;

protected:
    /// The text of a value in an attribute: markup characters, tabs and line
    /// breaks as references; characters XML does not allow become U+FFFD.
    std::string NormalString(const std::string& S) override;

private:
    void WriteMetadata(const std::vector<TField*>& Fields, const std::vector<std::string>& Names);

    std::unique_ptr<TXMLFile> FXMLFile;  // the writer of the current run
    std::unique_ptr<TXMLOptions> FXMLOptions;
    std::string FRow;  // the attributes of the record being written
};

}  // namespace tabulon
