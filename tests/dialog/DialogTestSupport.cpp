#include "tests/dialog/DialogTestSupport.h"

#include <QAbstractButton>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace tabulon::test {

namespace {

// Polls for a modal widget other than the export window (of that name, when
// one is given) and hands it over.
void WaitForModal(const std::function<void(QWidget*)>& Handle, const QString& Name = QString(), int Tries = 1000) {
    QTimer::singleShot(10, [Handle, Name, Tries] {
        QWidget* Modal = QApplication::activeModalWidget();
        if (Modal && !dynamic_cast<TfrmExport*>(Modal) && (Name.isEmpty() || Modal->objectName() == Name)) {
            Handle(Modal);
            return;
        }
        if (Tries > 0) WaitForModal(Handle, Name, Tries - 1);
    });
}

}  // namespace

void RunDialog(TTbExportDialog& Dialog, const std::function<void(TfrmExport& Form)>& Body) {
    bool Ran = false;
    QTimer::singleShot(0, [&] {
        auto* Form = dynamic_cast<TfrmExport*>(QApplication::activeModalWidget());
        if (!Form) {
            ADD_FAILURE() << "the export window is not shown";
            return;
        }
        Ran = true;
        Body(*Form);
        if (Form->isVisible()) Form->done(QDialog::Rejected);
    });
    EXPECT_TRUE(Dialog.Execute());
    EXPECT_TRUE(Ran);
}

std::shared_ptr<TAnswer> AnswerNextMessageBox(const char* Name, QMessageBox::StandardButton Button) {
    auto Answer = std::make_shared<TAnswer>();
    WaitForModal(
        [Answer, Button](QWidget* Modal) {
            Answer->Seen = true;
            auto* Box = qobject_cast<QMessageBox*>(Modal);
            if (!Box || !Box->button(Button)) {
                ADD_FAILURE() << "not a message box with that button: " << Modal->objectName().toStdString();
                static_cast<QDialog*>(Modal)->reject();
                return;
            }
            Answer->Text = Box->text().toStdString();
            Box->button(Button)->click();
        },
        Name);
    return Answer;
}

void HandleNextModal(const std::function<void(QWidget*)>& Handle) { WaitForModal(Handle); }

std::unique_ptr<TMemDataset> SmallDataset(int Rows) {
    auto Data = std::make_unique<TMemDataset>();
    Data->AddFieldDef("ID", ftInteger);
    Data->AddFieldDef("Name", ftString, 20);
    Data->AddFieldDef("Price", ftFloat);
    Data->AddFieldDef("Born", ftDate);
    for (int I = 1; I <= Rows; ++I)
        Data->AppendRow({std::int64_t{I}, "Name " + std::to_string(I), I * 1.5, std::string("2001-02-03")});
    Data->Open();
    return Data;
}

std::string ReadFile(const std::string& FileName) {
    std::ifstream In(FileName, std::ios::binary);
    std::ostringstream Text;
    Text << In.rdbuf();
    return Text.str();
}

std::string ScratchDir(const std::string& Name) {
    const std::filesystem::path Dir = std::filesystem::path(TABULON_QT_SCRATCH) / Name;
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directories(Dir);
    return Dir.string();
}

}  // namespace tabulon::test

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication App(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
