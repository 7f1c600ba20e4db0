/*
 * The shared base of the exporters and the formatting rules they share. TTbFormats holds the
 * default pictures for numbers, dates and booleans; TTbExport turns each field value into text,
 * through a user picture, the exact stored value or those defaults, and counts cells that could
 * not be written as their type. Execute checks and resets the state of a run, and BeginRun fixes
 * the fields a run writes. TRunOutput commits or discards the run's output files depending on
 * whether an exception is escaping, and TRecordReadAhead brackets the dataset's read-ahead.
 * TTbExportStream writes text with CRLF line ends and can insert bytes mid-stream.
 */
#include "core/TbBaseExport.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <new>
#include <thread>

#include "core/TbExpConsts.h"
#include "platform/DefaultPictures.h"
#include "platform/ExactText.h"
#include "platform/OutputFiles.h"
#include "platform/Services.h"
#include "platform/StringUtils.h"
#include "platform/SysUtils.h"

namespace tabulon {

const char* const SMismatchedAsText = "written as the text stored";
const char* const SMismatchedBlank = "left blank, as the field holds no text";

std::string FieldTypeToStr(TFieldType FieldType) {
    // Indexed by the enumeration's value, so the order must follow TFieldType.
    static const char* const kNames[] = {"ftUnknown",  "ftString",      "ftSmallint", "ftInteger",  "ftWord",
                                         "ftBoolean",  "ftFloat",       "ftCurrency", "ftBCD",      "ftDate",
                                         "ftTime",     "ftDateTime",    "ftBytes",    "ftVarBytes", "ftAutoInc",
                                         "ftBlob",     "ftMemo",        "ftGraphic",  "ftFmtMemo",  "ftParadoxOle",
                                         "ftDBaseOle", "ftTypedBinary", "ftCursor"};
    const auto index = static_cast<std::size_t>(FieldType);
    // A value past the table, from an enumerator the table lacks, reads as "ftUnknown".
    return index < std::size(kNames) ? kNames[index] : kNames[0];
}

bool IsIntegerType(TFieldType FieldType) {
    // ftBoolean is not counted as an integer, nor as a number below.
    return FieldType == ftSmallint || FieldType == ftInteger || FieldType == ftWord || FieldType == ftAutoInc;
}

bool IsNumberType(TFieldType FieldType) {
    return IsIntegerType(FieldType) || FieldType == ftFloat || FieldType == ftCurrency || FieldType == ftBCD;
}

// ---------------------------------------------------------------- TTbFormats

TTbFormats::TTbFormats() { ResetFormats(); }

const TPropertyTable& TTbFormats::Properties() const {
    using C = TTbFormats;
    // Built once and shared by every instance; each entry reads through the getter and writes
    // through the setter, so values set by path get the setters' empty-value defaults.
    static const TPropertyTable table({
        prop::String<C>("DateTimeFormat", &C::DateTimeFormat, &C::SetDateTimeFormat),
        prop::String<C>("IntegerFormat", &C::IntegerFormat, &C::SetIntegerFormat),
        prop::String<C>("CurrencyFormat", &C::CurrencyFormat, &C::SetCurrencyFormat),
        prop::String<C>("FloatFormat", &C::FloatFormat, &C::SetFloatFormat),
        prop::String<C>("DateFormat", &C::DateFormat, &C::SetDateFormat),
        prop::String<C>("TimeFormat", &C::TimeFormat, &C::SetTimeFormat),
        prop::String<C>("BooleanTrue", &C::BooleanTrue, &C::SetBooleanTrue),
        prop::String<C>("BooleanFalse", &C::BooleanFalse, &C::SetBooleanFalse),
    });
    return table;
}

namespace {
// The cores the process may run on (its affinity, as taskset sets it).
unsigned AvailableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // When the affinity cannot be read, the machine's thread count is used instead.
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
    return std::thread::hardware_concurrency();
}

// Two decimals and the currency string. The picture's own decimal point is ".",
// which the output shows as the locale's separator: the locale's separator in
// the picture would read as grouping where it is a comma.
std::string DefaultCurrencyFormat() { return "00.00" + FormatSettings().CurrencyString; }
}  // namespace

