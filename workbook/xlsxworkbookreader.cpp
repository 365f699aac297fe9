/*
 * Turns an .xlsx package into the cells of one sheet. open checks the file and opens the zip. read
 * follows the package's relationships to the workbook part, picks the sheet, then loads styles and
 * shared strings before the sheet, so that cells name formats and string indexes already known.
 * readSheet walks the rows and hands each cell element to readCell, which stores its value in
 * m_grid by its type. Any failure after the path is accepted clears the grid again, so a caller
 * gets either a whole sheet or none.
 */
#include "workbook/xlsxworkbookreader.h"

#include "workbook/workbookfile.h"
#include "workbook/workbookmessages.h"
#include "workbook/xmlpartreader.h"
#include "workbook/zipcontainer.h"

#include <QDateTime>
#include <QDir>

#include <cmath>
#include <memory>

namespace {

// Relationship types are URIs whose last step names the kind, and only that step is compared, case
// aside: ".../relationships/styles" matches "styles" whatever namespace comes before it.
bool typeIs(const QString &type, QLatin1StringView kind)
{
    return type.endsWith(u'/' + QString(kind), Qt::CaseInsensitive);
}

// A relationship's target, from the folder of the part that names it.
QString resolved(const QString &fromPart, const QString &target)
{
    // A leading slash means a path from the package root, which the zip stores without that slash.
    // Otherwise the target is relative to the naming part's folder: "worksheets/sheet1.xml" named
    // from "xl/workbook.xml" becomes "xl/worksheets/sheet1.xml", and cleanPath folds any "../".
    if (target.startsWith(u'/'))
        return QDir::cleanPath(target.mid(1));
    const qsizetype slash = fromPart.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : fromPart.left(slash + 1);
    return QDir::cleanPath(folder + target);
}

// Where a part's relationships are kept: "xl/workbook.xml" -> "xl/_rels/workbook.xml.rels".
QString relationshipsOf(const QString &part)
{
    // For the package itself the part is empty, slash is -1, and the result is "_rels/.rels".
    const qsizetype slash = part.lastIndexOf(u'/');
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

// "B12" -> column 1, row 11; false when it is no cell reference.
bool parseReference(QStringView reference, quint32 &row, quint32 &column)
{
    // The loop takes at most four letters; a fifth stays in front of the digits, which then fail
    // to parse. For "AA3", letters is 1*26+1 = 27, giving column 26 and row 2.
    qsizetype at = 0;
    quint64 letters = 0;
    while (at < reference.size() && reference[at].isLetter() && at < 4) {
        const char16_t c = QChar::toUpper(reference[at].unicode());
        // isLetter also accepts letters outside A to Z, and these are refused here.
        if (c < u'A' || c > u'Z')
            return false;
        letters = letters * 26 + (c - u'A' + 1);
        ++at;
    }
    bool ok = false;
    const quint64 number = reference.mid(at).toULongLong(&ok);
    // Row numbers are 1-based and bounded by the grid, so a row of 0, or one above maxRows, is no
    // reference.
    if (letters == 0 || !ok || number == 0 || number > quint64(XlsxWorkbookReader::maxRows))
        return false;
    column = quint32(letters - 1);
    row = quint32(number - 1);
    return true;
}

bool isTrue(QStringView value)
{
    return value == u"1" || value == u"true";
}

} // namespace

QString XlsxWorkbookReader::unescaped(const QString &text)
{
    // Most text holds no escape and is returned as it is.
    if (!text.contains(QLatin1StringView("_x")))
        return text;
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An escape is exactly seven characters, "_x", four hex digits, then "_". "_x000D_" gives
        // code 0x000D, and i moves onto the closing underscore. Where the four characters are not
        // hex, the underscore is kept as plain text and scanning goes on from the next character.
        if (text[i] == u'_' && i + 6 < text.size() && text[i + 1] == u'x' && text[i + 6] == u'_') {
            bool ok = false;
            const ushort code = QStringView(text).mid(i + 2, 4).toUShort(&ok, 16);
            if (ok) {
                plain += QChar(code);
                i += 6;
                continue;
            }
        }
        plain += text[i];
    }
    return plain;
}

