/*
 * Routes the suite's clipboard to Qt's clipboard while a QGuiApplication exists, checked on every
 * call, and to TSystemClipboard otherwise; Q_COREAPP_STARTUP_FUNCTION installs it as soon as the
 * application object is constructed.
 */
#include "dialog/QtServices.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>

#include "dialog/QtCompat.h"

namespace tabulon {

namespace {
// Qt's services need a QGuiApplication; without one the real services stand in.
bool HaveGuiApplication() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }
}  // namespace

void TQtClipboard::SetAsText(const std::string& Text) {
    if (!HaveGuiApplication()) return TSystemClipboard().SetAsText(Text);
    QGuiApplication::clipboard()->setText(qt::Q(Text));
}

std::string TQtClipboard::AsText() {
    if (!HaveGuiApplication()) return TSystemClipboard().AsText();
    return qt::S(QGuiApplication::clipboard()->text());
}

void InstallQtServices() {
    // A function-local static, so the pointer handed to SetClipboard stays valid until the program
    // ends.
    static TQtClipboard clipboard;
    SetClipboard(&clipboard);
}

}  // namespace tabulon

namespace {
void InstallTabulonQtServices() { tabulon::InstallQtServices(); }
}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallTabulonQtServices)
