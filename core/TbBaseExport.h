#pragma once
// The abstract exporter and what every format shares: value formats, the
// export stream, integer lists and hex ini files.
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Classes.h"
#include "platform/IniFiles.h"
#include "platform/Properties.h"
#include "platform/Streams.h"
#include "platform/datasets/DB.h"

/// Everything of Tabulon's three libraries: datasets, the export core, the
/// exporters, the export window and the design-time package.
namespace tabulon {

class TOutputFiles;

/// A handler of an event that carries only its sender (the exporter or the export window).
using TNotifyEvent = std::function<void(TObject* Sender)>;
/// A handler told the number of the record just written (or, for OnRecordFetched, read), counted from 1.
using TRecordExportedEvent = std::function<void(TObject* Sender, int RecNo)>;
/// A handler that may change Text, the text about to be written for Field of the current record.
using TGetExportTextEvent = std::function<void(TObject* Sender, TField* Field, std::string& Text)>;

/// Characters (bytes) that a format's NormalString escapes.
using TSpecialCharacters = std::bitset<256>;

/// The name of a field type, "ftUnknown" to "ftCursor"; a value outside the enumeration gives "ftUnknown".
std::string FieldTypeToStr(TFieldType FieldType);
/// Whether fields of the type hold whole numbers (ftSmallint, ftInteger, ftWord,
/// ftAutoInc), or numbers of any kind (those, ftFloat, ftCurrency and ftBCD).
bool IsIntegerType(TFieldType FieldType);
/// Whether fields of the type hold numbers: the integer types, ftFloat, ftCurrency and ftBCD.
bool IsNumberType(TFieldType FieldType);

/// How a value that does not read as its field's type was written: as stored,
/// or blank by a format that holds no text in the field.
extern const char* const SMismatchedAsText;
/// The reason given for a mismatched value that a format wrote blank (see SMismatchedAsText).
extern const char* const SMismatchedBlank;

/// The display pictures an exporter writes values in, one per kind of field
/// (published as Formats). Every setter takes a picture of FormatFloat, FormatCurr
/// or FormatDateTime; an empty picture puts the default back instead of writing
/// values as empty texts. A picture is not checked when it is set: what it
/// writes is the picture language's business.
class TTbFormats : public TPersistent {
public:
    /// Pictures from the current format settings (ResetFormats).
    TTbFormats();
    std::string ClassName() const override { return "TTbFormats"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;
    /// Every picture back to its default, computed from the current format settings.
    void ResetFormats();

    /** @{ */
    /// The picture of integer fields; default "#,###,##0" (grouped).
    std::string IntegerFormat() const { return FIntegerFormat; }
    void SetIntegerFormat(const std::string& Value);
    /** @} */
    /** @{ */
    /// The picture of date-time fields; default the short date and short time format, blank between.
    std::string DateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const std::string& Value);
    /** @} */
    /** @{ */
    /// The picture of currency fields; default "00.00" followed by the currency string.
    std::string CurrencyFormat() const { return FCurrencyFormat; }
    void SetCurrencyFormat(const std::string& Value);
    /** @} */
    /** @{ */
    /// The picture of float and BCD fields; default "#,###,##0.00" (grouped, two decimals).
    std::string FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const std::string& Value);
    /** @} */
    /** @{ */
    /// The text written for a true Boolean; default "True". Taken as it is, empty included.
    std::string BooleanTrue() const { return FBooleanTrue; }
    void SetBooleanTrue(const std::string& Value) { FBooleanTrue = Value; }
    /** @} */
    /** @{ */
    /// The text written for a false Boolean; default "False". Taken as it is, empty included.
    std::string BooleanFalse() const { return FBooleanFalse; }
    void SetBooleanFalse(const std::string& Value) { FBooleanFalse = Value; }
    /** @} */
    /** @{ */
    /// The picture of date fields; default the short date format.
    std::string DateFormat() const { return FDateFormat; }
    void SetDateFormat(const std::string& Value);
    /** @} */
    /** @{ */
    /// The picture of time fields; default the short time format.
    std::string TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const std::string& Value);
    /** @} */

