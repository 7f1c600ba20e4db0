// tbdesigner: places the suite's components and datasets on a form, edits
// them through the design-time package and saves the form files that
// `tabulon run` runs.
#include <QApplication>

#include <cstdio>
#include <cstring>

#include "design/DesignerWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tbdesigner");
    QApplication::setApplicationVersion("1.99");
    if (argc > 2 || (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0))) {
        std::fprintf(argc > 2 ? stderr : stdout, "usage: tbdesigner [FORMFILE]\n");
        return argc > 2 ? 2 : 0;
    }
    tabulon::TfrmDesigner window;
    if (argc == 2) window.OpenFile(argv[1]);
    window.show();
    return app.exec();
}
