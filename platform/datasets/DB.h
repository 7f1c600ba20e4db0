#pragma once
/// \file
/// Datasets made of typed fields, walked record by record.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Classes.h"
#include "platform/SysUtils.h"

namespace tabulon {

enum TFieldType {
    ftUnknown,
    ftString,
    ftSmallint,
    ftInteger,
    ftWord,
    ftBoolean,
    ftFloat,
    ftCurrency,
    ftBCD,
    ftDate,
    ftTime,
    ftDateTime,
    ftBytes,
    ftVarBytes,
    ftAutoInc,
    ftBlob,
    ftMemo,
    ftGraphic,
    ftFmtMemo,
    ftParadoxOle,
    ftDBaseOle,
    ftTypedBinary,
    ftCursor
};

class TDataSet;
class TReadAhead;

/// A value of the current row as the dataset stores it. Text and Blob point
/// into the dataset's row and stay valid until the row changes. A number in a
/// date or time field is a TDateTime. Text in a date or time field may come
/// with its ISO reading done ahead (Iso, with the value in Float).
struct TRawValue {
    enum TKind { rvNull, rvInteger, rvFloat, rvText, rvBlob } Kind = rvNull;
    enum TIso : std::uint8_t { isUnread, isDate, isNotDate } Iso = isUnread;
    std::int64_t Integer = 0;
    double Float = 0;
    std::string_view Bytes;
};

/// A value as its field's type gives it: Integer for integer and Boolean fields
/// (nonzero is true), Float for float, BCD, date and time fields, Currency for
/// currency fields, Text for text and binary ones.
struct TTypedValue {
    bool Null = false;
    std::int64_t Integer = 0;
    double Float = 0;
    TCurrency Currency;
    std::string_view Text;
};

/// A field is read for every value while rows are read ahead on another
/// thread: on cache lines of its own, so that no neighbour written there
/// makes them move from core to core.
class alignas(64) TField : public TComponent {
public:
    TField(TDataSet* ADataSet, const std::string& AFieldName, TFieldType ADataType, int ASize);
    std::string ClassName() const override { return "TField"; }

    TDataSet* DataSet() const { return FDataSet; }
    /** @{ */
    /// The field's place in the dataset's list of fields. Setting it moves the
    /// field there (a value out of range goes to the nearest end); the others
    /// keep their order. The field still reads its own column.
    int Index() const { return FIndex; }
    void SetIndex(int Value);
    /** @} */
    /// The field's column in the dataset's rows, from 1, whatever its Index.
    int FieldNo() const { return FColumn + 1; }
    const std::string& FieldName() const { return FFieldName; }
    /** @{ */
    /// DisplayLabel and DisplayName give FieldName when no label is set.
    std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
    /** @} */
    std::string DisplayName() const { return DisplayLabel(); }
    TFieldType DataType() const { return FDataType; }
    /** @{ */
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    /** @} */
    /** @{ */
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    /** @} */
    virtual int DataSize() const;
    virtual bool IsBlob() const { return false; }

