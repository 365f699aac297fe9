/*
 * Reads an OpenDocument spreadsheet's XML parts into rows of cell text shaped like the .xls
 * reader's output. Pull wraps QXmlStreamReader, tracking the depth and keeping the first fault.
 * ContentReader walks content.xml once: it gathers cell and data styles as they appear, then reads
 * the wanted table (or keeps the first) row by row, expanding repeat counts up to columnsRead
 * columns and maxRows rows. checkManifest spots encrypted packages, and activeTableName finds the
 * table last shown. read runs ContentReader and fills m_rows, m_tableName and m_reason, which
 * cell() then indexes.
 */
#include "workbook/odsspreadsheet.h"

#include "workbook/sheetgrid.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QTime>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kOfficeNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:office:1.0");
const QString kTableNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:table:1.0");
const QString kTextNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:text:1.0");
const QString kConfigNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:config:1.0");
const QString kManifestNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:manifest:1.0");
const QString kDrawNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:drawing:1.0");
const QString kCalcExtNs = QStringLiteral("urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0");
const QString kStyleNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:style:1.0");
const QString kNumberNs = QStringLiteral("urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0");

// The XML of one part, token by token, with its depth kept and a document
// type or too deep a nesting taken as a fault.
class Pull
{
public:
    explicit Pull(const QByteArray &bytes)
        : m_xml(bytes)
    {}

    // The next token; false at the end of the document or at a fault.
    bool next()
    {
        // Once a fault is set, every later call returns false, so all nested loops unwind.
        if (!m_fault.isEmpty())
            return false;
        switch (m_xml.readNext()) {
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("a document type is declared"));
        case QXmlStreamReader::StartElement:
            // The depth counts open elements, with the root at 1; one past maxDepth stops the
            // read.
            if (++m_depth > OdsSpreadsheet::maxDepth)
                return fail(QStringLiteral("elements nested more than %1 deep").arg(OdsSpreadsheet::maxDepth));
            return true;
        case QXmlStreamReader::EndElement:
            --m_depth;
            return true;
        case QXmlStreamReader::Invalid:
            return fail(QStringLiteral("%1 at line %2, column %3")
                            .arg(m_xml.errorString())
                            .arg(m_xml.lineNumber())
                            .arg(m_xml.columnNumber()));
        case QXmlStreamReader::EndDocument:
            // The end of the document is no fault: fault() stays empty, which callers take as a
            // normal end.
            return false;
        default:
            // Characters, comments and processing instructions pass through as tokens.
            return true;
        }
    }

    // Within the element whose start token came at depth: the next token
    // inside it; false at its end or at a fault.
    bool nextWithin(int depth) { return next() && !(m_xml.isEndElement() && m_depth < depth); }

    // Passes over the rest of the element just started.
    bool skip()
    {
        // depth is the started element's own depth. Its end token drops m_depth below it, which
        // ends the loop: an element started at depth 3 ends when m_depth falls to 2.
        const int depth = m_depth;
        while (nextWithin(depth)) {
        }
        // False only at a fault.
        return m_fault.isEmpty();
    }

    bool isStart(const QString &ns, QLatin1StringView name) const
    {
        // The local name and the namespace URI must both match, so any prefix bound to the
        // namespace works.
        return m_xml.isStartElement() && m_xml.name() == name && m_xml.namespaceUri() == ns;
    }
    QString attribute(const QString &ns, QLatin1StringView name) const
    {
        // A missing attribute reads as an empty string.
        return m_xml.attributes().value(ns, name).toString();
    }

    // Tells a missing attribute from an empty one, which attribute() cannot do.
    std::optional<QString> optionalAttribute(const QString &ns, QLatin1StringView name) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        if (!attributes.hasAttribute(ns, name))
            return std::nullopt;
        return attributes.value(ns, name).toString();
    }

    QXmlStreamReader &xml() { return m_xml; }
    int depth() const { return m_depth; }
    const QString &fault() const { return m_fault; }

    // Stops the reading with the reason.
    bool fail(const QString &why)
    {
        // Only the first reason is kept; failures met while unwinding just return false.
        if (m_fault.isEmpty())
            m_fault = why;
        return false;
    }

private:
    QXmlStreamReader m_xml;
    QString m_fault;
    int m_depth = 0;
};

