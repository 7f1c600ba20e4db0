#pragma once
// Widgets and helpers shared by the parts of the export window, and the
// window's controls.
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialog/QtCompat.h"
#include "dialog/TbExportDlg.h"

namespace tabulon {

using qt::Q;
using qt::S;

namespace qt {

class THTMLPreviewPage;

// Calls Action for a mouse click, a double-click, a focus loss or a key on
// the watched widget; returns true from Action to swallow the event.
class TEventHook : public QObject {
public:
    TEventHook(QObject* Parent, QEvent::Type Type, std::function<bool(QEvent*)> Action)
        : QObject(Parent), FType(Type), FAction(std::move(Action)) {}
    bool eventFilter(QObject*, QEvent* Event) override { return Event->type() == FType && FAction(Event); }

private:
    QEvent::Type FType;
    std::function<bool(QEvent*)> FAction;
};

inline void OnEvent(QWidget* Widget, QEvent::Type Type, std::function<bool(QEvent*)> Action) {
    Widget->installEventFilter(new TEventHook(Widget, Type, std::move(Action)));
}

inline void OnClick(QWidget* Widget, std::function<void()> Action) {
    Widget->setCursor(Qt::PointingHandCursor);
    OnEvent(Widget, QEvent::MouseButtonRelease, [Action](QEvent*) {
        Action();
        return true;
    });
}

// A widget that paints through a function: the font samples.
class TPaintBox : public QWidget {
public:
    TPaintBox(const char* Name, std::function<void(QWidget*, QPainter&)> Paint) : FPaint(std::move(Paint)) {
        setObjectName(Name);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter Painter(this);
        FPaint(this, Painter);
    }

private:
    std::function<void(QWidget*, QPainter&)> FPaint;
};

inline void SetBackground(QWidget* Widget, TColor Color) {
    QPalette P = Widget->palette();
    P.setColor(QPalette::Window, qt::ToQColor(Color));
    Widget->setAutoFillBackground(true);
    Widget->setPalette(P);
}

inline void SetTextColor(QWidget* Widget, TColor Color) {
    QPalette P = Widget->palette();
    P.setColor(QPalette::WindowText, qt::ToQColor(Color));
    Widget->setPalette(P);
}

inline TColor TextColorOf(const QWidget* Widget) {
    return qt::FromQColor(Widget->palette().color(QPalette::WindowText));
}

template <class W, class... A>
W* Named(const char* Name, A&&... Args) {
    W* Widget = new W(std::forward<A>(Args)...);
    Widget->setObjectName(Name);
    return Widget;
}

// A label that names Control: its buddy, which takes the label's text as its
// accessible name and the focus on the label's mnemonic.
inline QLabel* LabelFor(const QString& Text, QWidget* Control) {
    auto* Label = new QLabel(Text);
    Label->setBuddy(Control);
    return Label;
}

// The accessible name of a button whose own text ("Select...", "...") says
// what it does only beside its label: the label's text, then the button's.
inline void NameAfter(const QString& Label, QAbstractButton* Button) {
    Button->setAccessibleName(Label + " " + QString(Button->text()).remove('&').remove("...").trimmed());
}

// A bold, centred, white on dark heading over a list or memo, naming it.
inline QLabel* SectionLabel(const QString& Text, QWidget* Control) {
    QLabel* Label = LabelFor(Text, Control);
    // Lists and memos take no name from a buddy label.
    Control->setAccessibleName(Text);
    Label->setAlignment(Qt::AlignCenter);
    QFont F = Label->font();
    F.setBold(true);
    Label->setFont(F);
    QPalette P = Label->palette();
    P.setColor(QPalette::Window, P.color(QPalette::Dark));
    P.setColor(QPalette::WindowText, Qt::white);
    Label->setPalette(P);
    Label->setAutoFillBackground(true);
    return Label;
}

inline bool ToInt(const QString& Text, int& Value) {
    bool Ok = false;
    const int V = Text.toInt(&Ok);
    if (Ok) Value = V;
    return Ok;
}

inline TField* FieldOf(const QListWidgetItem* Item) {
    return static_cast<TField*>(Item->data(Qt::UserRole).value<void*>());
}

inline QListWidgetItem* FieldItem(TField* Field) {
    auto* Item = new QListWidgetItem(Q(Field->DisplayLabel()));
    Item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(Field)));
    return Item;
}

// Title (none when empty) and Filter in the installed language.
inline QFileDialog* FileDialog(QWidget* Parent, const char* Name, QFileDialog::AcceptMode Mode, const QString& Title,
                               const QString& Filter, const char* DefaultSuffix) {
    auto* Dialog = new QFileDialog(Parent);
    Dialog->setObjectName(Name);
    Dialog->setOption(QFileDialog::DontUseNativeDialog);
    Dialog->setAcceptMode(Mode);
    Dialog->setFileMode(Mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!Title.isEmpty()) Dialog->setWindowTitle(Title);
    Dialog->setNameFilter(qt::FileFilter(S(Filter)));
    if (DefaultSuffix) Dialog->setDefaultSuffix(DefaultSuffix);
    return Dialog;
}

inline std::string ChosenFile(QFileDialog* Dialog) {
    if (Dialog->exec() != QDialog::Accepted || Dialog->selectedFiles().isEmpty()) return std::string();
    return S(Dialog->selectedFiles().first());
}

// Asks for a file in a file dialog made for the question and gone after it,
// Selected preset; "" when the user cancels. A QFileDialog writes Qt's own
// settings to disk, waiting for the disk, when it goes: a window that keeps
// dialogs it may never show pays that each time it closes.
inline std::string ChooseFile(QWidget* Parent, const char* Name, QFileDialog::AcceptMode Mode, const QString& Title,
                              const QString& Filter, const char* DefaultSuffix, const QString& Selected = QString()) {
    const std::unique_ptr<QFileDialog> Dialog(FileDialog(Parent, Name, Mode, Title, Filter, DefaultSuffix));
    Dialog->selectFile(Selected);
    return ChosenFile(Dialog.get());
}

