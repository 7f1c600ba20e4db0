// tbdesigner: places the suite's components and datasets on a form, edits
// them through the design-time package and saves the form files that
// `tabulon run` runs.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "design/DesignerWindow.h"
#include "dialog/TbTranslations.h"

int main(int argc, char** argv) {
    // Help is printed before Qt starts, so that it needs no display.
    const auto usage = [](std::FILE* Out) { std::fprintf(Out, "usage: tbdesigner [FORMFILE]\n"); };
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            usage(stdout);
            return 0;
        }
    QApplication app(argc, argv);
    tabulon::qt::InstallTranslations();
    QApplication::setApplicationName("tbdesigner");
    QApplication::setApplicationVersion("1.99");
    if (argc > 2) {
        usage(stderr);
        return 2;
    }
    tabulon::TfrmDesigner window;
    if (argc == 2) window.OpenFile(argv[1]);
    window.show();
    return app.exec();
}