void TTbFormats::ResetFormats() {
    const TFormatSettings& fs = FormatSettings();
    FIntegerFormat = "#,###,##0";
    // With a short date "d/m/yyyy" and short time "h:nn", the default becomes "d/m/yyyy h:nn".
    FDateTimeFormat = fs.ShortDateFormat + " " + fs.ShortTimeFormat;
    FCurrencyFormat = DefaultCurrencyFormat();
    FFloatFormat = "#,###,##0.00";
    FBooleanTrue = SBooleanTrue;
    FBooleanFalse = SBooleanFalse;
    FDateFormat = fs.ShortDateFormat;
    FTimeFormat = fs.ShortTimeFormat;
}

// An empty value restores the default picture rather than leaving the format empty.
void TTbFormats::SetIntegerFormat(const std::string& Value) {
    // The picture's own "," groups, whatever the locale shows for it.
    FIntegerFormat = Value.empty() ? std::string("#,###,##0") : Value;
}

void TTbFormats::SetDateTimeFormat(const std::string& Value) {
    // An empty value falls back to the locale's short date format.
    FDateTimeFormat = Value.empty() ? FormatSettings().ShortDateFormat : Value;
}

void TTbFormats::SetCurrencyFormat(const std::string& Value) {
    FCurrencyFormat = Value.empty() ? DefaultCurrencyFormat() : Value;
}

void TTbFormats::SetFloatFormat(const std::string& Value) {
    FFloatFormat = Value.empty() ? std::string("#,###,###0.00") : Value;
}

void TTbFormats::SetDateFormat(const std::string& Value) {
    FDateFormat = Value.empty() ? FormatSettings().ShortDateFormat : Value;
}

void TTbFormats::SetTimeFormat(const std::string& Value) {
    FTimeFormat = Value.empty() ? FormatSettings().ShortTimeFormat : Value;
}

void TTbFormats::Assign(const TPersistent* Source) {
    const auto* source = dynamic_cast<const TTbFormats*>(Source);
    // A source of any other class leaves the formats unchanged.
    if (!source) return;
    // The pictures go through their setters, so an empty picture in the source becomes the default
    // here; the boolean texts are copied as they are, empty included.
    SetIntegerFormat(source->FIntegerFormat);
    SetFloatFormat(source->FFloatFormat);
    SetDateFormat(source->FDateFormat);
    SetTimeFormat(source->FTimeFormat);
    SetDateTimeFormat(source->FDateTimeFormat);
    SetCurrencyFormat(source->FCurrencyFormat);
    FBooleanTrue = source->FBooleanTrue;
    FBooleanFalse = source->FBooleanFalse;
}

// ----------------------------------------------------------------- TTbExport

TTbExport::TTbExport(TComponent* AOwner)
    : TComponent(AOwner),
      FFormats(std::make_unique<TTbFormats>()),
      FUserFormats(std::make_unique<TStringList>()),
      FFooter(std::make_unique<TStringList>()),
      FHeader(std::make_unique<TStringList>()),
      FCaptions(std::make_unique<TStringList>()),
      FFieldCaptions(std::make_unique<TStringList>()),
      FExportedFields(std::make_unique<TStringList>()),
      FAbout(Format(SAboutFormat, SProductName)),
      FReadAhead(AvailableCores() >= 2),
      FVersion(SVersion) {}

// Dropping the dataset also removes the free notification registered with it.
TTbExport::~TTbExport() { SetDataset(nullptr); }

const TPropertyTable& TTbExport::Properties() const {
    using C = TTbExport;
    // Extends TComponent's table; the last value of each Boolean entry is the default that
    // "tabulon props" shows.
    static const TPropertyTable table(
        TComponent::Properties(),
        {
            prop::String<C>("About", &C::About, &C::SetAbout),
            prop::Strings<C, TStrings>("ExportedFields", &C::ExportedFields),
            prop::Boolean<C>("GoToFirstRecord", &C::GoToFirstRecord, &C::SetGoToFirstRecord, true),
            prop::Boolean<C>("PrintFile", &C::PrintFile, &C::SetPrintFile, false),
            prop::String<C>("_Version", &C::Version, &C::SetVersion),
            prop::Boolean<C>("ExactValues", &C::ExactValues, &C::SetExactValues, false),
        });
    return table;
}