// A repeat count: one when missing or not a positive number, and never
// more than the bound, past which nothing is kept anyway.
qint64 repeatCount(QStringView text, qint64 bound)
{
    bool ok = false;
    const qint64 count = text.toLongLong(&ok);
    // E.g. "0", "-3" or "x" give 1, and a count larger than the bound gives the bound.
    if (!ok || count < 1)
        return 1;
    return std::min(count, bound);
}

QString numberText(double value)
{
    QLocale plain;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // 15 significant digits: 0.1 + 0.2 shows as 0.3.
    return plain.toString(value, 'g', 15);
}

// An error as Excel names it, in the locale's words; the spreadsheet writes
// it in English (or in Russian when a Russian Excel saved it).
QString errorText(const QString &shown)
{
    // The text is trimmed first, so padding around the shown text does not hide a match.
    if (const std::optional<quint8> code = SheetGrid::errorCodeInEitherLanguage(shown.trimmed()))
        return SheetGrid::errorText(*code);
    // The spreadsheet's own error codes (Err:502) have no Excel name.
    return shown;
}

// Days since 30 December 1899, as Excel counts them from March 1900 on.
constexpr qint64 lastSerialDay = 2958466; // 1 January 10000
const QDate serialEpoch(1899, 12, 30);

QString clockText(qint64 seconds)
{
    // Only the time within a day is shown: 90000 seconds shows as 01:00:00.
    return QTime(0, 0).addSecs(int(seconds % 86400)).toString(QStringLiteral("HH:mm:ss"));
}

// What a date cell's format shows of its value, as far as the document tells.
enum class DateShown { Unknown, Date, DateTime, Time };

// "2024-03-01" or "2024-03-01T10:30:00.5", as the .xls reader shows a value
// of the format: the date, the date and the time, or the time. Without a
// format, the time is shown when the value has one that is not midnight.
std::optional<QString> dateText(QStringView value, DateShown format)
{
    // The first ten characters must form a full ISO date. Otherwise nothing is returned and
    // readCell falls back to the cell's paragraphs.
    const QStringView day = value.left(10);
    const QDate date = QDate::fromString(day.toString(), Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    double seconds = 0;
    if (value.size() > 10) {
        // Anything after the date other than a T and a time is refused.
        if (value[10] != u'T')
            return std::nullopt;
        QStringView clock = value.mid(11);
        // A zone, if any, does not move a date shown as written.
        for (const QChar end : {u'Z', u'+', u'-'}) {
            // The time is cut at each mark in turn: "10:30:00+02:00" leaves "10:30:00".
            const qsizetype at = clock.indexOf(end);
            if (at >= 0)
                clock = clock.left(at);
        }
        const QList<QStringView> parts = clock.split(u':');
        if (parts.size() != 3)
            return std::nullopt;
        bool okHours = false;
        bool okMinutes = false;
        bool okSeconds = false;
        const int hours = parts[0].toInt(&okHours);
        const int minutes = parts[1].toInt(&okMinutes);
        const double secs = parts[2].toDouble(&okSeconds);
        // Hours up to 24 and seconds below 61 let 24:00:00 and a leap second through.
        if (!okHours || !okMinutes || !okSeconds || hours < 0 || hours > 24 || minutes < 0 || minutes > 59
            || !(secs >= 0 && secs < 61))
            return std::nullopt;
        seconds = hours * 3600.0 + minutes * 60.0 + secs;
    }
    const qint64 days = serialEpoch.daysTo(date);
    const double serial = double(days) + seconds / 86400.0;
    // A date before the epoch, or one from the year 10000 on, shows its serial number, as
    // NumberFormats::text does.
    if (days < 0 || serial >= double(lastSerialDay))
        return numberText(serial);
    // The value is rounded to whole seconds first, so 23:59:59.6 rolls into the next day and the
    // date and clock agree.
    const qint64 rounded = std::llround(serial * 86400.0);
    if (format == DateShown::Time)
        return clockText(rounded);
    const QString shown = QLocale().toString(serialEpoch.addDays(rounded / 86400), QLocale::ShortFormat);
    // E.g. "2024-03-01T00:00:00" with no known format shows the date alone, while
    // "2024-03-01T10:30:00" shows the time as well.
    if (format == DateShown::Date || (format == DateShown::Unknown && rounded % 86400 == 0))
        return shown;
    return shown + u' ' + clockText(rounded);
}

// "PT10H30M05S", "-PT1H", "P1DT2H": a duration, shown as the time of day it
// comes to.
std::optional<QString> timeText(QStringView value)
{
    bool negative = false;
    // A leading minus marks a negative duration.
    if (value.startsWith(u'-')) {
        negative = true;
        value = value.mid(1);
    }
    if (!value.startsWith(u'P'))
        return std::nullopt;
    double seconds = 0;
    bool inTime = false;
    bool any = false;
    // Where the current number began: after P, after T, or after the last unit letter.
    qsizetype start = 1;
    for (qsizetype i = 1; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'T') {
            // A second T, or a T right after a number with no unit, is refused.
            if (inTime || i != start)
                return std::nullopt;
            inTime = true;
            start = i + 1;
            continue;
        }
        // Digits and a decimal point or comma belong to the number being read.
        if (c.isDigit() || c == u'.' || c == u',')
            continue;
        bool ok = false;
        QString number = value.mid(start, i - start).toString();
        number.replace(u',', u'.');
        const double amount = number.toDouble(&ok);
        if (!ok || amount < 0)
            return std::nullopt;
        double unit = 0;
        // Days are allowed only before the T, and hours, minutes and seconds only after it. Years,
        // months and weeks are refused.
        if (!inTime && c == u'D')
            unit = 86400;
        else if (inTime && c == u'H')
            unit = 3600;
        else if (inTime && c == u'M')
            unit = 60;
        else if (inTime && c == u'S')
            unit = 1;
        else
            return std::nullopt;
        seconds += amount * unit;
        any = true;
        start = i + 1;
    }
    // A trailing number with no unit ("PT10"), a value with no unit at all, or a sum that
    // overflows is refused.
    if (!any || start != value.size() || !std::isfinite(seconds))
        return std::nullopt;
    const double days = (negative ? -seconds : seconds) / 86400.0;
    // A negative or overlong duration is shown as its day count: "-PT12H" gives -0.5.
    if (negative || days >= double(lastSerialDay))
        return numberText(days);
    // Otherwise only the time within a day is shown: "P1DT2H" gives 02:00:00.
    return clockText(std::llround(seconds));
}

