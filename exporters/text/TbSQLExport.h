#pragma once
/// \file
/// SQL script export: an optional CREATE TABLE statement, one INSERT INTO
/// statement per record, optional commits every N records and after the script,
/// and free header and footer lines.
#include <memory>
#include <string>
#include <vector>

#include "core/TbBaseExport.h"
#include "platform/Streams.h"
#include "platform/TextEncoder.h"

namespace tabulon {

/// A name as an SQL identifier: a plain one (letters, digits and underscores, not
/// starting with a digit) that is no reserved word of SQL, SQLite or PostgreSQL
/// unchanged; anything else, the empty name and a name holding a dot among them,
/// double-quoted as one name with inner double quotes doubled, so that no name
/// can change what a script does.
std::string SQLName(const std::string& Name);

/// The text file a script is written to; every line ends with CR LF and text
/// goes out byte for byte, or in the encoder's encoding when one is given.
class TSQLFile : public TObject {
public:
    /// Creates the file anew; raises the platform's file error when it cannot.
    /// With an encoder (which must outlive the file), text the encoding lacks
    /// is an error, or written with "?" when ReplaceMissing is set. The file
    /// begins with the bytes of ByteOrderMark.
    explicit TSQLFile(const std::string& FileName, TTextEncoder* Encoder = nullptr, bool ReplaceMissing = false,
                      const std::string& ByteOrderMark = std::string());
    /// Closes the file if Close was not called; errors are swallowed here, so
    /// a run that ends normally calls Close to see them.
    ~TSQLFile() override = default;
    std::string ClassName() const override { return "TSQLFile"; }

    /// Writes S without a line end, then flushes the file buffer.
    void StrWrite(const std::string& S);
    /// StrWrite and CR LF.
    void StrWriteLn(const std::string& S);
    /// An empty line (CR LF).
    void SkipLine();
    /// Flushes and closes; raises EWriteError when the data cannot be written.
    void Close();

private:
    std::string Encoded(const std::string& S);
    TTextFile FFile;
    TTextEncoder* FEncoder;
    bool FReplaceMissing;
};

/// Writes the records as an SQL script of INSERT INTO statements, optionally after
/// a CREATE TABLE statement. Strings, dates and any value that does not fit its
/// field's type are written as quoted literals with inner quotes doubled, numbers
/// bare, so no value can change what the script does. An Encoding iconv does not
/// know raises EConvertError "unknown encoding" before the file is touched; a
/// character the encoding lacks raises EConvertError "record N, field Name: the
/// character U+… has no place in …" unless ReplaceMissingChars is set.
class TTbSQLExport : public TTbExport {
public:
    /// An exporter writing UTF-8 statements ended by ";", NULL as "NULL", with the
    /// commit statement "COMMIT WORK;" and no commits or CREATE TABLE.
    explicit TTbSQLExport(TComponent* AOwner = nullptr);
    ~TTbSQLExport() override;
    std::string ClassName() const override { return "TTbSQLExport"; }
    const TPropertyTable& Properties() const override;

    bool Execute() override;

    /** @{ */
    /// Writes CommitStatement after every this many records (counted by RecNo);
    /// default 0, no periodic commits. A negative value is stored as 0.
    int CommitRecCount() const { return FCommitRecCount; }
    void SetCommitRecCount(int Value) { FCommitRecCount = Value < 0 ? 0 : Value; }
    /** @} */
    /** @{ */
    /// The line that commits, written as it is; default "COMMIT WORK;". Empty
    /// writes no commits at all, whatever CommitRecCount and CommitAfterScript say.
    std::string CommitStatement() const { return FCommitStatement; }
    void SetCommitStatement(const std::string& Value) { FCommitStatement = Value; }
    /** @} */
    /** @{ */
    /// The target table, written into the script exactly as set (the programmer
    /// quotes a name that needs it: "Order Details", dbo.[Order Details]).
    std::string TableName() const { return FTableName; }
    void SetTableName(const std::string& Value) { FTableName = Value; }
    /** @} */
    /** @{ */
    /// Whether the script begins with CREATE TABLE TableName, one column per
    /// exported field typed from the field (VARCHAR(Size), INTEGER, ...); default
    /// false. Left out while TableName is empty.
    bool CreateTableStatement() const { return FCreateTableStatement; }
    void SetCreateTableStatement(bool Value) { FCreateTableStatement = Value; }
    /** @} */
    /** @{ */
    /// What a NULL value is written as, as it is; default "NULL".
    std::string NullString() const { return FNullString; }
    void SetNullString(const std::string& Value) { FNullString = Value; }
    /** @} */
    /** @{ */
    /// The character that ends each INSERT statement; default ";".
    char StatementTerm() const { return FStatementTerm; }
    void SetStatementTerm(char Value) { FStatementTerm = Value; }
    /** @} */
    /** @{ */
    /// Whether CommitStatement follows the last statement; default false. A
    /// stopped run writes it too.
    bool CommitAfterScript() const { return FCommitAfterScript; }
    void SetCommitAfterScript(bool Value) { FCommitAfterScript = Value; }
    /** @} */
    /** @{ */
    /// The encoding of the script, by any name iconv knows.
    std::string Encoding() const { return FEncoding; }
    void SetEncoding(const std::string& Value) { FEncoding = Value; }
    /** @} */
    /** @{ */
    /// A byte-order mark at the start of the script.
    bool ByteOrderMark() const { return FByteOrderMark; }
    void SetByteOrderMark(bool Value) { FByteOrderMark = Value; }
    /** @} */
    /** @{ */
    /// A character the encoding lacks is written as "?" (and counted as a
    /// lossy cell) instead of failing the run.
    bool ReplaceMissingChars() const { return FReplaceMissingChars; }
    void SetReplaceMissingChars(bool Value) { FReplaceMissingChars = Value; }
    /** @} */

protected:
    /// A stopped run ends its script the way a finished one does: the final
    /// commit (when asked for) and the footer follow the statements written.
    void Abort() override;

private:
    /// How the values of an exported field are written: the text of string
    /// fields quoted, numbers bare, booleans as the Formats texts, and any other
    /// text (dates, times, memos, blobs) quoted as well, so that no value can
    /// change what the script does.
    enum TValueKind { vkString, vkNumber, vkBoolean, vkQuoted };
    static TValueKind ValueKind(const TField* Field);
    struct TColumn {
        TField* Field;
        TValueKind Kind;
    };
    void WriteCreateTable(const std::vector<TColumn>& Columns);
    void AppendInsert(std::string& Buffer, const std::string& Head, const std::vector<TColumn>& Columns);
    void AppendValue(std::string& Buffer, const TColumn& Column);
    /// A value's text fitted to the encoding of the run, when it is not UTF-8.
    void FitValue(TField* Field, std::string& Text);
    void WriteScriptEnd();

    std::unique_ptr<TSQLFile> FSQLFile;  // the writer of the current run
    int FCommitRecCount = 0;
    std::string FCommitStatement = "COMMIT WORK;";
    std::string FTableName;
    bool FCreateTableStatement = false;
    std::string FNullString = "NULL";
    char FStatementTerm = ';';
    bool FCommitAfterScript = false;
    std::string FEncoding = "UTF-8";
    bool FByteOrderMark = false;
    bool FReplaceMissingChars = false;
    std::unique_ptr<TTextEncoder> FEncoder;  // of the current run; none for UTF-8

    /// The decimal separator the dataset writes numbers with during a run.
    char FDecimalSeparator = '.';
    std::string FValueText;
    std::string FExactText;
};

}  // namespace tabulon
