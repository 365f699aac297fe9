#pragma once

#include "workbook/odsspreadsheet.h"
#include "workbook/workbookreader.h"

// Reads an OpenDocument spreadsheet (.ods, or a flat .fods): its parts come
// out of the zip container within its bounds, and the spreadsheet's XML gives the table
// shown on opening, its first three columns as the other readers show them.
class OdsWorkbookReader final : public WorkbookReader
{
public:
    // The rows a table of LibreOffice holds; repeated rows past them are not read.
    static constexpr int maxRows = 1048576;

    bool open(const QString &path, QString *error) override;
    int rowCount() const override { return m_sheet.rowCount(); }
    QString cell(int row, int column) const override { return m_sheet.cell(row, column); }

private:
    bool readContent(const QByteArray &content, const QString &activeTable, QString *error);

    OdsSpreadsheet m_sheet;
};
