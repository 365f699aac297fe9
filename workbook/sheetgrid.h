#pragma once

#include "workbook/numberformats.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The first three columns of one sheet, each cell as its workbook stores it
// (a number with its cell format, a text, a shared string by its index, a
// boolean or an error), and the texts a user sees in them. Every reader
// fills one; cells beyond the third column are not kept, so the memory
// taken follows the cells the file really holds there.
class SheetGrid
{
public:
    static constexpr int columns = 3;

    void clear();

    NumberFormats &formats() { return m_formats; }

    // The workbook's shared strings, numbered in order.
    void addSharedString(const QString &text) { m_shared.append(text); }
    qsizetype sharedStringCount() const { return m_shared.size(); }

    // Rows and columns count from 0 here; a later value of a cell replaces
    // the earlier one.
    void setEmpty(quint32 row, quint32 column) { store(row, column, Cell()); }
    void setNumber(quint32 row, quint32 column, double value, quint16 cellFormat);
    void setText(quint32 row, quint32 column, const QString &text);
    // index must name one of the shared strings.
    void setShared(quint32 row, quint32 column, quint32 index);
    void setBoolean(quint32 row, quint32 column, bool value);
    // code as Excel numbers its errors (0x07 #DIV/0! and so on).
    void setError(quint32 row, quint32 column, quint8 code);

    // The sheet is at least rows long, whatever its cells.
    void extendRows(int rows) { m_rows = std::max(m_rows, rows); }
    int rowCount() const { return m_rows; }

    // Row and column count from 1; a cell outside the data is empty.
    QString cell(int row, int column) const;

    // TRUE and FALSE, errors, as Excel shows them in the default locale's language.
    static QString booleanText(bool value);
    static QString errorText(quint8 code);
    // The code of an error written as text (#N/A, #DIV/0! ...).
    static std::optional<quint8> errorCode(QStringView text);
    // The same, the error written in English or in Russian (#Н/Д, #ДЕЛ/0! ...).
    static std::optional<quint8> errorCodeInEitherLanguage(QStringView text);

private:
    struct Cell
    {
        enum class Kind : quint8 { Empty, Number, Shared, Text, Boolean, Error };
        Kind kind = Kind::Empty;
        quint16 cellFormat = 0;
        // The shared string's number, or the text's among m_texts.
        quint32 index = 0;
        double number = 0;
    };

    struct Row
    {
        quint32 number = 0;
        std::array<Cell, columns> cells;
    };

    void store(quint32 row, quint32 column, Cell cell);
    const Cell *find(quint32 row, quint32 column) const;

    NumberFormats m_formats;
    QStringList m_shared;
    QStringList m_texts;
    // Writers give the rows in order: those are kept in order, found by
    // halving; a cell that comes after a later row's goes to the hash.
    QList<Row> m_ordered;
    QHash<quint32, Cell> m_unordered;
    int m_rows = 0;
};
