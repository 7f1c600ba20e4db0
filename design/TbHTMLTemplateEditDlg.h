#pragma once
/// \file
/// The HTML template editor: a sample page and table in the colours of an HTML
/// template; clicking an element picks its colour, the template box picks a
/// named template, and template files are saved and loaded. Its controls carry
/// their names as objectName.
#include <QDialog>

#include <string>
#include <vector>

#include "exporters/documents/TbHTMLExport.h"
#include "platform/Graphics.h"

class QColorDialog;
class QComboBox;
class QFileDialog;
class QLabel;
class QPushButton;

namespace tabulon {

class TfmTbHTMLTemplateEditDlg : public QDialog {
public:
    explicit TfmTbHTMLTemplateEditDlg(QWidget* Parent = nullptr);

    void SetTemplate(THTMLTemplate Value);
    void SetTextFontName(const std::string& Value);
    void SetHeadersRowBgColor(TColor Value);
    void SetALinkColor(TColor Value);
    void SetHeadersRowFontColor(TColor Value);
    void SetOddRowBgColor(TColor Value);
    void SetLinkColor(TColor Value);
    void SetBackGroundColor(TColor Value);
    void SetTableFontColor(TColor Value);
    void SetTableBgColor(TColor Value);
    void SetDefaultTextColor(TColor Value);
    void SetVLinkColor(TColor Value);
    /// Selects Custom in the template box.
    void SetCustomTemplate();

    THTMLTemplate Template() const { return FTemplate; }
    const std::string& TextFontName() const { return FTextFontName; }
    TColor HeadersRowBgColor() const { return FHeadersRowBgColor; }
    TColor ALinkColor() const { return FALinkColor; }
    TColor HeadersRowFontColor() const { return FHeadersRowFontColor; }
    TColor OddRowBgColor() const { return FOddRowBgColor; }
    TColor LinkColor() const { return FLinkColor; }
    TColor BackGroundColor() const { return FBackGroundColor; }
    TColor TableFontColor() const { return FTableFontColor; }
    TColor TableBgColor() const { return FTableBgColor; }
    TColor DefaultTextColor() const { return FDefaultTextColor; }
    TColor VLinkColor() const { return FVLinkColor; }

    /// Writes or reads the template file behind the save and load buttons.
    void SaveTemplate(const std::string& FileName) const;
    void LoadTemplate(const std::string& FileName);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void BuildSample(QWidget* BackPanel);
    void cbxTemplateChange();
    /// Opens the colour dialog preset with Present; true with Chosen when confirmed.
    bool PickColor(TColor Present, TColor& Chosen);
    void ColorClicked(TColor Present, void (TfmTbHTMLTemplateEditDlg::*Setter)(TColor));
    void lbHTMLDefaultTextClick(QLabel* Label);
    void btSaveTemplateClick();
    void btLoadTemplateClick();

    THTMLTemplate FTemplate = htCustom;
    std::string FTextFontName = "Arial";
    TColor FHeadersRowBgColor = clSilver, FALinkColor = clRed, FHeadersRowFontColor = clBlack;
    TColor FOddRowBgColor = clWhite, FLinkColor = clBlue, FBackGroundColor = clWhite;
    TColor FTableFontColor = clBlack, FTableBgColor = clWhite, FDefaultTextColor = clBlack;
    TColor FVLinkColor = clPurple;

    QWidget* FBackPanel;
    QLabel *FDefaultText, *FLink, *FVLink, *FALink;
    std::vector<QWidget*> FColHead, FRow, FOddRow;
    std::vector<QLabel*> FHead, FData;
    QComboBox* FTemplateBox;
    QColorDialog* FColorDialog;
    QFileDialog *FSaveDialog, *FOpenDialog;
};

}  // namespace tabulon
