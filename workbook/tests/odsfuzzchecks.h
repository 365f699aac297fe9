#pragma once

// The check shared by the spreadsheet fuzz target and the test that replays
// its seed corpus. It returns false when the parser went wrong on the input.

#include "platform/tests/fuzzchecks.h"
#include "workbook/odsspreadsheet.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace OdsFuzzChecks {

// A row bound small enough that a fuzzer's repeats reach it quickly.
constexpr int kFuzzRows = 4096;

inline bool sameCells(const OdsSpreadsheet &one, const OdsSpreadsheet &other)
{
    if (one.rowCount() != other.rowCount() || one.tableName() != other.tableName())
        return false;
    for (int row = 1; row <= one.rowCount(); ++row) {
        for (int column = 1; column <= OdsSpreadsheet::columnsRead; ++column) {
            if (one.cell(row, column) != other.cell(row, column))
                return false;
        }
    }
    return true;
}

// Any bytes as every part of a package, the way a flat document is read:
// refused with a reason, or read into no more rows than the bound, each cell
// no longer than a cell may be and nothing outside the first columns; and a
// second reading gives the same verdict and the same cells.
inline bool spreadsheet(const uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString reason;
    const OdsSpreadsheet::Verdict manifest = OdsSpreadsheet::checkManifest(bytes, &reason);
    if ((manifest == OdsSpreadsheet::Verdict::Read) != reason.isEmpty())
        return false;
    if (manifest == OdsSpreadsheet::Verdict::NoTable)
        return false;
    const QString active = OdsSpreadsheet::activeTableName(bytes);
    if (active != OdsSpreadsheet::activeTableName(bytes))
        return false;

    OdsSpreadsheet first;
    OdsSpreadsheet second;
    const OdsSpreadsheet::Verdict verdict = first.read(bytes, active, kFuzzRows);
    if (second.read(bytes, active, kFuzzRows) != verdict || !sameCells(first, second))
        return false;
    switch (verdict) {
    case OdsSpreadsheet::Verdict::Read:
        break;
    case OdsSpreadsheet::Verdict::Damaged:
    case OdsSpreadsheet::Verdict::NoTable:
        return !first.reason().isEmpty() && first.rowCount() == 0;
    case OdsSpreadsheet::Verdict::Encrypted:
        return false; // only the manifest tells
    }
    if (first.rowCount() < 0 || first.rowCount() > kFuzzRows)
        return false;
    for (int row = 1; row <= first.rowCount(); ++row) {
        for (int column = 1; column <= OdsSpreadsheet::columnsRead; ++column) {
            if (first.cell(row, column).size() > OdsSpreadsheet::maxCellText)
                return false;
        }
    }
    return first.cell(first.rowCount() + 1, 1).isEmpty() && first.cell(1, OdsSpreadsheet::columnsRead + 1).isEmpty()
        && first.cell(0, 1).isEmpty();
}

} // namespace OdsFuzzChecks
