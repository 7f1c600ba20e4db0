#include "dialog/TbTranslations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

#include "dialog/QtCompat.h"

namespace tabulon::qt {

namespace {

// The built-in catalogues, from the resources of this library.
const char* const kCatalogueFolder = ":/tabulon/translations";

bool Installed = false;
std::unique_ptr<QTranslator> Ours;
std::unique_ptr<QTranslator> QtOwn;

void Remove(std::unique_ptr<QTranslator>& Translator) {
    if (!Translator) return;
    QCoreApplication::removeTranslator(Translator.get());
    Translator.reset();
}

}  // namespace

bool InstallTranslations(const QLocale& Locale) {
    Installed = true;
    Remove(Ours);
    Remove(QtOwn);
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(Locale, "tabulon", "_", kCatalogueFolder)) return false;
    QCoreApplication::installTranslator(translator.get());
    Ours = std::move(translator);
    // Qt's own dialogs (files, colours, fonts, message box buttons) in the same
    // language, when the system has Qt's translations.
    auto qtOwn = std::make_unique<QTranslator>();
    if (qtOwn->load(Locale, "qtbase", "_", QtTranslationsPath())) {
        QCoreApplication::installTranslator(qtOwn.get());
        QtOwn = std::move(qtOwn);
    }
    return true;
}

void EnsureTranslations() {
    if (!Installed) InstallTranslations();
}

QString TrConst(const char* Text) { return QCoreApplication::translate("Tabulon", Text); }

QString TrConst(const std::string& Text) { return TrConst(Text.c_str()); }

}  // namespace tabulon::qt
