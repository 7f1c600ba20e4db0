/*
 * Applies one "--set PATH=VALUE" to a component through its property tables. SetPropertyByPath
 * splits the assignment at the first "=", strips a trailing "+" that asks for an append, then has
 * CheckPathNames walk the dotted path so that an unknown name fails, with a suggestion, before
 * anything is changed. String lists are filled by SetLines; every other property takes the value
 * as text. Conversion errors come back as EUsageError carrying the whole assignment, with the
 * platform's class name in the message replaced by the name the user knows.
 */
#include "cli/PropertySetter.h"

#include <vector>

#include "cli/Arguments.h"
#include "cli/Suggestions.h"
#include "platform/SysUtils.h"

namespace tabulon::cli {

namespace {

// Only a property whose object is a TStrings can be set this way.
void SetLines(TPersistent& Owner, const TPropInfo& Info, bool Append, const std::string& Line) {
    auto* list = dynamic_cast<TStrings*>(Info.GetObject(Owner));
    if (!list) throw EUsageError("property " + Info.Name + " cannot be set from the command line");
    if (!Append) list->Clear();
    // So "PATH=" leaves the list empty, "PATH=LINE" leaves exactly one line, and "PATH+=" appends
    // a line even when it is empty.
    if (Append || !Line.empty()) list->Add(Line);
}

// Walks the path as the property tables will, so that an unknown name is
// reported with the names the object has and the one closest to it.
void CheckPathNames(const TPersistent& Root, const std::string& RootName, const std::string& Path) {
    const TPersistent* current = &Root;
    std::string where = RootName;
    std::size_t start = 0;
    // current becomes null when a middle part names something other than an object or a font; the
    // loop then ends without an error and the resolution in SetPropertyByPath reports it.
    while (current) {
        const std::size_t dot = Path.find('.', start);
        const std::string part = Path.substr(start, dot == std::string::npos ? dot : dot - start);
        const TPropInfo* info = current->Properties().Find(part);
        if (!info) {
            std::vector<std::string> names;
            for (const TPropInfo& p : current->Properties().Props()) names.push_back(p.Name);
            throw EUsageError("unknown property \"" + part + "\" of " + where + DidYouMean(part, names) +
                              " (see: tabulon props)");
        }
        if (dot == std::string::npos) return;
        // For "Formats.DateFormat": "Formats" is found, current becomes its object and where
        // becomes "Formats", so a wrong second name is reported as being "of Formats".
        current =
            info->Kind == TPropKind::Font || info->Kind == TPropKind::Object ? info->GetObject(*current) : nullptr;
        where = Path.substr(0, dot);
        start = dot + 1;
    }
}

// The platform names the object by its class; the user knows it by its format or path.
std::string WithObjectName(std::string Message, const TPersistent& Owner, const std::string& Name) {
    const std::string classText = "\" of " + Owner.ClassName();
    const std::size_t at = Message.find(classText);
    // Only the first occurrence is renamed.
    if (at != std::string::npos) Message.replace(at, classText.size(), "\" of " + Name);
    return Message;
}

}  // namespace

void SetPropertyByPath(TPersistent& Root, const std::string& RootName, const std::string& Assignment) {
    const std::size_t eq = Assignment.find('=');
    // Rejecting eq == 0 also keeps path non-empty, which path.back() below relies on.
    if (eq == std::string::npos || eq == 0) throw EUsageError("--set expects PATH=VALUE, got '" + Assignment + "'");
    std::string path = Assignment.substr(0, eq);
    const std::string value = Assignment.substr(eq + 1);
    const bool append = path.back() == '+';
    if (append) path.pop_back();
    CheckPathNames(Root, RootName, path);
    TPersistent* owner = &Root;
    try {
        const TPropInfo* info = ResolvePropertyPath(Root, path, owner);
        const std::size_t lastDot = path.rfind('.');
        const std::string ownerName = lastDot == std::string::npos ? RootName : path.substr(0, lastDot);
        if (info->Kind == TPropKind::Strings) {
            SetLines(*owner, *info, append, value);
        } else if (append) {
            throw EUsageError("property " + path + " is a " + PropKindName(info->Kind) +
                              "; += appends to string lists only");
        } else {
            try {
                // The inner catch names the owner by the path up to its last dot; the outer catch
                // then adds the whole assignment and turns the conversion error into a usage
                // error.
                SetPropertyText(*owner, *info, value);
            } catch (const EConvertError& e) {
                throw EConvertError(WithObjectName(e.what(), *owner, ownerName));
            }
        }
    } catch (const EConvertError& e) {
        throw EUsageError("--set " + Assignment + ": " + WithObjectName(e.what(), *owner, RootName));
    }
}

}  // namespace tabulon::cli
