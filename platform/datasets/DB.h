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

/// The type of a field's values, which decides its field class (CreateField) and how
/// each exporter writes it. ftCursor and ftUnknown have no field class: a column of
/// those types cannot be read.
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
    /// The ways a value is stored: NULL, a 64-bit integer, a double, text or Blob bytes.
    enum TKind { rvNull, rvInteger, rvFloat, rvText, rvBlob } Kind = rvNull;  ///< How it is stored.
    /// Whether text was read as ISO 8601 ahead: not yet, a date-time (in Float) or no date.
    enum TIso : std::uint8_t { isUnread, isDate, isNotDate } Iso = isUnread;  ///< Its ISO reading.
    /// The value of rvInteger.
    std::int64_t Integer = 0;
    /// The value of rvFloat, or the date-time read ahead from text (isDate).
    double Float = 0;
    /// The bytes of text and Blob values.
    std::string_view Bytes;
};

/// A value as its field's type gives it: Integer for integer and Boolean fields
/// (nonzero is true), Float for float, BCD, date and time fields, Currency for
/// currency fields, Text for text and binary ones.
struct TTypedValue {
    /// Whether the value is NULL; the other members are then not set.
    bool Null = false;
    /// The value of integer and Boolean fields.
    std::int64_t Integer = 0;
    /// The value of float and BCD fields, and the TDateTime of date and time fields.
    double Float = 0;
    /// The value of currency fields.
    TCurrency Currency;
    /// The bytes of text and binary fields, valid until the row changes.
    std::string_view Text;
};

/// A column of a dataset: its name, label, type and size, and the value of the
/// current row read as each type (As...). A value that does not read as the type
/// asked for raises EConvertError "Field 'Name': 'text' is not a valid integer
/// value" (or floating point value, date, ...); a type the field cannot give at all
/// (AsInteger of a date field, anything but AsString of a binary one) raises
/// EDatabaseError "Cannot access field 'Name' as type Integer". NULL reads as 0,
/// false or empty text.
///
/// A field is read for every value while rows are read ahead on another
/// thread: on cache lines of its own, so that no neighbour written there
/// makes them move from core to core.
class alignas(64) TField : public TComponent {
public:
    /// A field of ADataSet (which adds it with AddField and owns it) reading the
    /// column named AFieldName; ASize is the width of text and byte fields, 0 for others.
    TField(TDataSet* ADataSet, const std::string& AFieldName, TFieldType ADataType, int ASize);
    std::string ClassName() const override { return "TField"; }

    /// The dataset the field belongs to; null for a field made without one.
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
    /// The column's name as the source gives it; exporters use it where a name
    /// must be a database's or a tag's (SQL, XML, dBase).
    const std::string& FieldName() const { return FFieldName; }
    /** @{ */
    /// DisplayLabel and DisplayName give FieldName when no label is set.
    std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
    void SetDisplayLabel(const std::string& Value) { FDisplayLabel = Value; }
    /** @} */
    /// The same as DisplayLabel.
    std::string DisplayName() const { return DisplayLabel(); }
    /// The type the field reads its values as; fixed when the field is made.
    TFieldType DataType() const { return FDataType; }
    /** @{ */
    /// Whether an exporter with no field list of its own writes the field; default
    /// true. A hidden field can still be chosen by name.
    bool Visible() const { return FVisible; }
    void SetVisible(bool Value) { FVisible = Value; }
    /** @} */
    /** @{ */
    /// The declared width of a text field in characters (a dBase or SQL column
    /// takes it), of a byte field in bytes, the scale of a BCD field; 0 when the
    /// source declares none. Not checked against the values.
    int Size() const { return FSize; }
    void SetSize(int Value) { FSize = Value; }
    /** @} */
    /// The bytes a value of the type takes in a fixed record: Size + 1 for text,
    /// 2, 4 or 8 for numbers and dates, 34 for BCD; 0 for Blob fields.
    virtual int DataSize() const;
    /// Whether the field holds Blob or memo data, which exporters leave out unless
    /// the field is chosen by name.
    virtual bool IsBlob() const { return false; }

