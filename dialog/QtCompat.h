/*
 * Thin inline helpers: Q and S convert between UTF-8 std::string and QString, two functions pick
 * the Qt 5 or Qt 6 call at compile time, and the rest turn the suite's TColor, TFont and
 * pipe-separated file filters into Qt's forms and back.
 */
#pragma once
// The few places where Qt 5.15 and Qt 6 differ, and conversions between the
// suite's strings, colours and fonts and Qt's.
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string>

#include "platform/Graphics.h"

namespace tabulon::qt {

inline QString Q(const std::string& S) { return QString::fromStdString(S); }
inline std::string S(const QString& Text) { return Text.toStdString(); }

// Where Qt's own translations (qtbase_LANG.qm) are.
inline QString QtTranslationsPath() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

inline QStringList FontFamilies() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::families();
#else
    return QFontDatabase().families();
#endif
}

inline QColor ToQColor(TColor Color) {
    const TColor RGB = ColorToRGB(Color);
    // The value from ColorToRGB holds red in bits 0 to 7, green in 8 to 15 and blue in 16 to 23;
    // for example 0x00FF8000 gives red 0x00, green 0x80, blue 0xFF.
    return QColor(RGB & 0xFF, (RGB >> 8) & 0xFF, (RGB >> 16) & 0xFF);
}

inline TColor FromQColor(const QColor& Color) {
    // Packs the channels in the same layout as ToQColor, with alpha dropped and the top byte zero.
    return static_cast<TColor>(Color.red() | (Color.green() << 8) | (Color.blue() << 16));
}

inline QFont ToQFont(const TFont& Font) {
    QFont Result(Q(Font.Name()));
    // A size of zero or less becomes 8 points.
    Result.setPointSize(Font.Size() > 0 ? Font.Size() : 8);
    Result.setBold(Font.Style().Contains(fsBold));
    Result.setItalic(Font.Style().Contains(fsItalic));
    Result.setUnderline(Font.Style().Contains(fsUnderline));
    Result.setStrikeOut(Font.Style().Contains(fsStrikeOut));
    return Result;
}

// Name, size and style; the colour stays the font's own.
inline void AssignQFont(TFont& Font, const QFont& From) {
    Font.SetName(S(From.family()));
    // pointSize() is -1 for a font sized in pixels; the size is then kept, otherwise it is capped
    // at SizeRange.Max. Name and style are always replaced.
    if (From.pointSize() > 0) Font.SetSize(std::min(From.pointSize(), static_cast<int>(TFont::SizeRange.Max)));
    TFontStyles Style;
    if (From.bold()) Style.Include(fsBold);
    if (From.italic()) Style.Include(fsItalic);
    if (From.underline()) Style.Include(fsUnderline);
    if (From.strikeOut()) Style.Include(fsStrikeOut);
    Font.SetStyle(Style);
}

// "Text files (*.txt)|*.txt|All files (*.*)|*.*" as Qt's "Text files (*.txt);;All files (*.*)".
inline QString FileFilter(const std::string& Filter) {
    const QStringList Parts = Q(Filter).split('|');
    QStringList Filters;
    // Parts are read in description and pattern pairs; an odd trailing part is dropped. For
    // example "Images (*.png)|*.png;*.jpg" becomes "Images (*.png *.jpg)", since the old bracket
    // text is cut and rebuilt from the patterns.
    for (int I = 0; I + 1 < Parts.size(); I += 2) {
        QString Description = Parts[I];
        const int Open = Description.lastIndexOf('(');
        if (Open > 0) Description = Description.left(Open).trimmed();
        QStringList Patterns = Parts[I + 1].split(';', Qt::SkipEmptyParts);
        Filters << Description + " (" + Patterns.join(' ') + ")";
    }
    return Filters.join(";;");
}

}  // namespace tabulon::qt
