#pragma once
/// \file
/// The fields editor: picks an exporter's ExportedFields from the fields of
/// its dataset. Its controls carry their names as objectName.
#include <QDialog>
#include <QListWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace tabulon {

/// A list box that takes drops from its partner list only and hands them to OnDrop.
class TFieldsListBox : public QListWidget {
public:
    using QListWidget::QListWidget;
    QListWidget* Partner = nullptr;
    std::function<void()> OnDrop;

protected:
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dragMoveEvent(QDragMoveEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;
};

class TfmTbFieldsEditDlg : public QDialog {
public:
    explicit TfmTbFieldsEditDlg(QWidget* Parent = nullptr);

    /// Adds an item to SrcList at its place in alphabetical order (without regard to case).
    void AddSource(const QString& Text);

    QLabel *SrcLabel, *DstLabel;
    TFieldsListBox *SrcList, *DstList;
    QToolButton *IncludeBtn, *IncAllBtn, *ExcludeBtn, *ExAllBtn;
    QPushButton *OKBtn, *CancelBtn;

    void SetButtons();
    void SetItem(QListWidget* List, int Index);
    static int GetFirstSelection(const QListWidget* List);
    void MoveSelected(QListWidget* List, QListWidget* Target);
    void IncludeBtnClick();
    void ExcludeBtnClick();
    void IncAllBtnClick();
    void ExcAllBtnClick();
    void SrcListDragDrop();
    void DstListDragDrop();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void Append(QListWidget* Target, QListWidgetItem* Item);
};

}  // namespace tabulon
