/*
 * Builds the designer's main window around one owned root component (FRoot) and a TDesigner bound
 * to it. Palette buttons create components owned by the root. The list surface is rebuilt from a
 * depth-first walk of the root's component tree, and each item holds a raw pointer to its
 * component. Selection on the surface decides what the object inspector shows, and modifications
 * reported through FDesigner.OnModified refresh item texts, inspector values and the title. Before
 * the form's objects are replaced or deleted, the inspector is detached with Inspect(nullptr,
 * nullptr) and the surface is cleared or rebuilt, so no widget keeps a pointer to a destroyed
 * component.
 */
#include "design/DesignerWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>

#include "core/TbBaseExport.h"
#include "design/PropertyGrid.h"
#include "design/TbExpAbout.h"
#include "design/TbExpReg.h"
#include "dialog/QtCompat.h"
#include "dialog/TbTranslations.h"
#include "platform/FormFile.h"
#include "platform/StringUtils.h"
#include "platform/datasets/ODBCDataset.h"
#include "platform/datasets/PostgreSQLDataset.h"
#include "platform/datasets/SQLiteDataset.h"

namespace tabulon {

namespace {

//: A file-dialog filter: descriptions and patterns between "|"; keep the patterns.
const char* const kFormFilter = QT_TRANSLATE_NOOP("TfrmDesigner", "Form files (*.json)|*.json|All files (*)|*");
// The palette page's name, translated where the tab shows it.
const char* const kDataPage = QT_TRANSLATE_NOOP("TfrmDesigner", "Data Access");

// The suite's package and the dataset classes of the designer itself.
void LoadPackages() {
    // Runs from each window's constructor, before BuildPalette reads RegisteredComponents().
    ClearRegistrations();
    Register();
    // The page name goes in untranslated; BuildPalette translates it only for the tab's title.
    RegisterComponents(kDataPage, {"TSQLiteDataset", "TPostgreSQLDataset", "TODBCDataset"});
}

// A fresh, empty data module named Form1, used for the first form and by NewForm.
std::unique_ptr<TComponent> NewRoot() {
    auto root = std::make_unique<TDataModule>();
    root->SetName("Form1");
    return root;
}

// Pre-order walk: each child is appended before its own children, and C itself is never added; a
// root with A (holding A1) and B gives [A, A1, B].
void CollectTree(TComponent* C, std::vector<TComponent*>& Tree) {
    for (int i = 0; i < C->ComponentCount(); ++i) {
        Tree.push_back(C->Components(i));
        CollectTree(C->Components(i), Tree);
    }
}

// Searches the whole tree, not just direct children, with SameText; the first match in pre-order
// wins, and the root's own name is never compared.
TComponent* FindInTree(TComponent* Root, const std::string& Name) {
    std::vector<TComponent*> tree;
    CollectTree(Root, tree);
    for (TComponent* c : tree)
        if (SameText(c->Name(), Name)) return c;
    return nullptr;
}

// True only for the three dataset classes that LoadPackages adds to the palette.
bool IsDatabaseDataset(const TDataSet* Dataset) {
    return dynamic_cast<const TSQLiteDataset*>(Dataset) || dynamic_cast<const TPostgreSQLDataset*>(Dataset) ||
           dynamic_cast<const TODBCDataset*>(Dataset);
}

// Reads back the pointer that RebuildSurface stored in Qt::UserRole; a null item gives null.
TComponent* ComponentOf(const QListWidgetItem* Item) {
    return Item ? static_cast<TComponent*>(Item->data(Qt::UserRole).value<void*>()) : nullptr;
}

}  // namespace

// Strips one leading "T", then a leading "Tb" only when more follows: "TTbHTMLExport" gives
// "HTMLExport", "TSQLiteDataset" gives "SQLiteDataset", and "TTb" stays "Tb".
std::string ComponentBaseName(const std::string& ClassName) {
    std::string base = ClassName;
    if (!base.empty() && base[0] == 'T') base.erase(0, 1);
    if (base.size() > 2 && base.compare(0, 2, "Tb") == 0) base.erase(0, 2);
    return base;
}

// The palette's picture of a component: a sheet with a folded corner and the
// first letters of the component's name, in a colour of its own.
QIcon ComponentIcon(const std::string& ClassName) {
    // QString::remove drops every "Export" and "Dataset", so "TSQLiteDataset" becomes "SQLite" and
    // is labelled "SQLI" below.
    const QString base = qt::Q(ComponentBaseName(ClassName)).remove("Export").remove("Dataset");
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The hue comes from a hash of the full class name, so the same class gets the same colour
    // each time it is drawn.
    const QColor colour = QColor::fromHsv(static_cast<int>(qHash(qt::Q(ClassName)) % 360), 160, 170);
    painter.setPen(colour.darker(150));
    painter.setBrush(Qt::white);
    // The sheet's outline with its top-right corner cut off; the polyline below draws the fold.
    painter.drawPolygon(QPolygon({QPoint(4, 1), QPoint(22, 1), QPoint(28, 7), QPoint(28, 30), QPoint(4, 30)}));
    painter.drawPolyline(QPolygon({QPoint(22, 1), QPoint(22, 7), QPoint(28, 7)}));
    // The coloured band that the white label text is centred in.
    painter.fillRect(QRect(6, 14, 21, 12), colour);
    QFont font = painter.font();
    font.setPixelSize(9);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(6, 14, 21, 12), Qt::AlignCenter, base.left(4).toUpper());
    return QIcon(picture);
}