private:
    friend class TTbExport;  // reads the pictures of every value without copying them
    std::string FIntegerFormat, FDateTimeFormat, FCurrencyFormat, FFloatFormat;
    std::string FBooleanTrue, FBooleanFalse, FDateFormat, FTimeFormat;
};

/// The abstract exporter: what every format shares. Set Dataset (open) and
/// FileName, the fields, formats and captions, then call Execute; the format's
/// class writes the file. A run happens on the caller's thread and reports
/// through the On... events; Stop, from one of them, ends it at the next record.
/// Errors are exceptions: Execute raises Exception with "Invalid file name!",
/// "Dataset not assigned!" or "Dataset not active!" before anything is written,
/// and a failing write raises EInOutError or one of its kinds after which the
/// files the run was writing are removed and the old ones stay as they were.
class TTbExport : public TComponent {
public:
    /// An exporter owned by AOwner (deleted with it), or by nobody.
    explicit TTbExport(TComponent* AOwner = nullptr);
    /// Drops the dataset reference; the dataset is not deleted.
    ~TTbExport() override;
    std::string ClassName() const override { return "TTbExport"; }
    // About, ExportedFields, GoToFirstRecord, PrintFile, _Version.
    const TPropertyTable& Properties() const override;

    /// Runs an export and returns true. The base checks FileName, Dataset and
    /// Active (raising Exception when one is missing), resolves FieldCaptions
    /// and goes to the first record when GoToFirstRecord is set.
    virtual bool Execute();
    /// Asks a running export to stop at the next record: the format completes its
    /// file up to that record, OnStopExport is raised instead of OnEndExport and
    /// Execute returns. Outside a run the request waits for the next run.
    void Stop() { FStopRequested = true; }
    /// Whether a run writes Field: with ExportedFields empty, every visible field
    /// that is no blob or memo; otherwise the fields listed there by name or
    /// display label (a name that matches no field is ignored).
    bool IsExported(TField* Field) const;
    /// Text of the field's current value under Formats and UserFormats.
    virtual std::string GetDataStr(TField* Field);
    /// Appends the text this class's GetDataStr gives to Out, without a string
    /// of its own; for writers that build rows of values in one buffer.
    void AppendDataStr(TField* Field, std::string& Out);
    /// Appends the field's current value as ExactValues writes it (nothing for
    /// NULL); a value that does not read as the field's type is counted and
    /// written as stored.
    void AppendExactStr(TField* Field, std::string& Out);

