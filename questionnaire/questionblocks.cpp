/*
 * Splits a sheet's rows into question blocks. A row with both a question (column 1) and an answer
 * (column 2) starts a block, and each following row with no question adds its answer and result
 * (column 3). next() is called repeatedly and keeps its row cursor and done state between calls. A
 * question reading quit, in any letter case, ends the walk, and passedOverAtEnd() then names the
 * rows that were not read.
 */
#include "questionnaire/questionblocks.h"

#include "workbook/workbookreader.h"

namespace {

const QString kNoData = QStringLiteral("(нет данных)");

bool isBlank(const QString &text)
{
    for (QChar c : text) {
        if (c != QLatin1Char(' '))
            return false;
    }
    return true;
}

} // namespace

QuestionBlocks::QuestionBlocks(const WorkbookReader &reader)
    : m_reader(reader)
{}

QuestionBlocks::Row QuestionBlocks::read(int row) const
{
    Row cells{m_reader.cell(row, 1), m_reader.cell(row, 2), m_reader.cell(row, 3)};
    // A question made of spaces only counts as none.
    if (isBlank(cells.question))
        cells.question.clear();
    return cells;
}

bool QuestionBlocks::next(Block &block)
{
    // Cleared first, so a false return leaves only the rows passed over on the way.
    block = Block();
    if (m_done)
        return false;
    const int rows = m_reader.rowCount();

    // Title and heading rows, without a question or without an answer, are passed over.
    Row cells;
    for (;; ++m_row) {
        if (m_row > rows) {
            m_done = true; // the data ends without an end marker
            // Kept so that passedOverAtEnd() can still name them after the false return.
            m_passedOverAtEnd = block.passedOver;
            return false;
        }
        cells = read(m_row);
        if (!cells.question.isEmpty() && !cells.answer.isEmpty())
            break;
        if (!cells.isEmpty())
            block.passedOver << m_row;
    }
    block.row = m_row;
    block.question = cells.question;

    for (;;) {
        if (!cells.answer.isEmpty()) {
            // Answers past maxAnswers are counted but not kept, so answers and results stay the
            // same length.
            if (block.answers.size() < maxAnswers) {
                block.answers << cells.answer;
                block.results << (cells.result.isEmpty() ? kNoData : cells.result);
            } else {
                ++block.answersLeftOut;
            }
        } else if (!cells.result.isEmpty()) {
            block.passedOver << m_row;
        }
        if (++m_row > rows) {
            m_done = true;
            return true;
        }
        cells = read(m_row);
        if (!cells.question.isEmpty())
            break;
    }
    // m_row is left on the row that ended the block, so the next call starts its search there.
    // Unless that row is the marker, it begins the next block.
    if (cells.question.toLower() == QLatin1String("quit")) {
        m_done = true;
        m_markerRow = m_row;
    }
    return true;
}

QList<int> QuestionBlocks::passedOverAtEnd() const
{
    // Rows count from 1, so 0 means the walk ended with the data and not at a marker.
    if (m_markerRow == 0)
        return m_passedOverAtEnd;
    QList<int> rows;
    for (int row = m_markerRow + 1; row <= m_reader.rowCount(); ++row) {
        if (!read(row).isEmpty())
            rows << row;
    }
    return rows;
}
