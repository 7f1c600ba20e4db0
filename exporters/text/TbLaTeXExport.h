#pragma once
/// \file
/// LaTeX documents: a class line, the input encoding and babel packages,
/// optional preamble lines, and a ruled tabular environment with one row per
/// record between optional header and footer lines.
#include <memory>
#include <string>

#include "core/TbBaseExport.h"
#include "platform/Streams.h"

namespace tabulon {

/// The LaTeX the document is written for: LaTeX 2.09 (a \\documentstyle line and
/// nothing else before the body) or LaTeX2e (\\documentclass, inputenc, babel and
/// the preamble lines).
enum TLaTeXVersion { LaTeX209, LaTeX2e };
/// The document class: article or book.
enum TDocumentStyle { dsArticle, dsBook };
/// The value names of TLaTeXVersion, for property tables and form files.
extern const TEnumInfo TLaTeXVersionInfo;
/// The value names of TDocumentStyle, for property tables and form files.
extern const TEnumInfo TDocumentStyleInfo;

/// The document settings of a LaTeX export (published as TTbLaTeXExport::LaTeXOptions).
class TLaTeXOptions : public TPersistent {
public:
    /// LaTeX2e, article class on a4paper, babel "english", the system's code page.
    TLaTeXOptions();
    std::string ClassName() const override { return "TLaTeXOptions"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;

    /** @{ */
    /// The document class; default dsArticle.
    TDocumentStyle DocumentStyle() const { return FDocumentStyle; }
    void SetDocumentStyle(TDocumentStyle Value) { FDocumentStyle = Value; }
    /** @} */
    /** @{ */
    /// Class options, written between brackets; empty writes no brackets.
    std::string DocumentParams() const { return FDocumentParams; }
    void SetDocumentParams(const std::string& Value) { FDocumentParams = Value; }
    /** @} */
    /** @{ */
    /// The LaTeX the document is written for; default LaTeX2e. With LaTeX209 the
    /// encoding, Languages and Preambula are not written.
    TLaTeXVersion LaTeXVersion() const { return FLaTeXVersion; }
    void SetLaTeXVersion(TLaTeXVersion Value) { FLaTeXVersion = Value; }
    /** @} */
    /** @{ */
    /// The options of the babel package, as written.
    std::string Languages() const { return FLanguages; }
    void SetLanguages(const std::string& Value) { FLanguages = Value; }
    /** @} */
    /** @{ */
    /// The code page the document is written in: 65001 declares utf8, any other
    /// "cp" and its number. 0 or less stands for the system's code page. A code
    /// page that cannot be written makes Execute raise EConvertError "Code page N
    /// is not supported" before the file is touched.
    int CodePage() const { return FCodePage; }
    void SetCodePage(int Value);
    /** @} */

private:
    TDocumentStyle FDocumentStyle = dsArticle;
    std::string FDocumentParams = "a4paper";
    TLaTeXVersion FLaTeXVersion = LaTeX2e;
    std::string FLanguages = "english";
    int FCodePage;
};

/// The text file of a LaTeX document, in a code page: every line ends with
/// CR LF, and a character the code page lacks is written as its code in
/// typewriter type.
class TLaTeX : public TObject {
public:
    /// Creates the file anew; raises the platform's file error when it cannot.
    TLaTeX(const std::string& FileName, int CodePage);
    /// Closes the file if Close was not called; errors are swallowed here, so
    /// a run that ends normally calls Close to see them.
    ~TLaTeX() override = default;
    std::string ClassName() const override { return "TLaTeX"; }

    /// Writes S without a line end, then flushes the file buffer.
    void StrWrite(const std::string& S);
    /// StrWrite and CR LF.
    void StrWriteln(const std::string& S);
    /// "\usepackage[Options]{Package}".
    void UsePackage(const std::string& Package, const std::string& Options);
    /// An empty line, which ends a paragraph.
    void EmptyLine();
    /// The line "\\".
    void NewLine();
    /// The line "\hline": a rule across the table.
    void HLine();
    /// "\begin{Name}", and "{Param}" after it when Param is not empty.
    void BeginEnv(const std::string& Name, const std::string& Param);
    /// "\end{Name}".
    void EndEnv(const std::string& Name);
    /// Flushes and closes; raises EWriteError when the data cannot be written.
    void Close();

private:
    std::string Encoded(const std::string& S) const;
    TTextFile FFile;
    int FCodePage;
};

/// Writes the records as a LaTeX document holding one ruled tabular
/// environment: a caption row (ColHeaders) and one row per record, between the
/// header and footer lines. Special characters of values and captions are written
/// as commands, so that any text compiles; a character the code page lacks is
/// written as its code in typewriter type.
class TTbLaTeXExport : public TTbExport {
public:
    /// An exporter with the default TLaTeXOptions and no preamble lines.
    explicit TTbLaTeXExport(TComponent* AOwner = nullptr);
    ~TTbLaTeXExport() override;
    std::string ClassName() const override { return "TTbLaTeXExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;

    /** @{ */
    /// The document settings (TLaTeXOptions). Setting copies the values of the
    /// object given; a null pointer is ignored.
    TLaTeXOptions* LaTeXOptions() const { return FLaTeXOptions.get(); }
    void SetLaTeXOptions(const TLaTeXOptions* Value) {
        if (Value) FLaTeXOptions->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Lines written as they are before the document body (not with LaTeX209).
    TStrings* Preambula() const { return FPreambula.get(); }
    void SetPreambula(const TStrings* Value) {
        if (Value) FPreambula->Assign(Value);
    }
    /** @} */

    /// The LaTeX text of a value in a document of the code page: the special
    /// characters as commands, line breaks as lines of a nested tabular, and a
    /// character the document's fonts may lack in a form that shows its code
    /// instead of failing.
    std::string LaTeXText(const std::string& S, int CodePage) const;

protected:
    std::string NormalString(const std::string& S) override;
    /// Closes the table and the document of a stopped run.
    void Abort() override;

private:
    void WritePreamble();

    std::unique_ptr<TLaTeX> FLaTeX;  // the writer of the current run
    std::unique_ptr<TStringList> FPreambula;
    std::unique_ptr<TLaTeXOptions> FLaTeXOptions;
    int FRunCodePage = 0;  // the code page of the current run
};

}  // namespace tabulon