bool XlsxWorkbookReader::open(const QString &path, QString *error)
{
    // The grid is cleared first, so nothing from an earlier open survives, even when the path is
    // refused.
    m_grid.clear();
    QString reason;
    Outcome outcome = Outcome::Damaged;
    ZipContainer zip;
    if (!WorkbookFile::isRegularFile(path, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    if (zip.open(path))
        outcome = read(zip);
    if (outcome == Outcome::Read)
        return true;
    // The grid is cleared again because a read that fails midway may already have stored strings,
    // formats and cells.
    m_grid.clear();
    if (error)
        *error = outcome == Outcome::NoSheet ? WorkbookMessages::noSheet : WorkbookMessages::damagedXlsx;
    return false;
}

bool XlsxWorkbookReader::readRelationships(ZipContainer &zip, const QString &part, Relationships &relationships)
{
    QByteArray bytes;
    // A relationships part is capped at 16 MiB. Its absence is no damage: the part simply has no
    // relationships.
    const ZipContainer::Status status = zip.read(relationshipsOf(part), bytes, qint64(16) << 20);
    if (status == ZipContainer::Status::Missing)
        return true;
    if (status != ZipContainer::Status::Read)
        return false;
    XmlPartReader xml(bytes);
    while (xml.next()) {
        // Any relationship with a TargetMode attribute is left out, so only targets inside the zip
        // are resolved. Ids are hash keys, so a repeated Id keeps the last one read.
        if (xml.isStart() && xml.name() == u"Relationship"
            && xml.attribute(QLatin1StringView("TargetMode")).isEmpty()) {
            relationships.insert(xml.attribute(QLatin1StringView("Id")).toString(),
                                 Relationship{xml.attribute(QLatin1StringView("Type")).toString(),
                                              resolved(part, xml.attribute(QLatin1StringView("Target")).toString())});
        }
    }
    return !xml.damaged();
}

XlsxWorkbookReader::Outcome XlsxWorkbookReader::read(ZipContainer &zip)
{
    // The package names its workbook part; Excel always calls it xl/workbook.xml.
    Relationships package;
    // The empty part name reads the package's own relationships from "_rels/.rels".
    if (!readRelationships(zip, QStringLiteral(""), package))
        return Outcome::Damaged;
    QString workbook = QStringLiteral("xl/workbook.xml");
    // An officeDocument relationship, when present, replaces the default workbook name.
    for (const Relationship &relationship : std::as_const(package)) {
        if (typeIs(relationship.type, QLatin1StringView("officeDocument")))
            workbook = relationship.target;
    }

    // Where the workbook's relationships are lost, its parts are where
    // every writer puts them.
    Relationships parts;
    // Unreadable workbook relationships count as none, so the default part names below apply
    // instead of failing the file.
    if (!readRelationships(zip, workbook, parts))
        parts.clear();

    QByteArray bytes;
    if (zip.read(workbook, bytes, qint64(16) << 20) != ZipContainer::Status::Read)
        return Outcome::Damaged;
    struct Sheet
    {
        QString part;
        bool worksheet;
    };
    QList<Sheet> sheets;
    qsizetype active = 0;
    bool viewSeen = false;
    XmlPartReader xml(bytes);
    while (xml.next()) {
        if (!xml.isStart())
            continue;
        if (xml.name() == u"workbookPr") {
            m_grid.formats().setDate1904(isTrue(xml.attribute(QLatin1StringView("date1904"))));
        } else if (xml.name() == u"workbookView" && !viewSeen) {
            viewSeen = true;
            active = xml.attribute(QLatin1StringView("activeTab")).toLongLong();
        } else if (xml.name() == u"sheet") {
            // Each sheet's r:id is looked up in the workbook's relationships, whose type tells a
            // worksheet from a chart or other sheet. Without a match, the sheet is taken for a
            // worksheet at the usual path, numbered by its position: the third sheet becomes
            // sheet3.xml.
            const auto found = parts.constFind(xml.relationshipAttribute(QLatin1StringView("id")).toString());
            if (found != parts.cend())
                sheets.append({found->target, typeIs(found->type, QLatin1StringView("worksheet"))});
            else
                sheets.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheets.size() + 1), true});
        }
    }
    if (xml.damaged())
        return Outcome::Damaged;

    QString sheet;
    // The active tab is used only when it is in range and a worksheet. Otherwise the first
    // worksheet in workbook order is used. With none, for example when every sheet is a chart
    // sheet, there is nothing to show.
    if (active >= 0 && active < sheets.size() && sheets[active].worksheet) {
        sheet = sheets[active].part;
    } else {
        for (const Sheet &one : std::as_const(sheets)) {
            if (one.worksheet) {
                sheet = one.part;
                break;
            }
        }
    }
    if (sheet.isEmpty())
        return Outcome::NoSheet;

    // The usual style and string parts stand in only when no workbook relationships were read.
    // Their keys matter not, since only the type and target are used.
    if (parts.isEmpty()) {
        parts.insert(QStringLiteral("styles"), {QStringLiteral("/styles"), QStringLiteral("xl/styles.xml")});
        parts.insert(QStringLiteral("strings"),
                     {QStringLiteral("/sharedStrings"), QStringLiteral("xl/sharedStrings.xml")});
    }
    // Styles and shared strings must be loaded before the sheet. readCell checks each
    // shared-string index against the count read so far, and setNumber receives cell-format
    // indexes that refer to the formats added here.
    for (const Relationship &relationship : std::as_const(parts)) {
        if (typeIs(relationship.type, QLatin1StringView("styles")) && !readStyles(zip, relationship.target))
            return Outcome::Damaged;
        if (typeIs(relationship.type, QLatin1StringView("sharedStrings"))
            && !readSharedStrings(zip, relationship.target))
            return Outcome::Damaged;
    }
    // A sheet part that cannot be read is damage, unlike missing styles or strings.
    return readSheet(zip, sheet) ? Outcome::Read : Outcome::Damaged;
}

