#pragma once
// The designer's object inspector: one row per published property of the
// selected component (option objects and fonts unfold into rows of their own),
// each edited through the property editor registered for it: a browse button
// for the dialog attribute, a drop-down list for the value-list attribute, no
// typing for the read-only attribute; a double-click on a row calls its
// editor's Edit. Each row's value widget has the
// property's path as objectName ("HTMLOptions.TextFont.Name").
#include <QCoreApplication>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <vector>

#include "design/DesignIntf.h"

namespace tabulon {

class TObjectInspector : public QTreeWidget {
    Q_DECLARE_TR_FUNCTIONS(TObjectInspector)
public:
    explicit TObjectInspector(QWidget* Parent = nullptr);
    ~TObjectInspector() override;

    // Shows the properties of Component (none for nullptr).
    void Inspect(TComponent* Component, TDesigner* Designer);
    TComponent* Inspected() const { return FComponent; }
    // Shows every row's present value again.
    void RefreshValues();
    // The editor of the row of that path, or nullptr.
    TPropertyEditor* EditorOf(const QString& Path) const;
    // Runs Action and shows what it raises in a message box; values are shown again after it.
    void Guarded(const std::function<void()>& Action);

private:
    struct TRow;
    void AddRows(QTreeWidgetItem* Parent, const QString& Prefix, const std::vector<TPersistent*>& Objects);
    void AddRow(QTreeWidgetItem* Parent, const QString& Path, std::unique_ptr<TPropertyEditor> Editor,
                const std::vector<TPersistent*>& Objects);
    QWidget* ValueWidget(TRow& Row, const QString& Path);

    TComponent* FComponent = nullptr;
    TDesigner* FDesigner = nullptr;
    bool FBusy = false;
    std::vector<std::unique_ptr<TRow>> FRows;
};

}  // namespace tabulon