    bool IsNull() const;
    /// Text of the value (empty for NULL), as the platform writes it: integers
    /// in decimal, floats with up to 15 digits, "True"/"False", dates in the short
    /// date format, times in the long time format, date-times both (time left out
    /// at midnight). A real in a field that is no float field (text, or an
    /// integer with a fraction) is the text of the fewest digits that reads back
    /// as the same double (ExactFloatText: "12.5", "0.30000000000000004").
    virtual std::string AsString() const;
    virtual std::int64_t AsInteger() const;
    virtual double AsFloat() const;
    virtual TCurrency AsCurrency() const;
    virtual TDateTime AsDateTime() const;
    virtual bool AsBoolean() const;
    /// The value as the dataset stores it, without conversion or copy; NULL when
    /// the dataset is closed or past its last row.
    TRawValue Raw() const;
    /// Whether the value reads as the field's type, so that the As... function
    /// of that type gives it whole: true for NULL and for text and binary fields.
    /// SQLite keeps any value in any column ('' in an INTEGER column,
    /// '0000-00-00' in a DATE one, 12.5 in an INTEGER one); such a value is false
    /// here and AsString gives it as stored, never rounded.
    bool FitsType() const;
    /// The value, in one reading, when it is stored the way the field's type
    /// reads it without a conversion that can fail (an integer in an integer
    /// field, ISO text read ahead in a date field, ...): what IsNull, FitsType
    /// and the As... function of the type give. False for other values, which
    /// those functions handle.
    bool TryTypedValue(TTypedValue& Value) const;

private:
    friend class TDataSet;
    TDataSet* FDataSet;
    int FIndex = -1;
    int FColumn = -1;
    std::string FFieldName;
    std::string FDisplayLabel;
    TFieldType FDataType;
    bool FVisible = true;
    int FSize;
};

class TStringField : public TField {
public:
    TStringField(TDataSet* D, const std::string& Name, int Size) : TField(D, Name, ftString, Size) {}
    std::string ClassName() const override { return "TStringField"; }
};
class TNumericField : public TField {
public:
    using TField::TField;
    std::string ClassName() const override { return "TNumericField"; }
};
class TIntegerField : public TNumericField {
public:
    TIntegerField(TDataSet* D, const std::string& Name, TFieldType T = ftInteger) : TNumericField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TIntegerField"; }
};
class TSmallintField : public TIntegerField {
public:
    TSmallintField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name, ftSmallint) {}
    std::string ClassName() const override { return "TSmallintField"; }
};
/// A 64-bit integer (a server's bigint). Its type stays ftInteger, which every
/// exporter writes as a whole number; AsInteger is 64-bit for every field.
class TLargeintField : public TIntegerField {
public:
    TLargeintField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name) {}
    std::string ClassName() const override { return "TLargeintField"; }
    int DataSize() const override { return 8; }
};
class TWordField : public TIntegerField {
public:
    TWordField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name, ftWord) {}
    std::string ClassName() const override { return "TWordField"; }
};
class TAutoIncField : public TIntegerField {
public:
    TAutoIncField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name, ftAutoInc) {}
    std::string ClassName() const override { return "TAutoIncField"; }
};
class TFloatField : public TNumericField {
public:
    TFloatField(TDataSet* D, const std::string& Name, TFieldType T = ftFloat) : TNumericField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TFloatField"; }
};
class TCurrencyField : public TFloatField {
public:
    TCurrencyField(TDataSet* D, const std::string& Name) : TFloatField(D, Name, ftCurrency) {}
    std::string ClassName() const override { return "TCurrencyField"; }
};
class TBCDField : public TNumericField {
public:
    TBCDField(TDataSet* D, const std::string& Name, int Size = 4) : TNumericField(D, Name, ftBCD, Size) {}
    std::string ClassName() const override { return "TBCDField"; }
};
class TBooleanField : public TField {
public:
    TBooleanField(TDataSet* D, const std::string& Name) : TField(D, Name, ftBoolean, 0) {}
    std::string ClassName() const override { return "TBooleanField"; }
};
class TDateTimeField : public TField {
public:
    TDateTimeField(TDataSet* D, const std::string& Name, TFieldType T = ftDateTime) : TField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TDateTimeField"; }
};
class TDateField : public TDateTimeField {
public:
    TDateField(TDataSet* D, const std::string& Name) : TDateTimeField(D, Name, ftDate) {}
    std::string ClassName() const override { return "TDateField"; }
};
class TTimeField : public TDateTimeField {
public:
    TTimeField(TDataSet* D, const std::string& Name) : TDateTimeField(D, Name, ftTime) {}
    std::string ClassName() const override { return "TTimeField"; }
};
class TBinaryField : public TField {
public:
    using TField::TField;
    std::string ClassName() const override { return "TBinaryField"; }
};
class TBytesField : public TBinaryField {
public:
    TBytesField(TDataSet* D, const std::string& Name, int Size, TFieldType T = ftBytes)
        : TBinaryField(D, Name, T, Size) {}
    std::string ClassName() const override { return "TBytesField"; }
};
class TVarBytesField : public TBytesField {
public:
    TVarBytesField(TDataSet* D, const std::string& Name, int Size) : TBytesField(D, Name, Size, ftVarBytes) {}
    std::string ClassName() const override { return "TVarBytesField"; }
};
class TBlobField : public TField {
public:
    TBlobField(TDataSet* D, const std::string& Name, TFieldType T = ftBlob) : TField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TBlobField"; }
    bool IsBlob() const override { return true; }
};
class TMemoField : public TBlobField {
public:
    TMemoField(TDataSet* D, const std::string& Name) : TBlobField(D, Name, ftMemo) {}
    std::string ClassName() const override { return "TMemoField"; }
};
class TGraphicField : public TBlobField {
public:
    TGraphicField(TDataSet* D, const std::string& Name) : TBlobField(D, Name, ftGraphic) {}
    std::string ClassName() const override { return "TGraphicField"; }
};

