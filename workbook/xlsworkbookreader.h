#pragma once

#include "workbook/sheetgrid.h"
#include "workbook/workbookreader.h"

#include <QString>

#include <optional>

class BiffCursor;
class BiffRecordStream;
struct BiffRecord;

// Reads an Excel workbook (.xls: Excel 97 to 2003, Excel 5/95, and the bare
// worksheets of Excel 2 to 4) record by record from the container libgsf
// opens. Only the first three columns of the sheet shown on opening are
// kept, each cell as its value (a formula's as the result stored with it);
// every field is read within the record that holds it, so a damaged or
// hostile file is refused, never read past, and the memory taken follows
// the cells and strings the file really holds, not what it claims.
class XlsWorkbookReader final : public WorkbookReader
{
public:
    // Only the first columns matter to a questionnaire.
    static constexpr int columnsRead = SheetGrid::columns;
    // The most rows a sheet has: Excel 97 and later, and earlier versions.
    static constexpr int maxRows = 65536;
    static constexpr int maxRowsBefore97 = 16384;

    XlsWorkbookReader();
    ~XlsWorkbookReader() override;

    bool open(const QString &path, QString *error) override;
    int rowCount() const override { return m_grid.rowCount(); }
    QString cell(int row, int column) const override { return m_grid.cell(row, column); }

private:
    enum class Version { Biff2 = 2, Biff3, Biff4, Biff5, Biff8 = 8 };
    enum class Outcome { Read, Damaged, Encrypted, NoSheet };
    // Where a cell record puts its value, and the cell format it names.
    struct Position
    {
        quint16 row = 0;
        quint16 column = 0;
        quint16 cellFormat = 0;
    };

    void close();
    Outcome read(BiffRecordStream &records);
    Outcome readGlobals(BiffRecordStream &records, QList<qint64> &sheets);
    Outcome readSheet(BiffRecordStream &records);
    // Each false when the record is damaged.
    bool addFormatRecord(const BiffRecord &record);
    bool addSharedStrings(const BiffRecord &record);
    bool addCellRecord(const BiffRecord &record);
    bool addDimensions(BiffCursor &cursor);
    bool addCellRun(const BiffRecord &record, BiffCursor &cursor);
    bool addFormula(const BiffRecord &record, BiffCursor &cursor);
    bool readPosition(BiffCursor &cursor, Position &at);
    // A LABEL's or a STRING's text, as the version writes it.
    bool readText(BiffCursor &cursor, QString &text) const;
    QString decode(QByteArrayView bytes) const;

    Version m_version = Version::Biff8;
    quint16 m_codePage = 1252;
    SheetGrid m_grid;
    // A formula whose text result follows in a STRING record.
    std::optional<Position> m_pendingString;
    // The cell format of the next Excel 2 cell that names none of its own.
    std::optional<quint16> m_nextCellFormat;
};
