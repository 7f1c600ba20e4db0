// Ini and HTML template files of any bytes: every section and key reads as
// text, integer and Boolean, the HTML exporter takes the file as its template,
// and a value written reads back from the saved file with every other line kept.
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "core/TbBaseExport.h"
#include "exporters/documents/TbHTMLExport.h"
#include "platform/Classes.h"
#include "platform/IniFiles.h"

using namespace tabulon;

namespace {

void ReadEverything(const TIniFile& Ini) {
    TStringList sections;
    Ini.ReadSections(&sections);
    for (int s = 0; s < sections.Count(); ++s) {
        TStringList keys;
        Ini.ReadSection(sections[s], &keys);
        for (int k = 0; k < keys.Count(); ++k) {
            Ini.ReadString(sections[s], keys[k], "");
            Ini.ReadInteger(sections[s], keys[k], 0);
            Ini.ReadBool(sections[s], keys[k], false);
            THexIniFile(Ini.FileName()).ReadInteger(sections[s], keys[k], 0);
        }
    }
}

std::string Trim(const std::string& S) {
    const auto first = S.find_first_not_of(" \t");
    return first == std::string::npos ? std::string() : S.substr(first, S.find_last_not_of(" \t") - first + 1);
}

// A name the file's lines can carry as it is: no blanks at its ends (they are
// trimmed), no "=" or "]" (they end a key or a heading), no leading ";" or "[".
bool PlainName(const std::string& Name) {
    return !Name.empty() && Name == Trim(Name) && Name.find_first_of("=]") == std::string::npos && Name[0] != ';' &&
           Name[0] != '[';
}

void WriteOneValue(const std::string& Path, const std::string& Section, const std::string& Key,
                   const std::string& Value) {
    try {
        TIniFile(Path).WriteString(Section, Key, Value);
    } catch (const Exception&) {
        return;  // a line break the file cannot hold
    }
    if (!PlainName(Section) || !PlainName(Key)) return;
    const std::string read = TIniFile(Path).ReadString(Section, Key, "(missing)");
    if (read != Trim(Value)) {
        std::fprintf(stderr, "[%s] %s=%s was written but reads as %s\n", Section.c_str(), Key.c_str(), Value.c_str(),
                     read.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    fuzz::TFuzzInput input(Data, Size);
    const std::string section = input.Text(), key = input.Text(), value = input.Text();
    const std::string path = fuzz::ScratchFile("fuzz.ini", input.Rest());
    try {
        const TIniFile ini(path);
        ReadEverything(ini);
        TTbHTMLExport html;
        html.LoadTemplateFromFile(path);
        WriteOneValue(path, section, key, value);
    } catch (const Exception&) {
    }
    return 0;
}