bool XlsxWorkbookReader::readStyles(ZipContainer &zip, const QString &part)
{
    ZipContainer::Status status;
    const std::unique_ptr<QIODevice> device = zip.stream(part, &status);
    // A missing styles part is allowed; any other failure to stream it is damage.
    if (!device)
        return status == ZipContainer::Status::Missing;
    XmlPartReader xml(device.get());
    bool inCellFormats = false;
    while (xml.next()) {
        // cellXfs is entered at its start tag and left at its end, so xf elements outside it, such
        // as those under cellStyleXfs, are not counted.
        if (xml.name() == u"cellXfs") {
            inCellFormats = xml.isStart();
        } else if (xml.isStart() && xml.name() == u"numFmt") {
            const uint id = xml.attribute(QLatin1StringView("numFmtId")).toUInt();
            // An id beyond 16 bits cannot be stored, so that custom format is dropped.
            if (id <= 0xFFFF)
                m_grid.formats().addNumberFormat(quint16(id),
                                                 xml.attribute(QLatin1StringView("formatCode")).toString());
        } else if (xml.isStart() && inCellFormats && xml.name() == u"xf") {
            // Every xf inside cellXfs adds one cell format, even one with an unusable id (stored
            // as 0). This keeps the formats in order, so a cell's s="n" still refers to the nth
            // xf, counting from 0.
            const uint id = xml.attribute(QLatin1StringView("numFmtId")).toUInt();
            m_grid.formats().addCellFormat(id <= 0xFFFF ? quint16(id) : 0);
        }
    }
    return !xml.damaged();
}