// A cell's paragraphs as they are shown. The spreadsheet writes runs of
// spaces in a cell as they are (and reads them back so); the spaces, tabs and
// line breaks written as elements are kept too.
class CellText
{
public:
    void startParagraph()
    {
        // Each paragraph after the first starts on a new line, so two text:p elements give "a\nb".
        if (m_paragraphs++ > 0)
            append(u"\n");
    }
    // Each addition is cut to the room left, so the text never grows past maxCellText.
    void append(QStringView text) { m_text += text.left(OdsSpreadsheet::maxCellText - m_text.size()); }
    void spaces(qint64 count)
    {
        const qint64 room = OdsSpreadsheet::maxCellText - m_text.size();
        // The room stays zero or more, because m_text never exceeds maxCellText.
        m_text += QString(qsizetype(std::min(count, room)), u' ');
    }
    const QString &text() const { return m_text; }

private:
    QString m_text;
    int m_paragraphs = 0;
};

class ContentReader
{
public:
    // A negative row limit reads as zero, and then every row is skipped.
    ContentReader(const QByteArray &content, int maxRows)
        : m_pull(content)
        , m_maxRows(std::max(maxRows, 0))
    {}

    // The wanted table, or the first one when it is not found.
    OdsSpreadsheet::Verdict read(const QString &wanted, QList<OdsSpreadsheet::Row> &rows, QString &name)
    {
        // Holds the first table read in full, kept in case the wanted name never appears.
        std::optional<QList<OdsSpreadsheet::Row>> first;
        QString firstName;
        while (m_pull.next()) {
            if (m_pull.isStart(kOfficeNs, QLatin1StringView("automatic-styles"))
                || m_pull.isStart(kOfficeNs, QLatin1StringView("styles"))) {
                // Styles are gathered as they appear; only cells read after them can use them.
                if (!readStyles())
                    break;
                continue;
            }
            if (!m_pull.isStart(kTableNs, QLatin1StringView("table")))
                continue;
            const QString tableName = m_pull.attribute(kTableNs, QLatin1StringView("name"));
            const bool isWanted = !wanted.isEmpty() && tableName == wanted;
            // Once a fallback is kept, any other unwanted table is skipped unread.
            if (!isWanted && first) {
                if (!m_pull.skip())
                    break;
                continue;
            }
            QList<OdsSpreadsheet::Row> table;
            if (!readTable(table))
                break;
            // With no name wanted, the first table is the answer at once; otherwise only the
            // wanted table ends the search.
            if (isWanted || wanted.isEmpty()) {
                rows = std::move(table);
                name = tableName;
                return OdsSpreadsheet::Verdict::Read;
            }
            first = std::move(table);
            firstName = tableName;
        }
        // A fault anywhere makes the whole read damaged, even when a table has already been kept.
        if (!m_pull.fault().isEmpty())
            return OdsSpreadsheet::Verdict::Damaged;
        if (!first)
            return OdsSpreadsheet::Verdict::NoTable;
        rows = std::move(*first);
        name = firstName;
        return OdsSpreadsheet::Verdict::Read;
    }

