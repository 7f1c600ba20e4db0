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

namespace tabulon {

class TOutputFiles;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TRecordExportedEvent = std::function<void(TObject* Sender, int RecNo)>;
using TGetExportTextEvent = std::function<void(TObject* Sender, TField* Field, std::string& Text)>;

// Characters (bytes) that a format's NormalString escapes.
using TSpecialCharacters = std::bitset<256>;

std::string FieldTypeToStr(TFieldType FieldType);
// Whether fields of the type hold whole numbers (ftSmallint, ftInteger, ftWord,
// ftAutoInc), or numbers of any kind (those, ftFloat, ftCurrency and ftBCD).
bool IsIntegerType(TFieldType FieldType);
bool IsNumberType(TFieldType FieldType);

// How a value that does not read as its field's type was written: as stored,
// or blank by a format that holds no text in the field.
extern const char* const SMismatchedAsText;
extern const char* const SMismatchedBlank;

class TTbFormats : public TPersistent {
public:
    TTbFormats();
    std::string ClassName() const override { return "TTbFormats"; }
    const TPropertyTable& Properties() const override;
    void Assign(const TPersistent* Source) override;
    // Every picture back to its default, computed from the current format settings.
    void ResetFormats();

    std::string IntegerFormat() const { return FIntegerFormat; }
    void SetIntegerFormat(const std::string& Value);
    std::string DateTimeFormat() const { return FDateTimeFormat; }
    void SetDateTimeFormat(const std::string& Value);
    std::string CurrencyFormat() const { return FCurrencyFormat; }
    void SetCurrencyFormat(const std::string& Value);
    std::string FloatFormat() const { return FFloatFormat; }
    void SetFloatFormat(const std::string& Value);
    std::string BooleanTrue() const { return FBooleanTrue; }
    void SetBooleanTrue(const std::string& Value) { FBooleanTrue = Value; }
    std::string BooleanFalse() const { return FBooleanFalse; }
    void SetBooleanFalse(const std::string& Value) { FBooleanFalse = Value; }
    std::string DateFormat() const { return FDateFormat; }
    void SetDateFormat(const std::string& Value);
    std::string TimeFormat() const { return FTimeFormat; }
    void SetTimeFormat(const std::string& Value);

private:
    friend class TTbExport;  // reads the pictures of every value without copying them
    std::string FIntegerFormat, FDateTimeFormat, FCurrencyFormat, FFloatFormat;
    std::string FBooleanTrue, FBooleanFalse, FDateFormat, FTimeFormat;
};

class TTbExport : public TComponent {
public:
    explicit TTbExport(TComponent* AOwner = nullptr);
    ~TTbExport() override;
    std::string ClassName() const override { return "TTbExport"; }
    // About, ExportedFields, GoToFirstRecord, PrintFile, _Version.
    const TPropertyTable& Properties() const override;

    // Runs an export. The base checks FileName, Dataset and Active, resolves
    // FieldCaptions and goes to the first record when GoToFirstRecord is set.
    virtual bool Execute();
    // Asks a running export to stop at the next record boundary.
    void Stop() { FStopRequested = true; }
    bool IsExported(TField* Field) const;
    // Text of the field's current value under Formats and UserFormats.
    virtual std::string GetDataStr(TField* Field);
    // Appends the text this class's GetDataStr gives to Out, without a string
    // of its own; for writers that build rows of values in one buffer.
    void AppendDataStr(TField* Field, std::string& Out);
    // Appends the field's current value as ExactValues writes it (nothing for
    // NULL); a value that does not read as the field's type is counted and
    // written as stored.
    void AppendExactStr(TField* Field, std::string& Out);

