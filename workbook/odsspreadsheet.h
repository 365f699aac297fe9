#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The cells of an OpenDocument spreadsheet, read from the XML parts its
// container holds: META-INF/manifest.xml, settings.xml and content.xml (a
// flat .fods passes its one document as settings and as content). Only the
// first three columns of one table are kept, each cell as the text the .xls
// reader shows for the same value: a number in its plain text form in the
// default locale, a date in the locale's short form with the time where its
// format shows one, a time as hours, minutes and seconds, a boolean and an
// error by the locale's words, a text as its paragraphs joined by line breaks.
//
// Every part is read with a pull parser that refuses a document type (so no
// entity is ever declared or loaded) and elements nested deeper than
// maxDepth. Repeated rows and cells are counted, never copied, past the
// three columns and the row bound the caller gives; a cell's text stops at
// maxCellText characters, and a document whose space counts (text:s) add up
// to more than maxCountedSpaces is refused, so the memory taken follows the
// size of the XML.
class OdsSpreadsheet
{
public:
    static constexpr int columnsRead = 3;
    static constexpr int maxDepth = 256;
    // Excel's own limit on a cell's text.
    static constexpr int maxCellText = 32767;
    static constexpr int maxCountedSpaces = 1 << 20;

    // What the user is told of a refusal is the caller's: the verdicts only
    // tell a damaged part, a package locked by a password and a document
    // without a table apart.
    enum class Verdict { Read, Damaged, Encrypted, NoTable };
    using Row = std::array<QString, columnsRead>;

    // Encrypted when any file of the package carries encryption data,
    // Damaged when the manifest is not a well-formed document, Read otherwise.
    static Verdict checkManifest(const QByteArray &manifest, QString *reason = nullptr);
    // The name of the table shown on opening, from the first view's
    // ActiveTable; empty when the settings name none or cannot be read.
    static QString activeTableName(const QByteArray &settings);

    // Reads the table named activeTable, or the first table when that is
    // empty or no table has that name. Rows past the first maxRows are left
    // out; rows after the last one with a text in the first columns make none.
    // A refused read keeps no rows.
    Verdict read(const QByteArray &content, const QString &activeTable, int maxRows);

    // Why the last read was refused, in words for the log.
    QString reason() const { return m_reason; }
    // The name of the table read.
    QString tableName() const { return m_tableName; }
    // Rows 1 to rowCount() hold the table's data.
    int rowCount() const { return int(m_rows.size()); }
    // Row and column count from 1; a cell outside the data is empty.
    QString cell(int row, int column) const;

private:
    QList<Row> m_rows;
    QString m_tableName;
    QString m_reason;
};
