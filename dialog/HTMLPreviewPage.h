#pragma once
// The HTML preview page: a sample page and table in the colours of an HTML
// exporter, where a click on an element picks its colour, the template box
// applies a named template, and the two buttons save and load template files.
// Every change goes into the exporter at once. Shared by the export window and
// by programs that drive the HTML exporter from their own windows; its
// controls carry their names as objectName.
#include <QCoreApplication>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "platform/Graphics.h"

class QColorDialog;
class QComboBox;
class QLabel;
class QPushButton;

namespace tabulon {

class TTbHTMLExport;

namespace qt {

class THTMLPreviewPage : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(THTMLPreviewPage)

public:
    // Exporter must outlive the page.
    explicit THTMLPreviewPage(TTbHTMLExport* Exporter, QWidget* Parent = nullptr);

    // Selects the exporter's template in the template box and applies it.
    void ShowTemplate();
    // Colours every element as the exporter says.
    void RefreshHTMLPreview();
    // Selects "Custom": the colours stay as they are.
    void SetCustomTemplate();

    // Called at the end of every refresh, for controls of the window around
    // the page that show the exporter's values (its title).
    std::function<void()> OnRefresh;

private:
    void BuildSample(QWidget* Back);
    void cbxTemplateChange();
    // Presets the colour dialog with Color; true with the chosen one when confirmed.
    bool PickColor(TColor& Color);
    // Picks a colour from Present and, when confirmed, hands it to Apply, then
    // selects "Custom" and refreshes.
    void ChangeColor(TColor Present, const std::function<void(TColor)>& Apply);
    void btSaveTemplateClick();
    void btLoadTemplateClick();
    // Runs Action on the chosen file Name and shows what it raises; false
    // when no file was chosen (Name empty).
    bool WithTemplateFile(const std::string& Name, const std::function<void(const std::string&)>& Action);

    TTbHTMLExport* FExporter;
    QWidget* FBackPanel;
    QLabel *FDefaultText, *FLink, *FVLink, *FALink;
    std::vector<QWidget*> FColHead, FRow, FOddRow;
    std::vector<QLabel*> FHead, FData;
    QComboBox* FTemplate;
    QPushButton *FSaveTemplate, *FLoadTemplate;
    QColorDialog* FColorDialog;
};

}  // namespace qt
}  // namespace tabulon