// Not part of the base table; each of these returns a descriptor that a derived class's table can
// list.
TPropInfo TTbExport::PropFileName() {
    return prop::Path<TTbExport>("FileName", &TTbExport::FileName, &TTbExport::SetFileName);
}
TPropInfo TTbExport::PropDataset() {
    return prop::Component<TTbExport, TDataSet>("Dataset", "TDataSet", &TTbExport::Dataset, &TTbExport::SetDataset);
}
TPropInfo TTbExport::PropTitle() { return prop::String<TTbExport>("Title", &TTbExport::Title, &TTbExport::SetTitle); }
TPropInfo TTbExport::PropFormats() {
    return prop::Object<TTbExport, TTbFormats>("Formats", "TTbFormats", &TTbExport::Formats);
}
TPropInfo TTbExport::PropUserFormats() {
    return prop::Strings<TTbExport, TStrings>("UserFormats", &TTbExport::UserFormats);
}
TPropInfo TTbExport::PropHeader() { return prop::Strings<TTbExport, TStrings>("Header", &TTbExport::Header); }
TPropInfo TTbExport::PropFooter() { return prop::Strings<TTbExport, TStrings>("Footer", &TTbExport::Footer); }
TPropInfo TTbExport::PropCaptions() { return prop::Strings<TTbExport, TStrings>("Captions", &TTbExport::Captions); }
TPropInfo TTbExport::PropShowFile() {
    return prop::Boolean<TTbExport>("ShowFile", &TTbExport::ShowFile, &TTbExport::SetShowFile, false);
}
TPropInfo TTbExport::PropColHeaders() {
    return prop::Boolean<TTbExport>("ColHeaders", &TTbExport::ColHeaders, &TTbExport::SetColHeaders, true);
}

// One file by default: the file named by FileName.
std::vector<std::string> TTbExport::OutputFiles() const { return {FFileName}; }

void TTbExport::SetDataset(TDataSet* Value) {
    if (Value == FDataset) return;
    if (FDataset) RemoveFreeNotification(FDataset);
    FDataset = Value;
    // Registering for free notification makes Notification clear FDataset when the dataset is
    // destroyed, so the exporter never keeps a pointer to a freed dataset.
    if (FDataset) FreeNotification(FDataset);
}

void TTbExport::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FDataset) FDataset = nullptr;
}

bool TTbExport::Execute() {
    if (FFileName.empty()) throw Exception(SInvalidFileName);
    if (!FDataset) throw Exception(SDatasetNotAssigned);
    if (!FDataset->Active()) throw Exception(SDatasetNotActive);

    // Per-run counts start again at zero, and the mismatch marks get one slot per field.
    FLossy = {};
    FMismatched = {};
    FMismatchedRecords.assign(static_cast<std::size_t>(FDataset->FieldCount()), 0);
    // Labels may have changed since the last run: look the formats up afresh.
    FUserFormatCache = {};
    FExportedCache = {};

    FFieldCaptions->Clear();
    std::string key, value;
    // Each field's caption is its display name unless a Captions line whose key matches it by
    // SameText replaces it; when several lines match, the last one wins.
    for (int i = 0; i < FDataset->FieldCount(); ++i) {
        std::string caption = FDataset->Fields(i)->DisplayName();
        for (const std::string& line : FCaptions->Lines()) {
            if (SplitKeyValue(line, key, value) && SameText(key, caption)) caption = value;
        }
        FFieldCaptions->Add(caption);
    }
    // The dataset is told beforehand whether this exporter will read the records more than once.
    FDataset->SetRowsReadAgain(ReadsRecordsAgain());
    if (FGoToFirstRecord) FDataset->First();
    return true;
}