// Tries base1, base2, … and returns the first name found nowhere in the tree, so gaps are reused:
// with HTMLExport1 and HTMLExport3 placed, it returns HTMLExport2.
std::string NewComponentName(const TComponent& Root, const std::string& ClassName) {
    const std::string base = ComponentBaseName(ClassName);
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (!FindInTree(const_cast<TComponent*>(&Root), name)) return name;
    }
}

// FRoot is declared before FDesigner, so the root already exists when FDesigner receives its
// pointer.
TfrmDesigner::TfrmDesigner(QWidget* Parent) : QMainWindow(Parent), FRoot(NewRoot()), FDesigner(FRoot.get()) {
    setObjectName("frmDesigner");
    // Translations must be loaded before any tr() call below.
    qt::EnsureTranslations();
    // Must precede BuildPalette, which builds its tabs from the registrations.
    LoadPackages();
    // Every modification the designer reports goes through FormModified.
    FDesigner.OnModified = [this] { FormModified(); };

    FPalette = new QTabWidget;
    FPalette->setObjectName("Palette");
    BuildPalette();
    FSurface = new QListWidget;
    FSurface->setObjectName("FormSurface");
    FSurface->setViewMode(QListView::IconMode);
    FSurface->setMovement(QListView::Snap);
    FSurface->setGridSize(QSize(120, 64));
    FSurface->setIconSize(QSize(32, 32));
    // Selected() reads only the first selected item, which single selection makes the only one.
    FSurface->setSelectionMode(QAbstractItemView::SingleSelection);
    FSurface->setContextMenuPolicy(Qt::CustomContextMenu);
    FSurface->setToolTip(tr("The form: double-click a component to edit it, right-click for its commands"));
    FInspector = new TObjectInspector;

    auto* splitter = new QSplitter;
    splitter->addWidget(FInspector);
    splitter->addWidget(FSurface);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->addWidget(FPalette);
    layout->addWidget(splitter, 1);
    setCentralWidget(central);
    BuildMenus();
    statusBar()->setObjectName("StatusBar");

    // Not fired by RebuildSurface, which blocks the surface's signals while it refills.
    connect(FSurface, &QListWidget::itemSelectionChanged, this, [this] { SurfaceSelectionChanged(); });
    connect(FSurface, &QListWidget::itemDoubleClicked, this, [this] { EditComponent(); });
    connect(FSurface, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint& At) { ShowContextMenu(At); });
    resize(900, 620);
    // The inspector starts on the root, as it does whenever nothing is selected.
    FInspector->Inspect(FRoot.get(), &FDesigner);
    UpdateTitle();
}

