#pragma once
/// \file
/// The HTML template editor: a sample page and table in the colours of an HTML
/// template; clicking an element picks its colour, the template box picks a
/// named template, and template files are saved and loaded. Its controls carry
/// their names as objectName.
#include <QCoreApplication>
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

/// The window: the caller presets the template and colours, the user picks a
/// named template or clicks the sample's elements for colours of their own
/// (which makes the template Custom), and after OK the caller reads them back.
class TfmTbHTMLTemplateEditDlg : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(TfmTbHTMLTemplateEditDlg)
public:
    /// The window in the Custom template's colours, text in Arial.
    explicit TfmTbHTMLTemplateEditDlg(QWidget* Parent = nullptr);

    /// Selects a template; a named one also sets its ten colours, Custom keeps the present ones.
    void SetTemplate(THTMLTemplate Value);
    /// Sets the font the sample's text is shown in (TextFont.Name); a font the system lacks shows its fallback.
    void SetTextFontName(const std::string& Value);
    /** @{ */
    /// Set one colour of the sample (the HTML and table options of the same name)
    /// without changing the template box.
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
    /** @} */
    /// Selects Custom in the template box.
    void SetCustomTemplate();

    /// The template selected.
    THTMLTemplate Template() const { return FTemplate; }
    /// The sample's font name.
    const std::string& TextFontName() const { return FTextFontName; }
    /** @{ */
    /// The colours as shown, set by the caller, the template or the user.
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
    /** @} */

    /// Writes the colours and font name to an ini file ([HTML] and [Table]
    /// sections, colours in hex); raises as TIniFile does when the file cannot be written.
    void SaveTemplate(const std::string& FileName) const;
    /// Reads a file SaveTemplate wrote; a missing file, key or number keeps the
    /// present value, a file that is no text raises EParserError.
    void LoadTemplate(const std::string& FileName);

protected:
    /// Puts the template set into the template box, whose choice then sets the sample's colours.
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
