#pragma once
/// \file
/// The fields editor: picks an exporter's ExportedFields from the fields of
/// its dataset. Its controls carry their names as objectName.
#include <QCoreApplication>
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
    /// See QListWidget's constructors.
    using QListWidget::QListWidget;
    /// The list whose items may be dropped here; none takes no drops.
    QListWidget* Partner = nullptr;
    /// Called on a drop from Partner, which moves the items; drops from anywhere else are refused.
    std::function<void()> OnDrop;

protected:
    /// Accepts a drag that comes from Partner, refuses any other.
    void dragEnterEvent(QDragEnterEvent* Event) override;
    /// Accepts a drag that comes from Partner, refuses any other.
    void dragMoveEvent(QDragMoveEvent* Event) override;
    /// Hands a drop from Partner to OnDrop; the list does not move the items itself.
    void dropEvent(QDropEvent* Event) override;
};

/// The window: the dataset's fields not exported on the left (SrcList, sorted),
/// the exported ones on the right (DstList, in export order), moved by the
/// buttons, by double-click or by dragging. An empty right list exports every
/// visible field that is no Blob. The caller fills both lists and reads DstList after OK.
class TfmTbFieldsEditDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TfmTbFieldsEditDlg)
public:
    /// The window with both lists empty.
    explicit TfmTbFieldsEditDlg(QWidget* Parent = nullptr);

    /// Adds an item to SrcList at its place in alphabetical order (without regard to case).
    void AddSource(const QString& Text);

    /** @{ */
    /// The window's controls (owned by the window), named as their objectName.
    QLabel *SrcLabel, *DstLabel;
    TFieldsListBox *SrcList, *DstList;
    QToolButton *IncludeBtn, *IncAllBtn, *ExcludeBtn, *ExAllBtn;
    QPushButton *OKBtn, *CancelBtn;
    /** @} */

    /// Enables each move button only when its list has items.
    void SetButtons();
    /// Selects row Index of List (kept within its rows; nothing in an empty list)
    /// and gives it the focus.
    void SetItem(QListWidget* List, int Index);
    /// The first selected row of List; -1 when none is selected.
    static int GetFirstSelection(const QListWidget* List);
    /// Moves the selected items of List to Target (into SrcList at their sorted place).
    void MoveSelected(QListWidget* List, QListWidget* Target);
    /// The ">" button: the selected source fields to the exported list.
    void IncludeBtnClick();
    /// The "<" button: the selected exported fields back to the source list.
    void ExcludeBtnClick();
    /// The ">>" button: every source field to the exported list, in list order.
    void IncAllBtnClick();
    /// The "<<" button: every exported field back to the source list.
    void ExcAllBtnClick();
    /// A drop on SrcList: the selected exported fields move back.
    void SrcListDragDrop();
    /// A drop on DstList: the selected source fields move over.
    void DstListDragDrop();

protected:
    /// Selects the first item of the source list (of the exported list when the source is empty).
    void showEvent(QShowEvent* Event) override;

private:
    void FormShow();
    void Append(QListWidget* Target, QListWidgetItem* Item);
};

}  // namespace tabulon
