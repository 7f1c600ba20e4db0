/*
 * Moves field names between two lists. SrcList keeps a case-insensitive alphabetical order through
 * AddSource, while DstList keeps the order items arrive in. Buttons, double-clicks and drops all
 * end in MoveSelected or one of the two all-moves, and every move into SrcList goes through Append
 * so that the sort holds. Afterwards SetItem or SetButtons reselects a row and enables each move
 * button by its list's count. The two TFieldsListBox lists name each other as Partner, accept
 * drags only from that partner, and leave the actual move to the dialog's OnDrop callback.
 */
#include "design/TbFieldsEditDlg.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dialog/TbTranslations.h"

namespace tabulon {

namespace {

template <class W>
W* Named(const char* Name, W* Widget) {
    Widget->setObjectName(Name);
    return Widget;
}

TFieldsListBox* FieldsList(const char* Name) {
    auto* list = Named(Name, new TFieldsListBox);
    // ExtendedSelection lets the user pick several rows with Shift and Ctrl, and MoveSelected
    // moves them together.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    // With copy as the default drop action, Qt does not delete the dragged items from the source
    // list; the dialog moves them itself in OnDrop.
    list->setDefaultDropAction(Qt::CopyAction);
    return list;
}

QToolButton* SpeedButton(const char* Name, const char* Caption) {
    auto* button = Named(Name, new QToolButton);
    button->setText(Caption);
    button->setFixedSize(38, 26);
    return button;
}

}  // namespace

void TFieldsListBox::dragEnterEvent(QDragEnterEvent* Event) {
    // A drag out of the same list is refused, as is one from any widget other than Partner.
    if (Event->source() == Partner)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TFieldsListBox::dragMoveEvent(QDragMoveEvent* Event) {
    if (Event->source() == Partner)
        Event->acceptProposedAction();
    else
        Event->ignore();
}

void TFieldsListBox::dropEvent(QDropEvent* Event) {
    if (Event->source() != Partner) {
        Event->ignore();
        return;
    }
    // The items move here; the drag must not also take them from the partner.
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
    if (OnDrop) OnDrop();
}

TfmTbFieldsEditDlg::TfmTbFieldsEditDlg(QWidget* Parent) : QDialog(Parent) {
    setObjectName("fmTbFieldsEditDlg");
    qt::EnsureTranslations();
    setWindowTitle(tr("Fields Editor"));
    setFixedSize(345, 255);
    SrcLabel = Named("SrcLabel", new QLabel(tr("Available fields:")));
    DstLabel = Named("DstLabel", new QLabel(tr("Exported fields:")));
    SrcList = FieldsList("SrcList");
    DstList = FieldsList("DstList");
    // Each list names the other as Partner, so drags go only across, never within one list.
    SrcList->Partner = DstList;
    DstList->Partner = SrcList;
    IncludeBtn = SpeedButton("IncludeBtn", ">");
    IncAllBtn = SpeedButton("IncAllBtn", ">>");
    ExcludeBtn = SpeedButton("ExcludeBtn", "<");
    ExAllBtn = SpeedButton("ExAllBtn", "<<");
    // Both lists start empty; the SetButtons call in FormShow sets all four buttons again once the
    // caller has filled the lists.
    ExcludeBtn->setEnabled(false);
    ExAllBtn->setEnabled(false);
    OKBtn = Named("OKBtn", new QPushButton(tr("OK")));
    CancelBtn = Named("CancelBtn", new QPushButton(tr("Cancel")));
    OKBtn->setDefault(true);

    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QToolButton* button : {IncludeBtn, IncAllBtn, ExcludeBtn, ExAllBtn}) middle->addWidget(button);
    middle->addStretch();
    auto* grid = new QGridLayout;
    grid->addWidget(SrcLabel, 0, 0);
    grid->addWidget(DstLabel, 0, 2);
    grid->addWidget(SrcList, 1, 0);
    grid->addLayout(middle, 1, 1);
    grid->addWidget(DstList, 1, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(OKBtn);
    bottom->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(bottom);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(IncludeBtn, &QToolButton::clicked, this, [this] { IncludeBtnClick(); });
    connect(IncAllBtn, &QToolButton::clicked, this, [this] { IncAllBtnClick(); });
    connect(ExcludeBtn, &QToolButton::clicked, this, [this] { ExcludeBtnClick(); });
    connect(ExAllBtn, &QToolButton::clicked, this, [this] { ExcAllBtnClick(); });
    connect(SrcList, &QListWidget::itemDoubleClicked, this, [this] { IncludeBtnClick(); });
    connect(DstList, &QListWidget::itemDoubleClicked, this, [this] { ExcludeBtnClick(); });
    SrcList->OnDrop = [this] { SrcListDragDrop(); };
    DstList->OnDrop = [this] { DstListDragDrop(); };
}

void TfmTbFieldsEditDlg::AddSource(const QString& Text) {
    // Skips every entry that is not greater than Text, so a duplicate goes after its equals:
    // inserting "Name" into [Age, name] compares equal with "name" and lands at row 2.
    int at = 0;
    while (at < SrcList->count() && QString::compare(SrcList->item(at)->text(), Text, Qt::CaseInsensitive) <= 0) ++at;
    SrcList->insertItem(at, Text);
}

void TfmTbFieldsEditDlg::Append(QListWidget* Target, QListWidgetItem* Item) {
    // SrcList gets a new entry with the text at its sorted place, and the taken item is deleted
    // because no list owns it any more; DstList takes the item itself and appends it.
    if (Target == SrcList) {
        AddSource(Item->text());
        delete Item;
    } else {
        Target->addItem(Item);
    }
}

void TfmTbFieldsEditDlg::SetButtons() {
    IncludeBtn->setEnabled(SrcList->count() > 0);
    IncAllBtn->setEnabled(SrcList->count() > 0);
    ExcludeBtn->setEnabled(DstList->count() > 0);
    ExAllBtn->setEnabled(DstList->count() > 0);
}

void TfmTbFieldsEditDlg::SetItem(QListWidget* List, int Index) {
    List->setFocus();
    // Clamps Index into the rows: with 3 rows, 5 becomes 2 and -1 (nothing selected before)
    // becomes 0; in an empty list it ends at -1 and nothing is selected.
    if (Index < 0) Index = 0;
    if (Index > List->count() - 1) Index = List->count() - 1;
    List->clearSelection();
    if (Index >= 0) {
        List->setCurrentRow(Index, QItemSelectionModel::ClearAndSelect);
    }
    SetButtons();
}

int TfmTbFieldsEditDlg::GetFirstSelection(const QListWidget* List) {
    for (int i = 0; i < List->count(); ++i)
        if (List->item(i)->isSelected()) return i;
    return -1;
}

void TfmTbFieldsEditDlg::MoveSelected(QListWidget* List, QListWidget* Target) {
    // Walks from the last row down so that takeItem never shifts a row still to be checked; items
    // appended to DstList therefore arrive in reverse list order, so selected B and D arrive as D,
    // B.
    for (int i = List->count() - 1; i >= 0; --i)
        if (List->item(i)->isSelected()) Append(Target, List->takeItem(i));
}

void TfmTbFieldsEditDlg::IncludeBtnClick() {
    // The first selected row is read before the move, so the row that slides into that place is
    // selected afterwards.
    const int index = GetFirstSelection(SrcList);
    MoveSelected(SrcList, DstList);
    SetItem(SrcList, index);
}

void TfmTbFieldsEditDlg::ExcludeBtnClick() {
    const int index = GetFirstSelection(DstList);
    MoveSelected(DstList, SrcList);
    SetItem(DstList, index);
}

void TfmTbFieldsEditDlg::IncAllBtnClick() {
    while (SrcList->count() > 0) DstList->addItem(SrcList->takeItem(0));
    SetItem(SrcList, 0);
}

void TfmTbFieldsEditDlg::ExcAllBtnClick() {
    while (DstList->count() > 0) Append(SrcList, DstList->takeItem(0));
    SetItem(DstList, 0);
}

void TfmTbFieldsEditDlg::SrcListDragDrop() {
    // Updates are paused so that the list repaints once after all items have moved, not after each
    // one.
    SrcList->setUpdatesEnabled(false);
    MoveSelected(DstList, SrcList);
    SrcList->setUpdatesEnabled(true);
    SetButtons();
}

void TfmTbFieldsEditDlg::DstListDragDrop() {
    DstList->setUpdatesEnabled(false);
    MoveSelected(SrcList, DstList);
    DstList->setUpdatesEnabled(true);
    SetButtons();
}

void TfmTbFieldsEditDlg::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    FormShow();
}

void TfmTbFieldsEditDlg::FormShow() {
    SetButtons();
    // Focus and selection start in the source list, or in the exported list when every field is
    // exported.
    if (SrcList->count() > 0)
        SetItem(SrcList, 0);
    else
        SetItem(DstList, 0);
}

}  // namespace tabulon