    QString fault() const { return m_pull.fault(); }

private:
    // The formats of dates: which data styles show a time, and which data
    // style each cell style names.
    bool readStyles()
    {
        const int depth = m_pull.depth();
        while (m_pull.nextWithin(depth)) {
            if (!m_pull.xml().isStartElement())
                continue;
            // The name is read before the element's kind is known; it is the key in either map.
            const QString name = m_pull.attribute(kStyleNs, QLatin1StringView("name"));
            if (m_pull.isStart(kStyleNs, QLatin1StringView("style"))) {
                // Only cell styles matter here; each maps a style name to the data style that
                // formats its values.
                if (m_pull.attribute(kStyleNs, QLatin1StringView("family")) == QLatin1StringView("table-cell"))
                    m_cellStyles.insert(name, m_pull.attribute(kStyleNs, QLatin1StringView("data-style-name")));
            } else if (m_pull.isStart(kNumberNs, QLatin1StringView("time-style"))) {
                m_dateFormats.insert(name, DateShown::Time);
            } else if (m_pull.isStart(kNumberNs, QLatin1StringView("date-style"))) {
                DateShown format = DateShown::Date;
                const int styleDepth = m_pull.depth();
                // An hours, minutes or seconds element anywhere inside a date style means it also
                // shows a time.
                while (m_pull.nextWithin(styleDepth)) {
                    if (m_pull.isStart(kNumberNs, QLatin1StringView("hours"))
                        || m_pull.isStart(kNumberNs, QLatin1StringView("minutes"))
                        || m_pull.isStart(kNumberNs, QLatin1StringView("seconds")))
                        format = DateShown::DateTime;
                }
                m_dateFormats.insert(name, format);
                // The inner loop has already consumed the style's end, so skip() must not run for
                // it.
                continue;
            }
            // Every other element is passed over whole, including style:style and time-style after
            // they are recorded.
            if (!m_pull.skip())
                return false;
        }
        return m_pull.fault().isEmpty();
    }

    DateShown dateFormat(const QString &cellStyle) const
    {
        // Unknown when the cell style is not known or its data style is no date or time style.
        const auto dataStyle = m_cellStyles.constFind(cellStyle);
        if (dataStyle == m_cellStyles.cend())
            return DateShown::Unknown;
        return m_dateFormats.value(dataStyle.value(), DateShown::Unknown);
    }