    /// Whether the current row's value is NULL; true when the dataset is closed or at its end.
    bool IsNull() const;
    /// Text of the value (empty for NULL), as the platform writes it: integers
    /// in decimal, floats with up to 15 digits, "True"/"False", dates in the short
    /// date format, times in the long time format, date-times both (time left out
    /// at midnight). A real in a field that is no float field (text, or an
    /// integer with a fraction) is the text of the fewest digits that reads back
    /// as the same double (ExactFloatText: "12.5", "0.30000000000000004").
    virtual std::string AsString() const;
    /// The value as a whole number: a real is rounded, text is read as an integer
    /// (in a number field also as a real, rounded), Boolean text as 1 or 0. Raises
    /// for date and binary fields and for text that is no number or a number out of
    /// the 64-bit range.
    virtual std::int64_t AsInteger() const;
    /// The value as a double: a date or time field gives its TDateTime, text is read
    /// with "." or the decimal separator of the format settings. Raises for binary fields and for text that
    /// is no number.
    virtual double AsFloat() const;
    /// The value with four decimals; raises for date and binary fields and for a
    /// number beyond ±922337203685477.
    virtual TCurrency AsCurrency() const;
    /// The value as a TDateTime: a date field keeps the day, a time field the time
    /// of day. Text is read as ISO 8601, in a text field also in the short date and
    /// time formats. Raises for fields of other types and for text that is no date.
    virtual TDateTime AsDateTime() const;
    /// The value as true or false: a number is true when nonzero, text reads "True",
    /// "False" (any case), "1" and "0" and, in a number field, any number. Raises for date and
    /// binary fields and for other text.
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

/// A text field (ftString) declared Size characters wide; longer values are read whole.
class TStringField : public TField {
public:
    /// A text field named Name of the declared width Size.
    TStringField(TDataSet* D, const std::string& Name, int Size) : TField(D, Name, ftString, Size) {}
    std::string ClassName() const override { return "TStringField"; }
};
/// The base of the number fields, which exporters align to the right.
class TNumericField : public TField {
public:
    /// A number field; see TField::TField.
    using TField::TField;
    std::string ClassName() const override { return "TNumericField"; }
};
/// A whole-number field (ftInteger, and the base of the other integer types).
class TIntegerField : public TNumericField {
public:
    /// An integer field named Name; T is the integer type it reports.
    TIntegerField(TDataSet* D, const std::string& Name, TFieldType T = ftInteger) : TNumericField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TIntegerField"; }
};
/// A 16-bit integer field (ftSmallint); values are not checked against the range.
class TSmallintField : public TIntegerField {
public:
    /// A 16-bit integer field named Name.
    TSmallintField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name, ftSmallint) {}
    std::string ClassName() const override { return "TSmallintField"; }
};
/// A 64-bit integer (a server's bigint). Its type stays ftInteger, which every
/// exporter writes as a whole number; AsInteger is 64-bit for every field.
class TLargeintField : public TIntegerField {
public:
    /// A 64-bit integer field named Name.
    TLargeintField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name) {}
    std::string ClassName() const override { return "TLargeintField"; }
    int DataSize() const override { return 8; }
};
/// An unsigned 16-bit integer field (ftWord); values are not checked against the range.
class TWordField : public TIntegerField {
public:
    /// An unsigned 16-bit integer field named Name.
    TWordField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name, ftWord) {}
    std::string ClassName() const override { return "TWordField"; }
};
/// An integer key the database numbers itself (ftAutoInc); read like any integer.
class TAutoIncField : public TIntegerField {
public:
    /// An auto-increment field named Name.
    TAutoIncField(TDataSet* D, const std::string& Name) : TIntegerField(D, Name, ftAutoInc) {}
    std::string ClassName() const override { return "TAutoIncField"; }
};
/// A double-precision field (ftFloat, and the base of TCurrencyField).
class TFloatField : public TNumericField {
public:
    /// A float field named Name; T is the type it reports.
    TFloatField(TDataSet* D, const std::string& Name, TFieldType T = ftFloat) : TNumericField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TFloatField"; }
};
/// A money field (ftCurrency) with four decimals; a value beyond ±922337203685477
/// does not fit its type and is written as stored.
class TCurrencyField : public TFloatField {
public:
    /// A currency field named Name.
    TCurrencyField(TDataSet* D, const std::string& Name) : TFloatField(D, Name, ftCurrency) {}
    std::string ClassName() const override { return "TCurrencyField"; }
};
/// A decimal field (ftBCD, a server's numeric); its values are read as doubles.
class TBCDField : public TNumericField {
public:
    /// A decimal field named Name; Size is its scale as the source declares it.
    TBCDField(TDataSet* D, const std::string& Name, int Size = 4) : TNumericField(D, Name, ftBCD, Size) {}
    std::string ClassName() const override { return "TBCDField"; }
};
/// A true/false field (ftBoolean), written in the exporter's BooleanTrue and BooleanFalse texts.
class TBooleanField : public TField {
public:
    /// A Boolean field named Name.
    TBooleanField(TDataSet* D, const std::string& Name) : TField(D, Name, ftBoolean, 0) {}
    std::string ClassName() const override { return "TBooleanField"; }
};
/// A date-and-time field (ftDateTime, and the base of TDateField and TTimeField); a
/// value outside the years 1 to 9999 does not fit its type and is written as stored.
class TDateTimeField : public TField {
public:
    /// A date-time field named Name; T is the type it reports.
    TDateTimeField(TDataSet* D, const std::string& Name, TFieldType T = ftDateTime) : TField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TDateTimeField"; }
};
/// A date field (ftDate): a value's time of day is dropped.
class TDateField : public TDateTimeField {
public:
    /// A date field named Name.
    TDateField(TDataSet* D, const std::string& Name) : TDateTimeField(D, Name, ftDate) {}
    std::string ClassName() const override { return "TDateField"; }
};
/// A time-of-day field (ftTime): a value's day is dropped.
class TTimeField : public TDateTimeField {
public:
    /// A time field named Name.
    TTimeField(TDataSet* D, const std::string& Name) : TDateTimeField(D, Name, ftTime) {}
    std::string ClassName() const override { return "TTimeField"; }
};
/// The base of the fixed-size byte fields; their values are read only as text (AsString).
class TBinaryField : public TField {
public:
    /// A byte field; see TField::TField.
    using TField::TField;
    std::string ClassName() const override { return "TBinaryField"; }
};
/// Bytes of a fixed length Size (ftBytes).
class TBytesField : public TBinaryField {
public:
    /// A byte field named Name, Size bytes long; T is the type it reports.
    TBytesField(TDataSet* D, const std::string& Name, int Size, TFieldType T = ftBytes)
        : TBinaryField(D, Name, T, Size) {}
    std::string ClassName() const override { return "TBytesField"; }
};
/// Bytes of up to Size in length (ftVarBytes).
class TVarBytesField : public TBytesField {
public:
    /// A variable byte field named Name of at most Size bytes.
    TVarBytesField(TDataSet* D, const std::string& Name, int Size) : TBytesField(D, Name, Size, ftVarBytes) {}
    std::string ClassName() const override { return "TVarBytesField"; }
};
/// A large binary value (ftBlob and the other Blob types): left out of an export
/// unless chosen by name.
class TBlobField : public TField {
public:
    /// A Blob field named Name; T is the Blob type it reports.
    TBlobField(TDataSet* D, const std::string& Name, TFieldType T = ftBlob) : TField(D, Name, T, 0) {}
    std::string ClassName() const override { return "TBlobField"; }
    bool IsBlob() const override { return true; }
};
/// Long text (ftMemo), a Blob field whose value is text.
class TMemoField : public TBlobField {
public:
    /// A memo field named Name.
    TMemoField(TDataSet* D, const std::string& Name) : TBlobField(D, Name, ftMemo) {}
    std::string ClassName() const override { return "TMemoField"; }
};
/// A picture stored as a Blob (ftGraphic).
class TGraphicField : public TBlobField {
public:
    /// A picture field named Name.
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

/// Creates the field class that belongs to a field type (ftString → TStringField, ...),
/// of the size given. Raises EDatabaseError "Field 'Name' is of a type that cannot be
/// read (N)" for ftUnknown and ftCursor.
std::unique_ptr<TField> CreateField(TDataSet* DataSet, const std::string& Name, TFieldType Type, int Size);

/// The rows of a table or query, walked one at a time: Open, then First, Next
/// and Eof, reading the current row through Fields. The fields are made when the
/// dataset opens and deleted when it closes. A subclass reads one kind of source
/// (TSQLiteDataset, TPostgreSQLDataset, TODBCDataset, TMemDataset) by implementing
/// InternalOpen, InternalClose, InternalFirst, InternalNext and GetRawValue.
/// Walking a closed dataset raises EDatabaseError "Cannot perform this operation
/// on a closed dataset".
class TDataSet : public TComponent {
public:
    /// A closed dataset owned by AOwner (none: the caller's).
    using TComponent::TComponent;
    /// Stops reading ahead and deletes the fields; a subclass closes its source in its own destructor.
    ~TDataSet() override;
    std::string ClassName() const override { return "TDataSet"; }

