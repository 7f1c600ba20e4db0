// Form files of any bytes: reading either builds a tree or raises Exception,
// and a tree that was read writes a form that reads back to the same form.
#include <cstdio>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/Classes.h"
#include "platform/FormFile.h"

using namespace tabulon;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
    std::unique_ptr<TComponent> root;
    try {
        root = ReadFormText(std::string(reinterpret_cast<const char*>(Data), Size), "fuzz.tbf");
    } catch (const Exception&) {
        return 0;
    }
    const std::string written = WriteFormText(*root);
    std::string again;
    try {
        again = WriteFormText(*ReadFormText(written, "written.tbf"));
    } catch (const Exception& e) {
        std::fprintf(stderr, "a form written from a form read does not read back: %s\n%s", e.what(), written.c_str());
        std::abort();
    }
    if (again != written) {
        std::fprintf(stderr, "a form read back writes otherwise:\n%s\n---\n%s", written.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
