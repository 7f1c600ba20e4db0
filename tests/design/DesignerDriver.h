#pragma once
// Driving tbdesigner's window in tests: the palette, the object inspector's
// rows by property path and the placed components on the form surface.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <string>

#include "design/DesignerWindow.h"
#include "design/PropertyGrid.h"
#include "tests/dialog/DialogTestSupport.h"

namespace tabulon::test {

inline TComponent* ClickPalette(TfrmDesigner& Window, const char* ClassName) {
    auto* button = Window.findChild<QToolButton*>(ClassName);
    EXPECT_NE(button, nullptr) << ClassName;
    if (!button) return nullptr;
    button->click();
    return Window.Selected();
}

// The value widget of an inspector row.
inline QWidget* Row(TfrmDesigner& Window, const char* Path) { return Child<QWidget>(Window.Inspector(), Path); }

// Types Text into a row and finishes the edit as leaving the field does.
inline void TypeIntoRow(TfrmDesigner& Window, const char* Path, const std::string& Text) {
    QWidget* row = Row(Window, Path);
    if (!row) return;
    if (auto* edit = row->findChild<QLineEdit*>()) {
        edit->setText(QString::fromStdString(Text));
        emit edit->editingFinished();
    } else {
        ADD_FAILURE() << Path << " takes no typing";
    }
}

// Opens a row's drop-down list and picks Text from it.
inline void PickInRow(TfrmDesigner& Window, const char* Path, const std::string& Text) {
    QWidget* row = Row(Window, Path);
    auto* box = row ? row->findChild<QComboBox*>() : nullptr;
    if (!box) {
        ADD_FAILURE() << Path << " has no list";
        return;
    }
    box->showPopup();
    box->hidePopup();
    const int index = box->findText(QString::fromStdString(Text));
    ASSERT_GE(index, 0) << Text << " not offered for " << Path;
    box->setCurrentIndex(index);
    emit box->activated(index);
}

inline QListWidgetItem* SurfaceItem(TfrmDesigner& Window, const std::string& Name) {
    auto* surface = Window.findChild<QListWidget*>("FormSurface");
    for (int i = 0; i < surface->count(); ++i)
        if (surface->item(i)->text().toStdString() == Name) return surface->item(i);
    ADD_FAILURE() << "no " << Name << " on the form";
    return nullptr;
}

inline void DoubleClickOnSurface(TfrmDesigner& Window, const std::string& Name) {
    auto* surface = Window.findChild<QListWidget*>("FormSurface");
    QListWidgetItem* item = SurfaceItem(Window, Name);
    if (!item) return;
    const QPoint at = surface->visualItemRect(item).center();
    QTest::mouseClick(surface->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(surface->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

}  // namespace tabulon::test