    /** @{ */
    /// Whether the dataset is open. Opening reads the source, makes the fields and
    /// goes to the first row; when the source raises, the dataset stays closed and
    /// the exception goes on to the caller. Closing deletes the fields.
    bool Active() const { return FActive; }
    void SetActive(bool Value);
    /** @} */
    /// The same as SetActive(true).
    void Open() { SetActive(true); }
    /// The same as SetActive(false).
    void Close() { SetActive(false); }

    /// The number of fields; 0 while closed.
    int FieldCount() const { return static_cast<int>(FFields.size()); }
    /// The field at Index (0 to FieldCount - 1) in the field order; raises EListError
    /// "List index out of bounds (N)" for any other index.
    TField* Fields(int Index) const;
    /// The field of that name, compared without regard to case; raises EDatabaseError
    /// "Field 'Name' not found" when missing.
    TField* FieldByName(const std::string& Name) const;
    /// The field of that name, compared without regard to case; null when missing.
    TField* FindField(const std::string& Name) const;

    /// Goes to the first row (Eof when there is none). A query whose rows are not
    /// kept (RowsReadAgain false) runs again.
    void First();
    /// Goes to the next row, or sets Eof after the last; does nothing at Eof.
    void Next();
    /// Whether the dataset is past its last row (or closed, or empty).
    bool Eof() const { return FEof; }
    /// The number of the current row, from 1; 0 when closed or empty.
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

    /// Tells views of the dataset (the export window's preview) to stop reading
    /// its rows while a run walks it; calls nest.
    void DisableControls() { ++FDisableCount; }
    /// Undoes one DisableControls; more calls than DisableControls are ignored.
    void EnableControls() {
        if (FDisableCount > 0) --FDisableCount;
    }
    /// Whether DisableControls was called more often than EnableControls.
    bool ControlsDisabled() const { return FDisableCount > 0; }

protected:
    /// Open the source and add the fields with AddField; raise on failure.
    virtual void InternalOpen() = 0;
    /// Close the source; called before the fields are deleted, also after a failed open.
    virtual void InternalClose() = 0;
    /// Go to the first row; false when there is none.
    virtual bool InternalFirst() = 0;
    /// Go to the next row; false when there is none.
    virtual bool InternalNext() = 0;
    /// A value of the current row, by column (a field's FieldNo - 1).
    virtual TRawValue GetRawValue(int Column) const = 0;

    /// Adds a field at the end of the list, reading the next column; the dataset owns it.
    TField* AddField(std::unique_ptr<TField> Field);
    /// Deletes every field.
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
