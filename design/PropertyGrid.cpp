/*
 * Shows one component's properties in a two-column tree. Each row pairs a name with a value
 * widget: a line edit or a drop-down list, plus a "..." button when the editor asks for one. These
 * widgets are driven by a TPropertyEditor owned in FRows. Inspect throws away all rows and builds
 * new ones, starting with a Name row and then one row per published property, and it goes into
 * sub-objects whose editor reports paSubProperties. Edits, browse buttons and double-clicks all
 * run through Guarded, which turns exceptions into a message box and then refreshes every row from
 * its editor.
 */
#include "design/PropertyGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

#include "dialog/QtCompat.h"
#include "dialog/TbTranslations.h"

namespace tabulon {

namespace {

// The component's name, shown as the first row although it is not a published property.
const TPropInfo& NameProperty() {
    // Built once, on first use, and shared by every Name row.
    static const TPropInfo info = [] {
        TPropInfo p;
        p.Name = "Name";
        p.Kind = TPropKind::String;
        p.TypeName = "TComponentName";
        // The reference dynamic_cast throws std::bad_cast for a non-component; Inspect only hands
        // this property the inspected component.
        p.GetText = [](const TPersistent& O) { return dynamic_cast<const TComponent&>(O).Name(); };
        p.SetText = [](TPersistent& O, const std::string& V) { dynamic_cast<TComponent&>(O).SetName(V); };
        return p;
    }();
    return info;
}

// A drop-down list filled by the property editor each time it opens.
class TValueList : public QComboBox {
public:
    // The editor is not owned: it belongs to the TRow whose box holds this list.
    explicit TValueList(TPropertyEditor* Editor) : FEditor(Editor) {}
    // Starting from the current width keeps the popup from ever being narrower than the box
    // itself.
    void Fill() {
        const QString present = currentText();
        clear();
        std::vector<std::string> values;
        FEditor->GetValues([&](const std::string& V) { values.push_back(V); });
        if (FEditor->GetAttributes().Contains(paSortList)) std::sort(values.begin(), values.end());
        int widest = width();
        for (const std::string& v : values) {
            addItem(qt::Q(v));
            widest = std::max(widest, fontMetrics().horizontalAdvance(qt::Q(v)));
        }
        // The list opens wide enough for its longest value (long formats),
        // whatever the width of the inspector's column.
        view()->setMinimumWidth(widest + 4 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth) +
                                style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
        // A value that is gone gives index -1; an editable list keeps the text that was there.
        setCurrentIndex(findText(present));
        if (isEditable()) setEditText(present);
    }
    // Refilled on each opening, so the list shows current choices, such as components placed since
    // the row was built.
    void showPopup() override {
        Fill();
        QComboBox::showPopup();
    }

private:
    TPropertyEditor* FEditor;
};

}  // namespace

// Exactly one of Edit and List is set, and both sit inside Box, the widget the tree shows in
// column 1.
struct TObjectInspector::TRow {
    std::unique_ptr<TPropertyEditor> Editor;
    QWidget* Box = nullptr;
    QLineEdit* Edit = nullptr;
    TValueList* List = nullptr;
};

TObjectInspector::TObjectInspector(QWidget* Parent) : QTreeWidget(Parent) {
    setObjectName("ObjectInspector");
    qt::EnsureTranslations();
    setColumnCount(2);
    setHeaderLabels({tr("Property"), tr("Value")});
    setAlternatingRowColors(true);
    setUniformRowHeights(true);
    // The name column fits its contents, and the value column takes the rest.
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header()->setStretchLastSection(true);
    // A double-click on a row calls its editor's Edit, as a browse button does.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Item) {
        const int index = Item->data(0, Qt::UserRole).toInt();
        // The index stored by AddRow is checked against FRows before use.
        if (index < 0 || index >= static_cast<int>(FRows.size())) return;
        TPropertyEditor* editor = FRows[static_cast<std::size_t>(index)]->Editor.get();
        Guarded([editor] { editor->Edit(); });
    });
}

TObjectInspector::~TObjectInspector() = default;

void TObjectInspector::Inspect(TComponent* Component, TDesigner* Designer) {
    // The view would delete the value widgets later, when their editors are gone.
    for (const auto& row : FRows) delete row->Box;
    // Clearing the tree and then FRows destroys the items and then the editors.
    clear();
    FRows.clear();
    FComponent = Component;
    FDesigner = Designer;
    // A null component leaves the inspector empty; the window uses this to detach before deleting
    // components.
    if (!Component) return;
    AddRow(nullptr, "Name",
           std::make_unique<TStringProperty>(Designer, std::vector<TPersistent*>{Component}, NameProperty()),
           {Component});
    // Top-level paths have no prefix; AddRow prefixes sub-properties with their parent's path and
    // a dot, as in "P.Q".
    AddRows(nullptr, QString(), {Component});
}

void TObjectInspector::AddRows(QTreeWidgetItem* Parent, const QString& Prefix,
                               const std::vector<TPersistent*>& Objects) {
    // The property list comes from the first object only, so Objects must not be empty.
    for (const TPropInfo& info : Objects.front()->Properties().Props())
        AddRow(Parent, Prefix + qt::Q(info.Name), GetPropertyEditor(FDesigner, Objects, info), Objects);
}