    bool readTable(QList<OdsSpreadsheet::Row> &rows)
    {
        // The row the next row element starts at, counted only up to the bound.
        qint64 next = 0;
        // The cell style of each column read, for cells that name none.
        qint64 column = 0;
        // Column styles are reset for each table.
        m_columnStyles = {};
        const int depth = m_pull.depth();
        while (m_pull.nextWithin(depth)) {
            if (!m_pull.xml().isStartElement())
                continue;
            if (m_pull.isStart(kTableNs, QLatin1StringView("table-column"))) {
                // A run of columns is clipped to columnsRead: a column repeated 1024 times from
                // column 2 sets the styles of columns 2 to columnsRead - 1 and leaves column at
                // columnsRead.
                const qint64 across =
                    repeatCount(m_pull.attribute(kTableNs, QLatin1StringView("number-columns-repeated")),
                                OdsSpreadsheet::columnsRead);
                const QString style = m_pull.attribute(kTableNs, QLatin1StringView("default-cell-style-name"));
                for (qint64 at = column; at < column + across && at < OdsSpreadsheet::columnsRead; ++at)
                    m_columnStyles[at] = style;
                column = std::min<qint64>(column + across, OdsSpreadsheet::columnsRead);
                if (!m_pull.skip())
                    return false;
            } else if (m_pull.isStart(kTableNs, QLatin1StringView("table-columns"))
                       || m_pull.isStart(kTableNs, QLatin1StringView("table-column-group"))
                       || m_pull.isStart(kTableNs, QLatin1StringView("table-header-columns"))) {
                // The loop goes on into these groups instead of skipping them; nextWithin still
                // stops at the table's own end.
                continue; // their columns are the table's, in order
            } else if (m_pull.isStart(kTableNs, QLatin1StringView("table-row"))) {
                if (!readRow(rows, next))
                    return false;
            } else if (m_pull.isStart(kTableNs, QLatin1StringView("table-header-rows"))
                       || m_pull.isStart(kTableNs, QLatin1StringView("table-row-group"))
                       || m_pull.isStart(kTableNs, QLatin1StringView("table-rows"))) {
                continue; // their rows are the table's, in order
            } else if (!m_pull.skip()) {
                return false;
            }
        }
        return m_pull.fault().isEmpty();
    }

    bool readRow(QList<OdsSpreadsheet::Row> &rows, qint64 &next)
    {
        const qint64 repeat =
            repeatCount(m_pull.attribute(kTableNs, QLatin1StringView("number-rows-repeated")), m_maxRows);
        // Past the row limit the row is still consumed, so the XML stays in step, but nothing from
        // it is kept.
        if (next >= m_maxRows)
            return m_pull.skip();
        const QString rowStyle = m_pull.attribute(kTableNs, QLatin1StringView("default-cell-style-name"));
        OdsSpreadsheet::Row row;
        qint64 column = 0;
        const int depth = m_pull.depth();
        while (m_pull.nextWithin(depth)) {
            if (!m_pull.xml().isStartElement())
                continue;
            const bool cell = m_pull.isStart(kTableNs, QLatin1StringView("table-cell"))
                || m_pull.isStart(kTableNs, QLatin1StringView("covered-table-cell"));
            // Children that are no cells, and cells past columnsRead, are consumed unread.
            if (!cell || column >= OdsSpreadsheet::columnsRead) {
                if (!m_pull.skip())
                    return false;
                continue;
            }
            const qint64 across = repeatCount(m_pull.attribute(kTableNs, QLatin1StringView("number-columns-repeated")),
                                              OdsSpreadsheet::columnsRead);
            QString style = m_pull.attribute(kTableNs, QLatin1StringView("style-name"));
            // A cell with no style of its own takes the row's default style, or the column's when
            // the row names none.
            if (style.isEmpty())
                style = rowStyle.isEmpty() ? m_columnStyles[column] : rowStyle;
            // readCell consumes the cell's content; nothing back means a fault, which stops the
            // table.
            std::optional<QString> text = readCell(style);
            if (!text)
                return false;
            // A repeated cell copies its text into each column up to columnsRead. column moves by
            // the full count, which repeatCount caps at columnsRead.
            for (qint64 at = column; at < column + across && at < OdsSpreadsheet::columnsRead; ++at)
                row[at] = *text;
            column += across;
        }
        if (!m_pull.fault().isEmpty())
            return false;
        // E.g. next 5 with a repeat of 3 covers rows 5 to 7 and gives end 8, clipped to m_maxRows.
        const qint64 end = std::min<qint64>(next + repeat, m_maxRows);
        if (std::any_of(row.cbegin(), row.cend(), [](const QString &text) { return !text.isEmpty(); })) {
            // The empty rows before it are rows of the grid; those after the
            // last row with data are not.
            rows.resize(next);
            // A repeated row with data is copied once per repeat: rows 5, 6 and 7 get the same
            // cells.
            while (rows.size() < end)
                rows.append(row);
        }
        // next advances for empty rows too, so a data row after 100 empty ones lands at index 100.
        next = end;
        return true;
    }

