#pragma once
// Form files: a component tree saved as JSON,
//   {"class": "...", "name": "...", "properties": {...}, "components": [...]}.
// A property equal to its declared default is left out; one without a declared
// default is always written. Reading applies properties in table order through
// the setters; component references are resolved by name after the whole tree
// is read. Events are not stored.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace tabulon {

class TComponent;
class TPersistent;

nlohmann::json ComponentToJson(const TComponent& Component);
nlohmann::json PersistentPropertiesToJson(const TPersistent& Object);

// Creates the tree (classes by RegisterComponentClass); raises EParserError
// with the file name and the line for a malformed file or an unknown class or
// property.
std::unique_ptr<TComponent> ReadFormFile(const std::string& FileName);
std::unique_ptr<TComponent> ReadFormText(const std::string& Text, const std::string& SourceName = "<text>");
void WriteFormFile(const std::string& FileName, const TComponent& Root);
std::string WriteFormText(const TComponent& Root);

}  // namespace tabulon
