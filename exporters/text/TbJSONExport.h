#pragma once
/// \file
/// JSON export: the records as an array of objects, or as JSON Lines (one
/// object per line), the keys the columns' captions, the values typed:
/// numbers as numbers, Booleans as true and false, NULL as null, dates and
/// times as ISO 8601 strings, texts as strings and binary data as base64.
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Streams.h"

namespace tabulon {

/// Writes the records as JSON (an array of objects or JSON Lines) in UTF-8.
/// Text that is not UTF-8 is written with U+FFFD in place of the bad bytes and
/// counted as a lossy cell; a run that stops early still leaves a valid array.
class TTbJSONExport : public TTbExport {
public:
    /// An exporter writing one array of objects with ISO 8601 dates.
    explicit TTbJSONExport(TComponent* AOwner = nullptr);
    ~TTbJSONExport() override;
    std::string ClassName() const override { return "TTbJSONExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;

    /** @{ */
    /// False: one array of objects, one object a line; true: JSON Lines.
    bool JSONLines() const { return FJSONLines; }
    void SetJSONLines(bool Value) { FJSONLines = Value; }
    /** @} */
    /** @{ */
    /// Dates, times and date-times as the text of Formats and UserFormats
    /// instead of ISO 8601.
    bool FormatDates() const { return FFormatDates; }
    void SetFormatDates(bool Value) { FFormatDates = Value; }
    /** @} */

    /// The keys of the given fields' objects, in their order: the captions,
    /// a repeated one numbered ("Name", "Name_2") so that no value is lost.
    std::vector<std::string> Keys(const std::vector<TField*>& Fields) const;

protected:
    /// Ends the array after the records written, so that the file stays valid JSON.
    void Abort() override;

private:
    enum TValueKind { vkString, vkInteger, vkFloat, vkCurrency, vkBoolean, vkDate, vkTime, vkDateTime, vkBinary };
    struct TColumn {
        TField* Field;
        TValueKind Kind;
        std::string Key;  // as a JSON string, with its colon
    };
    static TValueKind KindOf(const TField* Field);
    void AppendRecord(const std::vector<TColumn>& Columns);
    /// Text as a JSON string; invalid UTF-8 becomes U+FFFD and is noted.
    void AppendString(const TField* Field, const std::string& Text);
    /// The value's text: a JSON literal for numbers and Booleans; the text a
    /// string holds for the other kinds. Quoted says which.
    std::string ValueText(const TColumn& Column, bool& Quoted);
    void EndArray();

    std::unique_ptr<TFileStream> FStream;  // the writer of the current run
    bool FJSONLines = false;
    bool FFormatDates = false;
    bool FFirstRecord = true;
    std::string FLine;  // the record being written
};

}  // namespace tabulon