    // The cell just started, as the .xls reader shows its value; nothing at a fault.
    std::optional<QString> readCell(const QString &style)
    {
        // All attributes are taken before the content is read, because the reader then leaves the
        // start element behind.
        const QString type = m_pull.attribute(kOfficeNs, QLatin1StringView("value-type"));
        const QString extType = m_pull.attribute(kCalcExtNs, QLatin1StringView("value-type"));
        const QString value = m_pull.attribute(kOfficeNs, QLatin1StringView("value"));
        const QString dateValue = m_pull.attribute(kOfficeNs, QLatin1StringView("date-value"));
        const QString timeValue = m_pull.attribute(kOfficeNs, QLatin1StringView("time-value"));
        const QString booleanValue = m_pull.attribute(kOfficeNs, QLatin1StringView("boolean-value"));
        // Kept optional so that a string-value present but empty still wins over the paragraphs.
        const std::optional<QString> stringValue =
            m_pull.optionalAttribute(kOfficeNs, QLatin1StringView("string-value"));

        CellText shown;
        const int depth = m_pull.depth();
        while (m_pull.nextWithin(depth)) {
            if (!m_pull.xml().isStartElement())
                continue;
            // Only the cell's own paragraphs are shown in it; comments, shapes
            // and anything else are not.
            if (m_pull.isStart(kTextNs, QLatin1StringView("p")) || m_pull.isStart(kTextNs, QLatin1StringView("h"))) {
                shown.startParagraph();
                if (!readParagraph(shown))
                    return std::nullopt;
            } else if (!m_pull.skip()) {
                return std::nullopt;
            }
        }
        if (!m_pull.fault().isEmpty())
            return std::nullopt;

        // The calcext error type wins over value-type, and the shown text names the error.
        if (extType == QLatin1StringView("error"))
            return errorText(shown.text());
        if (type == QLatin1StringView("float") || type == QLatin1StringView("percentage")
            || type == QLatin1StringView("currency")) {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok && std::isfinite(number))
                return numberText(number);
        } else if (type == QLatin1StringView("date")) {
            if (const std::optional<QString> text = dateText(dateValue, dateFormat(style)))
                return *text;
        } else if (type == QLatin1StringView("time")) {
            if (const std::optional<QString> text = timeText(timeValue))
                return *text;
        } else if (type == QLatin1StringView("boolean")) {
            // Both the words and 1 and 0 are accepted.
            if (booleanValue == QLatin1StringView("true") || booleanValue == QLatin1StringView("1"))
                return SheetGrid::booleanText(true);
            if (booleanValue == QLatin1StringView("false") || booleanValue == QLatin1StringView("0"))
                return SheetGrid::booleanText(false);
        } else if (type == QLatin1StringView("string") && stringValue) {
            // The text itself, where the paragraph shows it padded or cut.
            return stringValue->left(OdsSpreadsheet::maxCellText);
        }
        // The fallback for text cells and for any typed value that did not parse: the paragraphs
        // as shown.
        return shown.text();
    }

    bool readParagraph(CellText &shown)
    {
        const int depth = m_pull.depth();
        while (m_pull.nextWithin(depth)) {
            QXmlStreamReader &xml = m_pull.xml();
            // Character data, whitespace included, is kept as written.
            if (xml.isCharacters()) {
                shown.append(xml.text());
                continue;
            }
            if (!xml.isStartElement())
                continue;
            if (m_pull.isStart(kTextNs, QLatin1StringView("s"))) {
                // A text:s element with no c attribute stands for one space.
                const qint64 count =
                    repeatCount(m_pull.attribute(kTextNs, QLatin1StringView("c")), OdsSpreadsheet::maxCellText);
                // A few bytes that stand for thousands of spaces, over and over.
                if (count > m_spacesLeft)
                    return m_pull.fail(
                        QStringLiteral("more than %1 spaces written as counts").arg(OdsSpreadsheet::maxCountedSpaces));
                // The allowance is shared by all cells the reader reads, so many small counts in
                // many cells still reach the limit. Spaces past a cell's room use it up too.
                m_spacesLeft -= count;
                shown.spaces(count);
                if (!m_pull.skip())
                    return false;
            } else if (m_pull.isStart(kTextNs, QLatin1StringView("tab"))) {
                shown.append(u"\t");
                if (!m_pull.skip())
                    return false;
            } else if (m_pull.isStart(kTextNs, QLatin1StringView("line-break"))) {
                shown.append(u"\n");
                if (!m_pull.skip())
                    return false;
            } else if (xml.namespaceUri() == kDrawNs || m_pull.isStart(kOfficeNs, QLatin1StringView("annotation"))
                       || m_pull.isStart(kTextNs, QLatin1StringView("note"))) {
                // Not part of the cell's text.
                if (!m_pull.skip())
                    return false;
            }
            // Spans, links and fields: their text is the paragraph's.
        }
        return m_pull.fault().isEmpty();
    }

    Pull m_pull;
    qint64 m_maxRows;
    // One allowance of counted spaces for the whole content part.
    qint64 m_spacesLeft = OdsSpreadsheet::maxCountedSpaces;
    QHash<QString, DateShown> m_dateFormats;
    QHash<QString, QString> m_cellStyles;
    std::array<QString, OdsSpreadsheet::columnsRead> m_columnStyles;
};

} // namespace

