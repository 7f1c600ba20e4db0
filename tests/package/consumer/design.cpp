// Registers the design-time package and prints its palette page.
#include <cstdio>

#include "design/DesignIntf.h"
#include "design/TbExpReg.h"

int main() {
    tabulon::Register();
    const tabulon::TPaletteEntry& page = tabulon::RegisteredComponents().at(0);
    std::printf("%s: %zu components\n", page.Page.c_str(), page.ClassNames.size());
}
