#pragma once

// The engine's numeric constants, under the names and values its object interface gives them.
namespace zov::engine {

// Field types.
inline constexpr int dbBoolean = 1;
inline constexpr int dbByte = 2;
inline constexpr int dbInteger = 3;
inline constexpr int dbLong = 4;
inline constexpr int dbCurrency = 5;
inline constexpr int dbSingle = 6;
inline constexpr int dbDouble = 7;
inline constexpr int dbDate = 8;
inline constexpr int dbText = 10;
inline constexpr int dbLongBinary = 11;
inline constexpr int dbMemo = 12;

// Field attributes.
inline constexpr long dbFixedField = 1;
inline constexpr long dbVariableField = 2;
inline constexpr long dbAutoIncrField = 16;
inline constexpr long dbUpdatableField = 32;

// Table attributes.
inline constexpr long dbSystemObject = static_cast<long>(static_cast<int>(0x80000002u));
inline constexpr long dbHiddenObject = 1;

// Relation attributes.
inline constexpr long dbRelationUnique = 1;
inline constexpr long dbRelationDontEnforce = 2;
inline constexpr long dbRelationInherited = 4;
inline constexpr long dbRelationUpdateCascade = 256;
inline constexpr long dbRelationDeleteCascade = 4096;
inline constexpr long dbRelationLeft = 16777216;
inline constexpr long dbRelationRight = 33554432;

// Record set types.
inline constexpr int dbOpenTable = 1;
inline constexpr int dbOpenDynaset = 2;
inline constexpr int dbOpenSnapshot = 4;
inline constexpr int dbOpenForwardOnly = 8;

// Record set and Execute options.
inline constexpr int dbDenyWrite = 1;
inline constexpr int dbDenyRead = 2;
inline constexpr int dbReadOnly = 4;
inline constexpr int dbAppendOnly = 8;
inline constexpr int dbFailOnError = 128;
inline constexpr int dbSeeChanges = 512;

// Lock modes of a record set (LockEdits).
inline constexpr int dbPessimistic = 2;
inline constexpr int dbOptimistic = 3;

// EditMode.
inline constexpr int dbEditNone = 0;
inline constexpr int dbEditInProgress = 1;
inline constexpr int dbEditAdd = 2;

// Idle.
inline constexpr int dbFreeLocks = 1;

// OpenDatabase options (the second argument may also be given as a boolean: exclusive).
inline constexpr bool dbShared = false;
inline constexpr bool dbExclusive = true;

// SetOption numbers the callers use.
inline constexpr int dbMaxLocksPerFile = 62;

// CompactDatabase options.
inline constexpr int dbEncrypt = 2;

} // namespace zov::engine
