/*
 * Tests XlsWorkbookReader against stored .xls files and against BIFF streams that BiffBuilder
 * builds in memory and saves into a compound file. Each test opens a reader, then either compares
 * cells as displayed text through cell(row, column) and rowCount, or checks that open fails with
 * an exact Russian reason and leaves rowCount at 0. A Russian default locale is set before each
 * test and reset after it, so numbers, dates and booleans come out in Russian form. Two tests also
 * cap memory growth with PeakMemory, and the fuzz seed corpus runs through the shared FuzzChecks
 * check.
 */
#include "platform/testsupport/peakmemory.h"
#include "workbook/tests/biffbuilder.h"
#include "workbook/tests/fuzzchecks.h"
#include "workbook/xlsworkbookreader.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

namespace {
QString dataFile(const char *name)
{
    // The data folder macro is a string literal, so it is joined to "/" at compile time.
    return QStringLiteral(PALMORA_TEST_DATA_DIR "/") + QLatin1String(name);
}

// Reason given for a file whose structure cannot be read; tests compare it exactly.
const QString kDamaged = QStringLiteral("Файл повреждён или не является книгой Excel 97-2003 (.xls).");
const QString kEncrypted =
    QStringLiteral("Книга защищена паролем, и прочитать её нельзя. Снимите пароль в Excel и сохраните книгу снова.");

// The first three columns of every row, cells joined by tabs, rows by line breaks.
QString sheetText(const XlsWorkbookReader &reader)
{
    // Only columns 1 to 3 are joined, so cells further right never show here. An empty cell still
    // gives an empty field: a row holding only "42" reads as "42\t\t".
    QStringList rows;
    for (int row = 1; row <= reader.rowCount(); ++row)
        rows << QStringList{reader.cell(row, 1), reader.cell(row, 2), reader.cell(row, 3)}.join(u'\t');
    return rows.join(u'\n');
}

using namespace BiffBuilder;

// Wraps cells in a workbook of one worksheet; globals go to workbook as its first argument.
QByteArray oneSheet(const QByteArray &cells, const QByteArray &globals = QByteArray())
{
    return workbook(globals, {Sheet{cells}});
}

// A shared-string table: its header and strings, then CONTINUE records.
QByteArray sst(quint32 count, const QByteArray &strings, const QList<QByteArray> &continued = {})
{
    // The count is written twice, for the total and unique counts the table header holds. Strings
    // follow directly, and each item of continued becomes its own CONTINUE record, so a test can
    // split a string at any byte.
    QByteArray bytes = record(0x00FC, u32(count) + u32(count) + strings);
    for (const QByteArray &part : continued)
        bytes += record(0x003C, part);
    return bytes;
}

} // namespace

class TestXlsWorkbookReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expected numbers and dates use the Russian forms; cleanup restores C so a row that changes
    // the locale leaves nothing behind.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void cellsReadAsShown_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");

        // Rows and columns refer to values.xls, which holds four rows. Row 0 and cells past the
        // data read as empty strings rather than failing.
        QTest::newRow("whole number") << 1 << 1 << QStringLiteral("42");
        // 3.5 shows with a decimal comma because init sets the Russian locale.
        QTest::newRow("fraction") << 1 << 2 << QStringLiteral("3,5");
        QTest::newRow("text") << 1 << 3 << QStringLiteral("текст");
        QTest::newRow("spaces kept") << 2 << 1 << QStringLiteral("   ");
        QTest::newRow("empty cell") << 2 << 2 << QString();
        QTest::newRow("negative fraction") << 2 << 3 << QStringLiteral("-2,25");
        QTest::newRow("empty row") << 3 << 1 << QString();
        // There is no group separator even though the Russian locale defines one.
        QTest::newRow("no digit grouping") << 4 << 1 << QStringLiteral("1234567");
        // The date is shown in the locale's short form: day, month and four-digit year, separated
        // by dots.
        QTest::newRow("date in the short form") << 4 << 2 << QStringLiteral("05.01.2024");
        QTest::newRow("fourth column not read") << 4 << 4 << QString();
        QTest::newRow("below the data") << 5 << 1 << QString();
        QTest::newRow("row 0") << 0 << 1 << QString();
    }
    void cellsReadAsShown()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(dataFile("values.xls"), &error), qPrintable(error));
        QCOMPARE(reader.rowCount(), 4);
        QCOMPARE(reader.cell(row, column), text);
    }

    void decimalSeparatorFollowsTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << QStringLiteral("3,5");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << QStringLiteral("3.5");
    }
    void decimalSeparatorFollowsTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        // Overrides init's locale for this row only; cleanup resets it afterwards.
        QLocale::setDefault(locale);
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(dataFile("values.xls"), &error), qPrintable(error));
        QCOMPARE(reader.cell(1, 2), text);
    }

    // The first cell must come from the sheet that was active when the file was saved, which is
    // not always the first one; the sample file has a notes sheet before the questions.
    void sheetActiveWhenSavedIsRead_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("firstQuestion");
        QTest::newRow("second sheet") << dataFile("second_active.xls") << QStringLiteral("Вопрос со второго листа");
        QTest::newRow("only sheet") << dataFile("example.xls") << QStringLiteral("Пример анкеты");
        QTest::newRow("sample with a notes sheet first")
            << QStringLiteral(PALMORA_SAMPLE_DIR "/Anketa/Основные линии.xls")
            << QStringLiteral("Основные линии ладони");
    }
    void sheetActiveWhenSavedIsRead()
    {
        QFETCH(QString, file);
        QFETCH(QString, firstQuestion);
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(file, &error), qPrintable(error));
        QCOMPARE(reader.cell(1, 1), firstQuestion);
    }

    void sampleQuestionnairesOpen()
    {
        const QDir anketa(QStringLiteral(PALMORA_SAMPLE_DIR "/Anketa"));
        // At least three files must be found, so an empty folder cannot pass with no files
        // checked; every one must open with more than three rows.
        const QStringList files = anketa.entryList({QStringLiteral("*.xls")}, QDir::Files);
        QVERIFY(files.size() >= 3);
        for (const QString &name : files) {
            XlsWorkbookReader reader;
            QString error;
            QVERIFY2(reader.open(anketa.filePath(name), &error), qPrintable(name + QLatin1Char(' ') + error));
            QVERIFY(reader.rowCount() > 3);
        }
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QFile example(dataFile("example.xls"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        // Variants cut from a valid file: half of it, only the first 512 bytes (one compound-file
        // header sector), and all but the last 100 bytes.
        const QByteArray whole = example.readAll();
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("header only") << whole.left(512);
        QTest::newRow("last sector cut") << whole.left(whole.size() - 100);
        // Semicolon-separated text saved under an .xls name.
        QTest::newRow("text file") << QByteArray("вопрос;ответ;результат\r\n");

        QTest::newRow("empty") << QByteArray();
    }
    void unreadableFiles()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Тема.xls"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        XlsWorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(path, &error));
        // Only that some reason is given; the exact text is not fixed for these inputs.
        QVERIFY(!error.isEmpty());
        // A failed open must leave no rows behind.
        QCOMPARE(reader.rowCount(), 0);
    }

    // A 6 KB workbook whose sheet claims a million rows would have the reader
    // set aside tens of megabytes for cells that are not there.
    void claimBeyondTheContentIsRefusedWithoutGrowing()
    {
        const QString path = dataFile("million_rows.xls");
        PeakMemory memory;
        // start can fail where peak memory cannot be measured; then only the outcome is checked.
        const bool measured = memory.start();
        XlsWorkbookReader reader;
        QString error;
        const bool opened = reader.open(path, &error);
        const qint64 grown = memory.grown();
        QVERIFY(!opened);
        QCOMPARE(error, kDamaged);
        QCOMPARE(reader.rowCount(), 0);
        // Growth must stay under 8 MiB: 8 << 20 = 8,388,608 bytes.
        if (measured)
            QVERIFY2(grown < (8 << 20), qPrintable(QString::number(grown)));
    }

    void claimsBeyondTheContentAreRefused_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("a million rows in a compound file") << dataFile("million_rows.xls");
    }
    void claimsBeyondTheContentAreRefused()
    {
        QFETCH(QString, file);
        XlsWorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(file, &error));
        QCOMPARE(error, kDamaged);
    }

    void excel2WorksheetOpens()
    {
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(dataFile("excel2.xls"), &error), qPrintable(error));
        QCOMPARE(reader.rowCount(), 2);
        QCOMPARE(reader.cell(1, 1), QStringLiteral("Вопрос"));
        QCOMPARE(reader.cell(1, 3), QStringLiteral("Результат"));
        QCOMPARE(reader.cell(2, 1), QStringLiteral("quit"));
    }

    // Excel 2 to 5 sheets have 16,384 rows; some writers claim every row a
    // 16-bit field names. Nothing is set aside for a claim, so the sheet
    // reads as the grid holds it.
    void claimOfEveryRowOfAnOldSheetOpens()
    {
        PeakMemory memory;
        const bool measured = memory.start();
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(dataFile("excel2_claims_all.xls"), &error), qPrintable(error));
        const qint64 grown = memory.grown();
        // rowCount reports the full claim, maxRowsBefore97, while rows past 2 read as empty.
        // Growth must stay under 1 MiB (1 << 20 = 1,048,576 bytes), which shows that the claim
        // costs no storage per row.
        QCOMPARE(reader.rowCount(), XlsWorkbookReader::maxRowsBefore97);
        QCOMPARE(reader.cell(1, 1), QStringLiteral("Вопрос"));
        QCOMPARE(reader.cell(2, 1), QStringLiteral("quit"));
        QCOMPARE(reader.cell(XlsWorkbookReader::maxRowsBefore97, 1), QString());
        if (measured)
            QVERIFY2(grown < (1 << 20), qPrintable(QString::number(grown)));
    }

    // The claimed 500 rows become the row count, though the data ends at row 5; rows past it read
    // as empty.
    void claimWithinTheBoundOpens()
    {
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(dataFile("claims_500_rows.xls"), &error), qPrintable(error));
        QCOMPARE(reader.rowCount(), 500);
        QCOMPARE(reader.cell(1, 1), QStringLiteral("Пример анкеты"));
        QCOMPARE(reader.cell(5, 1), QStringLiteral("QUIT"));
        QCOMPARE(reader.cell(499, 1), QString());
    }

    // The fuzz target's seed corpus, through the same check.
    void fuzzSeedsPass()
    {
        // Adapts FuzzChecks::workbook to the (data, size) form failingSeeds calls; failingSeeds
        // returns the seeds that fail, so an empty list means every seed passed.
        const auto check = [](const uint8_t *data, std::size_t size) {
            return FuzzChecks::workbook<XlsWorkbookReader>(data, size, "xls");
        };
        QCOMPARE(FuzzChecks::failingSeeds(QStringLiteral(PALMORA_TEST_DATA_DIR "/fuzz/xls"), check), QStringList());
    }

    void builtWorkbooksRead_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QByteArray>("streamName");
        QTest::addColumn<QString>("cells");

        // Formula cells with stored results. 7.5 shows as 7,5, a string result comes from the
        // record after its formula, a boolean true shows as ИСТИНА and an error code shows its
        // Russian name. Another result shows as nothing, and one string result arrives only after
        // an unrelated record stands between it and its formula.
        QTest::newRow("formula results") << oneSheet(
            formula(0, 0, numberResult(7.5)) + formula(0, 1, markedResult(0)) + stringResult("итог")
            + formula(0, 2, markedResult(1, 1)) + formula(1, 0, markedResult(2, 0x07)) + formula(1, 1, markedResult(3))
            + formula(1, 2, markedResult(0)) + record(0x04BC, QByteArray(10, '\0')) + stringResult("после общей"))
                                         << QByteArray("Workbook")
                                         << QStringLiteral("7,5\tитог\tИСТИНА\n#ДЕЛ/0!\t\tпосле общей");

        // Its text goes to the fifth column, not into the rows below.
        QTest::newRow("text result of a formula beyond the third column")
            << oneSheet(label(0, 0, "вопрос") + formula(0, 8, markedResult(0)) + stringResult("в стороне")
                        + label(2, 1, "ответ"))
            << QByteArray("Workbook") << QStringLiteral("вопрос\t\t\n\t\t\n\tответ\t");

        // "Вопрос" in two-byte characters with phonetic data after it; "rich"
        // with two formatting runs; a string whose characters go on, in two
        // bytes each, in a CONTINUE record; a string wholly in the next one.
        const QByteArray phonetic = u16(6) + u8(0x05) + u32(12) + characters("Вопрос", true) + QByteArray(12, 'p');
        // Length 4, a flags byte and a run count of 2, then 8 bytes of runs, four per run, which
        // the reader has to skip.
        const QByteArray rich = u16(4) + u8(0x08) + u16(2) + characters("rich", false) + QByteArray(8, 'r');
        // Declares 7 one-byte characters but only "abc" fits in the table record. The other four
        // follow in the CONTINUE, whose leading byte switches them to two bytes each, so the
        // string reads "abcдефг".
        const QByteArray cut = u16(7) + u8(0) + characters("Отв", false).left(0) + "abc";
        // The reader must step over 12 phonetic bytes and 8 run bytes to find each next string.
        // The fourth string lies wholly in the CONTINUE and lands in row 2.
        QTest::newRow("shared strings: phonetic data, runs, a CONTINUE split")
            << oneSheet(labelSst(0, 0, 0) + labelSst(0, 1, 1) + labelSst(0, 2, 2) + labelSst(1, 0, 3),
                        sst(4, phonetic + rich + cut, {u8(1) + characters("дефг", true) + string97("дальше")}))
            << QByteArray("Workbook") << QStringLiteral("Вопрос\trich\tabcдефг\nдальше\t\t");
        // The header fills the table's record; the characters start the CONTINUE, with their width.
        QTest::newRow("shared string whose characters all lie in the CONTINUE")
            << oneSheet(labelSst(0, 0, 0) + labelSst(0, 1, 1), sst(2, string97("а") + u16(4) + u8(1), {u8(0) + "next"}))
            << QByteArray("Workbook") << QStringLiteral("а\tnext\t");
        // Cells point at indices 1, 0 and 2; the empty strings at 0 and 2 still count toward the
        // 3, so index 1 resolves to "первая".
        QTest::newRow("shared string of no characters")
            << oneSheet(labelSst(0, 0, 1) + labelSst(0, 1, 0) + labelSst(0, 2, 2),
                        sst(3, string97("") + string97("первая") + string97("")))
            << QByteArray("Workbook") << QStringLiteral("первая\t\t");

        // A text cell of six one-byte characters in the workbook's code page, and a number cell
        // using XF index 1 that holds 45296.5. That serial is 5 January 2024 plus half a day, and
        // the day-only format drops the half.
        const QByteArray excel5Sheet =
            record(0x0204, u16(0) + u16(0) + u16(0) + u16(6) + QByteArray("\xc2\xee\xef\xf0\xee\xf1"))
            + record(0x0203, u16(0) + u16(1) + u16(1) + f64(45296.5));
        // The code page is 1251, and format 164 is "dd.mm.yyyy" with a one-byte length, as Excel 5
        // stores it. The second 0x00E0 record, index 1 as the number cell names it, points at
        // format 164.
        const QByteArray excel5Globals = record(0x0042, u16(1251))
            + record(0x041E, u16(164) + u8(10) + QByteArray("dd.mm.yyyy"))
            + record(0x00E0, u16(0) + u16(0) + QByteArray(12, '\0'))
            + record(0x00E0, u16(0) + u16(164) + QByteArray(12, '\0'));
        // Excel 5 workbooks keep their stream under the name Book instead of Workbook.
        QTest::newRow("Excel 5 workbook") << workbook(excel5Globals, {Sheet{excel5Sheet}}, 0, excel5)
                                          << QByteArray("Book") << QStringLiteral("Вопрос\t05.01.2024\t");

        // Excel 5/95 sheets without a name: a length of 0, or no length at all.
        const QByteArray excel5Cells = record(0x0204, u16(0) + u16(0) + u16(0) + u16(6) + QByteArray("Vopros"));
        // The third Sheet field gives the raw name bytes: u8(0) is a zero length, and an empty
        // QByteArray leaves out the length too.
        QTest::newRow("Excel 5 sheet with an empty name") << workbook({}, {Sheet{excel5Cells, 0, u8(0)}}, 0, excel5)
                                                          << QByteArray("Book") << QStringLiteral("Vopros\t\t");
        QTest::newRow("Excel 5 sheet whose name has no length")
            << workbook({}, {Sheet{excel5Cells, 0, QByteArray()}}, 0, excel5) << QByteArray("Book")
            << QStringLiteral("Vopros\t\t");
        // 0x81 has no character in code page 1252; the rest of the text keeps the page.
        QTest::newRow("byte undefined in the code page")
            << workbook(record(0x0042, u16(1252)),
                        {Sheet{record(0x0204, u16(0) + u16(0) + u16(0) + u16(5) + QByteArray("\x80 \x81 \x80"))}}, 0,
                        excel5)
            << QByteArray("Book") << QString::fromUtf16(u"€ \u0081 €\t\t");
        // 1.25 days under [h]:mm reads as 30:00, since elapsed hours are not wrapped at 24 (1.25 ×
        // 24 = 30). The number uses XF index 1, the second 0x00E0 record, which points at format
        // 164.
        QTest::newRow("elapsed time") << oneSheet(number(0, 0, 1.25, 1),
                                                  record(0x041E, u16(164) + string97("[h]:mm"))
                                                      + record(0x00E0, u16(0) + u16(0) + QByteArray(16, '\0'))
                                                      + record(0x00E0, u16(0) + u16(164) + QByteArray(16, '\0')))
                                      << QByteArray("Workbook") << QStringLiteral("30:00\t\t");

        // An embedded substream that runs from its own BOF to its own EOF. If its cells were read,
        // its number at (0, 0) would replace "до".
        const QByteArray chart = bof(excel97, 0x0020) + number(0, 0, 99) + label(1, 0, "ряд") + eof();
        QTest::newRow("chart on a sheet") << oneSheet(label(0, 0, "до") + chart + label(1, 0, "после"))
                                          << QByteArray("Workbook") << QStringLiteral("до\t\t\nпосле\t\t");
        // The stream name is matched whatever its letter case.
        QTest::newRow("stream name in capitals")
            << oneSheet(label(0, 0, "Вопрос")) << QByteArray("WORKBOOK") << QStringLiteral("Вопрос\t\t");
        // The active sheet, index 3, has type 2 like sheet 0, so the reader takes sheet 1, the
        // first sheet of another type: "лист", not "другой".
        QTest::newRow("active chart sheet: the first worksheet instead")
            << workbook({},
                        {Sheet{number(0, 0, 1), 2}, Sheet{label(0, 0, "лист")}, Sheet{label(0, 0, "другой")},
                         Sheet{number(0, 0, 2), 2}},
                        3)
            << QByteArray("Workbook") << QStringLiteral("лист\t\t");
        // Cells outside the declared rectangle are still read; the number in column 6 is missing
        // only because sheetText shows three columns.
        QTest::newRow("cells outside the declared rectangle")
            << oneSheet(dimensions(0, 1, 0, 1) + label(0, 0, "в") + label(2, 1, "вне") + number(2, 5, 1))
            << QByteArray("Workbook") << QStringLiteral("в\t\t\n\t\t\n\tвне\t");
        // One record of three numbers in RK form. 42 << 2 | 2 is the integer 42, 1234 << 2 | 3 is
        // 1234 divided by 100, which gives 12,34, and 0 gives 0. A blanks record then follows, and
        // a cell in row 2, column 3 whose value byte is 0 shows as ЛОЖЬ.
        QTest::newRow("numbers in a row and blanks") << oneSheet(
            record(0x00BD,
                   u16(0) + u16(0) + u16(0) + u32(42 << 2 | 2) + u16(0) + u32(1234 << 2 | 3) + u16(0) + u32(0) + u16(2))
            + record(0x00BE, u16(1) + u16(0) + u16(0) + u16(0) + u16(1))
            + record(0x0205, u16(1) + u16(2) + u16(0) + u8(0) + u8(0)))
                                                     << QByteArray("Workbook")
                                                     << QStringLiteral("42\t12,34\t0\n\t\tЛОЖЬ");
    }
    void builtWorkbooksRead()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, streamName);
        QFETCH(QString, cells);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Тема.xls"));
        // The stream is stored under streamName, which the reader must find whatever its case.
        QVERIFY(BiffBuilder::save(path, stream, streamName.constData()));
        XlsWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(path, &error), qPrintable(error));
        QCOMPARE(sheetText(reader), cells);
    }

    void builtWorkbooksRefused_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("error");
        // A password record among the globals must give the password reason, not the damage one.
        QTest::newRow("protected by a password")
            << oneSheet(label(0, 0, "тайна"), record(0x002F, u16(1) + QByteArray(52, 'k'))) << kEncrypted;
        // A flags byte that claims formatting runs the table does not hold:
        // their count is taken from the characters that follow.
        QTest::newRow("shared string whose runs go past the table")
            << oneSheet(labelSst(0, 0, 0), sst(1, u16(6) + u8(0x08) + "FCPO O")) << kDamaged;
        // Declares 40 characters, but only five bytes follow.
        QTest::newRow("label longer than its record")
            << oneSheet(record(0x0204, u16(0) + u16(0) + u16(0) + u16(40) + u8(0) + "short")) << kDamaged;
        // Index 5 into a table that holds one string.
        QTest::newRow("shared string that is not there")
            << oneSheet(labelSst(0, 0, 5), sst(1, string97("один"))) << kDamaged;
        // Claims a last column of 200 but holds data for a single value.
        QTest::newRow("row of numbers past its record")
            << oneSheet(record(0x00BD, u16(0) + u16(0) + u16(0) + u32(2) + u16(200))) << kDamaged;
        // Three two-byte characters need 6 bytes, but the table record ends after 3, so one
        // character is split between the two records; that split is reported as damage.
        QTest::newRow("character cut by a CONTINUE")
            << oneSheet(labelSst(0, 0, 0),
                        sst(1, u16(3) + u8(1) + QByteArray("\x10\x04\x11"), {u8(1) + QByteArray("\x04\x12\x04")}))
            << kDamaged;
        // The only sheet has type 2, so there is no sheet to read questions from.
        QTest::newRow("only a chart sheet")
            << workbook({}, {Sheet{number(0, 0, 1), 2}}) << QStringLiteral("В книге нет листа с вопросами.");
    }
    void builtWorkbooksRefused()
    {
        QFETCH(QByteArray, stream);
        QFETCH(QString, error);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Тема.xls"));
        QVERIFY(BiffBuilder::save(path, stream));
        XlsWorkbookReader reader;
        QString reason;
        // A refused workbook must also leave rowCount at 0.
        QVERIFY(!reader.open(path, &reason));
        QCOMPARE(reason, error);
        QCOMPARE(reader.rowCount(), 0);
    }

    // A workbook whose shared strings claim formatting runs far beyond the
    // table, as a fuzzer found: refused without a read outside the records.
    void overReadingWorkbookRefused()
    {
        XlsWorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(QStringLiteral(PALMORA_TEST_DATA_DIR "/fuzz/xls/runs_past_the_strings.xls"), &error));
        QCOMPARE(error, kDamaged);
    }

    void missingFile()
    {
        XlsWorkbookReader reader;
        QString error;
        // A path that cannot be opened gives the same reason WorkbookFile gives for a missing
        // file.
        QVERIFY(!reader.open(QStringLiteral("/nonexistent/Тема.xls"), &error));
        QCOMPARE(error, QStringLiteral("Файл не найден или недоступен для чтения."));
    }
};

// The class is declared in this .cpp and uses Q_OBJECT, so its moc output is included here.
QTEST_MAIN(TestXlsWorkbookReader)
#include "tst_xlsworkbookreader.moc"