    // Properties. Which of them a format publishes is its property table's matter.
    TTbFormats* Formats() const { return FFormats.get(); }
    void SetFormats(const TTbFormats* Value) {
        if (Value) FFormats->Assign(Value);
    }
    std::string FileName() const { return FFileName; }
    void SetFileName(const std::string& Value) { FFileName = Value; }
    // The files a run would write, as far as they can be known before it:
    // FileName and the files a format writes beside it. Of files numbered
    // by the run, those that exist now (no other can be a file the caller
    // must keep).
    virtual std::vector<std::string> OutputFiles() const;
    TDataSet* Dataset() const { return FDataset; }
    virtual void SetDataset(TDataSet* Value);
    TStrings* UserFormats() const { return FUserFormats.get(); }
    void SetUserFormats(const TStrings* Value) {
        if (Value) FUserFormats->Assign(Value);
    }
    TStrings* Footer() const { return FFooter.get(); }
    void SetFooter(const TStrings* Value) {
        if (Value) FFooter->Assign(Value);
    }
    TStrings* Header() const { return FHeader.get(); }
    void SetHeader(const TStrings* Value) {
        if (Value) FHeader->Assign(Value);
    }
    std::string Title() const { return FTitle; }
    void SetTitle(const std::string& Value) { FTitle = Value; }
    TStrings* Captions() const { return FCaptions.get(); }
    void SetCaptions(const TStrings* Value) {
        if (Value) FCaptions->Assign(Value);
    }
    TStrings* FieldCaptions() const { return FFieldCaptions.get(); }
    bool ShowFile() const { return FShowFile; }
    void SetShowFile(bool Value) { FShowFile = Value; }
    bool GoToFirstRecord() const { return FGoToFirstRecord; }
    void SetGoToFirstRecord(bool Value) { FGoToFirstRecord = Value; }
    bool StopRequested() const { return FStopRequested; }
    void SetStopRequested(bool Value) { FStopRequested = Value; }
    TStrings* ExportedFields() const { return FExportedFields.get(); }
    void SetExportedFields(const TStrings* Value) {
        if (Value) FExportedFields->Assign(Value);
    }
    bool ColHeaders() const { return FColHeaders; }
    void SetColHeaders(bool Value) { FColHeaders = Value; }
    std::string About() const { return FAbout; }
    void SetAbout(const std::string& Value) { FAbout = Value; }
    bool PrintFile() const { return FPrintFile; }
    void SetPrintFile(bool Value) { FPrintFile = Value; }
    // Values as programs read them back: integers in plain digits, numbers in
    // the shortest text that reads back as the same double (or as the server
    // sent them), dates and times in ISO 8601, instead of the Formats pictures;
    // a UserFormats picture still applies to its field. Off by default.
    bool ExactValues() const { return FExactValues; }
    void SetExactValues(bool Value) { FExactValues = Value; }
    // The published property "_Version".
    std::string Version() const { return FVersion; }
    void SetVersion(const std::string& Value) { FVersion = Value; }
    // Cells of the last run that the format could not hold whole and wrote with
    // a stand-in (characters as "?", a blank number); why, and the first field
    // and record.
    int LossyCells() const { return FLossy.Count; }
    const std::string& LossyCellsReason() const { return FLossy.Reason; }
    const std::string& FirstLossyField() const { return FLossy.FirstField; }
    int FirstLossyRecord() const { return FLossy.FirstRecord; }
    // Values of the last run that did not read as their field's type (see
    // TField::FitsType), each counted once however many passes read it; how
    // they were written (as their stored text, or blank where the format holds
    // no text), and the first field and record.
    int MismatchedCells() const { return FMismatched.Count; }
    const std::string& MismatchedCellsReason() const { return FMismatched.Reason; }
    const std::string& FirstMismatchedField() const { return FMismatched.FirstField; }
    int FirstMismatchedRecord() const { return FMismatched.FirstRecord; }
    // Whether a run reads the dataset's rows on a second thread while it writes,
    // where the dataset allows it. On when the process may use two cores or more.
    bool ReadAhead() const { return FReadAhead; }
    void SetReadAhead(bool Value) { FReadAhead = Value; }
    const TSpecialCharacters& SpecialCharacters() const { return FSpecialCharacters; }
    void SetSpecialCharacters(const TSpecialCharacters& Value) { FSpecialCharacters = Value; }

    TNotifyEvent OnBeginExport;
    TRecordExportedEvent OnRecordExported;
    TNotifyEvent OnEndExport;
    TNotifyEvent OnStopExport;
    TGetExportTextEvent OnGetExportText;
    // Fired for each record of a pass that measures or counts before writing.
    TRecordExportedEvent OnRecordFetched;

    // Entries for the property tables of the formats, one per protected property.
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

protected:
    // Completes the output of a stopped run; the base fires OnStopExport.
    virtual void Abort();
    // Adapts a value text to the format; the base returns S unchanged.
    virtual std::string NormalString(const std::string& S);
    // Prints (PrintFile) and then opens (ShowFile) FileName through the shell.
    virtual void TryShowFile();

    virtual void BeginExport();
    virtual void EndExport();
    virtual void RecordExported(int RecNo);
    virtual void StopExport();
    virtual void GetExportText(TField* Field, std::string& Text);
    virtual void RecordFetched(int RecNo);
    // Whether a run reads the records more than once (a pass that measures or
    // counts before the one that writes). Execute tells the dataset, so that
    // a query keeps its rows for the passes after the first.
    virtual bool ReadsRecordsAgain() const { return false; }

    // Raises OnBeginExport and then takes the run's exported fields, so that
    // what a handler sets there (ExportedFields, formats, UserFormats,
    // Header, Footer) counts for the whole run.
    void BeginRun();
    // The exported fields of the run, in field order.
    const std::vector<TField*>& RunFields() const { return FRunFields; }
    // When a stop was asked for: completes the output (Abort), clears the
    // request and returns true; the caller then leaves its run.
    bool StopHonoured();

