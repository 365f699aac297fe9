#pragma once

#include "workbook/sheetgrid.h"
#include "workbook/workbookreader.h"

#include <QString>

class XmlPartReader;
class ZipContainer;

// Reads an Office Open XML workbook (.xlsx, .xlsm): the sheet shown on
// opening (the first worksheet where that is a chart sheet), its first three
// columns, each cell as a user sees it: shared and inline strings with
// their runs joined, numbers by their cell's number format, a formula's
// cached result. Every part is read within the zip container's bounds and
// as XML without a document type; a part missing, a shared string out of
// range, a row beyond the grid or a cell longer than Excel allows is damage.
class XlsxWorkbookReader final : public WorkbookReader
{
public:
    static constexpr int columnsRead = SheetGrid::columns;
    // Excel's grid, and the longest text read in a cell: twice what Excel
    // keeps (other writers go a little past it). A longer one is damage, so
    // a sheet whose every cell names one huge string stays small to show.
    static constexpr int maxRows = 1048576;
    static constexpr int maxCellText = 65534;

    bool open(const QString &path, QString *error) override;
    int rowCount() const override { return m_grid.rowCount(); }
    QString cell(int row, int column) const override { return m_grid.cell(row, column); }

    // Text as Office escapes it in XML: "_x000D_" is a carriage return,
    // "_x005F_" a literal underscore.
    static QString unescaped(const QString &text);

private:
    enum class Outcome { Read, Damaged, NoSheet };
    struct Relationship
    {
        QString type;
        QString target;
    };
    using Relationships = QHash<QString, Relationship>;

    Outcome read(ZipContainer &zip);
    static bool readRelationships(ZipContainer &zip, const QString &part, Relationships &relationships);
    bool readStyles(ZipContainer &zip, const QString &part);
    bool readSharedStrings(ZipContainer &zip, const QString &part);
    bool readSheet(ZipContainer &zip, const QString &part);
    bool readCell(XmlPartReader &xml, quint32 row, quint32 &column);
    // The text of a string item (<si>, <is>): its runs joined, phonetic hints left out.
    static bool readStringItem(XmlPartReader &xml, QString &text);

    SheetGrid m_grid;
};