/// The text of the fewest digits that reads back as Value, with "." and, like
/// FloatToStr, an exponent from 16 integer digits up and below 0.0001: "12.5",
/// "0.30000000000000004", "1000000000000", "1e+20", "5e-324", "inf".
std::string ExactFloatText(double Value);

/// Reads the ISO 8601 forms SQLite's date functions write: YYYY-MM-DD,
/// YYYY-MM-DD HH:MM[:SS[.fff]] (also with "T" and a final "Z") and HH:MM[:SS[.fff]];
/// false for anything else.
bool TryIsoToDateTime(std::string_view S, TDateTime& Value);

/// Creates the field class that belongs to a field type (ftString → TStringField, ...).
std::unique_ptr<TField> CreateField(TDataSet* DataSet, const std::string& Name, TFieldType Type, int Size);

class TDataSet : public TComponent {
public:
    using TComponent::TComponent;
    ~TDataSet() override;
    std::string ClassName() const override { return "TDataSet"; }

    /** @{ */
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /** @} */
    void Open() { SetActive(true); }
    void Close() { SetActive(false); }

    int FieldCount() const { return static_cast<int>(FFields.size()); }
    TField* Fields(int Index) const;
    /// Raises EDatabaseError "Field 'Name' not found" when missing.
    TField* FieldByName(const std::string& Name) const;
    TField* FindField(const std::string& Name) const;

    void First();
    void Next();
    bool Eof() const { return FEof; }
    int RecNo() const { return FRecNo; }

    /** @{ */
    /// Whether the rows will be read again from the first after a pass over
    /// them, as an exporter that measures or counts before it writes does (each
    /// exporter says so as it starts). A source that cannot give the same rows
    /// twice, a query, keeps the rows it reads while this holds, so that every
    /// pass sees the same rows; without it First after a pass runs the query
    /// again. True until set otherwise.
    bool RowsReadAgain() const { return FRowsReadAgain; }
    void SetRowsReadAgain(bool Value) { FRowsReadAgain = Value; }
    /** @} */

    /// Whether the dataset's source may be stepped on a thread of its own while
    /// the thread that uses the dataset reads copies of the rows. A dataset that
    /// can closes itself in its own destructor, before its source goes.
    virtual bool CanReadAhead() const { return false; }
    /// Reads the rows after the current one on a second thread, a few batches
    /// ahead; the dataset behaves as before (First, Next, Eof, RecNo and the
    /// fields give the same), only faster. Does nothing when the dataset cannot
    /// read ahead, is closed, at its end or reading ahead already.
    void StartReadAhead();
    /// Stops the second thread; the rows it read are still handed out by Next,
    /// after them the dataset reads on its own.
    void StopReadAhead();

    void DisableControls() { ++FDisableCount; }
    void EnableControls() {
        if (FDisableCount > 0) --FDisableCount;
    }
    bool ControlsDisabled() const { return FDisableCount > 0; }

protected:
    /// Open the source and add the fields with AddField; raise on failure.
    virtual void InternalOpen() = 0;
    virtual void InternalClose() = 0;
    /// Go to the first row / the next row; false when there is none.
    virtual bool InternalFirst() = 0;
    virtual bool InternalNext() = 0;
    /// A value of the current row, by column (a field's FieldNo - 1).
    virtual TRawValue GetRawValue(int Column) const = 0;

    TField* AddField(std::unique_ptr<TField> Field);
    void ClearFields();

private:
    void MoveField(TField* Field, int NewIndex);
    void CloseCursor();
    friend class TField;
    friend class TReadAhead;
    void EndReadAhead();
    struct TReadAheadDeleter {
        void operator()(TReadAhead* ReadAhead) const;
    };
    std::unique_ptr<TReadAhead, TReadAheadDeleter> FReadAhead;
    const TRawValue* FAheadRow = nullptr;  // the current row's values in the read-ahead copies
    bool FActive = false;
    bool FRowsReadAgain = true;
    bool FEof = true;
    int FRecNo = 0;
    int FDisableCount = 0;
    std::vector<std::unique_ptr<TField>> FFields;
};

inline TRawValue TField::Raw() const {
    if (!FDataSet || !FDataSet->FActive || FDataSet->FEof) return {};
    if (FDataSet->FAheadRow) return FDataSet->FAheadRow[FColumn];
    return FDataSet->GetRawValue(FColumn);
}

}  // namespace tabulon
