#pragma once
// A pseudo-language for the windows' checks: every text comes back 40% longer,
// in brackets, with accented letters, so that a control too small for a longer
// language cuts it visibly, and a text that never went through translation
// stands out as the only one without brackets. Placeholders (%1, %n, %d, %s),
// the "&" of mnemonics and the patterns of file-dialog filters stay usable.
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <algorithm>

namespace tabulon::test {

class TPseudoTranslator : public QTranslator {
public:
    static QString Lengthen(const QString& Source) {
        // "Text files (*.txt)|*.txt": descriptions lengthened, patterns kept.
        if (Source.contains('|')) {
            QStringList parts = Source.split('|');
            for (int i = 0; i < parts.size(); i += 2) {
                const int open = parts[i].lastIndexOf('(');
                parts[i] =
                    open > 0 ? Lengthen(parts[i].left(open).trimmed()) + " " + parts[i].mid(open) : Lengthen(parts[i]);
            }
            return parts.join('|');
        }
        static const QString plain = "AEIOUaeiouCcNnSsZzYy";
        static const QString accented = QString::fromUtf8("ÀÉÎÕÜàéîõüÇçÑñŠšŽžÝý");
        QString text;
        for (int i = 0; i < Source.size(); ++i) {
            const QChar c = Source[i];
            if (c == '%' && i + 1 < Source.size() && Source[i + 1].isLetterOrNumber()) {
                text += c;
                text += Source[++i];
                continue;
            }
            const int k = plain.indexOf(c);
            text += k < 0 ? c : accented[k];
        }
        const int extra = (Source.size() * 2 + 4) / 5;
        return "[" + text + QString(std::max(0, extra - 2), QChar(0x00F8)) + "]";
    }

    static bool IsPseudo(const QString& Text) { return Text.startsWith('[') && Text.endsWith(']'); }

    bool isEmpty() const override { return false; }

    QString translate(const char*, const char* Source, const char* = nullptr, int = -1) const override {
        return Source && *Source ? Lengthen(QString::fromUtf8(Source)) : QString();
    }
};

}  // namespace tabulon::test
