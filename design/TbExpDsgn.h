#pragma once
/// \file
/// The property editors and component editors of the suite's components.
#include <string>

#include "design/DesignIntf.h"

namespace tabulon {

/// A file name with a browse button that opens a file dialog of the format.
class TTbFileNameProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
    /// "Description (*.x)|*.x" pairs; the base class leaves both to its descendants.
    virtual std::string GetFilter() const { throw EAbstractError(); }
    virtual std::string GetDefaultExt() const { throw EAbstractError(); }
};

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
#undef TB_FILE_NAME_PROPERTY

/// Format pictures offered from the locale's settings at the moment the list opens.
class TTbDateTimeFormatProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override;
    void GetValues(const TGetStrProc& Proc) override;
};

class TTbDateFormatProperty : public TTbDateTimeFormatProperty {
public:
    using TTbDateTimeFormatProperty::TTbDateTimeFormatProperty;
    void GetValues(const TGetStrProc& Proc) override;
};

class TTbTimeFormatProperty : public TTbDateTimeFormatProperty {
public:
    using TTbDateTimeFormatProperty::TTbDateTimeFormatProperty;
    void GetValues(const TGetStrProc& Proc) override;
};

/// HTMLTemplate: the value list of the enumeration, and the template editor.
class TTbHTMLTemplateProperty : public TEnumProperty {
public:
    using TEnumProperty::TEnumProperty;
    void Edit() override;
};

/// About and _Version: no typing; the button shows the about box.
class TTbExportAboutProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() const override;
    void Edit() override;
};

/// Every exporter: the fields editor and the about box.
class TTbExportEditor : public TDefaultEditor {
public:
    using TDefaultEditor::TDefaultEditor;
    void Edit() override;
    void ExecuteVerb(int Index) override;
    std::string GetVerb(int Index) override;
    int GetVerbCount() override;
};

/// The HTML exporter: also the template editor, which a double-click opens.
class TTbHTMLExportEditor : public TTbExportEditor {
public:
    using TTbExportEditor::TTbExportEditor;
    void Edit() override;
    void ExecuteVerb(int Index) override;
    std::string GetVerb(int Index) override;
    int GetVerbCount() override;

protected:
    void EditProperty(TPropertyEditor& Prop, bool& Continue) override;
};

/// "Owner->Name" of a component, as the editors' captions show it.
std::string EditorCaption(const TComponent& Component, const char* What);

}  // namespace tabulon
