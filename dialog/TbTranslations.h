#pragma once
/// \file
/// The languages of Tabulon's windows. The export window, its option pages and
/// messages, the designer's editors and the demonstration programs speak
/// English, German, French and Spanish. The translations are built into
/// TbRuntime (and installed as tabulon_LANG.qm under share/tabulon/translations).
///
/// A window loads the translation of the application's locale (QLocale(), set
/// from LANGUAGE, LC_ALL, LC_MESSAGES or LANG, or by QLocale::setDefault) the
/// first time it opens. To choose the language yourself, call
/// InstallTranslations before the first window opens, or at any time to change it:
/// \code
/// QApplication app(argc, argv);
/// tabulon::qt::InstallTranslations(QLocale(QLocale::French));
/// \endcode
#include <QLocale>
#include <QString>

#include <string>

namespace tabulon::qt {

/// Installs into the application the translation of Tabulon's texts, and of
/// Qt's own dialogs when Qt's translations are on the system, that best fits
/// Locale's languages (QLocale::uiLanguages), in place of any installed before.
/// Returns false, and leaves the English source texts, when no shipped
/// language fits (English itself among them). Needs a QCoreApplication.
bool InstallTranslations(const QLocale& Locale = QLocale());

/// Installs the translation of QLocale() unless InstallTranslations was called
/// before; every window calls it when it opens.
void EnsureTranslations();

/// One of the suite's own texts (the messages, captions and type names of
/// core/TbExpConsts.h) in the installed language.
QString TrConst(const char* Text);
/// TrConst of a text held in a string: a caption set by the program stays as
/// it is, a default caption is translated.
QString TrConst(const std::string& Text);

}  // namespace tabulon::qt