bool TTbExport::IsExported(TField* Field) const {
    // With no list, every visible field that is not a blob is exported.
    if (FExportedFields->Count() == 0) return Field->Visible() && !Field->IsBlob();
    TDataSet* dataSet = Field->DataSet();
    // The cache is rebuilt when the dataset, the list's change count or the field count differs,
    // so edits to ExportedFields are seen by the next call.
    if (FExportedCache.DataSet != dataSet || FExportedCache.Change != FExportedFields->ChangeCount() ||
        static_cast<int>(FExportedCache.Listed.size()) != dataSet->FieldCount()) {
        FExportedCache.DataSet = dataSet;
        FExportedCache.Change = FExportedFields->ChangeCount();
        FExportedCache.Listed.assign(static_cast<std::size_t>(dataSet->FieldCount()), false);
        for (int i = 0; i < dataSet->FieldCount(); ++i) {
            const TField* f = dataSet->Fields(i);
            // A field is listed under its field name or its display label.
            FExportedCache.Listed[static_cast<std::size_t>(i)] =
                FExportedFields->IndexOf(f->FieldName()) >= 0 || FExportedFields->IndexOf(f->DisplayLabel()) >= 0;
        }
    }
    // Indexed by the field's position, so Field must belong to the dataset the cache was built
    // for.
    return FExportedCache.Listed[static_cast<std::size_t>(Field->Index())];
}

void TTbExport::FindUserFormats(TDataSet* DataSet) {
    FUserFormatCache.DataSet = DataSet;
    FUserFormatCache.Change = FUserFormats->ChangeCount();
    // One slot per field; a field no line matches keeps nullopt and is written with the default
    // pictures.
    FUserFormatCache.Pictures.assign(static_cast<std::size_t>(DataSet->FieldCount()), std::nullopt);
    std::string key, picture;
    for (int i = 0; i < DataSet->FieldCount(); ++i) {
        const TField* f = DataSet->Fields(i);
        for (const std::string& line : FUserFormats->Lines()) {
            // Lines that SplitKeyValue cannot split are skipped.
            if (!SplitKeyValue(line, key, picture)) continue;
            if (SameText(key, f->DisplayLabel()) || SameText(key, f->FieldName())) {
                FUserFormatCache.Pictures[static_cast<std::size_t>(i)] = picture;
                // The first matching line wins.
                break;
            }
        }
    }
}

std::string TTbExport::GetDataStr(TField* Field) {
    std::string text;
    AppendDataStr(Field, text);
    return text;
}

void TTbExport::AppendDataStr(TField* Field, std::string& Out) {
    const std::optional<std::string>& picture = UserFormatFor(Field);
    // Exact values apply only to fields without a picture of their own: a user picture always
    // wins.
    if (FExactValues && !picture) {
        AppendExactStr(Field, Out);
        return;
    }
    TTypedValue value;
    // The common case first: a value stored as its type, in the default picture.
    if (!picture && Field->TryTypedValue(value)) {
        if (!value.Null) AppendDefaultForm(Field->DataType(), value, Out);
        return;
    }
    if (Field->IsNull()) return;
    // A value not stored as its field's type is written as the text the field gives, and
    // ValueFitsType counts the cell.
    if (!ValueFitsType(Field)) {
        Out += Field->AsString();
        return;
    }
    if (picture) {
        switch (Field->DataType()) {
            case ftSmallint:
            case ftInteger:
            case ftWord:
            case ftBoolean:
            // Booleans go through the numeric picture as their integer value.
            case ftAutoInc: Out += FormatFloat(*picture, Field->AsInteger()); return;
            case ftFloat:
            case ftBCD: Out += FormatFloat(*picture, Field->AsFloat()); return;
            case ftCurrency: Out += FormatCurr(*picture, Field->AsCurrency()); return;
            case ftDate:
            case ftTime:
            case ftDateTime: Out += FormatDateTime(*picture, Field->AsDateTime()); return;
            default: Out += Field->AsString(); return;
        }
    }
    std::string text;
    switch (Field->DataType()) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc: value.Integer = Field->AsInteger(); break;
        // Booleans become 1 or 0 so AppendDefaultForm can choose between the true and false texts.
        case ftBoolean: value.Integer = Field->AsBoolean() ? 1 : 0; break;
        case ftFloat:
        case ftBCD: value.Float = Field->AsFloat(); break;
        case ftCurrency: value.Currency = Field->AsCurrency(); break;
        case ftDate:
        case ftTime:
        // Dates and times travel as the field's floating date-time value.
        case ftDateTime: value.Float = Field->AsDateTime(); break;
        default: text = Field->AsString(); value.Text = text;
    }
    AppendDefaultForm(Field->DataType(), value, Out);
}

