/*
 * Lets a test answer a modal dialog that a later call opens. OnModal starts a chain of single-shot
 * timers that check the active modal widget's objectName, so the handler runs inside the dialog's
 * own event loop. ChooseFile completes a file dialog by filling in its name field and accepting
 * it.
 */
#include "tests/design/DesignTestSupport.h"

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

namespace tabulon::test {

namespace {

// Each try waits 10 ms before the next one is scheduled, so 1000 tries give about ten seconds;
// after the last miss, any open dialog is rejected so that its event loop returns.
void Poll(const QString& Name, std::function<void(QWidget*)> Handle, std::shared_ptr<bool> Ran, int Tries) {
    QTimer::singleShot(10, [Name, Handle, Ran, Tries] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == Name && modal->isVisible()) {
            *Ran = true;
            Handle(modal);
            return;
        }
        if (Tries > 0) {
            Poll(Name, Handle, Ran, Tries - 1);
            return;
        }
        ADD_FAILURE() << "no modal window " << Name.toStdString();
        if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    });
}

}  // namespace

std::shared_ptr<bool> OnModal(const char* Name, std::function<void(QWidget*)> Handle) {
    auto ran = std::make_shared<bool>(false);
    Poll(Name, std::move(Handle), ran, 1000);
    return ran;
}

void ChooseFile(QWidget* FileDialog, const std::string& FileName) {
    auto* dialog = qobject_cast<QFileDialog*>(FileDialog);
    ASSERT_NE(dialog, nullptr) << FileDialog->objectName().toStdString() << " is no file dialog";
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(FileName));
    static_cast<QDialog*>(dialog)->done(QDialog::Accepted);
}

}  // namespace tabulon::test
