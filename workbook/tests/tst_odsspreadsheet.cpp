/*
 * Runs OdsSpreadsheet over OpenDocument XML built in this file. content builds a spreadsheet body
 * from table rows, while settings and manifest build the other package parts. Each test calls read
 * with the bytes, an active table name and a row bound, then checks the Verdict, rowCount,
 * tableName, reason and cell, mostly through sheetText. init sets the default locale to Russian
 * before every test, so numbers expect a decimal comma and booleans and errors expect Russian
 * words. Later tests cover the bounds: huge repeats, space counts, deep nesting, entities,
 * truncated input and the peak memory a read uses.
 */
#include "platform/testsupport/peakmemory.h"
#include "workbook/odsspreadsheet.h"
#include "workbook/tests/odsfuzzchecks.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTest>

namespace {

// The grid of an .xls sheet, which the questionnaire's readers share.
constexpr int kGridRows = 65536;

// Every root element gets these declarations so that the prefixed names in the test rows resolve;
// the undeclared prefix x in one of the refused contents shows what happens without one.
const QByteArray kNamespaces =
    R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
    R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
    R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
    R"( xmlns:config="urn:oasis:names:tc:opendocument:xmlns:config:1.0")"
    R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
    R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
    R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
    R"( xmlns:number="urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0")"
    R"( xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0")"
    // Not a raw string: moc would take its slashes for a comment.
    " xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// content.xml with the given tables in its spreadsheet body, what comes
// between the XML declaration and the root, and the styles before the body.
QByteArray content(const QByteArray &tables, const QByteArray &prolog = QByteArray(),
                   const QByteArray &styles = QByteArray())
{
    // The prolog goes between the XML declaration and the root, which is where a DOCTYPE with
    // entities has to sit; styles go before the body, where the date tests place their automatic
    // styles.
    return R"(<?xml version="1.0" encoding="UTF-8"?>)" + prolog + "<office:document-content" + kNamespaces + ">"
        + styles + R"(<office:body><office:spreadsheet>)" + tables
        + R"(</office:spreadsheet></office:body></office:document-content>)";
}

// The name is inserted without escaping, so it must contain no quote, ampersand or less-than sign
// for the XML to stay well formed.
QByteArray table(const QByteArray &name, const QByteArray &rows)
{
    return R"(<table:table table:name=")" + name + R"(">)" + rows + "</table:table>";
}

// One table of the given rows.
QByteArray sheet(const QByteArray &rows)
{
    // Most tests pass an empty active name to read, so this single table is the one that gets
    // read.
    return content(table("Лист1", rows));
}

// settings.xml whose first view shows the named table.
QByteArray settings(const QByteArray &activeTable)
{
    // The name sits in the first entry of the Views map inside the view settings, after a sibling
    // item, so it has to be found among other settings.
    return R"(<?xml version="1.0" encoding="UTF-8"?><office:document-settings)" + kNamespaces
        + R"(><office:settings>)"
          R"(<config:config-item-set config:name="ooo:view-settings">)"
          R"(<config:config-item config:name="VisibleAreaTop" config:type="int">0</config:config-item>)"
          R"(<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>)"
          R"(<config:config-item config:name="ViewId" config:type="string">view1</config:config-item>)"
          R"(<config:config-item config:name="ActiveTable" config:type="string">)"
        + activeTable
        + R"(</config:config-item></config:config-item-map-entry></config:config-item-map-indexed>)"
          R"(</config:config-item-set></office:settings></office:document-settings>)";
}

QByteArray manifest(const QByteArray &contentEntry, const QByteArray &prolog = QByteArray())
{
    // The entry for the package root is always written; contentEntry adds entries after it, and
    // the prolog lets a test insert a DOCTYPE.
    return R"(<?xml version="1.0" encoding="UTF-8"?>)" + prolog
        + R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">)"
          R"(<manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>)"
        + contentEntry + "</manifest:manifest>";
}

// The first three columns of every row, cells joined by tabs, rows by line breaks.
QString sheetText(const OdsSpreadsheet &spreadsheet)
{
    // An empty cell joins as an empty string, so a row holding only a in column 1 becomes a
    // followed by two tabs; with no rows the result is an empty string, not a blank line.
    QStringList rows;
    for (int row = 1; row <= spreadsheet.rowCount(); ++row)
        rows << QStringList{spreadsheet.cell(row, 1), spreadsheet.cell(row, 2), spreadsheet.cell(row, 3)}.join(u'\t');
    return rows.join(u'\n');
}

} // namespace

// Lets Verdict serve as a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(OdsSpreadsheet::Verdict)

class TestOdsSpreadsheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // setDefault applies to the whole process, so init sets Russian before each test and cleanup
    // restores C; a locale set inside one test therefore cannot leak into the next.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // What the cell shows in the spreadsheet is not always what the .xls
    // reader shows for the same value: numbers come from their values, not
    // from the formatted paragraph.
    void valuesReadAsTheXlsReaderShowsThem_data()
    {
        // Each row pairs the XML of one cell with the text that cell(1, 1) must return.
        QTest::addColumn<QByteArray>("cell");
        QTest::addColumn<QString>("expected");
        QTest::newRow("float") << QByteArray(
            R"(<table:table-cell office:value-type="float" office:value="3.5"><text:p>3,50</text:p></table:table-cell>)")
                               << QStringLiteral("3,5");
        // The paragraph shows digit grouping, but the value has none, so neither does the result.
        QTest::newRow("float without grouping") << QByteArray(
            R"(<table:table-cell office:value-type="float" office:value="1234567"><text:p>1 234 567</text:p></table:table-cell>)")
                                                << QStringLiteral("1234567");
        QTest::newRow("percentage") << QByteArray(
            R"(<table:table-cell office:value-type="percentage" office:value="0.25"><text:p>25%</text:p></table:table-cell>)")
                                    << QStringLiteral("0,25");
        QTest::newRow("currency") << QByteArray(
            R"(<table:table-cell office:value-type="currency" office:currency="RUB" office:value="12.5"><text:p>12,50 ₽</text:p></table:table-cell>)")
                                  << QStringLiteral("12,5");
        // When the value does not parse as a number, the paragraph's text is used instead.
        QTest::newRow("float whose value is not a number") << QByteArray(
            R"(<table:table-cell office:value-type="float" office:value="много"><text:p>много</text:p></table:table-cell>)")
                                                           << QStringLiteral("много");
        QTest::newRow("date") << QByteArray(
            R"(<table:table-cell office:value-type="date" office:date-value="2024-03-01"><text:p>1 марта</text:p></table:table-cell>)")
                              << QStringLiteral("01.03.2024");
        QTest::newRow("date and time") << QByteArray(
            R"(<table:table-cell office:value-type="date" office:date-value="2024-03-01T10:30:05"><text:p>01.03.24 10:30</text:p></table:table-cell>)")
                                       << QStringLiteral("01.03.2024 10:30:05");
        QTest::newRow("date at midnight") << QByteArray(
            R"(<table:table-cell office:value-type="date" office:date-value="2024-03-01T00:00:00"><text:p>01.03.24</text:p></table:table-cell>)")
                                          << QStringLiteral("01.03.2024");
        // One day before the 1899-12-30 null date gives -1, which is shown as a number rather than
        // a date.
        QTest::newRow("date before 1900 as its serial number") << QByteArray(
            R"(<table:table-cell office:value-type="date" office:date-value="1899-12-29"><text:p>29.12.1899</text:p></table:table-cell>)")
                                                               << QStringLiteral("-1");
        QTest::newRow("time") << QByteArray(
            R"(<table:table-cell office:value-type="time" office:time-value="PT10H30M05S"><text:p>10:30</text:p></table:table-cell>)")
                              << QStringLiteral("10:30:05");
        // Twenty-six hours lose the full day and leave 02:00:00; the 0.4 of a second does not
        // show.
        QTest::newRow("time past a day") << QByteArray(
            R"(<table:table-cell office:value-type="time" office:time-value="PT26H00M00.4S"><text:p>26:00:00</text:p></table:table-cell>)")
                                         << QStringLiteral("02:00:00");
        // A whole day in the duration is dropped the same way, leaving only the three hours.
        QTest::newRow("time of days and hours") << QByteArray(
            R"(<table:table-cell office:value-type="time" office:time-value="P1DT3H"><text:p>27:00</text:p></table:table-cell>)")
                                                << QStringLiteral("03:00:00");
        QTest::newRow("boolean true") << QByteArray(
            R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>TRUE</text:p></table:table-cell>)")
                                      << QStringLiteral("ИСТИНА");
        // The paragraph's word is ignored: the boolean value decides, and it is written in the
        // locale's word.
        QTest::newRow("boolean false") << QByteArray(
            R"(<table:table-cell office:value-type="boolean" office:boolean-value="false"><text:p>FAUX</text:p></table:table-cell>)")
                                       << QStringLiteral("ЛОЖЬ");
        // An error is recognised by calcext:value-type, and its paragraph text is mapped to the
        // locale's name for that error.
        QTest::newRow("error") << QByteArray(
            R"(<table:table-cell table:formula="of:=1/0" office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#DIV/0!</text:p></table:table-cell>)")
                               << QStringLiteral("#ДЕЛ/0!");
        QTest::newRow("not available") << QByteArray(
            R"(<table:table-cell office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>#N/A</text:p></table:table-cell>)")
                                       << QStringLiteral("#Н/Д");
        // With no counterpart to map to, the paragraph text is kept exactly as written.
        QTest::newRow("error Excel has no name for") << QByteArray(
            R"(<table:table-cell office:value-type="string" office:string-value="" calcext:value-type="error"><text:p>Err:502</text:p></table:table-cell>)")
                                                     << QStringLiteral("Err:502");
        QTest::newRow("string") << QByteArray(
            R"(<table:table-cell office:value-type="string"><text:p>Линия жизни</text:p></table:table-cell>)")
                                << QStringLiteral("Линия жизни");
        // The string value takes precedence over a paragraph padded with a counted space in front
        // and a plain space behind.
        QTest::newRow("string whose paragraph is padded") << QByteArray(
            R"(<table:table-cell office:value-type="string" office:string-value="KAPANIS"><text:p><text:s/>KAPANIS </text:p></table:table-cell>)")
                                                          << QStringLiteral("KAPANIS");
        QTest::newRow("string given only as a value")
            << QByteArray(R"(<table:table-cell office:value-type="string" office:string-value="Холм Венеры"/>)")
            << QStringLiteral("Холм Венеры");
        QTest::newRow("paragraph without a value type")
            << QByteArray(R"(<table:table-cell><text:p>quit</text:p></table:table-cell>)") << QStringLiteral("quit");
        // One counted element of three spaces gives exactly three spaces, and they are not
        // trimmed.
        QTest::newRow("only spaces") << QByteArray(
            R"(<table:table-cell office:value-type="string"><text:p><text:s text:c="3"/></text:p></table:table-cell>)")
                                     << QStringLiteral("   ");
    }
    void valuesReadAsTheXlsReaderShowsThem()
    {
        QFETCH(QByteArray, cell);
        QFETCH(QString, expected);
        OdsSpreadsheet spreadsheet;
        // The cell is wrapped in a single table-row of the one sheet and read with an empty active
        // name.
        QCOMPARE(spreadsheet.read(sheet("<table:table-row>" + cell + "</table:table-row>"), QString(), kGridRows),
                 OdsSpreadsheet::Verdict::Read);
        QCOMPARE(spreadsheet.rowCount(), 1);
        QCOMPARE(spreadsheet.cell(1, 1), expected);
    }

    // A date's format decides, as in Excel, whether its time is shown; the
    // format comes from the cell's style, or its row's or column's.
    void datesShownByTheirFormat_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QString>("expected");
        // ce1 names N1, a day.month.year style, so the 10:30:05 stored in the value is hidden.
        QTest::newRow("a date format hides the time") << QByteArray(
            R"(<table:table-row><table:table-cell table:style-name="ce1" office:value-type="date" office:date-value="2024-03-01T10:30:05"><text:p>01.03.24</text:p></table:table-cell></table:table-row>)")
                                                      << QStringLiteral("01.03.2024\t\t");
        // N2 includes hours and minutes, so midnight is shown, with seconds added beyond the
        // style's own fields.
        QTest::newRow("a date and time format shows midnight") << QByteArray(
            R"(<table:table-row><table:table-cell table:style-name="ce2" office:value-type="date" office:date-value="2024-03-01"><text:p>01.03.24 00:00</text:p></table:table-cell></table:table-row>)")
                                                               << QStringLiteral("01.03.2024 00:00:00\t\t");
        // N3 is a time style, so only the time of the date value is shown.
        QTest::newRow("a time format shows the time alone") << QByteArray(
            R"(<table:table-row><table:table-cell table:style-name="ce3" office:value-type="date" office:date-value="2024-03-01T10:30:05"><text:p>10:30</text:p></table:table-cell></table:table-row>)")
                                                            << QStringLiteral("10:30:05\t\t");
        // The cell has no style of its own, so the row's default cell style supplies N1.
        QTest::newRow("the row's format") << QByteArray(
            R"(<table:table-row table:default-cell-style-name="ce1"><table:table-cell office:value-type="date" office:date-value="2024-03-01T10:30:05"><text:p>01.03.24</text:p></table:table-cell></table:table-row>)")
                                          << QStringLiteral("01.03.2024\t\t");
        // Two unstyled column definitions come first, so the styled column is column 3, and the
        // row skips two empty cells to reach it.
        QTest::newRow("the column's format") << QByteArray(
            R"(<table:table-column table:number-columns-repeated="2"/><table:table-column table:default-cell-style-name="ce1"/>)"
            R"(<table:table-row><table:table-cell table:number-columns-repeated="2"/><table:table-cell office:value-type="date" office:date-value="2024-03-01T10:30:05"><text:p>01.03.24</text:p></table:table-cell></table:table-row>)")
                                             << QStringLiteral("\t\t01.03.2024");
        // ce4 has text properties but no data style, so the date is shown in full, just as an
        // unstyled cell would show it.
        QTest::newRow("a style without a date format") << QByteArray(
            R"(<table:table-row><table:table-cell table:style-name="ce4" office:value-type="date" office:date-value="2024-03-01T10:30:05"><text:p>01.03.24</text:p></table:table-cell></table:table-row>)")
                                                       << QStringLiteral("01.03.2024 10:30:05\t\t");
    }
    void datesShownByTheirFormat()
    {
        QFETCH(QByteArray, row);
        QFETCH(QString, expected);
        // Only ce1 to ce3 point at a data style; N1 and N2 are date styles and N3 is a time style.
        const QByteArray styles =
            R"(<office:automatic-styles>)"
            R"(<number:date-style style:name="N1"><number:day/><number:text>.</number:text><number:month/><number:text>.</number:text><number:year/></number:date-style>)"
            R"(<number:date-style style:name="N2"><number:day/><number:text>.</number:text><number:month/><number:text> </number:text><number:hours/><number:text>:</number:text><number:minutes/></number:date-style>)"
            R"(<number:time-style style:name="N3"><number:hours/><number:text>:</number:text><number:minutes/></number:time-style>)"
            R"(<style:style style:name="ce1" style:family="table-cell" style:data-style-name="N1"/>)"
            R"(<style:style style:name="ce2" style:family="table-cell" style:data-style-name="N2"/>)"
            R"(<style:style style:name="ce3" style:family="table-cell" style:data-style-name="N3"/>)"
            R"(<style:style style:name="ce4" style:family="table-cell"><style:text-properties fo:font-weight="bold"/></style:style>)"
            R"(</office:automatic-styles>)";
        OdsSpreadsheet spreadsheet;
        QCOMPARE(spreadsheet.read(content(table("Лист1", row), QByteArray(), styles), QString(), kGridRows),
                 OdsSpreadsheet::Verdict::Read);
        QCOMPARE(sheetText(spreadsheet), expected);
    }

    void booleansAndErrorsInTheLocalesWords_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // The same three cells are read under each locale: the boolean and the error take the
        // locale's words, and the decimal separator follows the locale as well.
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QStringLiteral("ИСТИНА\t#ЗНАЧ!\t2,5");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("TRUE\t#VALUE!\t2.5");
    }
    void booleansAndErrorsInTheLocalesWords()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        // This overrides init's Russian default before read, so the English row gets English
        // words.
        QLocale::setDefault(locale);
        OdsSpreadsheet spreadsheet;
        // The error cell's paragraph holds the Russian #ЗНАЧ!, yet English expects #VALUE!, so the
        // error text is recognised and renamed for the current locale.
        spreadsheet.read(
            sheet(
                R"(<table:table-row>)"
                R"(<table:table-cell office:value-type="boolean" office:boolean-value="true"><text:p>ИСТИНА</text:p></table:table-cell>)"
                R"(<table:table-cell office:value-type="string" calcext:value-type="error"><text:p>#ЗНАЧ!</text:p></table:table-cell>)"
                R"(<table:table-cell office:value-type="float" office:value="2.5"><text:p>2,5</text:p></table:table-cell>)"
                R"(</table:table-row>)"),
            QString(), kGridRows);
        QCOMPARE(sheetText(spreadsheet), expected);
    }

    void paragraphsAsShown_data()
    {
        QTest::addColumn<QByteArray>("paragraphs");
        QTest::addColumn<QString>("expected");
        // Paragraphs are joined with line breaks, and an empty paragraph leaves an empty line
        // between them.
        QTest::newRow("two paragraphs") << QByteArray("<text:p>Split</text:p><text:p>Line</text:p>")
                                        << QStringLiteral("Split\nLine");
        QTest::newRow("an empty paragraph between")
            << QByteArray("<text:p>a</text:p><text:p/><text:p>b</text:p>") << QStringLiteral("a\n\nb");
        // text:s without a count adds one space, and the literal space before it stays as well,
        // giving two.
        QTest::newRow("one extra space") << QByteArray("<text:p>Value <text:s/>With</text:p>")
                                         << QStringLiteral("Value  With");
        QTest::newRow("counted spaces before and after")
            << QByteArray(R"(<text:p><text:s text:c="2"/>Value <text:s text:c="2"/>After <text:s/></text:p>)")
            << QStringLiteral("  Value   After  ");
        // Runs of plain spaces in the XML, both inside the paragraph and inside a span, are kept
        // as written rather than collapsed.
        QTest::newRow("runs of spaces written as they are")
            << QByteArray("<text:p>  Линия<text:span>     </text:span>жизни </text:p>")
            << QStringLiteral("  Линия     жизни ");
        QTest::newRow("tab and line break")
            << QByteArray("<text:p>a<text:tab/>b<text:line-break/>c</text:p>") << QStringLiteral("a\tb\nc");
        // Text inside spans and links belongs to the cell, with the link target ignored.
        QTest::newRow("spans and links") << QByteArray("<text:p>См. <text:span text:style-name='T1'>линию</text:span> "
                                                       "<text:a xlink:href='#Лист2.A1'>сердца</text:a></text:p>")
                                         << QStringLiteral("См. линию сердца");
        QTest::newRow("heading") << QByteArray("<text:h>Заголовок</text:h>") << QStringLiteral("Заголовок");
        // Text in an annotation, and in a frame nested inside the paragraph, is left out, while
        // the paragraph's own text stays.
        QTest::newRow("comment and shape left out") << QByteArray(
            "<office:annotation><text:p>заметка</text:p></office:annotation>"
            "<text:p>текст<draw:frame><draw:text-box><text:p>рамка</text:p></draw:text-box></draw:frame></text:p>")
                                                    << QStringLiteral("текст");
    }
    void paragraphsAsShown()
    {
        QFETCH(QByteArray, paragraphs);
        QFETCH(QString, expected);
        OdsSpreadsheet spreadsheet;
        QCOMPARE(spreadsheet.read(sheet(R"(<table:table-row><table:table-cell office:value-type="string">)" + paragraphs
                                        + "</table:table-cell></table:table-row>"),
                                  QString(), kGridRows),
                 OdsSpreadsheet::Verdict::Read);
        QCOMPARE(spreadsheet.cell(1, 1), expected);
    }

    // A count of a billion spaces would otherwise make a cell of two gigabytes.
    void spacesStopAtTheCellLimit()
    {
        // This test does not check the verdict of the read, only the resulting cell.
        OdsSpreadsheet spreadsheet;
        spreadsheet.read(
            sheet(R"(<table:table-row><table:table-cell office:value-type="string">)"
                  R"(<text:p>a<text:s text:c="1000000000"/>b<text:s text:c="99999999999999999999"/></text:p>)"
                  R"(</table:table-cell></table:table-row>)"),
            QString(), kGridRows);
        const QString text = spreadsheet.cell(1, 1);
        // The first count alone reaches maxCellText, so the cell is cut there and the b after it
        // is never added; the second count is too large even for 64 bits.
        QCOMPARE(text.size(), OdsSpreadsheet::maxCellText);
        QVERIFY(text.startsWith(QStringLiteral("a ")));
        QVERIFY(!text.contains(u'b'));
    }

    void gridAsShown_data()
    {
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<QString>("expected");
        // a and b are one-cell strings used to show where values land.
        const QByteArray a = R"(<table:table-cell office:value-type="string"><text:p>a</text:p></table:table-cell>)";
        const QByteArray b = R"(<table:table-cell office:value-type="string"><text:p>b</text:p></table:table-cell>)";
        // A repeated cell copies its value into every column it covers.
        QTest::newRow("cells repeated across") << QByteArray(
            R"(<table:table-row><table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>a</text:p></table:table-cell>)"
            + b + "</table:table-row>") << QStringLiteral("a\ta\tb");
        QTest::newRow("empty cells before") << QByteArray(
            R"(<table:table-row><table:table-cell table:number-columns-repeated="2"/>)" + a + "</table:table-row>")
                                            << QStringLiteral("\t\ta");
        QTest::newRow("rows repeated down")
            << QByteArray(R"(<table:table-row table:number-rows-repeated="3">)" + a + "</table:table-row>")
            << QStringLiteral("a\t\t\na\t\t\na\t\t");
        // Two empty rows between data rows stay as rows, which makes four rows in all.
        QTest::newRow("empty rows between are rows") << QByteArray(
            "<table:table-row>" + a
            + R"(</table:table-row><table:table-row table:number-rows-repeated="2"><table:table-cell/></table:table-row><table:table-row>)"
            + b + "</table:table-row>") << QStringLiteral("a\t\t\n\t\t\n\t\t\nb\t\t");
        // A row of 1024 empty cells before the data still counts as row 1.
        QTest::newRow("empty rows before the first") << QByteArray(
            R"(<table:table-row><table:table-cell table:number-columns-repeated="1024"/></table:table-row><table:table-row>)"
            + a + "</table:table-row>") << QStringLiteral("\t\t\na\t\t");
        // More than a million empty rows after the last data add nothing, so rowCount stays 1.
        QTest::newRow("trailing empty rows make none") << QByteArray(
            "<table:table-row>" + a
            + R"(</table:table-row><table:table-row table:number-rows-repeated="1048575"><table:table-cell table:number-columns-repeated="1024"/></table:table-row>)")
                                                       << QStringLiteral("a\t\t");
        // An empty covered cell still takes up a column, so b lands in column 3.
        QTest::newRow("an empty covered cell") << QByteArray(
            R"(<table:table-row><table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>a</text:p></table:table-cell><table:covered-table-cell/>)"
            + b + "</table:table-row>") << QStringLiteral("a\t\tb");
        // Excel keeps what a merge hides, and the .xls reader reads it.
        QTest::newRow("a covered cell keeps its value") << QByteArray(
            R"(<table:table-row><table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>a</text:p></table:table-cell><table:covered-table-cell office:value-type="float" office:value="7"><text:p>7</text:p></table:covered-table-cell>)"
            + b + "</table:table-row>") << QStringLiteral("a\t7\tb");
        // Five repeated covered cells reach past column 3, but since they are empty the first row
        // holds only a.
        QTest::newRow("covered cells repeated across") << QByteArray(
            R"(<table:table-row>)" + a
            + R"(<table:covered-table-cell table:number-columns-repeated="5"/></table:table-row><table:table-row>)" + b
            + "</table:table-row>") << QStringLiteral("a\t\t\nb\t\t");
        // The first row's a and b fall in columns 4 and 5, so that row reads as empty, yet it
        // still counts because a data row follows it.
        QTest::newRow("cells past the third left out")
            << QByteArray(R"(<table:table-row><table:table-cell table:number-columns-repeated="3"/>)" + a + b
                          + "</table:table-row><table:table-row>" + b + "</table:table-row>")
            << QStringLiteral("\t\t\nb\t\t");
        // Header rows and nested row groups are flattened in document order.
        QTest::newRow("header rows and row groups in order")
            << QByteArray("<table:table-header-rows><table:table-row>" + a
                          + "</table:table-row></"
                            "table:table-header-rows><table:table-row-group><table:table-row-group><table:table-row>"
                          + b + "</table:table-row></table:table-row-group></table:table-row-group><table:table-row>"
                          + a + "</table:table-row>")
            << QStringLiteral("a\t\t\nb\t\t\na\t\t");
        // Column definitions and shapes add no rows.
        QTest::newRow("columns and shapes are not rows") << QByteArray(
            R"(<table:table-column table:number-columns-repeated="1024"/><table:shapes><draw:frame/></table:shapes><table:table-row>)"
            + a + "</table:table-row>") << QStringLiteral("a\t\t");
        // A negative repeat count and a repeat count given as a word both count as one row.
        QTest::newRow("a repeat that is not a number counts once") << QByteArray(
            R"(<table:table-row table:number-rows-repeated="-5">)" + a
            + R"(</table:table-row><table:table-row table:number-rows-repeated="два">)" + b + "</table:table-row>")
                                                                   << QStringLiteral("a\t\t\nb\t\t");
        // A table with no rows reads as Read with an empty grid, not as NoTable.
        QTest::newRow("no rows") << QByteArray() << QString();
    }
    void gridAsShown()
    {
        QFETCH(QByteArray, rows);
        QFETCH(QString, expected);
        OdsSpreadsheet spreadsheet;
        QCOMPARE(spreadsheet.read(sheet(rows), QString(), kGridRows), OdsSpreadsheet::Verdict::Read);
        QCOMPARE(sheetText(spreadsheet), expected);
    }

    // Repeats of a million rows and a billion cells are counted, not made:
    // the table ends at the row bound and the fourth column.
    void hugeRepeatsStopAtTheGrid_data()
    {
        // maxRows is the bound passed to read, expectedRows is the rowCount the read must stop at,
        // and lastRow holds the first three columns of that last row.
        QTest::addColumn<QByteArray>("rows");
        QTest::addColumn<int>("maxRows");
        QTest::addColumn<int>("expectedRows");
        QTest::addColumn<QString>("lastRow");
        // A billion copies in each direction: rows stop at kGridRows and columns at three, all of
        // them holding X.
        QTest::newRow("one cell across and down") << QByteArray(
            R"(<table:table-row table:number-rows-repeated="999999999"><table:table-cell table:number-columns-repeated="999999999" office:value-type="string"><text:p>X</text:p></table:table-cell></table:table-row>)")
                                                  << kGridRows << kGridRows << QStringLiteral("X\tX\tX");
        // A smaller bound of 16384 applies to the million repeated rows.
        QTest::newRow("the whole sheet's rows") << QByteArray(
            R"(<table:table-row table:number-rows-repeated="1048576"><table:table-cell office:value-type="float" office:value="1"><text:p>1</text:p></table:table-cell></table:table-row>)")
                                                << 16384 << 16384 << QStringLiteral("1\t\t");
        // 65535 empty rows plus one data row fill the bound of 65536 exactly, and the other eight
        // data rows fall past it.
        QTest::newRow("empty rows up to the bound, then data past it") << QByteArray(
            R"(<table:table-row table:number-rows-repeated="65535"><table:table-cell/></table:table-row><table:table-row table:number-rows-repeated="9"><table:table-cell table:number-columns-repeated="2"/><table:table-cell><text:p>c</text:p></table:table-cell></table:table-row>)")
                                                                       << kGridRows << kGridRows
                                                                       << QStringLiteral("\t\tc");
        // All the data lies past the bound and the rows inside it are empty trailing rows, so none
        // remain; cell(0, n) then gives the empty lastRow.
        QTest::newRow("data only past the bound") << QByteArray(
            R"(<table:table-row table:number-rows-repeated="999999999"><table:table-cell/></table:table-row><table:table-row table:number-rows-repeated="999999999"><table:table-cell><text:p>далеко</text:p></table:table-cell></table:table-row>)")
                                                  << kGridRows << 0 << QStringLiteral("\t\t");
    }
    void hugeRepeatsStopAtTheGrid()
    {
        QFETCH(QByteArray, rows);
        QFETCH(int, maxRows);
        QFETCH(int, expectedRows);
        QFETCH(QString, lastRow);
        // If start returns false, the read still runs but the memory check at the end is skipped.
        PeakMemory memory;
        const bool measured = memory.start();
        OdsSpreadsheet spreadsheet;
        QCOMPARE(spreadsheet.read(sheet(rows), QString(), maxRows), OdsSpreadsheet::Verdict::Read);
        // The growth is taken right after read, before the cell lookups allocate their own
        // strings.
        const qint64 grown = memory.grown();
        QCOMPARE(spreadsheet.rowCount(), expectedRows);
        QCOMPARE(QStringList({spreadsheet.cell(expectedRows, 1), spreadsheet.cell(expectedRows, 2),
                              spreadsheet.cell(expectedRows, 3)})
                     .join(u'\t'),
                 lastRow);
        // The row after the last one holds nothing; when there are no rows this is cell(1, 1).
        QCOMPARE(spreadsheet.cell(expectedRows + 1, 1), QString());
        if (measured)
            QVERIFY2(grown < (16 << 20), qPrintable(QString::number(grown)));
    }

    void tableShownOnOpening_data()
    {
        QTest::addColumn<QByteArray>("activeTable");
        QTest::addColumn<QString>("expectedTable");
        QTest::addColumn<QString>("expectedCell");
        // Each row gives the name stored in settings, the table expected to be read, and its
        // single cell.
        QTest::newRow("the active one") << QByteArray("Второй") << QStringLiteral("Второй") << QStringLiteral("два");
        // A name that matches no table falls back to the first table.
        QTest::newRow("the first when the active one is missing")
            << QByteArray("Удалённый") << QStringLiteral("Первый") << QStringLiteral("один");
        QTest::newRow("the first when none is active")
            << QByteArray() << QStringLiteral("Первый") << QStringLiteral("один");
    }
    void tableShownOnOpening()
    {
        QFETCH(QByteArray, activeTable);
        QFETCH(QString, expectedTable);
        QFETCH(QString, expectedCell);
        // Three tables, each one row holding a different word, so the cell shows which table was
        // read.
        const QByteArray tables = content(
            table("Первый",
                  "<table:table-row><table:table-cell><text:p>один</text:p></table:table-cell></table:table-row>")
            + table("Второй",
                    "<table:table-row><table:table-cell><text:p>два</text:p></table:table-cell></table:table-row>")
            + table("Третий",
                    "<table:table-row><table:table-cell><text:p>три</text:p></table:table-cell></table:table-row>"));
        const QString active = OdsSpreadsheet::activeTableName(settings(activeTable));
        // activeTableName returns the name exactly as written, even when it matches no table; the
        // fallback to the first table happens inside read.
        QCOMPARE(active, QString::fromUtf8(activeTable));
        OdsSpreadsheet spreadsheet;
        QCOMPARE(spreadsheet.read(tables, active, kGridRows), OdsSpreadsheet::Verdict::Read);
        QCOMPARE(spreadsheet.tableName(), expectedTable);
        QCOMPARE(sheetText(spreadsheet), expectedCell + QStringLiteral("\t\t"));
    }

    // A flat document holds its settings and its tables in one file.
    void flatDocumentGivesBothParts()
    {
        // The configuration settings name Первый while the view settings name Второй; the expected
        // result is Второй, so only the view's ActiveTable counts.
        const QByteArray document = R"(<?xml version="1.0" encoding="UTF-8"?><office:document)" + kNamespaces
            + R"( office:mimetype="application/vnd.oasis.opendocument.spreadsheet"><office:settings>)"
              R"(<config:config-item-set config:name="ooo:configuration-settings">)"
              R"(<config:config-item config:name="ActiveTable" config:type="string">Первый</config:config-item>)"
              R"(</config:config-item-set><config:config-item-set config:name="ooo:view-settings">)"
              R"(<config:config-item-map-indexed config:name="Views"><config:config-item-map-entry>)"
              R"(<config:config-item config:name="ActiveTable" config:type="string">Второй</config:config-item>)"
              R"(</config:config-item-map-entry></config:config-item-map-indexed></config:config-item-set></office:settings>)"
              R"(<office:body><office:spreadsheet>)"
            + table("Первый",
                    "<table:table-row><table:table-cell><text:p>один</text:p></table:table-cell></table:table-row>")
            + table("Второй",
                    "<table:table-row><table:table-cell><text:p>два</text:p></table:table-cell></table:table-row>")
            + "</office:spreadsheet></office:body></office:document>";
        OdsSpreadsheet spreadsheet;
        // The same bytes are given both to activeTableName and to read as the content.
        QCOMPARE(spreadsheet.read(document, OdsSpreadsheet::activeTableName(document), kGridRows),
                 OdsSpreadsheet::Verdict::Read);
        QCOMPARE(spreadsheet.tableName(), QStringLiteral("Второй"));
        QCOMPARE(spreadsheet.cell(1, 1), QStringLiteral("два"));
    }

    void activeTableUnreadable_data()
    {
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("no settings") << QByteArray();
        // The first bytes of a zip archive are not XML.
        QTest::newRow("not XML") << QByteArray("PK\x03\x04");
        // ActiveTable appears only in the configuration settings, with no view settings, so no
        // name is found.
        QTest::newRow("no view settings") << QByteArray(
            R"(<office:document-settings)" + kNamespaces
            + R"(><config:config-item-set config:name="ooo:configuration-settings"><config:config-item config:name="ActiveTable">Лист2</config:config-item></config:config-item-set></office:document-settings>)");
        // indexOf returns a byte offset into UTF-8, where each Cyrillic letter takes two bytes, so
        // adding 4 cuts the input after the first two letters; the broken name must give an empty
        // string rather than the partial name.
        QTest::newRow("cut inside the name") << settings("Лист2").left(settings("Лист2").indexOf("Лист2") + 4);
    }
    void activeTableUnreadable()
    {
        QFETCH(QByteArray, settings);
        QCOMPARE(OdsSpreadsheet::activeTableName(settings), QString());
    }

    void manifestVerdict_data()
    {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<OdsSpreadsheet::Verdict>("expected");
        // A plain content entry gives Read; adding an encryption-data child to it gives Encrypted.
        QTest::newRow("plain") << manifest(
            R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>)")
                               << OdsSpreadsheet::Verdict::Read;
        QTest::newRow("encrypted") << manifest(
            R"(<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml" manifest:size="4321">)"
            R"(<manifest:encryption-data manifest:checksum-type="SHA1/1K" manifest:checksum="AAAA">)"
            R"(<manifest:algorithm manifest:algorithm-name="Blowfish CFB" manifest:initialisation-vector="AAAA"/>)"
            R"(<manifest:key-derivation manifest:key-derivation-name="PBKDF2" manifest:iteration-count="1024" manifest:salt="AAAA"/>)"
            R"(</manifest:encryption-data></manifest:file-entry>)")
                                   << OdsSpreadsheet::Verdict::Encrypted;
        // The first 60 bytes end partway through the manifest.
        QTest::newRow("cut short") << manifest("").left(60) << OdsSpreadsheet::Verdict::Damaged;
        // A DOCTYPE alone, with no entities, is already enough to make the manifest Damaged.
        QTest::newRow("declares a document type") << manifest(
            "", "<!DOCTYPE manifest:manifest PUBLIC \"-//OpenOffice.org//DTD Manifest 1.0//EN\" \"Manifest.dtd\">")
                                                  << OdsSpreadsheet::Verdict::Damaged;
    }
    void manifestVerdict()
    {
        QFETCH(QByteArray, manifest);
        QFETCH(OdsSpreadsheet::Verdict, expected);
        QString reason;
        QCOMPARE(OdsSpreadsheet::checkManifest(manifest, &reason), expected);
        // The reason is filled exactly when the verdict is not Read, the same rule the fuzz check
        // tests.
        QCOMPARE(reason.isEmpty(), expected == OdsSpreadsheet::Verdict::Read);
    }

    void contentRefused_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<OdsSpreadsheet::Verdict>("expected");
        const QByteArray row =
            "<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row>";
        // A body with no table gives NoTable, while bytes that are not a body at all give Damaged.
        QTest::newRow("no table") << content(QByteArray()) << OdsSpreadsheet::Verdict::NoTable;
        QTest::newRow("empty") << QByteArray() << OdsSpreadsheet::Verdict::Damaged;
        QTest::newRow("not XML") << QByteArray("PK\x03\x04\x14\x00") << OdsSpreadsheet::Verdict::Damaged;
        // The two-row document is a whole row longer than the one-row document, so cutting it 40
        // bytes short of the one-row length ends the input inside the second row, before any
        // closing tags.
        QTest::newRow("cut inside the table")
            << sheet(row + row).left(sheet(row).size() - 40) << OdsSpreadsheet::Verdict::Damaged;
        QTest::newRow("elements crossed")
            << sheet("<table:table-row><table:table-cell><text:p>a</table:table-cell></text:p></table:table-row>")
            << OdsSpreadsheet::Verdict::Damaged;
        // The prefix x has no namespace declaration.
        QTest::newRow("undeclared prefix")
            << sheet("<table:table-row><x:cell/></table:table-row>") << OdsSpreadsheet::Verdict::Damaged;
        QTest::newRow("undeclared entity")
            << sheet("<table:table-row><table:table-cell><text:p>&lol;</text:p></table:table-cell></table:table-row>")
            << OdsSpreadsheet::Verdict::Damaged;
        // Entities that expand to billions of characters, or that load a file.
        QTest::newRow("internal entities") << content(
            table("Лист1",
                  "<table:table-row><table:table-cell><text:p>&b;</text:p></table:table-cell></table:table-row>"),
            R"(<!DOCTYPE office:document-content [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>)")
                                           << OdsSpreadsheet::Verdict::Damaged;
        // An entity that names a file is refused rather than loaded.
        QTest::newRow("external entity") << content(
            table("Лист1",
                  "<table:table-row><table:table-cell><text:p>&x;</text:p></table:table-cell></table:table-row>"),
            "<!DOCTYPE office:document-content [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>")
                                         << OdsSpreadsheet::Verdict::Damaged;
        // Each element counts 32767 spaces, and there is one more element than fits within
        // maxCountedSpaces, so the total goes over the budget by at most 32767.
        QTest::newRow("space counts past the budget")
            << sheet("<table:table-row><table:table-cell><text:p>"
                     + QByteArray(R"(<text:s text:c="32767"/>)").repeated(OdsSpreadsheet::maxCountedSpaces / 32767 + 1)
                     + "</text:p></table:table-cell></table:table-row>")
            << OdsSpreadsheet::Verdict::Damaged;
        // 300 levels of nested spans inside one paragraph make the content Damaged.
        QTest::newRow("deep nesting inside a paragraph")
            << sheet("<table:table-row><table:table-cell><text:p>" + QByteArray("<text:span>").repeated(300)
                     + QByteArray("</text:span>").repeated(300) + "</text:p></table:table-cell></table:table-row>")
            << OdsSpreadsheet::Verdict::Damaged;
        // 300 levels of nested row groups around a single row are refused in the same way.
        QTest::newRow("deep nesting of row groups") << sheet(QByteArray("<table:table-row-group>").repeated(300) + row
                                                             + QByteArray("</table:table-row-group>").repeated(300))
                                                    << OdsSpreadsheet::Verdict::Damaged;
        // 100000 nested unknown elements before the body are refused too, even though they sit
        // outside any table.
        QTest::newRow("deep nesting before the body")
            << QByteArray(R"(<?xml version="1.0"?><office:document-content)" + kNamespaces + ">"
                          + QByteArray("<office:x>").repeated(100000))
                + QByteArray("</office:x>").repeated(100000) + "</office:document-content>"
            << OdsSpreadsheet::Verdict::Damaged;
    }
    void contentRefused()
    {
        QFETCH(QByteArray, content);
        QFETCH(OdsSpreadsheet::Verdict, expected);
        OdsSpreadsheet spreadsheet;
        // Each case must give its verdict, a reason, no rows, and an empty first cell.
        QCOMPARE(spreadsheet.read(content, QString(), kGridRows), expected);
        QVERIFY(!spreadsheet.reason().isEmpty());
        QCOMPARE(spreadsheet.rowCount(), 0);
        QCOMPARE(spreadsheet.cell(1, 1), QString());
    }

    // The fuzz target's seed corpus, through the same check.
    void fuzzSeedsPass()
    {
        // The result must equal an empty list, so a seed that fails OdsFuzzChecks::spreadsheet
        // makes the list non-empty and appears in the failure message.
        QCOMPARE(FuzzChecks::failingSeeds(QStringLiteral(PALMORA_TEST_DATA_DIR "/fuzz/odsspreadsheet"),
                                          OdsFuzzChecks::spreadsheet),
                 QStringList());
    }

    // What a refused read leaves is nothing of the read before.
    void secondReadStartsAfresh()
    {
        OdsSpreadsheet spreadsheet;
        QCOMPARE(
            spreadsheet.read(
                sheet("<table:table-row><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row>"),
                QString(), kGridRows),
            OdsSpreadsheet::Verdict::Read);
        // The refused read clears the row count and table name left by the earlier successful
        // read.
        QCOMPARE(spreadsheet.read(QByteArray("<broken"), QString(), kGridRows), OdsSpreadsheet::Verdict::Damaged);
        QCOMPARE(spreadsheet.rowCount(), 0);
        QCOMPARE(spreadsheet.tableName(), QString());
        // A NoTable verdict also fills in the reason, just as Damaged does.
        QCOMPARE(spreadsheet.read(content(QByteArray()), QString(), kGridRows), OdsSpreadsheet::Verdict::NoTable);
        QCOMPARE(spreadsheet.reason().isEmpty(), false);
    }
};

// No GUI objects are used, so a QCoreApplication is enough to run the tests.
QTEST_GUILESS_MAIN(TestOdsSpreadsheet)
#include "tst_odsspreadsheet.moc"