bool XlsxWorkbookReader::readStringItem(XmlPartReader &xml, QString &text)
{
    text.clear();
    // This is the item's own depth. XmlPartReader reports an end element at the depth of its
    // start, so the matching end closes the item.
    const int depth = xml.depth();
    QString part;
    while (xml.next()) {
        if (xml.isEnd() && xml.depth() == depth)
            return text.size() <= maxCellText;
        if (!xml.isStart())
            continue;
        // Phonetic runs (rPh) hold t elements of their own; they are skipped whole so their text
        // is not joined in.
        if (xml.name() == u"rPh") {
            if (!xml.skip())
                return false;
        } else if (xml.name() == u"t") {
            if (!xml.readText(part))
                return false;
            text += part;
            if (text.size() > maxCellText)
                return false;
        }
    }
    // The part ended inside the item.
    return false;
}

bool XlsxWorkbookReader::readSharedStrings(ZipContainer &zip, const QString &part)
{
    ZipContainer::Status status;
    const std::unique_ptr<QIODevice> device = zip.stream(part, &status);
    if (!device)
        return status == ZipContainer::Status::Missing;
    XmlPartReader xml(device.get());
    QString text;
    while (xml.next()) {
        // Excel 2007's beta called a string item sstItem.
        if (xml.isStart() && (xml.name() == u"si" || xml.name() == u"sstItem")) {
            // Items are appended in order, so a cell's shared-string index n refers to the item at
            // position n, counting from 0. An item that is too long or damaged fails the whole
            // part.
            if (!readStringItem(xml, text))
                return false;
            m_grid.addSharedString(unescaped(text));
        }
    }
    return !xml.damaged();
}

bool XlsxWorkbookReader::readSheet(ZipContainer &zip, const QString &part)
{
    ZipContainer::Status status;
    const std::unique_ptr<QIODevice> device = zip.stream(part, &status);
    if (!device)
        return false;
    XmlPartReader xml(device.get());
    // row starts at -1 so that a first row without r becomes row 0; each later row without r
    // follows the one before. A row with r="5" becomes row 4.
    qint64 row = -1;
    quint32 column = 0;
    while (xml.next()) {
        if (!xml.isStart())
            continue;
        if (xml.name() == u"row") {
            const QStringView number = xml.attribute(QLatin1StringView("r"));
            row = number.isEmpty() ? row + 1 : number.toLongLong() - 1;
            if (row < 0 || row >= maxRows)
                return false;
            // Columns restart at each row, for cells that carry no reference.
            column = 0;
        } else if (xml.name() == u"c") {
            // A cell met before any row element is placed in row 0.
            if (row < 0)
                row = 0;
            if (!readCell(xml, quint32(row), column))
                return false;
        } else if (xml.name() == u"dimension") {
            // The declared range, which the cells may stay within.
            const QStringView range = xml.attribute(QLatin1StringView("ref"));
            quint32 lastRow = 0;
            quint32 lastColumn = 0;
            // Only the end of the range is used: "A1:C20" gives "C20", row 19, so the grid has 20
            // rows even where the last cells are empty. A lone reference without ':' is taken
            // whole, since indexOf then gives -1.
            if (parseReference(range.mid(range.indexOf(u':') + 1), lastRow, lastColumn))
                m_grid.extendRows(int(lastRow) + 1);
        } else if (xml.name() == u"sheetData" || xml.name() == u"worksheet") {
            // These containers are descended into. Every other element, such as column widths or
            // merged ranges, is passed over whole.
            continue;
        } else if (!xml.skip()) {
            return false;
        }
    }
    return !xml.damaged();
}