void TObjectInspector::AddRow(QTreeWidgetItem* Parent, const QString& Path, std::unique_ptr<TPropertyEditor> Editor,
                              const std::vector<TPersistent*>& Objects) {
    auto* item = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(this);
    item->setText(0, qt::Q(Editor->GetName()));
    item->setToolTip(0, qt::Q(Editor->GetPropInfo().TypeName));
    // The row's future index in FRows, read back on double-click.
    item->setData(0, Qt::UserRole, static_cast<int>(FRows.size()));
    FRows.push_back(std::make_unique<TRow>());
    TRow& row = *FRows.back();
    row.Editor = std::move(Editor);
    row.Box = ValueWidget(row, Path);
    setItemWidget(item, 1, row.Box);
    const TPropInfo& info = row.Editor->GetPropInfo();
    if (row.Editor->GetAttributes().Contains(paSubProperties) && info.GetObject) {
        std::vector<TPersistent*> subs;
        for (TPersistent* o : Objects)
            if (TPersistent* sub = info.GetObject(*o)) subs.push_back(sub);
        // Sub-rows appear only when every object gives a sub-object and that sub-object has
        // properties; one null sub-object hides them all.
        if (subs.size() == Objects.size() && !subs.front()->Properties().Props().empty())
            AddRows(item, Path + ".", subs);
    }
}

QWidget* TObjectInspector::ValueWidget(TRow& Row, const QString& Path) {
    auto* box = new QWidget;
    // The path becomes the box's objectName, which EditorOf looks for.
    box->setObjectName(Path);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TPropertyEditor* editor = Row.Editor.get();
    const TPropertyAttributes attributes = editor->GetAttributes();
    const auto commit = [this, editor](const QString& Text) {
        // An unchanged text is not written back, so leaving an edit, or choosing the value already
        // set, calls nothing.
        if (qt::S(Text) == editor->GetValue()) return;
        Guarded([&] { editor->SetValue(qt::S(Text)); });
    };
    if (attributes.Contains(paValueList)) {
        Row.List = new TValueList(editor);
        const TPropKind kind = editor->GetPropInfo().Kind;
        // Enums, booleans and component references may only be picked from the list, never typed.
        Row.List->setEditable(!attributes.Contains(paReadOnly) && kind != TPropKind::Enum &&
                              kind != TPropKind::Boolean && kind != TPropKind::Component);
        Row.List->setFrame(false);
        TValueList* list = Row.List;
        // activated fires only on a user's choice, not on setCurrentIndex.
        connect(list, QOverload<int>::of(&QComboBox::activated), this,
                [commit, list](int Index) { commit(list->itemText(Index)); });
        // Only an editable list has a line edit to commit from.
        if (list->lineEdit())
            connect(list->lineEdit(), &QLineEdit::editingFinished, this,
                    [commit, list] { commit(list->currentText()); });
        layout->addWidget(list, 1);
    } else {
        Row.Edit = new QLineEdit;
        Row.Edit->setFrame(false);
        Row.Edit->setReadOnly(attributes.Contains(paReadOnly));
        QLineEdit* edit = Row.Edit;
        // A read-only edit gets no commit connection at all.
        if (!edit->isReadOnly())
            connect(edit, &QLineEdit::editingFinished, this, [commit, edit] { commit(edit->text()); });
        layout->addWidget(edit, 1);
    }
    if (attributes.Contains(paDialog)) {
        auto* browse = new QToolButton;
        browse->setObjectName("Browse");
        browse->setText("...");
        //: %1 is a property's name, such as FileName.
        browse->setToolTip(tr("Edit %1").arg(qt::Q(editor->GetName())));
        connect(browse, &QToolButton::clicked, this, [this, editor] { Guarded([editor] { editor->Edit(); }); });
        layout->addWidget(browse);
    }
    if (Row.Edit) Row.Edit->setText(qt::Q(editor->GetValue()));
    if (Row.List) {
        // Filled before the value is set, so that findText can find it; a non-editable list whose
        // value is missing shows no item.
        Row.List->Fill();
        if (Row.List->isEditable())
            Row.List->setEditText(qt::Q(editor->GetValue()));
        else
            Row.List->setCurrentIndex(Row.List->findText(qt::Q(editor->GetValue())));
    }
    return box;
}

void TObjectInspector::RefreshValues() {
    for (const auto& row : FRows) {
        const QString value = qt::Q(row->Editor->GetValue());
        if (row->Edit) row->Edit->setText(value);
        if (row->List) {
            // The blocker keeps these programmatic changes from firing signals; line edits need
            // none, since setText does not emit editingFinished.
            const QSignalBlocker block(row->List);
            // A non-empty value missing from a list last filled earlier is added so that the box
            // can show it.
            if (row->List->findText(value) < 0 && !value.isEmpty()) row->List->addItem(value);
            row->List->setCurrentIndex(row->List->findText(value));
            if (row->List->isEditable()) row->List->setEditText(value);
        }
    }
}

TPropertyEditor* TObjectInspector::EditorOf(const QString& Path) const {
    // findChild searches all descendants by objectName and returns the first match; an unknown
    // path gives null.
    auto* box = findChild<QWidget*>(Path);
    if (!box) return nullptr;
    for (const auto& row : FRows)
        if ((row->Edit && row->Edit->parentWidget() == box) || (row->List && row->List->parentWidget() == box))
            return row->Editor.get();
    return nullptr;
}

void TObjectInspector::Guarded(const std::function<void()>& Action) {
    // A message box takes the focus, which finishes the edit a second time.
    if (FBusy) return;
    FBusy = true;
    // Only std::exception is caught and shown.
    try {
        Action();
    } catch (const std::exception& e) {
        QMessageBox box(QMessageBox::Critical, tr("Object Inspector"), qt::Q(e.what()), QMessageBox::Ok, this);
        box.setObjectName("InspectorError");
        box.exec();
    }
    FBusy = false;
    // Runs after failed actions too, so a rejected value is replaced by what the editor actually
    // holds.
    RefreshValues();
}

}  // namespace tabulon
