/*
 * Keeps the first three columns of a sheet compactly and turns each cell into its shown text on
 * demand. Every setter goes through store, which appends a Row while rows arrive in rising order
 * and sends a cell that comes out of order to a hash keyed by row and column. find looks in the
 * hash first, then halves the ordered list. cell then reads the number formats, shared strings,
 * the grid's texts or the locale's words.
 */
#include "workbook/sheetgrid.h"

#include <QLocale>

#include <algorithm>

namespace {

// Puts the row above two bits for the column: row 5, column 2 gives 5*4+2 = 22. Store keeps the
// column below 3 and the row below 2^30, so keys neither collide nor overflow.
quint32 key(quint32 row, quint32 column)
{
    return row << 2 | column;
}

struct ErrorName
{
    quint8 code;
    const char16_t *english;
    const char16_t *russian;
};

constexpr ErrorName errorNames[] = {
    {0x00, u"#NULL!", u"#ПУСТО!"}, {0x07, u"#DIV/0!", u"#ДЕЛ/0!"}, {0x0F, u"#VALUE!", u"#ЗНАЧ!"},
    {0x17, u"#REF!", u"#ССЫЛКА!"}, {0x1D, u"#NAME?", u"#ИМЯ?"},    {0x24, u"#NUM!", u"#ЧИСЛО!"},
    {0x2A, u"#N/A", u"#Н/Д"},
};

// Read on each call, so a new default locale changes the texts given from then on.
bool russian()
{
    return QLocale().language() == QLocale::Russian;
}

} // namespace

void SheetGrid::clear()
{
    *this = SheetGrid();
}

void SheetGrid::store(quint32 row, quint32 column, Cell cell)
{
    // The 2^30 bound keeps the row's key within 32 bits and int(row)+1 positive.
    if (column >= quint32(columns) || row >= (1u << 30))
        return;
    m_rows = std::max(m_rows, int(row) + 1);
    if (m_ordered.isEmpty() || m_ordered.constLast().number < row) {
        Row added;
        added.number = row;
        added.cells[column] = cell;
        m_ordered.append(added);
    } else if (m_ordered.constLast().number == row && !m_unordered.contains(key(row, column))) {
        m_ordered.last().cells[column] = cell;
    } else {
        // An earlier row lands here, say row 3 after row 7, so m_ordered stays sorted.
        m_unordered.insert(key(row, column), cell);
    }
}

const SheetGrid::Cell *SheetGrid::find(quint32 row, quint32 column) const
{
    // A cell given out of order came later than the one in order, and wins.
    if (!m_unordered.isEmpty()) {
        const auto found = m_unordered.constFind(key(row, column));
        if (found != m_unordered.cend())
            return &found.value();
    }
    // Store appends only a larger row number, so m_ordered is strictly sorted and lower_bound
    // finds the one row with this number.
    const auto at = std::lower_bound(m_ordered.cbegin(), m_ordered.cend(), row,
                                     [](const Row &one, quint32 number) { return one.number < number; });
    if (at == m_ordered.cend() || at->number != row)
        return nullptr;
    return &at->cells[column];
}

void SheetGrid::setNumber(quint32 row, quint32 column, double value, quint16 cellFormat)
{
    store(row, column, Cell{Cell::Kind::Number, cellFormat, 0, value});
}

void SheetGrid::setText(quint32 row, quint32 column, const QString &text)
{
    if (column >= quint32(columns))
        return;
    m_texts.append(text);
    store(row, column, Cell{Cell::Kind::Text, 0, quint32(m_texts.size() - 1), 0});
}

void SheetGrid::setShared(quint32 row, quint32 column, quint32 index)
{
    store(row, column, Cell{Cell::Kind::Shared, 0, index, 0});
}

void SheetGrid::setBoolean(quint32 row, quint32 column, bool value)
{
    store(row, column, Cell{Cell::Kind::Boolean, 0, 0, value ? 1.0 : 0.0});
}

void SheetGrid::setError(quint32 row, quint32 column, quint8 code)
{
    store(row, column, Cell{Cell::Kind::Error, 0, code, 0});
}

QString SheetGrid::cell(int row, int column) const
{
    if (row < 1 || row > m_rows || column < 1 || column > columns)
        return QString();
    const Cell *found = find(quint32(row - 1), quint32(column - 1));
    if (!found)
        return QString();
    const Cell &cell = *found;
    switch (cell.kind) {
    case Cell::Kind::Empty:
        return QString();
    case Cell::Kind::Number:
        return m_formats.text(cell.number, cell.cellFormat, QLocale());
    case Cell::Kind::Shared:
        // An index past the shared strings gives an empty text rather than reading outside the
        // list.
        return cell.index < quint32(m_shared.size()) ? m_shared[cell.index] : QString();
    case Cell::Kind::Text:
        return m_texts.value(cell.index);
    case Cell::Kind::Boolean:
        return booleanText(cell.number != 0);
    case Cell::Kind::Error:
        return errorText(quint8(cell.index));
    }
    return QString();
}

QString SheetGrid::booleanText(bool value)
{
    if (russian())
        return value ? QStringLiteral("ИСТИНА") : QStringLiteral("ЛОЖЬ");
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString SheetGrid::errorText(quint8 code)
{
    const bool inRussian = russian();
    for (const ErrorName &name : errorNames) {
        if (name.code == code)
            return QString::fromUtf16(inRussian ? name.russian : name.english);
    }
    // Any other code reads as "not available", as Excel shows it.
    return inRussian ? QStringLiteral("#Н/Д") : QStringLiteral("#N/A");
}

std::optional<quint8> SheetGrid::errorCode(QStringView text)
{
    for (const ErrorName &name : errorNames) {
        if (text.compare(QStringView(name.english), Qt::CaseInsensitive) == 0)
            return name.code;
    }
    return std::nullopt;
}

std::optional<quint8> SheetGrid::errorCodeInEitherLanguage(QStringView text)
{
    for (const ErrorName &name : errorNames) {
        if (text.compare(QStringView(name.english), Qt::CaseInsensitive) == 0
            || text.compare(QStringView(name.russian), Qt::CaseInsensitive) == 0)
            return name.code;
    }
    return std::nullopt;
}
