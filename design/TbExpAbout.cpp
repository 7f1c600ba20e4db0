/*
 * Builds the modal about box: a centred bold label with the product name and SVersion above a
 * right-aligned row holding a default OK button that accepts the dialog. ShowAboutForm creates it
 * on the stack, so it is freed when exec returns.
 */
#include "design/TbExpAbout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/TbExpConsts.h"
#include "dialog/TbTranslations.h"

namespace tabulon {

TAboutF::TAboutF(QWidget* Parent) : QDialog(Parent) {
    setObjectName("AboutF");
    // Translations are loaded before the first tr call below, so the title, label and button text
    // come out translated.
    qt::EnsureTranslations();
    setWindowTitle(tr("About Tabulon"));
    setFixedSize(452, 300);
    auto* label = new QLabel(tr("Tabulon Component Suite\nversion %1 -- May, 2002.").arg(SVersion));
    label->setObjectName("lbAbout");
    label->setAlignment(Qt::AlignCenter);
    QFont font("Arial");
    font.setPixelSize(15);
    font.setBold(true);
    label->setFont(font);
    auto* ok = new QPushButton(tr("OK"));
    ok->setObjectName("OKBtn");
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label, 1);
    layout->addLayout(buttons);
}

void ShowAboutForm() {
    TAboutF about;
    about.exec();
}

}  // namespace tabulon
