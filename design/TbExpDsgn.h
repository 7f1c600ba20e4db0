#pragma once
/// \file
/// The property editors and component editors of the suite's components.
#include <string>

#include <QCoreApplication>

#include "design/DesignIntf.h"

namespace tabulon {

/// A file name with a browse button that opens a file dialog of the format.
class TTbFileNameProperty : public TStringProperty {
    Q_DECLARE_TR_FUNCTIONS(TTbFileNameProperty)
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TStringProperty::TStringProperty;
    /// A text value with a browse button (paDialog).
    TPropertyAttributes GetAttributes() const override;
    /// Opens the file dialog of GetFilter on the present name; OK sets the name
    /// chosen, with GetDefaultExt added when it has no extension.
    void Edit() override;
    /// "Description (*.x)|*.x" pairs; the base class leaves both to its descendants
    /// and raises EAbstractError.
    virtual std::string GetFilter() const { throw EAbstractError(); }
    /// The extension, without its dot, given to a name typed without one.
    virtual std::string GetDefaultExt() const { throw EAbstractError(); }
};

/// Declares Class, a TTbFileNameProperty whose GetFilter and GetDefaultExt name
/// the files of one format (defined in TbExpDsgn.cpp; their texts are translated
/// as TTbFileNameProperty's).
#define TB_FILE_NAME_PROPERTY(Class)                    \
    class Class : public TTbFileNameProperty {          \
    public:                                             \
        using TTbFileNameProperty::TTbFileNameProperty; \
        std::string GetFilter() const override;         \
        std::string GetDefaultExt() const override;     \
    };
TB_FILE_NAME_PROPERTY(TTbExcelFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbRTFFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbHTMLFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbLaTeXFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbASCIIFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbCSSFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbSQLFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbAppFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbXMLFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbDBFFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbCFGFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbXLSXFileNameProperty)
TB_FILE_NAME_PROPERTY(TTbJSONFileNameProperty)
#undef TB_FILE_NAME_PROPERTY

/// Format pictures offered from the locale's settings at the moment the list opens.
/// Any picture may still be typed; it is not checked.
class TTbDateTimeFormatProperty : public TStringProperty {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TStringProperty::TStringProperty;
    /// A typed text with a value list (paValueList).
    TPropertyAttributes GetAttributes() const override;
    /// The short and long date formats each with the short and long time formats,
    /// then the four alone.
    void GetValues(const TGetStrProc& Proc) override;
};

/// The date pictures: the short and the long date format.
class TTbDateFormatProperty : public TTbDateTimeFormatProperty {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TTbDateTimeFormatProperty::TTbDateTimeFormatProperty;
    /// The short and the long date format.
    void GetValues(const TGetStrProc& Proc) override;
};

/// The time pictures: the short and the long time format.
class TTbTimeFormatProperty : public TTbDateTimeFormatProperty {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TTbDateTimeFormatProperty::TTbDateTimeFormatProperty;
    /// The short and the long time format.
    void GetValues(const TGetStrProc& Proc) override;
};

/// HTMLTemplate: the value list of the enumeration, and the template editor.
class TTbHTMLTemplateProperty : public TEnumProperty {
    Q_DECLARE_TR_FUNCTIONS(TTbHTMLTemplateProperty)
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TEnumProperty::TEnumProperty;
    /// Opens the template editor on the first object's colours; OK sets the
    /// template and its colours on it. Does nothing for an object that is no HTML exporter.
    void Edit() override;
};

/// About and _Version: no typing; the button shows the about box.
class TTbExportAboutProperty : public TStringProperty {
public:
    /// See TPropertyEditor::TPropertyEditor.
    using TStringProperty::TStringProperty;
    /// A button and no typing (paDialog, paReadOnly).
    TPropertyAttributes GetAttributes() const override;
    /// Shows the about box.
    void Edit() override;
};

/// Every exporter: the fields editor and the about box.
class TTbExportEditor : public TDefaultEditor {
    Q_DECLARE_TR_FUNCTIONS(TTbExportEditor)
public:
    /// See TComponentEditor::TComponentEditor.
    using TDefaultEditor::TDefaultEditor;
    /// A double-click: the properties are handed to EditProperty, which for a
    /// plain exporter does nothing.
    void Edit() override;
    /// 0: the fields editor; 1: the about box; any other index does nothing.
    void ExecuteVerb(int Index) override;
    /// "F&ields editor...", "&About Tabulon..."; empty for any other index.
    std::string GetVerb(int Index) override;
    /// 2.
    int GetVerbCount() override;
};

/// The HTML exporter: also the template editor, which a double-click opens.
class TTbHTMLExportEditor : public TTbExportEditor {
    Q_DECLARE_TR_FUNCTIONS(TTbHTMLExportEditor)
public:
    /// See TComponentEditor::TComponentEditor.
    using TTbExportEditor::TTbExportEditor;
    /// A double-click: the template editor of the HTMLTemplate property.
    void Edit() override;
    /// 0 and 1 as for every exporter; 2: the template editor.
    void ExecuteVerb(int Index) override;
    /// Those of every exporter, and "Edit HTML template..." for 2.
    std::string GetVerb(int Index) override;
    /// 3.
    int GetVerbCount() override;

protected:
    /// Opens the editor of the HTMLTemplate property and ends the walk; other properties are passed over.
    void EditProperty(TPropertyEditor& Prop, bool& Continue) override;
};

/// "Owner->Name -- What" of a component, as the editors' captions show it
/// (What is the editor's name, already translated).
std::string EditorCaption(const TComponent& Component, const std::string& What);

}  // namespace tabulon
