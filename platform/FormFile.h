#pragma once
/// \file
/// Form files: a component tree saved as JSON,
///   {"class": "...", "name": "...", "properties": {...}, "components": [...]}.
/// A property equal to its declared default is left out; one without a declared
/// default is always written. Reading applies properties in table order through
/// the setters; component references are resolved by name after the whole tree
/// is read. Events are not stored.
///
/// JSON types: string → string, integer and colour → number, Boolean → true/false,
/// char → one-character string, enumeration → value name, set → array of value
/// names, string list → array of lines, font and sub-object → object of its own
/// properties (left out when all of them have their defaults), component
/// reference → the referenced component's name or null.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tabulon {

class TComponent;
class TPersistent;

/// Members in the order of the table. A reference to a component without a name,
/// outside the tree or of a name that several components of the tree have
/// raises Exception: the form could not be read back.
nlohmann::ordered_json ComponentToJson(const TComponent& Component);
/// The "properties" object of Object alone (no class, name or children), as
/// ComponentToJson writes it; an empty object when every property has its default.
nlohmann::ordered_json PersistentPropertiesToJson(const TPersistent& Object);

/// Creates the tree (classes by RegisterComponentClass); raises EParserError
/// "FILE:LINE:COLUMN: message" for malformed JSON, an unknown class or
/// property, a value of the wrong type or one its setter refuses, and a
/// reference to no component (or to several) of the tree, and for nesting
/// deeper than 128 levels. A missing file, one larger than 16 MiB and anything
/// that is no regular file (a folder, a device, a FIFO) raise EFOpenError.
/// Reading takes time and memory in proportion to the file's size.
std::unique_ptr<TComponent> ReadFormFile(const std::string& FileName);
/// The same as ReadFormFile for the text of a form; errors name SourceName in
/// place of the file.
std::unique_ptr<TComponent> ReadFormText(const std::string& Text, const std::string& SourceName = "<text>");
/// Two-space indented JSON with a final line feed, written as WriteFormText
/// gives it; raises as ComponentToJson does, and EFCreateError or EWriteError
/// when the file cannot be written.
void WriteFormFile(const std::string& FileName, const TComponent& Root);
/// The form file's text of the tree under Root; raises as ComponentToJson does.
std::string WriteFormText(const TComponent& Root);

}  // namespace tabulon
