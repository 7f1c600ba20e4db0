#include "cli/PropsCommand.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cli/FormatsCommand.h"
#include "core/TbBaseExport.h"

namespace tabulon::cli {

namespace {

// The type, with the value names of an enumeration or a set.
std::string TypeText(const TPropInfo& Info) {
    if (Info.Kind != TPropKind::Enum && Info.Kind != TPropKind::Set) return Info.TypeName;
    std::string Names;
    for (const std::string& Name : Info.Enum->Names) Names += (Names.empty() ? "" : ", ") + Name;
    return Info.TypeName + " (" + Names + ")";
}

struct TRow {
    std::string Path, Type, Default;
};

// The properties of Object, those of its option objects and fonts following
// each under a dotted path, as --set reaches them.
void CollectRows(const TPersistent& Object, const std::string& Prefix, std::vector<TRow>& Rows) {
    for (const TPropInfo& Info : Object.Properties().Props()) {
        std::string Default;
        if (Info.Default) Default = Info.Default->empty() ? "\"\"" : *Info.Default;
        Rows.push_back({Prefix + Info.Name, TypeText(Info), Default});
        if (Info.Kind == TPropKind::Object || Info.Kind == TPropKind::Font)
            if (const TPersistent* Sub = Info.GetObject(Object)) CollectRows(*Sub, Prefix + Info.Name + ".", Rows);
    }
}

}  // namespace

int RunPropsCommand(const std::string& Format) {
    const std::unique_ptr<TTbExport> Exporter = AvailableFormat(Format).Create();
    std::vector<TRow> Rows = {{"Property", "Type", "Default"}};
    CollectRows(*Exporter, "", Rows);
    std::size_t PathWidth = 0, TypeWidth = 0;
    for (const TRow& Row : Rows) {
        PathWidth = std::max(PathWidth, Row.Path.size());
        TypeWidth = std::max(TypeWidth, Row.Type.size());
    }
    for (const TRow& Row : Rows) {
        std::string Line = Row.Path + std::string(PathWidth - Row.Path.size() + 2, ' ') + Row.Type;
        if (!Row.Default.empty()) Line += std::string(TypeWidth - Row.Type.size() + 2, ' ') + Row.Default;
        std::printf("%s\n", Line.c_str());
    }
    return 0;
}

}  // namespace tabulon::cli
