#pragma once
// Driving the export window in tests: the window reached through
// QApplication::activeModalWidget(), widgets found by objectName, message
// boxes answered as they appear.
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dialog/TbExportDlg.h"
#include "platform/datasets/MemDataset.h"

namespace tabulon::test {

// The named child of Root; fails the test when there is none.
template <class T>
T* Child(const QObject* Root, const char* Name) {
    T* Found = Root->findChild<T*>(Name);
    EXPECT_NE(Found, nullptr) << "no " << Name;
    return Found;
}

// Runs Dialog.Execute and Body with the shown window; the window is closed
// after Body whatever Body did.
void RunDialog(TTbExportDialog& Dialog, const std::function<void(TfrmExport& Form)>& Body);

// Answers the next message box of that objectName that opens on top of the
// window: records its text and presses Button.
struct TAnswer {
    std::string Text;
    bool Seen = false;
};
std::shared_ptr<TAnswer> AnswerNextMessageBox(const char* Name, QMessageBox::StandardButton Button);
// Hands the next modal dialog on top of the window to Handle.
void HandleNextModal(const std::function<void(QWidget* Modal)>& Handle);

// A dataset of four fields (ID integer, Name string, Price float, Born date)
// and Rows rows; the Name of row n is "Name n".
std::unique_ptr<TMemDataset> SmallDataset(int Rows = 3);

// Runs Check on every page the window shows for every export type, the
// three pages of the HTML options one by one; Page names type and page.
void ForEveryPage(TfrmExport& Form, const std::function<void(const std::string& Page)>& Check);

// Text of a whole file ("" when it is missing).
std::string ReadFile(const std::string& FileName);
// A fresh directory for one test under the build's scratch folder.
std::string ScratchDir(const std::string& Name);

}  // namespace tabulon::test