// Reads the manifest to its end unless encryption-data appears, and any XML fault makes it
// damaged; reason may be null.
OdsSpreadsheet::Verdict OdsSpreadsheet::checkManifest(const QByteArray &manifest, QString *reason)
{
    Pull pull(manifest);
    while (pull.next()) {
        if (pull.isStart(kManifestNs, QLatin1StringView("encryption-data"))) {
            if (reason)
                *reason = QStringLiteral("the package is encrypted");
            // The first encryption-data element is enough; the rest of the manifest is not read.
            return Verdict::Encrypted;
        }
    }
    if (pull.fault().isEmpty())
        return Verdict::Read;
    if (reason)
        *reason = QStringLiteral("manifest: ") + pull.fault();
    return Verdict::Damaged;
}

// Returns the text of the ActiveTable item in the view settings. When it is absent or there is a
// fault the result is empty, which ContentReader takes to mean the first table.
QString OdsSpreadsheet::activeTableName(const QByteArray &settings)
{
    Pull pull(settings);
    while (pull.next()) {
        // Only the ooo:view-settings set is searched; the tokens of other config-item-sets are
        // walked through one by one.
        if (!pull.isStart(kConfigNs, QLatin1StringView("config-item-set"))
            || pull.attribute(kConfigNs, QLatin1StringView("name")) != QLatin1StringView("ooo:view-settings"))
            continue;
        const int depth = pull.depth();
        while (pull.nextWithin(depth)) {
            if (pull.isStart(kConfigNs, QLatin1StringView("config-item"))
                && pull.attribute(kConfigNs, QLatin1StringView("name")) == QLatin1StringView("ActiveTable")) {
                const int itemDepth = pull.depth();
                QString name;
                while (pull.nextWithin(itemDepth)) {
                    // Text tokens are added while the name is shorter than maxCellText, each token
                    // in full.
                    if (pull.xml().isCharacters() && name.size() < maxCellText)
                        name += pull.xml().text();
                }
                return pull.fault().isEmpty() ? name : QString();
            }
        }
        // The first ooo:view-settings set decides: no ActiveTable in it means no name.
        return QString();
    }
    return QString();
}

OdsSpreadsheet::Verdict OdsSpreadsheet::read(const QByteArray &content, const QString &activeTable, int maxRows)
{
    // Cleared first, so a failed read leaves nothing from an earlier one.
    m_rows.clear();
    m_tableName.clear();
    m_reason.clear();
    ContentReader reader(content, maxRows);
    const Verdict verdict = reader.read(activeTable, m_rows, m_tableName);
    switch (verdict) {
    case Verdict::Read:
        break;
    case Verdict::Damaged:
        m_reason = reader.fault();
        // A damaged read keeps no partial rows, only the fault as its reason.
        m_rows.clear();
        m_tableName.clear();
        break;
    case Verdict::NoTable:
        m_reason = QStringLiteral("the document holds no table");
        break;
    // ContentReader::read never returns this verdict; it is listed so the switch covers every
    // value.
    case Verdict::Encrypted:
        break;
    }
    return verdict;
}

QString OdsSpreadsheet::cell(int row, int column) const
{
    // Row and column are 1-based, and anything outside the rows read or columnsRead gives empty
    // text. Rows after the last one with data are not stored, so they also read empty.
    if (row < 1 || row > m_rows.size() || column < 1 || column > columnsRead)
        return QString();
    return m_rows[row - 1][column - 1];
}
