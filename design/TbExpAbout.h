#pragma once
/// \file
/// The about box of the design-time package.
#include <QCoreApplication>
#include <QDialog>

namespace tabulon {

/// The about box: the product name and version, and an OK button.
class TAboutF : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TAboutF)
public:
    /// The box, not yet shown.
    explicit TAboutF(QWidget* Parent = nullptr);
};

/// Creates the about box, shows it modally and frees it.
void ShowAboutForm();

}  // namespace tabulon