namespace {

// Text that programs read as a number just as it stands ("12.50", "-3e-7").
bool IsNumberText(std::string_view S) {
    double value;
    const auto [end, ec] = std::from_chars(S.data(), S.data() + S.size(), value);
    // An empty string is rejected explicitly, and the whole text must be consumed: "12.50" passes,
    // "12.50 kg" does not.
    return !S.empty() && end == S.data() + S.size() && ec != std::errc::invalid_argument;
}

// Stored ISO text that already says what ISO 8601 with seconds says: a date
// alone, or a time with its seconds.
bool IsCompleteIsoText(std::string_view S) {
    // Text with exactly one colon, as in "12:30", lacks seconds and is reformatted; "12:30:05" has
    // two and is kept. Text starting with a blank is never kept as it is.
    return std::count(S.begin(), S.end(), ':') != 1 && S.find_first_of(" \t") != 0;
}

void AppendNumberAsStored(const TRawValue& Raw, std::string& Out) {
    if (Raw.Kind == TRawValue::rvInteger) {
        char digits[24];
        // Written as decimal digits with std::to_chars, without any grouping.
        Out.append(digits, std::to_chars(digits, digits + sizeof digits, Raw.Integer).ptr);
    } else if (!Raw.Bytes.empty() && IsNumberText(Raw.Bytes)) {
        // The number as the server sent it (a numeric of any precision).
        Out += Raw.Bytes;
    } else {
        // A float with no usable numeric text is written in its shortest form.
        AppendShortestNumber(Raw.Float, Out);
    }
}

}  // namespace

void TTbExport::AppendExactStr(TField* Field, std::string& Out) {
    const TRawValue raw = Field->Raw();
    // A null writes nothing.
    if (raw.Kind == TRawValue::rvNull) return;
    const TFieldType type = Field->DataType();
    const bool number = raw.Kind == TRawValue::rvInteger || raw.Kind == TRawValue::rvFloat;
    // The common cases first: a value stored as its field's type.
    if (IsNumberType(type) && (raw.Kind == TRawValue::rvInteger || (number && !IsIntegerType(type))))
        return AppendNumberAsStored(raw, Out);
    // Text stored in a text field is written byte for byte.
    if ((type == ftString || type == ftMemo || type == ftFmtMemo) && !number) {
        Out += raw.Bytes;
        return;
    }
    // Past this point the value is stored otherwise than its field's type suggests; a value that
    // does not fit at all is written as text and counted.
    if (!ValueFitsType(Field)) {
        Out += Field->AsString();
        return;
    }
    if (IsNumberType(type)) {
        // Numeric text in a number field is kept as sent; a float in an integer field keeps its
        // fraction in shortest form instead of being cut to an integer.
        if (!number && IsNumberText(raw.Bytes))
            Out += raw.Bytes;
        else if (!IsIntegerType(type) || raw.Kind == TRawValue::rvFloat)
            AppendShortestNumber(Field->AsFloat(), Out);
        else
            Out += IntToStr(Field->AsInteger());
        return;
    }
    switch (type) {
        // Exact mode still writes booleans with the configured true and false texts.
        case ftBoolean: Out += Field->AsBoolean() ? FFormats->FBooleanTrue : FFormats->FBooleanFalse; return;
        case ftDate:
        case ftTime:
        case ftDateTime:
            // Complete ISO text stored by the database is kept as it is; anything else is written
            // in the ISO form of its type.
            if (raw.Kind == TRawValue::rvText && IsCompleteIsoText(raw.Bytes))
                Out += raw.Bytes;
            else if (type == ftDate)
                AppendIsoDate(Field->AsDateTime(), Out);
            else if (type == ftTime)
                AppendIsoTime(Field->AsDateTime(), Out);
            else
                AppendIsoDateTime(Field->AsDateTime(), Out);
            return;
        default: Out += Field->AsString();
    }
}

