#include "cli/PropsCommand.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "cli/FormatsCommand.h"
#include "core/TbBaseExport.h"
#include "core/TbExportDialogBase.h"
#include "platform/StringUtils.h"

namespace tabulon::cli {

namespace {

// The type, with the value names of an enumeration or a set.
std::string TypeText(const TPropInfo& Info) {
    if (Info.Kind != TPropKind::Enum && Info.Kind != TPropKind::Set) return Info.TypeName;
    std::string names;
    for (const std::string& name : Info.Enum->Names) names += (names.empty() ? "" : ", ") + name;
    return Info.TypeName + " (" + names + ")";
}

struct TRow {
    std::string Path, Type, Default;
};

// The properties of Object, those of its option objects and fonts following
// each under a dotted path, as --set reaches them.
void CollectRows(const TPersistent& Object, const std::string& Prefix, std::vector<TRow>& Rows) {
    for (const TPropInfo& info : Object.Properties().Props()) {
        std::string Default;
        if (info.Default) Default = info.Default->empty() ? "\"\"" : *info.Default;
        Rows.push_back({Prefix + info.Name, TypeText(info), Default});
        if (info.Kind == TPropKind::Object || info.Kind == TPropKind::Font)
            if (const TPersistent* sub = info.GetObject(Object)) CollectRows(*sub, Prefix + info.Name + ".", Rows);
    }
}

// The component whose properties "props" lists: the export window's for
// "dialog", else the exporter of the format.
std::unique_ptr<TPersistent> ListedComponent(const std::string& Name) {
    if (LowerCase(Name) == "dialog") return std::make_unique<TTbCustomExportDialog>();
    return AvailableFormat(Name).Create();
}

}  // namespace

int RunPropsCommand(const std::string& Format) {
    const std::unique_ptr<TPersistent> component = ListedComponent(Format);
    std::vector<TRow> rows = {{"Property", "Type", "Default"}};
    CollectRows(*component, "", rows);
    std::size_t pathWidth = 0, typeWidth = 0;
    for (const TRow& row : rows) {
        pathWidth = std::max(pathWidth, row.Path.size());
        typeWidth = std::max(typeWidth, row.Type.size());
    }
    for (const TRow& row : rows) {
        std::string line = row.Path + std::string(pathWidth - row.Path.size() + 2, ' ') + row.Type;
        if (!row.Default.empty()) line += std::string(typeWidth - row.Type.size() + 2, ' ') + row.Default;
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

}  // namespace tabulon::cli
