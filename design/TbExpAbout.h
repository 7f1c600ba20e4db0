#pragma once
/// \file
/// The about box of the design-time package.
#include <QDialog>

namespace tabulon {

class TAboutF : public QDialog {
public:
    explicit TAboutF(QWidget* Parent = nullptr);
};

/// Creates the about box, shows it modally and frees it.
void ShowAboutForm();

}  // namespace tabulon