void TTbExport::AppendDefaultForm(TFieldType Type, const TTypedValue& Value, std::string& Out) {
    const TTbFormats& formats = *FFormats;
    const TFormatSettings& fs = FormatSettings();
    switch (Type) {
        case ftSmallint:
        case ftInteger:
        case ftWord:
        case ftAutoInc:
            // Each case tries a fast writer for the common pictures first; when it declines, the
            // general formatting routine handles the picture.
            if (!TryAppendGroupedInteger(formats.FIntegerFormat, Value.Integer, fs, Out))
                Out += FormatFloat(formats.FIntegerFormat, Value.Integer);
            return;
        case ftBoolean: Out += Value.Integer != 0 ? formats.FBooleanTrue : formats.FBooleanFalse; return;
        case ftFloat:
        case ftBCD:
            if (!TryAppendGroupedFixed(formats.FFloatFormat, Value.Float, fs, Out))
                Out += FormatFloat(formats.FFloatFormat, Value.Float);
            return;
        case ftCurrency:
            if (!TryAppendPlainCurrency(formats.FCurrencyFormat, Value.Currency, fs, Out))
                Out += FormatCurr(formats.FCurrencyFormat, Value.Currency);
            return;
        case ftDate:
        case ftDateTime: {
            const std::string& picture = Type == ftDate ? formats.FDateFormat : formats.FDateTimeFormat;
            if (!TryAppendShortDateTime(picture, Value.Float, fs, Out)) Out += FormatDateTime(picture, Value.Float);
            return;
        }
        // Times have no fast path and are always formatted by their picture.
        case ftTime: Out += FormatDateTime(formats.FTimeFormat, Value.Float); return;
        // Every other type writes the text carried in the value.
        default: Out += Value.Text;
    }
}

void TTbExport::TCellNotes::Note(const TField* Field, const std::string& Why) {
    // Every note is counted, but only the first one's reason, field and record are kept; the
    // record is 0 when the field has no dataset.
    if (Count++ > 0) return;
    Reason = Why;
    FirstField = Field->FieldName();
    FirstRecord = Field->DataSet() ? Field->DataSet()->RecNo() : 0;
}

void TTbExport::NoteLossyCell(const TField* Field, const std::string& Reason) { FLossy.Note(Field, Reason); }

bool TTbExport::ValueFitsType(const TField* Field, const char* Reason) {
    if (Field->FitsType()) return true;
    // A pass that measures or counts reads the records before the writing one:
    // records come in order, so a record not above the last counted one of the
    // field was counted already.
    const auto index = static_cast<std::size_t>(Field->Index());
    const int record = Field->DataSet()->RecNo();
    // Grows the marks when a field lies beyond the count taken when Execute ran.
    if (index >= FMismatchedRecords.size()) FMismatchedRecords.resize(index + 1, 0);
    // Each field remembers the last record it counted: when the measuring pass counts record 5 and
    // the writing pass meets record 5 again, it is not counted a second time.
    if (record > FMismatchedRecords[index]) {
        FMismatchedRecords[index] = record;
        FMismatched.Note(Field, Reason);
    }
    return false;
}

void TTbExport::Abort() {
    if (OnStopExport) OnStopExport(this);
}

std::string TTbExport::NormalString(const std::string& S) { return S; }

void TTbExport::TryShowFile() {
    const auto request = [this](const char* verb) {
        try {
            // Both the print and the open requests are attempted; a failing first does not prevent
            // the second.
            Shell().ShellExecute(verb, FFileName);
        } catch (...) {
            // The shell's failures never stop the caller.
        }
    };
    if (FPrintFile) request("print");
    if (FShowFile) request("open");
}

void TTbExport::BeginExport() {
    if (OnBeginExport) OnBeginExport(this);
}
void TTbExport::EndExport() {
    // The output files, when a run opened them, are committed before OnEndExport runs.
    CommitOutput();
    if (OnEndExport) OnEndExport(this);
}
void TTbExport::RecordExported(int RecNo) {
    if (OnRecordExported) OnRecordExported(this, RecNo);
}
void TTbExport::StopExport() {
    if (OnStopExport) OnStopExport(this);
}
void TTbExport::GetExportText(TField* Field, std::string& Text) {
    if (OnGetExportText) OnGetExportText(this, Field, Text);
}
void TTbExport::RecordFetched(int RecNo) {
    if (OnRecordFetched) OnRecordFetched(this, RecNo);
}

void TTbExport::BeginRun() {
    // OnBeginExport runs first, so changes it makes to ExportedFields decide which fields this run
    // writes, since IsExported sees the new change count.
    BeginExport();
    FRunFields.clear();
    for (int i = 0; i < FDataset->FieldCount(); ++i) {
        TField* field = FDataset->Fields(i);
        if (IsExported(field)) FRunFields.push_back(field);
    }
}

