// The export window for keyboard and screen-reader users: on every page of
// every export type each control has an accessible name, the mnemonics
// differ and Tab walks the controls in reading order; and an export runs
// from choosing the type to "Start Export" with the keyboard alone.
#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <vector>

#include "dialog/TbTranslations.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {
namespace {

std::string Text(const QString& S) { return S.toStdString(); }

// The controls a keyboard user can reach: shown, enabled, taking Tab focus.
std::vector<QWidget*> Reachable(TfrmExport& Form) {
    std::vector<QWidget*> result;
    for (QWidget* w : Form.findChildren<QWidget*>())
        if (w->isVisibleTo(&Form) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            result.push_back(w);
    return result;
}

// The letter after a single "&", or 0.
QChar Mnemonic(const QString& Caption) {
    for (int i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != '&') continue;
        if (Caption[i + 1] != '&') return Caption[i + 1].toLower();
        ++i;
    }
    return QChar();
}

// Whether A is read before B: the two are compared through their ancestors
// just below the nearest common one; side by side (sharing more than half the
// height of the lower one) the left comes first, else the upper.
bool ReadBefore(QWidget* A, QWidget* B) {
    const auto chain = [](QWidget* W) {
        std::vector<QWidget*> c;
        for (; W; W = W->parentWidget()) c.insert(c.begin(), W);
        return c;
    };
    const std::vector<QWidget*> a = chain(A), b = chain(B);
    std::size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() || i == b.size()) return i == a.size();
    const QRect ra = a[i]->geometry(), rb = b[i]->geometry();
    const int shared = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top());
    if (shared * 2 > std::min(ra.height(), rb.height())) return ra.left() < rb.left();
    return ra.top() < rb.top();
}

// What a screen reader announces as the control's name: its accessible name;
// for a combo box, whose name on Linux is its value, the label that labels it.
QString NameOf(QWidget* W) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(W);
    if (!a) return QString();
    if (!qobject_cast<QComboBox*>(W)) return a->text(QAccessible::Name);
    QString name;
    for (const auto& [label, relation] : a->relations(QAccessible::Label)) name += label->text(QAccessible::Name);
    return name;
}

std::string Describe(QWidget* W) {
    return std::string(W->metaObject()->className()) + " \"" + Text(W->objectName()) + "\" (" + Text(NameOf(W)) + ")";
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override {
        Data = SmallDataset();
        Dialog.SetDataset(Data.get());
        Dir = ScratchDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
        Dialog.SetFileName(Dir + "/out.xls");
    }
    std::unique_ptr<TMemDataset> Data;
    TTbExportDialog Dialog;
    std::string Dir;
};

TEST_F(Keyboard, EveryControlHasAnAccessibleName) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        ForEveryPage(Form, [&](const std::string& Page) {
            for (QWidget* w : Reachable(Form))
                EXPECT_TRUE(NameOf(w).contains(QRegularExpression("[A-Za-z]{2}"))) << Page << ": " << Describe(w);
        });
        // Names come from the labels beside the controls.
        const auto nameOf = [&](const char* Control) { return Text(NameOf(Child<QWidget>(&Form, Control))); };
        EXPECT_EQ(nameOf("edFileName"), "Destination file");
        EXPECT_EQ(nameOf("SrcList"), "Available fields:");
        EXPECT_EQ(nameOf("eDateFormat"), "Date Format");
        EXPECT_EQ(nameOf("edExcelPageFooter"), "Page footer");
        EXPECT_EQ(nameOf("btExcelHFontSelect"), "Row header font Select");
        EXPECT_THAT(nameOf("cbxUserFormats"), ::testing::StartsWith("Format"));
    });
}

// In English and in every language the window ships.
TEST_F(Keyboard, MnemonicsDifferOnEveryPage) {
    for (const char* language : {"en", "de", "fr", "es"}) {
        SCOPED_TRACE(language);
        qt::InstallTranslations(QLocale(language));
        RunDialog(Dialog, [](TfrmExport& Form) {
            ForEveryPage(Form, [&](const std::string& Page) {
                std::map<QChar, std::vector<std::string>> owners;
                const auto note = [&](const QString& Caption) {
                    if (const QChar m = Mnemonic(Caption); !m.isNull()) owners[m].push_back(Text(Caption));
                };
                for (QWidget* w : Form.findChildren<QWidget*>()) {
                    if (!w->isVisibleTo(&Form)) continue;
                    if (auto* button = qobject_cast<QAbstractButton*>(w)) note(button->text());
                    if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy()) note(label->text());
                    if (auto* group = qobject_cast<QGroupBox*>(w)) note(group->title());
                    if (auto* tabs = qobject_cast<QTabBar*>(w))
                        for (int i = 0; i < tabs->count(); ++i) note(tabs->tabText(i));
                }
                for (const auto& [letter, captions] : owners)
                    EXPECT_EQ(captions.size(), 1u) << Page << ": " << ::testing::PrintToString(captions);
            });
        });
    }
    qt::InstallTranslations(QLocale(QLocale::English));
}

