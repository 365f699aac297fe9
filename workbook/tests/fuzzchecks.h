#pragma once

// The check shared by the workbook fuzz targets and the tests that replay
// their seed corpora. It returns false when a reader went wrong on the input.

#include "platform/tests/fuzzchecks.h"
#include "workbook/sheetgrid.h"
#include "workbook/workbookreader.h"

#include <QDir>
#include <QTemporaryFile>

#include <cstddef>
#include <cstdint>

namespace FuzzChecks {

// What one reading gave: the reason, or every cell of the first three columns.
inline QStringList reading(WorkbookReader &reader, const QString &path, int maxRows, bool *sane)
{
    QString error;
    *sane = true;
    if (!reader.open(path, &error)) {
        *sane = !error.isEmpty() && reader.rowCount() == 0;
        return {error};
    }
    if (reader.rowCount() < 0 || reader.rowCount() > maxRows) {
        *sane = false;
        return {};
    }
    QStringList cells;
    for (int row = 1; row <= reader.rowCount(); ++row) {
        for (int column = 1; column <= SheetGrid::columns; ++column)
            cells << reader.cell(row, column);
    }
    *sane = reader.cell(reader.rowCount() + 1, 1).isEmpty() && reader.cell(1, SheetGrid::columns + 1).isEmpty()
        && reader.cell(0, 1).isEmpty();
    return cells;
}

// Any bytes as a workbook file: either refused with a reason, or opened with
// no more rows than a sheet has, each of the first three columns readable row
// by row and nothing outside them; a second reading, by a new reader, gives
// the same verdict and the same cells.
template <typename Reader>
bool workbook(const uint8_t *data, std::size_t size, const char *extension)
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/palmora-fuzz-XXXXXX.") + QLatin1String(extension));
    if (!file.open() || file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        return true; // nothing to say about the reader
    file.close();

    bool sane = false;
    Reader first;
    const QStringList once = reading(first, file.fileName(), Reader::maxRows, &sane);
    if (!sane)
        return false;
    Reader second;
    return reading(second, file.fileName(), Reader::maxRows, &sane) == once && sane;
}

} // namespace FuzzChecks