bool TTbExport::StopHonoured() {
    if (!FStopRequested) return false;
    Abort();
    // The request is cleared once honoured, so one request aborts once.
    FStopRequested = false;
    return true;
}

std::string TTbExport::OutputFile(const std::string& FileName) {
    // Outside a run that opened output files, the name is used as given.
    return FOutputFiles ? FOutputFiles->Create(FileName) : FileName;
}

void TTbExport::CommitOutput() {
    if (FOutputFiles) FOutputFiles->Commit();
}

TTbExport::TRunOutput::TRunOutput(TTbExport& Export)
    : FExport(Export.FOutputFiles ? nullptr : &Export), FExceptions(std::uncaught_exceptions()) {
    if (FExport) FExport->FOutputFiles = std::make_unique<TOutputFiles>();
}

TTbExport::TRunOutput::~TRunOutput() noexcept(false) {
    if (!FExport) return;
    // Moving the files out leaves the exporter without output files once the run ends.
    const std::unique_ptr<TOutputFiles> files = std::move(FExport->FOutputFiles);
    // More uncaught exceptions than at construction means the run is being unwound by an error:
    // its files are discarded instead of committed. The destructor is noexcept(false) so that a
    // failing commit can propagate.
    if (std::uncaught_exceptions() > FExceptions)
        files->Discard();
    else
        files->Commit();
}

TTbExport::TRecordReadAhead::TRecordReadAhead(const TTbExport& Export)
    : FDataSet(Export.FReadAhead ? Export.FDataset : nullptr) {
    if (FDataSet) FDataSet->StartReadAhead();
}

TTbExport::TRecordReadAhead::~TRecordReadAhead() {
    if (FDataSet) FDataSet->StopReadAhead();
}

// ----------------------------------------------------------- TTbExportStream

TTbExportStream::TTbExportStream(const std::string& FileName) : TFileStream(FileName, fmCreate) {}

void TTbExportStream::StrWrite(const std::string& S) {
    if (!S.empty()) Write(S.data(), S.size());
}

void TTbExportStream::StrWriteln(const std::string& S) {
    StrWrite(S);
    NewLine();
}

// Every line ends with CR LF.
void TTbExportStream::NewLine() { Write("\r\n", 2); }

void TTbExportStream::Insert(std::int64_t Position, const void* Buffer, std::size_t Count) {
    const std::int64_t size = Size();
    // Position may equal the size, which appends at the end.
    if (Position < 0 || Position > size)
        throw EStreamError(Format("Stream insert position %lld out of range", static_cast<long long>(Position)));
    std::vector<char> tail;
    try {
        // The whole tail after Position is held in memory; running out of memory raises
        // SVirtualAllocFailed instead of bad_alloc.
        tail.resize(static_cast<std::size_t>(size - Position));
    } catch (const std::bad_alloc&) {
        throw Exception(SVirtualAllocFailed);
    }
    Seek(Position, soBeginning);
    if (!tail.empty()) ReadBuffer(tail.data(), tail.size());
    Seek(Position, soBeginning);
    // With a size of 10, Position 4 and Count 3, the 6 tail bytes are read, 3 bytes written at 4
    // and the tail rewritten from 7, for a size of 13; the stream is left at its end.
    Write(Buffer, Count);
    if (!tail.empty()) Write(tail.data(), tail.size());
}

// -------------------------------------------------------------- TIntegerList

void TIntegerList::RaiseIndexError(int Index) { throw EListError(Format("List index out of bounds (%d)", Index)); }

int TIntegerList::AddValue(int Value) {
    FItems.push_back(Value);
    // The index the new value was stored at.
    return Count() - 1;
}

// --------------------------------------------------------------- THexIniFile

void THexIniFile::WriteHex(const std::string& Section, const std::string& Ident, std::int32_t Value) {
    // At least six hex digits, with the value taken as unsigned: 255 gives "0x0000FF" and -1 gives
    // "0xFFFFFFFF".
    WriteString(Section, Ident, Format("0x%.6X", static_cast<unsigned>(Value)));
}

}  // namespace tabulon
