#pragma once

// Every report of the report table (bench::TodasEntradas), by its window: the tables of cases over
// every report (TextosLargosTest.cpp holds this list to the report table).
namespace zov::teste {

inline constexpr const char* kRelatorios[] = {
    "frmRel00328", "frmRel00331", "frmRel00332", "frmRel00333", "frmRel00334", "frmRel00434", "frmFrm437",
    "frmRel00329", "frmRel00330", "frmRel00343", "frmRel00345", "frmRel00347", "frmRel00359", "frmRel00338",
    "frmRel00339", "frmRel00340", "frmRel00341", "frmRel00349", "frmRel00351", "frmRel00355", "frmRel00392",
    "frmRel00393", "frmRel00350", "frmRel00396", "frmRel00400", "frmRel00401", "frmRel00402", "frmRel00378",
    "frmRel00384", "frmRel00395", "frmRel00414", "frmRel00439", "frmRel00419", "frmRel00364", "frmRel00362",
    "frmRel00426", "frmRel00424", "frmRel00377", "frmRel00441"};

} // namespace zov::teste