TEST_F(Keyboard, TabWalksTheControlsInReadingOrder) {
    RunDialog(Dialog, [](TfrmExport& Form) {
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        ForEveryPage(Form, [&](const std::string& Page) {
            const std::vector<QWidget*> reachable = Reachable(Form);
            ASSERT_FALSE(reachable.empty()) << Page;
            QWidget* first = reachable.front();
            for (QWidget* w : reachable)
                if (ReadBefore(w, first)) first = w;
            first->setFocus(Qt::TabFocusReason);
            std::vector<QWidget*> walked = {first};
            for (std::size_t i = 0; i < 2 * reachable.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                if (QApplication::focusWidget() == first) break;
                walked.push_back(QApplication::focusWidget());
            }
            for (std::size_t i = 0; i + 1 < walked.size(); ++i)
                EXPECT_TRUE(ReadBefore(walked[i], walked[i + 1]))
                    << Page << ": Tab goes from " << Describe(walked[i]) << " to " << Describe(walked[i + 1]);
            for (QWidget* w : reachable) {
                // Of a group of radio buttons Tab reaches the chosen one; arrows the others.
                auto* radio = qobject_cast<QRadioButton*>(w);
                if (radio && !radio->isChecked()) continue;
                EXPECT_THAT(walked, ::testing::Contains(w)) << Page << ": Tab never reaches " << Describe(w);
            }
        });
    });
}

// Presses Tab until Target has the focus; false when it never gets it.
bool TabTo(QWidget* Target) {
    for (int i = 0; i < 60 && QApplication::focusWidget() != Target; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    return QApplication::focusWidget() == Target;
}

TEST_F(Keyboard, AnExportRunsWithTheKeyboardAlone) {
    Dialog.SetAllowOpenFile(false);
    RunDialog(Dialog, [&](TfrmExport& Form) {
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        const auto key = [](int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(Key), Modifiers);
        };
        // The type: MS Excel is chosen; one down and one to the right is "CSV file".
        key(Qt::Key_T, Qt::AltModifier);
        EXPECT_EQ(Child<QTabWidget>(&Form, "Pages")->currentWidget()->objectName(), "tsExportType");
        QRadioButton* excel = nullptr;
        for (QRadioButton* item : Child<QGroupBox>(&Form, "rgExpType")->findChildren<QRadioButton*>())
            if (item->text() == "MS Excel") excel = item;
        ASSERT_TRUE(TabTo(excel));
        key(Qt::Key_Down);
        key(Qt::Key_Right);
        EXPECT_EQ(Form.GetExportType(), aeCSV);
        // The fields: the second of the available ones is included.
        key(Qt::Key_I, Qt::AltModifier);
        EXPECT_EQ(Child<QTabWidget>(&Form, "Pages")->currentWidget()->objectName(), "tsFields");
        auto* src = Child<QListWidget>(&Form, "SrcList");
        ASSERT_TRUE(TabTo(src));
        key(Qt::Key_Down);
        ASSERT_TRUE(TabTo(Child<QWidget>(&Form, "btInclude")));
        key(Qt::Key_Space);
        ASSERT_EQ(Child<QListWidget>(&Form, "DstList")->count(), 1);
        // Start, and the count message closed with Enter.
        bool answered = false;
        HandleNextModal([&](QWidget* Modal) {
            answered = Modal->objectName() == "RecordsExportedBox";
            QTest::keyClick(Modal, Qt::Key_Return);
        });
        key(Qt::Key_S, Qt::AltModifier);
        // A mnemonic presses its button for a moment before it clicks.
        for (int i = 0; i < 300 && !answered; ++i) QTest::qWait(10);
        EXPECT_TRUE(answered);
    });
    const std::string csv = ReadFile(Dir + "/out.csv");
    EXPECT_THAT(csv, ::testing::HasSubstr("Name 3"));
    EXPECT_THAT(csv, ::testing::Not(::testing::HasSubstr("Price")));
}

}  // namespace
}  // namespace tabulon::test