bool XlsxWorkbookReader::readCell(XmlPartReader &xml, quint32 row, quint32 &column)
{
    // A cell's own reference sets both its row and its column, overriding the row element. Without
    // one, the cell takes the running column.
    const QStringView reference = xml.attribute(QLatin1StringView("r"));
    quint32 referencedRow = row;
    if (!reference.isEmpty() && !parseReference(reference, referencedRow, column))
        return false;
    // column moves past this cell, so the next cell without a reference lands to its right. Cells
    // beyond the first columnsRead columns are skipped whole.
    const quint32 at = column++;
    if (at >= quint32(columnsRead))
        return xml.skip();
    const QString type = xml.attribute(QLatin1StringView("t")).toString();
    const uint style = xml.attribute(QLatin1StringView("s")).toUInt();
    // A style index above 16 bits falls back to cell format 0.
    const quint16 cellFormat = style <= 0xFFFF ? quint16(style) : 0;

    QString value;
    QString inlineText;
    bool hasValue = false;
    bool hasInline = false;
    const int depth = xml.depth();
    // The children are read up to the cell's end. v holds the value or shared-string index, and is
    // holds an inline string. Anything else, such as a formula's f, is skipped, so a formula shows
    // its cached value.
    while (xml.next()) {
        if (xml.isEnd() && xml.depth() == depth)
            break;
        if (!xml.isStart())
            continue;
        if (xml.name() == u"v") {
            if (!xml.readText(value) || value.size() > maxCellText)
                return false;
            hasValue = true;
        } else if (xml.name() == u"is") {
            if (!readStringItem(xml, inlineText))
                return false;
            hasInline = true;
        } else if (!xml.skip()) {
            return false;
        }
    }
    if (xml.damaged())
        return false;
    // The reference's row is applied only once the element has been read through.
    row = referencedRow;

    // An inline string's text, or the value some writers put there instead.
    if (hasInline && (type == u"inlineStr" || !hasValue)) {
        m_grid.setText(row, at, unescaped(inlineText));
        return true;
    }
    // A cell with no v, or with an empty v of any type but a string, is empty. An empty str cell
    // is kept as empty text.
    if (!hasValue || (value.isEmpty() && type != u"str" && type != u"inlineStr")) {
        m_grid.setEmpty(row, at);
        return true;
    }
    if (type == u"s") {
        bool ok = false;
        const qulonglong index = value.trimmed().toULongLong(&ok);
        // An index past the strings already read is damage, not an empty cell.
        if (!ok || index >= qulonglong(m_grid.sharedStringCount()))
            return false;
        m_grid.setShared(row, at, quint32(index));
    } else if (type == u"str" || type == u"inlineStr") {
        m_grid.setText(row, at, unescaped(value));
    } else if (type == u"b") {
        m_grid.setBoolean(row, at, isTrue(value.trimmed()));
    } else if (type == u"e") {
        // Error text that SheetGrid does not know gets a fixed default code.
        m_grid.setError(row, at, SheetGrid::errorCode(value.trimmed()).value_or(0x2A));
    } else if (type == u"d") {
        // An ISO date, as a serial number of days from Excel's epoch.
        const QDateTime when = QDateTime::fromString(value.trimmed(), Qt::ISODate);
        // A date that does not parse is kept as the text written.
        if (!when.isValid()) {
            m_grid.setText(row, at, value);
            return true;
        }
        // The date and the clock as written, whatever zone they name.
        const double days =
            double(QDate(1899, 12, 30).daysTo(when.date())) + when.time().msecsSinceStartOfDay() / 86400000.0;
        // Day 0 is 1899-12-30. For "1900-01-01T12:00", daysTo gives 2 and 43200000/86400000 adds
        // 0.5, so the serial is 2.5.
        m_grid.setNumber(row, at, days, cellFormat);
    } else {
        bool ok = false;
        const double number = value.trimmed().toDouble(&ok);
        // "NaN" and "INF" parse, but are no number a sheet holds: shown as written.
        if (ok && std::isfinite(number))
            m_grid.setNumber(row, at, number, cellFormat);
        else
            m_grid.setText(row, at, value);
    }
    return true;
}