    // Properties. Which of them a format publishes is its property table's matter.
    /** @{ */
    /// The pictures values are written in (TTbFormats). Setting copies the values of
    /// the object given; a null pointer is ignored.
    TTbFormats* Formats() const { return FFormats.get(); }
    void SetFormats(const TTbFormats* Value) {
        if (Value) FFormats->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The file a run writes; default empty, which makes Execute raise "Invalid
    /// file name!". A device or FIFO is written directly, any other file under
    /// a temporary name that replaces it when the run ends well.
    std::string FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    /** @} */
    /// The files a run would write, as far as they can be known before it:
    /// FileName and the files a format writes beside it. Of files numbered
    /// by the run, those that exist now (no other can be a file the caller
    /// must keep).
    virtual std::vector<std::string> OutputFiles() const;
    /** @{ */
    /// The dataset a run reads (not owned; default none). It must be open when
    /// Execute is called. When the dataset is deleted the exporter forgets it.
    TDataSet* Dataset() const { return FDataset; }
    virtual void SetDataset(TDataSet* Value);
    /** @} */
    /** @{ */
    /// Pictures for single fields, one line each, "Field=picture", the field named by
    /// its name or display label (compared without regard to case); the first line
    /// naming a field wins, a line without "=" or naming no field is ignored. The
    /// picture is taken as FormatFloat, FormatCurr or FormatDateTime take it for the
    /// field's type. Setting copies the lines; a null pointer is ignored.
    TStrings* UserFormats() const { return FUserFormats.get(); }
    void SetUserFormats(const TStrings* Value) {
        if (Value) FUserFormats->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Lines written after the records, where the format has a place for them;
    /// default none. Setting copies the lines; a null pointer is ignored.
    TStrings* Footer() const { return FFooter.get(); }
    void SetFooter(const TStrings* Value) {
        if (Value) FFooter->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Lines written before the records, where the format has a place for them;
    /// default none. Setting copies the lines; a null pointer is ignored.
    TStrings* Header() const { return FHeader.get(); }
    void SetHeader(const TStrings* Value) {
        if (Value) FHeader->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// The title of the document (the HTML page's title, the sheet's heading) where
    /// the format has one; default empty.
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    /** @} */
    /** @{ */
    /// Column captions, one line each, "Field=caption", the field named by its
    /// display name (compared without regard to case); the last line naming a field
    /// wins; a field without a line is captioned with its display name. Setting
    /// copies the lines; a null pointer is ignored.
    TStrings* Captions() const { return FCaptions.get(); }
    void SetCaptions(const TStrings* Value) {
        if (Value) FCaptions->Assign(Value);
    }
    /** @} */
    /// The caption of every field of the dataset, in field order, as the last
    /// Execute resolved it from Captions. Read-only.
    TStrings* FieldCaptions() const { return FFieldCaptions.get(); }
    /** @{ */
    /// Whether the file is opened (xdg-open) when a run ends well; default false. A
    /// failure to open is ignored: the export itself succeeded.
    bool ShowFile() const { return FShowFile; }
    void SetShowFile(bool Value) { FShowFile = Value; }
    /** @} */
    /** @{ */
    /// Whether a run begins at the first record; default true. Off, it begins at
    /// the dataset's current record.
    bool GoToFirstRecord() const { return FGoToFirstRecord; }
    void SetGoToFirstRecord(bool Value) { FGoToFirstRecord = Value; }
    /** @} */
    /** @{ */
    /// Whether a stop has been asked for (Stop); the run clears it as it stops.
    bool StopRequested() const { return FStopRequested; }
    void SetStopRequested(bool Value) { FStopRequested = Value; }
    /** @} */
    /** @{ */
    /// The fields a run writes, by name or display label, one a line, written in the
    /// dataset's field order; empty (the default) writes every visible field but
    /// blobs and memos. Setting copies the lines; a null pointer is ignored.
    TStrings* ExportedFields() const { return FExportedFields.get(); }
    void SetExportedFields(const TStrings* Value) {
        if (Value) FExportedFields->Assign(Value);
    }
    /** @} */
    /** @{ */
    /// Whether the caption row is written, where the format has one; default true.
    bool ColHeaders() const { return FColHeaders; }
    void SetColHeaders(bool Value) { FColHeaders = Value; }
    /** @} */
    /** @{ */
    /// A text about the component shown by the designer; not used by a run.
    std::string About() const { return FAbout; }
    void SetAbout(const std::string& Value) { FAbout = Value; }
    /** @} */
    /** @{ */
    /// Whether the file is printed (lp) when a run ends well; default false. A
    /// failure to print is ignored: the export itself succeeded.
    bool PrintFile() const { return FPrintFile; }
    void SetPrintFile(bool Value) { FPrintFile = Value; }
    /** @} */
    /** @{ */
    /// Values as programs read them back: integers in plain digits, numbers in
    /// the shortest text that reads back as the same double (or as the server
    /// sent them), dates and times in ISO 8601, instead of the Formats pictures;
    /// a UserFormats picture still applies to its field. Off by default.
    bool ExactValues() const { return FExactValues; }
    void SetExactValues(bool Value) { FExactValues = Value; }
    /** @} */
    /** @{ */
    /// The published property "_Version": the suite's version, kept in form
    /// files for the designer; not used by a run.
    std::string Version() const { return FVersion; }
    void SetVersion(const std::string& Value) { FVersion = Value; }
    /** @} */
    /// Cells of the last run that the format could not hold whole and wrote with
    /// a stand-in (characters as "?", a blank number); why, and the first field
    /// and record.
    /// The number of such cells (0 when there were none).
    int LossyCells() const { return FLossy.Count; }
    /// Why the first lossy cell of the last run was written with a stand-in; empty without one.
    const std::string& LossyCellsReason() const { return FLossy.Reason; }
    /// The field of the first lossy cell of the last run; empty without one.
    const std::string& FirstLossyField() const { return FLossy.FirstField; }
    /// The record (from 1) of the first lossy cell of the last run; 0 without one.
    int FirstLossyRecord() const { return FLossy.FirstRecord; }
    /// Values of the last run that did not read as their field's type (see
    /// TField::FitsType), each counted once however many passes read it; how
    /// they were written (as their stored text, or blank where the format holds
    /// no text), and the first field and record.
    /// The number of such values (0 when there were none).
    int MismatchedCells() const { return FMismatched.Count; }
    /// How the first mismatched value was written (SMismatchedAsText or SMismatchedBlank).
    const std::string& MismatchedCellsReason() const { return FMismatched.Reason; }
    /// The field of the first mismatched value of the last run; empty without one.
    const std::string& FirstMismatchedField() const { return FMismatched.FirstField; }
    /// The record (from 1) of the first mismatched value of the last run; 0 without one.
    int FirstMismatchedRecord() const { return FMismatched.FirstRecord; }
    /** @{ */
    /// Whether a run reads the dataset's rows on a second thread while it writes,
    /// where the dataset allows it. On when the process may use two cores or more.
    bool ReadAhead() const { return FReadAhead; }
    void SetReadAhead(bool Value) { FReadAhead = Value; }
    /** @} */
    /** @{ */
    /// The bytes NormalString escapes in the format's values; each format sets its own.
    const TSpecialCharacters& SpecialCharacters() const { return FSpecialCharacters; }
    void SetSpecialCharacters(const TSpecialCharacters& Value) { FSpecialCharacters = Value; }
    /** @} */

    /// Raised when a run begins, after the checks and before anything is written;
    /// what the handler sets (ExportedFields, Formats, UserFormats, Header, Footer)
    /// counts for the whole run. An exception it raises ends the run.
    TNotifyEvent OnBeginExport;
    /// Raised after each record is written, with its number; the handler may call Stop.
    TRecordExportedEvent OnRecordExported;
    /// Raised when a run has written and closed its files (they are in place by then);
    /// not raised for a stopped or failed run.
    TNotifyEvent OnEndExport;
    /// Raised when a run ends by Stop, after the format has completed its file.
    TNotifyEvent OnStopExport;
    /// Raised for each value before it is written; the handler may change the text.
    /// Where a format escapes values, its class says whether before or after.
    TGetExportTextEvent OnGetExportText;
    /// Fired for each record of a pass that measures or counts before writing.
    TRecordExportedEvent OnRecordFetched;

    // Entries for the property tables of the formats, one per protected property.
    /** @{ */
    /// The property table entries of the shared properties, for the tables of the
    /// formats that publish them.
    static TPropInfo PropFileName();
    static TPropInfo PropDataset();
    static TPropInfo PropTitle();
    static TPropInfo PropFormats();
    static TPropInfo PropUserFormats();
    static TPropInfo PropHeader();
    static TPropInfo PropFooter();
    static TPropInfo PropCaptions();
    static TPropInfo PropShowFile();
    static TPropInfo PropColHeaders();
    /** @} */

protected:
    /// Completes the output of a stopped run; the base fires OnStopExport.
    virtual void Abort();
    /// Adapts a value text to the format; the base returns S unchanged.
    virtual std::string NormalString(const std::string& S);
    /// Prints (PrintFile) and then opens (ShowFile) FileName through the shell.
    virtual void TryShowFile();

    /// Raises OnBeginExport when assigned.
    virtual void BeginExport();
    /// Puts the run's files in place (CommitOutput) and raises OnEndExport when assigned.
    virtual void EndExport();
    /// Raises OnRecordExported when assigned.
    virtual void RecordExported(int RecNo);
    /// Raises OnStopExport when assigned.
    virtual void StopExport();
    /// Raises OnGetExportText when assigned; otherwise leaves Text unchanged.
    virtual void GetExportText(TField* Field, std::string& Text);
    /// Raises OnRecordFetched when assigned.
    virtual void RecordFetched(int RecNo);
    /// Whether a run reads the records more than once (a pass that measures or
    /// counts before the one that writes). Execute tells the dataset, so that
    /// a query keeps its rows for the passes after the first.
    virtual bool ReadsRecordsAgain() const { return false; }

    /// Raises OnBeginExport and then takes the run's exported fields, so that
    /// what a handler sets there (ExportedFields, formats, UserFormats,
    /// Header, Footer) counts for the whole run.
    void BeginRun();
    /// The exported fields of the run, in field order.
    const std::vector<TField*>& RunFields() const { return FRunFields; }
    /// When a stop was asked for: completes the output (Abort), clears the
    /// request and returns true; the caller then leaves its run.
    bool StopHonoured();

    /// Forgets the dataset when it is deleted.
    void Notification(TComponent* AComponent, TOperation Operation) override;

    /// The name under which a run creates the output file FileName (FileName
    /// itself, a page, a style sheet): a new file beside it that takes its
    /// place when the run ends well (TRunOutput). Outside a run, and where
    /// FileName names no regular file (a device, a FIFO, standard output),
    /// FileName itself.
    std::string OutputFile(const std::string& FileName);
    /// Puts the files of the run in place now: EndExport does, once the output
    /// is complete and closed, so that OnEndExport and TryShowFile find them;
    /// so does a run that closes a valid file of what fits before it raises.
    void CommitOutput();

    /// Held by an exporter's Execute for the whole run, declared before
    /// anything that writes: the files created through OutputFile replace
    /// their targets when Execute returns (a stopped run too), and go when it
    /// ends by an exception, leaving the old files as they were.
    class TRunOutput {
    public:
        /// Begins the run's set of output files of Export.
        explicit TRunOutput(TTbExport& Export);
        /// Raises EInOutError when a file cannot be put in place.
        ~TRunOutput() noexcept(false);
        TRunOutput(const TRunOutput&) = delete;
        TRunOutput& operator=(const TRunOutput&) = delete;

    private:
        TTbExport* FExport;  // none for a run inside a run of the same exporter
        int FExceptions;
    };

    /// Counts a cell written with a stand-in; the first call of a run keeps
    /// its reason, field and record.
    void NoteLossyCell(const TField* Field, const std::string& Reason);
    /// Whether the field's value reads as its type. When it does not, the cell
    /// is counted (once per record, whatever the passes) and the caller writes
    /// Field->AsString(), the value as stored, or, where the format holds no
    /// text, a blank, passing SMismatchedBlank as the reason.
    bool ValueFitsType(const TField* Field, const char* Reason = SMismatchedAsText);

    /// The picture of the first UserFormats line naming the field, computed once
    /// per run for every field of the dataset.
    const std::optional<std::string>& UserFormatFor(TField* Field) {
        if (FUserFormatCache.DataSet != Field->DataSet() || FUserFormatCache.Change != FUserFormats->ChangeCount() ||
            FUserFormatCache.Pictures.size() != static_cast<std::size_t>(Field->DataSet()->FieldCount()))
            FindUserFormats(Field->DataSet());
        return FUserFormatCache.Pictures[static_cast<std::size_t>(Field->Index())];
    }

    /// The bytes NormalString escapes (SpecialCharacters).
    TSpecialCharacters FSpecialCharacters;

    /// Reads the dataset ahead from its current record on while it lives, when
    /// the run reads ahead (ReadAhead); the record loop is written as without it.
    class TRecordReadAhead {
    public:
        /// Starts reading ahead when Export reads ahead (ReadAhead) and its dataset allows it.
        explicit TRecordReadAhead(const TTbExport& Export);
        /// Stops reading ahead; the dataset is at the record the loop last moved to.
        ~TRecordReadAhead();
        TRecordReadAhead(const TRecordReadAhead&) = delete;
        TRecordReadAhead& operator=(const TRecordReadAhead&) = delete;

    private:
        TDataSet* FDataSet;
    };

private:
    std::unique_ptr<TTbFormats> FFormats;
    std::string FFileName;
    TDataSet* FDataset = nullptr;
    std::unique_ptr<TStrings> FUserFormats;
    std::unique_ptr<TStrings> FFooter;
    std::unique_ptr<TStrings> FHeader;
    std::string FTitle;
    std::unique_ptr<TStrings> FCaptions;
    std::unique_ptr<TStrings> FFieldCaptions;
    bool FShowFile = false;
    bool FGoToFirstRecord = true;
    bool FStopRequested = false;
    std::unique_ptr<TStrings> FExportedFields;
    bool FColHeaders = true;
    std::string FAbout;
    bool FPrintFile = false;
    bool FExactValues = false;
    bool FReadAhead;
    std::string FVersion;
    std::vector<TField*> FRunFields;
    std::unique_ptr<TOutputFiles> FOutputFiles;  // during a run
    // Cells of a run written otherwise than their value: how many, the first one's reason and place.
    struct TCellNotes {
        int Count = 0;
        std::string Reason;
        std::string FirstField;
        int FirstRecord = 0;
        void Note(const TField* Field, const std::string& Why);
    };
    TCellNotes FLossy;
    TCellNotes FMismatched;
    // Per field of the dataset, the last record whose mismatch was counted.
    std::vector<int> FMismatchedRecords;

    void FindUserFormats(TDataSet* DataSet);
    // Appends a value of a field of Type in the picture Formats gives that type.
    void AppendDefaultForm(TFieldType Type, const TTypedValue& Value, std::string& Out);

    struct TUserFormatCache {
        const TDataSet* DataSet = nullptr;
        std::uint64_t Change = ~std::uint64_t{0};
        std::vector<std::optional<std::string>> Pictures;
    } FUserFormatCache;
    // Whether each field of the dataset is named in ExportedFields.
    mutable struct TExportedCache {
        const TDataSet* DataSet = nullptr;
        std::uint64_t Change = ~std::uint64_t{0};
        std::vector<bool> Listed;
    } FExportedCache;
};

/// Releases a run's writer when the run ends, however it ends, which closes its file.
template <class TWriter>
class TWriterScope {
public:
    /// Releases Writer at the end of the scope.
    explicit TWriterScope(std::unique_ptr<TWriter>& Writer) : FWriter(Writer) {}
    /// Deletes the writer, which closes its file; a close that fails raises EWriteError.
    ~TWriterScope() { FWriter.reset(); }
    TWriterScope(const TWriterScope&) = delete;
    TWriterScope& operator=(const TWriterScope&) = delete;

private:
    std::unique_ptr<TWriter>& FWriter;
};

/// The file stream through which the HTML, XML, RTF and DBF writers write.
/// Every write goes through a 64 KiB buffer; a write that fails raises EWriteError.
class TTbExportStream : public TFileStream {
public:
    /// Raises EFCreateError with the file name when the file cannot be created.
    explicit TTbExportStream(const std::string& FileName);  // creates the file anew (pass OutputFile's name)
    /// Writes the bytes of S as they are.
    void StrWrite(const std::string& S);
    /// Writes the bytes of S and a carriage return and line feed.
    void StrWriteln(const std::string& S);
    /// Writes a carriage return and line feed.
    void NewLine();
    /// Inserts Count bytes at Position, moving the tail back; the position is
    /// then at the new end of the stream.
    /// A Position outside the stream raises EStreamError "Stream insert position N out of range".
    void Insert(std::int64_t Position, const void* Buffer, std::size_t Count);
};

/// A list of integers (the column widths of a run).
class TIntegerList {
public:
    /// The number of integers in the list.
    int Count() const { return static_cast<int>(FItems.size()); }
    /// An index outside the list raises EListError "List index out of bounds (n)".
    int GetValue(int Index) const {
        CheckIndex(Index);
        return FItems[static_cast<std::size_t>(Index)];
    }
    /// Replaces the integer at Index; an index outside the list raises EListError.
    void SetValue(int Index, int Value) {
        CheckIndex(Index);
        FItems[static_cast<std::size_t>(Index)] = Value;
    }
    /// Appends Value and returns its index.
    int AddValue(int Value);
    /// Empties the list.
    void Clear() { FItems.clear(); }

private:
    void CheckIndex(int Index) const {
        if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
    }
    [[noreturn]] static void RaiseIndexError(int Index);
    std::vector<int> FItems;
};

/// An ini file (TIniFile) that also writes integers in hex, as the options file of the export window keeps colours.
class THexIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;
    /// "0x" and at least six upper-case hex digits of Value taken as unsigned.
    void WriteHex(const std::string& Section, const std::string& Ident, std::int32_t Value);
};

}  // namespace tabulon