// Members are destroyed after this body and before the base class deletes the child widgets, so
// FRoot would go while the inspector's editors and the surface's items still point into it; both
// are emptied first.
TfrmDesigner::~TfrmDesigner() {
    FInspector->Inspect(nullptr, nullptr);
    FSurface->clear();
}

// One tab per registered palette entry and one button per class name in it.
void TfrmDesigner::BuildPalette() {
    for (const TPaletteEntry& entry : RegisteredComponents()) {
        auto* page = new QWidget;
        page->setObjectName(qt::Q(entry.Page));
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(4, 2, 4, 2);
        for (const std::string& className : entry.ClassNames) {
            auto* button = new QToolButton;
            button->setObjectName(qt::Q(className));
            button->setText(qt::Q(ComponentBaseName(className)));
            button->setIcon(ComponentIcon(className));
            button->setIconSize(QSize(32, 32));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            //: %1 is a component's class name, such as TTbHTMLExport.
            button->setToolTip(tr("Place a %1 on the form").arg(qt::Q(className)));
            button->setAutoRaise(true);
            // className is captured by copy; a reference to the loop variable would dangle once
            // the loop moves on.
            connect(button, &QToolButton::clicked, this, [this, className] { PlaceComponent(className); });
            row->addWidget(button);
        }
        row->addStretch();
        FPalette->addTab(page, tr(entry.Page.c_str()));
    }
    // A fixed height leaves all extra vertical space to the splitter, which the layout gives
    // stretch 1.
    FPalette->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TfrmDesigner::BuildMenus() {
    // Small helper: it names the action, sets a shortcut only when one is given, and runs Do on
    // each trigger.
    const auto action = [this](QMenu* Menu, const char* Name, const QString& Text, QKeySequence Keys,
                               std::function<void()> Do) {
        auto* a = Menu->addAction(Text);
        a->setObjectName(Name);
        if (!Keys.isEmpty()) a->setShortcut(Keys);
        connect(a, &QAction::triggered, this, [Do] { Do(); });
        return a;
    };
    QMenu* file = menuBar()->addMenu(tr("&File"));
    FNew = action(file, "actNew", tr("&New"), QKeySequence::New, [this] { NewForm(); });
    FOpen = action(file, "actOpen", tr("&Open..."), QKeySequence::Open, [this] { actOpenClick(); });
    FSave = action(file, "actSave", tr("&Save"), QKeySequence::Save, [this] { actSaveClick(); });
    FSaveAs = action(file, "actSaveAs", tr("Save &As..."), QKeySequence::SaveAs, [this] { actSaveAsClick(); });
    file->addSeparator();
    FRun = action(file, "actRun", tr("&Run"), QKeySequence(Qt::Key_F9), [this] { RunForm(); });
    file->addSeparator();
    // Quitting goes through close(), so closeEvent still asks about unsaved changes.
    action(file, "actQuit", tr("&Quit"), QKeySequence::Quit, [this] { close(); });
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    // FDelete is also added to each component's context menu.
    FDelete = action(edit, "actDelete", tr("&Delete"), QKeySequence::Delete, [this] { DeleteSelected(); });
    QMenu* help = menuBar()->addMenu(tr("&Help"));
    action(help, "actAbout", tr("&About Tabulon..."), QKeySequence(), [] { ShowAboutForm(); });
}

// The new component is owned by FRoot. A class name that makes nothing is reported in a
// "PlaceError" box and gives nullptr, with the form unchanged.
TComponent* TfrmDesigner::PlaceComponent(const std::string& ClassName) {
    TComponent* component = CreateComponentByClassName(ClassName, FRoot.get());
    if (!component) {
        Failed("PlaceError", tr("no component class named %1").arg(qt::Q(ClassName)));
        return nullptr;
    }
    // The name is set before the rebuild so that the new item shows it.
    component->SetName(NewComponentName(*FRoot, ClassName));
    RebuildSurface();
    Select(component);
    // Reported last, when the surface already holds and selects the new item.
    FDesigner.Modified();
    return component;
}

void TfrmDesigner::RebuildSurface() {
    // Without the blocker, clearing would fire itemSelectionChanged and repoint the inspector
    // halfway through; the rebuilt list has no selection.
    const QSignalBlocker block(FSurface);
    FSurface->clear();
    std::vector<TComponent*> tree;
    CollectTree(FRoot.get(), tree);
    for (TComponent* c : tree) {
        // Datasets get a drive icon and every other component a details icon.
        const bool dataset = dynamic_cast<TDataSet*>(c) != nullptr;
        auto* item = new QListWidgetItem(
            style()->standardIcon(dataset ? QStyle::SP_DriveHDIcon : QStyle::SP_FileDialogDetailedView),
            qt::Q(c->Name()));
        item->setToolTip(qt::Q(c->Name() + ": " + c->ClassName()));
        // A raw pointer: the surface must be cleared or rebuilt before any listed component is
        // destroyed.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(c)));
        FSurface->addItem(item);
    }
}

// A found item is made current, and the selection signal then updates the inspector.
void TfrmDesigner::Select(TComponent* Component) {
    for (int i = 0; i < FSurface->count(); ++i)
        if (ComponentOf(FSurface->item(i)) == Component) {
            FSurface->setCurrentRow(i);
            return;
        }
    // For null or an unlisted component the root is inspected directly, since clearing an already
    // empty selection emits no signal.
    FSurface->clearSelection();
    FInspector->Inspect(FRoot.get(), &FDesigner);
}

TComponent* TfrmDesigner::Selected() const {
    const QList<QListWidgetItem*> items = FSurface->selectedItems();
    return items.isEmpty() ? nullptr : ComponentOf(items.first());
}

void TfrmDesigner::SurfaceSelectionChanged() {
    TComponent* selected = Selected();
    // With nothing selected, the root is shown.
    FInspector->Inspect(selected ? selected : FRoot.get(), &FDesigner);
}

// Empty when nothing is selected. Each call asks a new editor, so the indexes match the ones
// ExecuteVerb passes to its own new editor.
std::vector<std::string> TfrmDesigner::Verbs() const {
    std::vector<std::string> verbs;
    if (TComponent* selected = Selected()) {
        std::unique_ptr<TComponentEditor> editor = GetComponentEditor(selected, const_cast<TDesigner*>(&FDesigner));
        for (int i = 0; i < editor->GetVerbCount(); ++i) verbs.push_back(editor->GetVerb(i));
    }
    return verbs;
}

void TfrmDesigner::ExecuteVerb(int Index) {
    TComponent* selected = Selected();
    if (!selected) return;
    // The temporary editor lives only for this call; Guarded turns an exception into a message box
    // and refreshes the inspector afterwards.
    FInspector->Guarded([&] { GetComponentEditor(selected, &FDesigner)->ExecuteVerb(Index); });
}

void TfrmDesigner::EditComponent() {
    TComponent* selected = Selected();
    if (!selected) return;
    FInspector->Guarded([&] { GetComponentEditor(selected, &FDesigner)->Edit(); });
}

// Opens only over an item, and makes that item current first so that Verbs and the Delete action
// act on it.
void TfrmDesigner::ShowContextMenu(const QPoint& At) {
    QListWidgetItem* item = FSurface->itemAt(At);
    if (!item) return;
    FSurface->setCurrentItem(item);
    QMenu menu(this);
    menu.setObjectName("ComponentMenu");
    const std::vector<std::string> verbs = Verbs();
    for (std::size_t i = 0; i < verbs.size(); ++i) {
        QAction* verb = menu.addAction(qt::Q(verbs[i]));
        verb->setObjectName(QString("Verb%1").arg(i));
        // i is captured by copy and becomes the verb's index.
        connect(verb, &QAction::triggered, this, [this, i] { ExecuteVerb(static_cast<int>(i)); });
    }
    if (!verbs.empty()) menu.addSeparator();
    menu.addAction(FDelete);
    // Modal; At is in viewport coordinates, so it is mapped through the viewport. The menu and its
    // verb actions die at the end of this method.
    menu.exec(FSurface->viewport()->mapToGlobal(At));
}

// The inspector is detached before the delete because its editors point at the component, and the
// surface is rebuilt right after because its items do too.
void TfrmDesigner::DeleteSelected() {
    TComponent* selected = Selected();
    if (!selected) return;
    FInspector->Inspect(nullptr, nullptr);
    delete selected;
    RebuildSurface();
    FInspector->Inspect(FRoot.get(), &FDesigner);
    FDesigner.Modified();
}

// Updates item texts in place rather than rebuilding, so a rename from the inspector shows at once
// and the selection stays.
void TfrmDesigner::FormModified() {
    for (int i = 0; i < FSurface->count(); ++i) {
        QListWidgetItem* item = FSurface->item(i);
        item->setText(qt::Q(ComponentOf(item)->Name()));
    }
    FInspector->RefreshValues();
    UpdateTitle();
}

// A modified "/tmp/report.json" gives "report.json* - tbdesigner"; a form with no file gives the
// translated "Untitled - tbdesigner".
void TfrmDesigner::UpdateTitle() {
    const QString name = FFileName.empty() ? tr("Untitled") : QFileInfo(qt::Q(FFileName)).fileName();
    setWindowTitle(name + (FDesigner.IsModified() ? "*" : "") + " - tbdesigner");
}

// Name becomes the box's objectName, such as "OpenError" or "RunError".
void TfrmDesigner::Failed(const char* Name, const QString& Message) {
    QMessageBox box(QMessageBox::Critical, "tbdesigner", Message, QMessageBox::Ok, this);
    box.setObjectName(Name);
    box.exec();
}

// An unmodified form passes without a question.
bool TfrmDesigner::ConfirmDiscard() {
    if (!FDesigner.IsModified()) return true;
    QMessageBox box(QMessageBox::Question, "tbdesigner", tr("Save changes to the form?"),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setObjectName("SaveChanges");
    switch (box.exec()) {
        // A save that fails, or a Save As dialog that is cancelled, returns false and stops the
        // caller too.
        case QMessageBox::Save: return actSaveClick();
        case QMessageBox::Discard: return true;
        // Cancel, or closing the box, keeps the form.
        default: return false;
    }
}

// The old root is destroyed at the move below, so the inspector and the surface let go of it
// first.
void TfrmDesigner::SetRoot(std::unique_ptr<TComponent> Root, const std::string& FileName) {
    FInspector->Inspect(nullptr, nullptr);
    FSurface->clear();
    FRoot = std::move(Root);
    FDesigner.SetRoot(FRoot.get());
    FDesigner.SetIsModified(false);
    FFileName = FileName;
    RebuildSurface();
    FInspector->Inspect(FRoot.get(), &FDesigner);
    UpdateTitle();
}

// The empty file name makes the title "Untitled" and sends the next Save to Save As.
void TfrmDesigner::NewForm() {
    if (!ConfirmDiscard()) return;
    SetRoot(NewRoot(), std::string());
}

// The file is read into a local first, so a std::exception from ReadFormFile leaves the open form
// untouched.
bool TfrmDesigner::OpenFile(const std::string& Name) {
    std::unique_ptr<TComponent> root;
    try {
        root = ReadFormFile(Name);
    } catch (const std::exception& e) {
        Failed("OpenError", qt::Q(e.what()));
        return false;
    }
    SetRoot(std::move(root), Name);
    return true;
}

// The file name and the modified flag change only after WriteFormFile succeeds.
bool TfrmDesigner::SaveFile(const std::string& Name) {
    try {
        WriteFormFile(Name, *FRoot);
    } catch (const std::exception& e) {
        Failed("SaveError", qt::Q(e.what()));
        return false;
    }
    FFileName = Name;
    FDesigner.SetIsModified(false);
    UpdateTitle();
    return true;
}

// Unsaved changes are dealt with before the dialog opens, so cancelling there keeps the form.
void TfrmDesigner::actOpenClick() {
    if (!ConfirmDiscard()) return;
    QFileDialog* dialog = new QFileDialog(this);
    dialog->setObjectName("odForm");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setWindowTitle(tr("Open form"));
    dialog->setNameFilter(qt::FileFilter(qt::S(tr(kFormFilter))));
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        OpenFile(qt::S(dialog->selectedFiles().first()));
    dialog->deleteLater();
}

// A form that has never been saved goes through Save As.
bool TfrmDesigner::actSaveClick() { return FFileName.empty() ? actSaveAsClick() : SaveFile(FFileName); }

bool TfrmDesigner::actSaveAsClick() {
    QFileDialog* dialog = new QFileDialog(this);
    dialog->setObjectName("sdForm");
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setWindowTitle(tr("Save form as"));
    dialog->setNameFilter(qt::FileFilter(qt::S(tr(kFormFilter))));
    // A name typed without a suffix gets ".json".
    dialog->setDefaultSuffix("json");
    // Save As starts at the current file when there is one.
    if (!FFileName.empty()) dialog->selectFile(qt::Q(FFileName));
    bool saved = false;
    if (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty())
        saved = SaveFile(qt::S(dialog->selectedFiles().first()));
    dialog->deleteLater();
    return saved;
}

// Gathers exporters with no dataset or with one of the three database dataset classes, and skips
// those tied to any other dataset.
bool TfrmDesigner::RunForm() {
    std::vector<TComponent*> tree;
    CollectTree(FRoot.get(), tree);
    std::vector<TTbExport*> exporters;
    for (TComponent* c : tree)
        if (auto* exporter = dynamic_cast<TTbExport*>(c))
            if (!exporter->Dataset() || IsDatabaseDataset(exporter->Dataset())) exporters.push_back(exporter);
    if (exporters.empty()) {
        Failed("RunError", tr("The form holds no exporter with a database dataset."));
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string done;
    for (TTbExport* exporter : exporters) {
        statusBar()->showMessage(tr("Running %1...").arg(qt::Q(exporter->Name())));
        // Lets the status message paint before a possibly long Execute.
        QApplication::processEvents();
        TDataSet* dataset = exporter->Dataset();
        // Only a dataset this method opens is closed again; one that was already active stays
        // open.
        const bool wasClosed = dataset && !dataset->Active();
        try {
            if (wasClosed) dataset->Open();
            exporter->Execute();
        } catch (const std::exception& e) {
            if (wasClosed) dataset->Close();
            QApplication::restoreOverrideCursor();
            statusBar()->clearMessage();
            //: %1 is the exporter's name, %2 the error it raised.
            Failed("RunError", tr("%1: %2").arg(qt::Q(exporter->Name()), qt::Q(e.what())));
            return false;
        }
        if (wasClosed) dataset->Close();
        // Builds a comma-separated list of names, such as "HTMLExport1, CSVExport1".
        done += (done.empty() ? "" : ", ") + exporter->Name();
    }
    QApplication::restoreOverrideCursor();
    //: %1 lists the exporters' names, separated by commas.
    statusBar()->showMessage(tr("Ran %1").arg(qt::Q(done)));
    return true;
}

// The window stays open when the user cancels, or when the save chosen in the question fails.
void TfrmDesigner::closeEvent(QCloseEvent* Event) {
    if (ConfirmDiscard())
        Event->accept();
    else
        Event->ignore();
}

}  // namespace tabulon
