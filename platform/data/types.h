#pragma once
// Small value types shared by fields, datasets, client datasets and providers.
#include <QFlags>

namespace data {

// The kinds of value a field holds, and the QVariant type it reads and writes:
//   String, FixedChar, Memo -> QString      SmallInt, Integer -> int      BigInt -> qint64
//   Float -> double                         Numeric -> fb::Numeric (exact, `scale` decimals)
//   Date -> QDate    Time -> QTime          DateTime -> QDateTime (wall clock, Qt::UTC as fb reads it)
//   Boolean -> bool                         Blob -> QByteArray
// A null value is always an invalid QVariant.
enum class FieldType {
    Unknown,
    String,
    FixedChar,
    Memo,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Numeric,
    Date,
    Time,
    DateTime,
    Boolean,
    Blob,
};

// Data: stored in the row and written back by providers. Calculated: computed by the
// dataset's onCalcFields for the current row only, never stored. InternalCalc: computed by
// onCalcFields but kept in the row (so it can be sorted and located), never written back.
enum class FieldKind { Data, Calculated, InternalCalc };

// Update flags a provider reads from the delta's fields (the system's pfInUpdate,
// pfInWhere, pfInKey): written by INSERT/UPDATE, compared in WHERE, part of the key.
enum class ProviderFlag { InUpdate = 0x1, InWhere = 0x2, InKey = 0x4 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)

enum class DataSetState { Inactive, Browse, Edit, Insert, CalcFields };

// Kind of one pending change, as the provider's handlers see it.
enum class UpdateKind { Modify, Insert, Delete };

// Status of a row of a client dataset relative to its last merged state.
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

enum class LocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

enum class IndexOption { Descending = 0x1, CaseInsensitive = 0x2 };
Q_DECLARE_FLAGS(IndexOptions, IndexOption)

// What a provider does after onUpdateError: Skip leaves the row failed and goes on (the
// default), Abort stops the whole apply, Ignore counts the row as applied.
enum class UpdateErrorResponse { Skip, Abort, Ignore };

// What a client dataset does with a row that failed to apply: Cancel reverts the row to its
// original values (a deleted row comes back), Correct/Skip keep the change pending.
enum class ReconcileAction { Skip, Cancel, Correct };

// What a failed Post does after onPostError: Fail passes the error on, Abort turns it into
// a silent data::Abort, Retry tries the post again.
enum class ErrorAction { Fail, Abort, Retry };

} // namespace data

Q_DECLARE_OPERATORS_FOR_FLAGS(data::ProviderFlags)
Q_DECLARE_OPERATORS_FOR_FLAGS(data::LocateOptions)
Q_DECLARE_OPERATORS_FOR_FLAGS(data::IndexOptions)
