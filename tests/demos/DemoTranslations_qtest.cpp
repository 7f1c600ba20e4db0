// The demonstration programs in another language: under a translator that
// marks every text of the programs' own contexts and of the suite's
// ("Tabulon"), every title, tab, group, label and button that has a word in
// it comes out marked, and the messages keep their counts.
#include <QAbstractButton>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTranslator>

#include <gmock/gmock.h>

#include <set>

#include "demos/FormatShowcase/ExportF.h"
#include "demos/TableShowcase/ExpDlgF.h"
#include "dialog/QtCompat.h"
#include "dialog/TbExportDlg.h"
#include "tests/demos/DemoTestSupport.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

using qt::Q;
using ::testing::IsEmpty;

QString Marked(const QString& Text) { return QString::fromUtf8("\u2039") + Text + QString::fromUtf8("\u203a"); }

// "Close" becomes "‹Close›" in the contexts of the demos and the suite; other
// contexts (Qt's own dialogs among them) stay untranslated.
class TMarkingTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* Context, const char* Source, const char*, int) const override {
        static const std::set<std::string> contexts = {"Tabulon", "TfrmExport", "TfmExpDlg"};
        return contexts.count(Context) ? Marked(QString::fromUtf8(Source)) : QString();
    }
};

bool IsMarked(const QString& Text) { return Text.startsWith(Marked("").left(1)) && Text.endsWith(Marked("").right(1)); }

bool InsideDialog(const QWidget* Widget, const QWidget* Root) {
    for (const QWidget* w = Widget; w && w != Root; w = w->parentWidget())
        if (qobject_cast<const QDialog*>(w)) return true;
    return false;
}

// The texts of Root and its controls that a user reads and that are left
// untranslated: those with a letter that are not marked. The file, font and
// other dialogs the window owns are Qt's; Skip is a part checked elsewhere.
std::vector<std::string> Untranslated(QWidget* Root, const QWidget* Skip = nullptr) {
    QStringList texts = {Root->windowTitle()};
    for (QWidget* w : Root->findChildren<QWidget*>()) {
        if (InsideDialog(w, Root) || (Skip && (w == Skip || Skip->isAncestorOf(w)))) continue;
        if (auto* label = qobject_cast<QLabel*>(w)) texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts << button->text();
        if (auto* group = qobject_cast<QGroupBox*>(w)) texts << group->title();
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
    }
    std::vector<std::string> result;
    for (const QString& text : texts)
        if (text.contains(QRegularExpression("[A-Za-z]")) && !IsMarked(text)) result.push_back(text.toStdString());
    return result;
}

class DemoTranslations : public ::testing::Test {
protected:
    void SetUp() override {
        Dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Database = DemoDatabase(Dir);
        QCoreApplication::installTranslator(&Translator);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&Translator); }
    void Choose(ExportF::TfrmExport& W, const char* Caption) {
        for (QRadioButton* item : Child<QGroupBox>(&W, "rgExpType")->findChildren<QRadioButton*>())
            if (item->text() == Marked(Caption)) return item->click();
        ADD_FAILURE() << "no export type " << Caption;
    }
    std::string Dir, Database;
    TMarkingTranslator Translator;
};

TEST_F(DemoTranslations, FormatShowcaseShowsEveryPageOfEveryTypeTranslated) {
    ExportF::TfrmExport w(Database);
    // The HTML preview page is the export window's, translated with it.
    const QWidget* preview = w.findChild<QWidget*>("tsHTMLPreview");
    for (const char* type : {"MS Excel", "HTML", "SQL", "RTF", "XLSX", "Windows Clipboard", "Text File", "DIF File"}) {
        Choose(w, type);
        EXPECT_THAT(Untranslated(&w, preview), IsEmpty()) << type;
    }
    EXPECT_EQ(Child<QPushButton>(&w, "btStart")->text(), Marked("&Start Export"));
    EXPECT_EQ(Child<QPushButton>(&w, "btCancel")->text(), Marked("Close"));
}

TEST_F(DemoTranslations, FormatShowcaseMessagesAreTranslatedAndKeepTheirCount) {
    ExportF::TfrmExport w(Database);
    Child<QLineEdit>(&w, "edFileName")->setText(QString::fromStdString(Dir + "/out.xls"));
    QString title, text;
    HandleNextModal([&](QWidget* Modal) {
        auto* box = qobject_cast<QMessageBox*>(Modal);
        ASSERT_NE(box, nullptr);
        title = box->windowTitle();
        text = box->text();
        box->accept();
    });
    Child<QPushButton>(&w, "btStart")->click();
    EXPECT_EQ(title, Marked("Exporting Data...")) << "the count is told while the run's caption shows";
    EXPECT_EQ(text, Marked("4 records are exported!"));
    EXPECT_EQ(w.windowTitle(), Marked("Tabulon Demo Application"));

    auto* formats = Child<QListWidget>(&w, "lbUserFormats");
    formats->addItem("Area=0");
    formats->setCurrentRow(0);
    HandleNextModal([&](QWidget* Modal) {
        auto* input = qobject_cast<QInputDialog*>(Modal);
        ASSERT_NE(input, nullptr);
        title = input->windowTitle();
        text = input->labelText();
        input->reject();
    });
    Child<QPushButton>(&w, "btEditUserFormat")->click();
    EXPECT_EQ(title, Marked("New format value"));
    EXPECT_EQ(text, Marked("Enter Value:"));
}

TEST_F(DemoTranslations, TableShowcaseAndTheCaptionsItGivesTheExportWindowAreTranslated) {
    ExpDlgF::TfmExpDlg w(Database);
    EXPECT_THAT(Untranslated(&w), IsEmpty());
    // The window shows the captions TableShowcase gives it in the user's language.
    RunDialog(*w.TbExportDialog1(), [](TfrmExport& Form) {
        EXPECT_EQ(Form.windowTitle(), Marked("Export data"));
        EXPECT_EQ(Child<QPushButton>(&Form, "btStart")->text(), Marked("&Start Export"));
        EXPECT_EQ(Child<QPushButton>(&Form, "btCancel")->text(), Marked("Close"));
    });
}

}  // namespace
}  // namespace tabulon::test
