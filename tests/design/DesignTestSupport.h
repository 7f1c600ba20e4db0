#pragma once
// Driving the design-time dialogs in tests: modal windows reached by their
// objectName through QApplication::activeModalWidget().
#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace tabulon::test {

// Hands the modal window of that objectName to Handle as soon as it is the
// active one. When it does not appear within ten seconds, the test fails and
// whatever modal window is open is rejected, so that a test never hangs.
// The returned flag tells whether Handle ran.
std::shared_ptr<bool> OnModal(const char* Name, std::function<void(QWidget* Modal)> Handle);

// Closes a file dialog with OK and FileName as its choice, written into its
// name field as typing would. (QFileDialog::selectFile leaves that field alone
// while it has the focus, which the dialog gets at a moment of its own; the
// choice was then the folder alone.)
void ChooseFile(QWidget* FileDialog, const std::string& FileName);

// Text of every item of a list or combo box.
template <class L>
std::vector<std::string> ItemTexts(const L* List) {
    std::vector<std::string> texts;
    for (int i = 0; i < List->count(); ++i) texts.push_back(List->itemText(i).toStdString());
    return texts;
}

}  // namespace tabulon::test
