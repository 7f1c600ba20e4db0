#pragma once
// tbdesigner's main window: the component palette, the form surface with the
// placed components, the object inspector, the component editors' verbs in a
// context menu and on double-click, form files and a Run command that runs
// the form's exporters as `tabulon run` does. Widgets and actions carry their
// names as objectName.
#include <QCoreApplication>
#include <QMainWindow>

#include <memory>
#include <string>
#include <vector>

#include "design/DesignIntf.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QTabWidget;

namespace tabulon {

class TObjectInspector;

class TfrmDesigner : public QMainWindow {
    Q_DECLARE_TR_FUNCTIONS(TfrmDesigner)
public:
    explicit TfrmDesigner(QWidget* Parent = nullptr);
    ~TfrmDesigner() override;

    TComponent* Root() const { return FRoot.get(); }
    TDesigner* Designer() { return &FDesigner; }
    TObjectInspector* Inspector() const { return FInspector; }
    const std::string& FileName() const { return FFileName; }

    // Places a new component of a registered class on the form and selects it.
    TComponent* PlaceComponent(const std::string& ClassName);
    void Select(TComponent* Component);
    TComponent* Selected() const;
    // The verbs of the selected component's editor, as its context menu shows them.
    std::vector<std::string> Verbs() const;
    void ExecuteVerb(int Index);
    // The double-click on a placed component.
    void EditComponent();
    void DeleteSelected();

    // Form files; failures are shown in a message box and leave the form as it was.
    bool OpenFile(const std::string& Name);
    bool SaveFile(const std::string& Name);
    void NewForm();
    // Runs the exporters whose dataset reads a database; false when one failed.
    bool RunForm();

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void BuildPalette();
    void BuildMenus();
    void RebuildSurface();
    void SurfaceSelectionChanged();
    void ShowContextMenu(const QPoint& At);
    void FormModified();
    void UpdateTitle();
    // Asks whether to save a modified form; false when the user cancels.
    bool ConfirmDiscard();
    void actOpenClick();
    bool actSaveClick();
    bool actSaveAsClick();
    void SetRoot(std::unique_ptr<TComponent> Root, const std::string& FileName);
    void Failed(const char* Name, const QString& Message);

    std::unique_ptr<TComponent> FRoot;
    TDesigner FDesigner;
    std::string FFileName;
    QTabWidget* FPalette;
    QListWidget* FSurface;
    TObjectInspector* FInspector;
    QAction *FNew, *FOpen, *FSave, *FSaveAs, *FRun, *FDelete;
};

// The class name without "T" and "Tb" ("HTMLExport"), as the palette shows it.
std::string ComponentBaseName(const std::string& ClassName);
// A name for a new component of that class on the form: its base name,
// numbered from 1 ("HTMLExport1").
std::string NewComponentName(const TComponent& Root, const std::string& ClassName);

}  // namespace tabulon
