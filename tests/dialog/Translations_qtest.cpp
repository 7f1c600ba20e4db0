// The export window in other languages: every text it shows goes through
// translation (checked with a pseudo-language in which every text is marked),
// the shipped languages load by a call or from the application's locale, and
// Qt's own buttons follow them.
#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTableWidget>

#include <gmock/gmock.h>

#include <set>

#include "dialog/TbTranslations.h"
#include "tests/dialog/DialogTestSupport.h"
#include "tests/dialog/PseudoTranslator.h"

namespace tabulon::test {
namespace {

bool HasWords(const QString& Text) { return Text.contains(QRegularExpression("[A-Za-z]{2}")); }

// Every text with words that the visible window shows, with where it is.
std::vector<std::pair<std::string, QString>> VisibleTexts(TfrmExport& Form) {
    std::vector<std::pair<std::string, QString>> texts{{"window title", Form.windowTitle()}};
    for (QWidget* w : Form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&Form)) continue;
        const std::string where = w->metaObject()->className() + std::string(" ") + w->objectName().toStdString();
        texts.emplace_back(where + " tooltip", w->toolTip());
        if (auto* label = qobject_cast<QLabel*>(w)) texts.emplace_back(where, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.emplace_back(where, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(w)) texts.emplace_back(where, group->title());
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            texts.emplace_back(where + " placeholder", edit->placeholderText());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) texts.emplace_back(where + " tab", tabs->tabText(i));
        if (auto* grid = qobject_cast<QTableWidget*>(w))
            for (int c = 0; c < grid->columnCount(); ++c)
                if (grid->horizontalHeaderItem(c))
                    texts.emplace_back(where + " heading", grid->horizontalHeaderItem(c)->text());
    }
    return texts;
}

class Translations : public ::testing::Test {
protected:
    void SetUp() override {
        Data = SmallDataset();
        Dialog.SetDataset(Data.get());
        Dialog.SetFileName(ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/out.xls");
    }
    void TearDown() override {
        QLocale::setDefault(QLocale(QLocale::English));
        qt::InstallTranslations(QLocale(QLocale::English));
    }
    std::unique_ptr<TMemDataset> Data;
    TTbExportDialog Dialog;
};

TEST_F(Translations, EveryTextOnEveryPageGoesThroughTranslation) {
    TPseudoTranslator pseudo;
    QCoreApplication::installTranslator(&pseudo);
    // The sample table of the HTML preview shows data, and the count a number.
    const std::set<QString> data{"lbRecExported"};
    RunDialog(Dialog, [&](TfrmExport& Form) {
        ForEveryPage(Form, [&](const std::string& Page) {
            for (const auto& [where, text] : VisibleTexts(Form)) {
                const QString name = QString::fromStdString(where).section(' ', 1, 1);
                if (!HasWords(text) || data.count(name) || name.startsWith("Head") || name.startsWith("Data")) continue;
                EXPECT_TRUE(TPseudoTranslator::IsPseudo(text))
                    << Page << ": " << where << " \"" << text.toStdString() << "\"";
            }
        });
    });
    QCoreApplication::removeTranslator(&pseudo);
}

// The start button and the Fields tab of the window as it opens.
void ExpectTexts(TTbExportDialog& Dialog, const char* StartButton, const char* FieldsTab) {
    RunDialog(Dialog, [&](TfrmExport& Form) {
        EXPECT_EQ(Child<QPushButton>(&Form, "btStart")->text().toStdString(), StartButton);
        auto* pages = Child<QTabWidget>(&Form, "Pages");
        EXPECT_EQ(pages->tabText(pages->indexOf(Child<QWidget>(&Form, "tsFields"))).toStdString(), FieldsTab);
    });
}

// A language the window ships, chosen by the call, changes the window's
// texts; English, which has no catalogue, brings back the source texts.
TEST_F(Translations, TheCallChoosesTheLanguage) {
    const struct {
        QLocale::Language Language;
        const char* StartButton;
        const char* FieldsTab;
    } cases[] = {
        {QLocale::German, "Export &starten", "&Felder"},
        {QLocale::French, "&Démarrer l'exportation", "&Champs"},
        {QLocale::Spanish, "&Iniciar exportación", "&Campos"},
        {QLocale::English, "&Start Export", "F&ields"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.Language).toStdString());
        EXPECT_EQ(qt::InstallTranslations(QLocale(c.Language)), c.Language != QLocale::English);
        ExpectTexts(Dialog, c.StartButton, c.FieldsTab);
    }
}

// Without the call the window takes the application's locale. A call made
// by an earlier test would stand, so the check runs in a process of its own.
TEST_F(Translations, WithoutTheCallTheLocaleChoosesTheLanguage) {
    if (!qEnvironmentVariableIsSet("TABULON_TEST_FRESH_PROCESS")) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("TABULON_TEST_FRESH_PROCESS", "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=Translations.WithoutTheCallTheLocaleChoosesTheLanguage"});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Mexico));
    ExpectTexts(Dialog, "&Iniciar exportación", "&Campos");
}

// Qt's own dialogs and buttons (the Yes and No of the question before a run
// stops) speak the window's language when the system has Qt's translations.
TEST_F(Translations, QtOwnTextsFollowTheLanguage) {
    ASSERT_TRUE(qt::InstallTranslations(QLocale(QLocale::German)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(), "&Ja");
    ASSERT_FALSE(qt::InstallTranslations(QLocale(QLocale::English)));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(), "&Yes");
}

}  // namespace
}  // namespace tabulon::test