    void Notification(TComponent* AComponent, TOperation Operation) override;

    // The name under which a run creates the output file FileName (FileName
    // itself, a page, a style sheet): a new file beside it that takes its
    // place when the run ends well (TRunOutput). Outside a run, and where
    // FileName names no regular file (a device, a FIFO, standard output),
    // FileName itself.
    std::string OutputFile(const std::string& FileName);
    // Puts the files of the run in place now: EndExport does, once the output
    // is complete and closed, so that OnEndExport and TryShowFile find them;
    // so does a run that closes a valid file of what fits before it raises.
    void CommitOutput();

    // Held by an exporter's Execute for the whole run, declared before
    // anything that writes: the files created through OutputFile replace
    // their targets when Execute returns (a stopped run too), and go when it
    // ends by an exception, leaving the old files as they were.
    class TRunOutput {
    public:
        explicit TRunOutput(TTbExport& Export);
        // Raises EInOutError when a file cannot be put in place.
        ~TRunOutput() noexcept(false);
        TRunOutput(const TRunOutput&) = delete;
        TRunOutput& operator=(const TRunOutput&) = delete;

    private:
        TTbExport* FExport;  // none for a run inside a run of the same exporter
        int FExceptions;
    };

    // Counts a cell written with a stand-in; the first call of a run keeps
    // its reason, field and record.
    void NoteLossyCell(const TField* Field, const std::string& Reason);
    // Whether the field's value reads as its type. When it does not, the cell
    // is counted (once per record, whatever the passes) and the caller writes
    // Field->AsString(), the value as stored, or, where the format holds no
    // text, a blank, passing SMismatchedBlank as the reason.
    bool ValueFitsType(const TField* Field, const char* Reason = SMismatchedAsText);

    // The picture of the first UserFormats line naming the field, computed once
    // per run for every field of the dataset.
    const std::optional<std::string>& UserFormatFor(TField* Field) {
        if (FUserFormatCache.DataSet != Field->DataSet() || FUserFormatCache.Change != FUserFormats->ChangeCount() ||
            FUserFormatCache.Pictures.size() != static_cast<std::size_t>(Field->DataSet()->FieldCount()))
            FindUserFormats(Field->DataSet());
        return FUserFormatCache.Pictures[static_cast<std::size_t>(Field->Index())];
    }

    TSpecialCharacters FSpecialCharacters;

    // Reads the dataset ahead from its current record on while it lives, when
    // the run reads ahead (ReadAhead); the record loop is written as without it.
    class TRecordReadAhead {
    public:
        explicit TRecordReadAhead(const TTbExport& Export);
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

// Releases a run's writer when the run ends, however it ends, which closes its file.
template <class TWriter>
class TWriterScope {
public:
    explicit TWriterScope(std::unique_ptr<TWriter>& Writer) : FWriter(Writer) {}
    ~TWriterScope() { FWriter.reset(); }
    TWriterScope(const TWriterScope&) = delete;
    TWriterScope& operator=(const TWriterScope&) = delete;

private:
    std::unique_ptr<TWriter>& FWriter;
};

// The file stream through which the HTML, XML, RTF and DBF writers write.
class TTbExportStream : public TFileStream {
public:
    explicit TTbExportStream(const std::string& FileName);  // creates the file anew (pass OutputFile's name)
    void StrWrite(const std::string& S);
    void StrWriteln(const std::string& S);
    void NewLine();
    // Inserts Count bytes at Position, moving the tail back; the position is
    // then at the new end of the stream.
    void Insert(std::int64_t Position, const void* Buffer, std::size_t Count);
};

class TIntegerList {
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    // An index outside the list raises EListError "List index out of bounds (n)".
    int GetValue(int Index) const {
        CheckIndex(Index);
        return FItems[static_cast<std::size_t>(Index)];
    }
    void SetValue(int Index, int Value) {
        CheckIndex(Index);
        FItems[static_cast<std::size_t>(Index)] = Value;
    }
    int AddValue(int Value);
    void Clear() { FItems.clear(); }

private:
    void CheckIndex(int Index) const {
        if (Index < 0 || Index >= Count()) RaiseIndexError(Index);
    }
    [[noreturn]] static void RaiseIndexError(int Index);
    std::vector<int> FItems;
};

class THexIniFile : public TIniFile {
public:
    using TIniFile::TIniFile;
    // "0x" and at least six upper-case hex digits of Value taken as unsigned.
    void WriteHex(const std::string& Section, const std::string& Ident, std::int32_t Value);
};

}  // namespace tabulon