inline QString OptionsFilter() { return TfrmExport::tr("Configuration files (*.cfg)|*.cfg|All files (*.*)|*.*"); }
inline QString TemplateFilter() { return TfrmExport::tr("HTML template file (*.htf)|*.htf"); }
inline const char* const kSampleText = "AaBbCc XxYyZz";

// Draws kSampleText centred in Font on a white box with a black frame; in
// black unless InColor.
inline void PaintSample(const TFont& Font, QWidget* Box, QPainter& Painter, bool InColor) {
    Painter.setPen(Qt::black);
    Painter.setBrush(Qt::white);
    Painter.drawRect(0, 0, Box->width() - 1, Box->height() - 1);
    const QFont f = ToQFont(Font);
    Painter.setFont(f);
    Painter.setPen(InColor ? ToQColor(Font.Color()) : QColor(Qt::black));
    const QFontMetrics metrics(f);
    const int w = metrics.horizontalAdvance(kSampleText);
    const int h = metrics.height();
    Painter.drawText((Box->width() - w) / 2, (Box->height() - h) / 2 + metrics.ascent(), kSampleText);
}

}  // namespace qt

struct TfrmExport::TControls {
    QLineEdit* edFileName;
    QPushButton* btSelectFile;
    QCheckBox* cbShowFile;
    QCheckBox* cbPrintFile;
    QTabWidget* Pages;
    QWidget *tsExportType, *tsFields, *tsFormats, *tsHeaderFooter, *tsCaptions, *tsHTMLOptions, *tsExcelOptions,
        *tsSQLOptions, *tsRTFOptions, *tsXMLOptions;
    std::vector<std::pair<QWidget*, QString>> PageOrder;
    // The size the window opened at; a size the user chose is kept for the next time.
    QSize OpenedSize;
    // The extension of the last file type chosen.
    QString FileExtension;
    QGroupBox* rgExpType;
    QGridLayout* rgExpTypeLayout;
    std::vector<QRadioButton*> ExpTypeItems;
    int ExpTypeIndex = 0;
    bool ExpTypesBuilt = false;
    QPushButton *btSaveOptions, *btLoadOptions;
    QListWidget *SrcList, *DstList;
    QToolButton *btInclude, *btIncludeAll, *btExclude, *btExcludeAll;
    QLineEdit *eIntFormat, *eFloatFormat, *eDateFormat, *eTimeFormat, *eDateTimeFormat, *eCurFormat;
    QGroupBox* gbUser;
    QComboBox *cbxFieldNames, *cbxUserFormats;
    QListWidget* lbUserFormats;
    QPushButton *btAddUserFormat, *btEditUserFormat, *btDeleteUserFormat, *btClearUserFormats;
    QPlainTextEdit *mmHeader, *mmFooter;
    QTableWidget* sgCaptions;
    QLabel *lbRecExpCaption, *lbRecExported;
    QPushButton *btStart, *btCancel, *btHelp;
    QFontDialog* FontDialog;
    QColorDialog* ColorDialog;
    // HTML options.
    QTabWidget* pcHTML;
    qt::THTMLPreviewPage* HTMLPreview;
    QLineEdit* edHTMLTitle;
    QGroupBox* rgHTMLCSS;
    QRadioButton *rbCSSInternal, *rbCSSExternal;
    QLineEdit* edHTMLCSS;
    QPushButton* btHTMLCSS;
    QComboBox* HTMLDefaultFont;
    QLineEdit *edHTMLBackGround, *edHTMLBodyAdvanced;
    QPushButton* btHTMLBackGround;
    QLineEdit *seHTMLTableCellPadding, *seHTMLTableCellSpacing, *seHTMLTableBorder, *edHTMLTableAdvanced;
    QCheckBox* cbHTMLMaxRecords;
    QLineEdit* seHTMLMaxRecords;
    // Excel, SQL, RTF, XML.
    QLineEdit *edExcelPageHeader, *edExcelPageFooter;
    QWidget *pbxExcelDefaultFont, *pbxExcelHeaderFont, *pbxRTFDefaultFont, *pbxRTFHeaderFont;
    QPushButton *btExcelDFontSelect, *btExcelHFontSelect, *btRTFDFontSelect, *btRTFHFontSelect;
    QPushButton* btExcelHColorSelect;
    QLineEdit *edSQLTableName, *seSQLCommitRecCount, *edSQLCommitStatement, *edSQLNullStr, *edSQLStatementTerm;
    QCheckBox *cbSQLCreateTable, *cbSQLUseCommit, *cbSQLCommitAfter;
    QCheckBox* cbXMLStandAlone;
    QLineEdit* edXMLEncoding;
    // XLSX and JSON.
    QWidget *tsXLSXOptions, *tsJSONOptions;
    QLineEdit *edXLSXPageHeader, *edXLSXPageFooter;
    QWidget *pbxXLSXDefaultFont, *pbxXLSXHeaderFont;
    QPushButton *btXLSXDFontSelect, *btXLSXDFontColor, *btXLSXHFontSelect, *btXLSXHFontColor;
    QCheckBox *cbXLSXColHeaders, *cbXLSXFreezeCaptionRow, *cbXLSXAutoFilter;
    QGroupBox* rgJSONLayout;
    QRadioButton *rbJSONArray, *rbJSONLines;
    QCheckBox* cbJSONFormatDates;
};

}  // namespace tabulon
