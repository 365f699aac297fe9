#include "platform/testsupport/peakmemory.h"
#include "workbook/tests/fuzzchecks.h"
#include "workbook/tests/zipbuilder.h"
#include "workbook/xlsxworkbookreader.h"
#include "workbook/zipcontainer.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

Q_DECLARE_METATYPE(ZipBuilder::Parts)

namespace {

const QString kDamaged = QStringLiteral("Файл повреждён или не является книгой Excel (.xlsx, .xlsm).");

QString sheetText(const WorkbookReader &reader)
{
    QStringList rows;
    for (int row = 1; row <= reader.rowCount(); ++row)
        rows << QStringList{reader.cell(row, 1), reader.cell(row, 2), reader.cell(row, 3)}.join(u'\t');
    return rows.join(u'\n');
}

using namespace XlsxBuilder;

QByteArray text(const char *t)
{
    return QByteArray("<t>") + t + "</t>";
}

} // namespace

class TestXlsxWorkbookReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString saved(const ZipBuilder::Parts &parts)
    {
        const QString path = m_folder.filePath(QStringLiteral("Тема.xlsx"));
        QFile::remove(path);
        return ZipBuilder::save(path, parts) ? path : QString();
    }

private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void builtWorkbooksRead_data()
    {
        QTest::addColumn<ZipBuilder::Parts>("parts");
        QTest::addColumn<QString>("cells");

        // Runs joined, a phonetic hint left out, an escaped carriage return.
        const QByteArray shared =
            sharedStrings({text("Вопрос"), "<r><t>пол</t></r><r><rPr><b/></rPr><t>ужирный</t></r>",
                           text("ответ") + "<rPh sb=\"0\" eb=\"1\"><t>ふりがな</t></rPh>", text("две_x000D_строки")});
        QTest::newRow("shared strings") << oneSheet(
            row(1,
                cell("A1", "t=\"s\"", "<v>0</v>") + cell("B1", "t=\"s\"", "<v>1</v>")
                    + cell("C1", "t=\"s\"", "<v>2</v>"))
                + row(2, cell("A2", "t=\"s\"", "<v>3</v>")),
            shared) << QStringLiteral("Вопрос\tполужирный\tответ\nдве\rстроки\t\t");
        QTest::newRow("inline strings, rich and plain")
            << oneSheet(row(1,
                            cell("A1", "t=\"inlineStr\"", "<is><t>один</t></is>")
                                + cell("C1", "t=\"inlineStr\"", "<is><r><t>д</t></r><r><t>ва</t></r></is>")))
            << QStringLiteral("один\t\tдва");
        QTest::newRow("formula results: number, text, boolean, error")
            << oneSheet(row(1,
                            cell("A1", "", "<f>1+1.5</f><v>2.5</v>")
                                + cell("B1", "t=\"str\"", "<f>A1&amp;\"\"</f><v>итог</v>")
                                + cell("C1", "t=\"b\"", "<f>TRUE()</f><v>1</v>"))
                        + row(2,
                              cell("A2", "t=\"e\"", "<f>1/0</f><v>#DIV/0!</v>") + cell("B2", "t=\"b\"", "<v>0</v>")
                                  + cell("C2", "t=\"e\"", "<v>#N/A</v>")))
            << QStringLiteral("2,5\tитог\tИСТИНА\n#ДЕЛ/0!\tЛОЖЬ\t#Н/Д");
        // Cell formats 1 to 4: a date of its own, the built-in date, "[h]:mm", a time.
        const QByteArray style = styles({{164, "dd.mm.yyyy"}, {165, "[h]:mm"}}, {0, 164, 14, 165, 20});
        QTest::newRow("numbers by their number format")
            << oneSheet(row(1,
                            cell("A1", "", "<v>1234567</v>") + cell("B1", "s=\"1\"", "<v>45296.75</v>")
                                + cell("C1", "s=\"2\"", "<v>45296</v>"))
                            + row(2,
                                  cell("A2", "s=\"3\"", "<v>1.25</v>") + cell("B2", "s=\"4\"", "<v>0.5</v>")
                                      + cell("C2", "s=\"0\"", "<v>0.30000000000000004</v>")),
                        QByteArray(), style)
            << QStringLiteral("1234567\t05.01.2024\t05.01.2024\n30:00\t12:00:00\t0,3");
        QTest::newRow("rows and cells without references, columns past the third")
            << oneSheet("<row><c t=\"inlineStr\"><is><t>a</t></is></c><c/><c><v>3</v></c><c><v>4</v></c></row>"
                        "<row r=\"3\"><c r=\"D3\"><v>9</v></c><c r=\"B3\" t=\"inlineStr\"><is><t>b</t></is></c></row>")
            << QStringLiteral("a\t\t3\n\t\t\n\tb\t");
        QTest::newRow("the sheet shown on opening")
            << workbook({Sheet{worksheet(row(1, cell("A1", "", "<v>1</v>")))},
                         Sheet{worksheet(row(1, cell("A1", "t=\"inlineStr\"", "<is><t>второй</t></is>")))}},
                        1)
            << QStringLiteral("второй\t\t");
        QTest::newRow("a chart sheet shown: the first worksheet instead")
            << workbook({Sheet{"<chartsheet/>", "chartsheet"},
                         Sheet{worksheet(row(1, cell("A1", "t=\"inlineStr\"", "<is><t>лист</t></is>")))}},
                        0)
            << QStringLiteral("лист\t\t");
        QTest::newRow("shared-string cells without a value are empty") << oneSheet(
            row(1, cell("A1", "t=\"s\"", "<v/>") + cell("B1", "t=\"s\"", "<v>0</v>")), sharedStrings({text("б")}))
                                                                       << QStringLiteral("\tб\t");
        QTest::newRow("an inline string in a value, as some writers keep a formula's")
            << oneSheet(row(1, cell("A1", "t=\"inlineStr\"", "<f>A2</f><v>текст</v>"))) << QStringLiteral("текст\t\t");
        QTest::newRow("string items of Excel 2007's beta")
            << oneSheet(row(1, cell("A1", "t=\"s\"", "<v>0</v>")),
                        xml("<sst xmlns=\"http://schemas.microsoft.com/office/excel/2006/2\"><sstItem><t>бета</t>"
                            "</sstItem></sst>"))
            << QStringLiteral("бета\t\t");
        ZipBuilder::Parts lost = oneSheet(row(1, cell("A1", "t=\"s\"", "<v>0</v>")), sharedStrings({text("найден")}));
        for (auto &part : lost) {
            if (part.first == u"xl/_rels/workbook.xml.rels")
                part.second = "<?xml version=\"1.0\"?><Relationships><Relationship Id=\"rId1\" Typehttp\"\"";
        }
        QTest::newRow("workbook relationships lost: the parts where writers put them")
            << lost << QStringLiteral("найден\t\t");
        // Of two parts named alike but for their case, the one named is read.
        ZipBuilder::Parts twins = oneSheet(row(1, cell("A1", "", "<v>1</v>")));
        twins.append({QStringLiteral("xl/worksheets/Sheet1.xml"), worksheet(row(1, cell("A1", "", "<v>2</v>")))});
        QTest::newRow("parts named alike but for their case") << twins << QStringLiteral("1\t\t");
        QTest::newRow("rows out of order, a cell given twice") << oneSheet(
            row(3, cell("A3", "", "<v>3</v>")) + row(1, cell("A1", "", "<v>1</v>") + cell("B1", "", "<v>2</v>"))
            + row(3, cell("A3", "", "<v>33</v>")) + row(2, cell("C2", "", "<v>4</v>")))
                                                               << QStringLiteral("1\t2\t\n\t\t4\n33\t\t");
        QTest::newRow("numbers no sheet holds, as written") << oneSheet(
            row(1, cell("A1", "", "<v>NaN</v>") + cell("B1", "", "<v>INF</v>") + cell("C1", "", "<v>1e3</v>")))
                                                            << QStringLiteral("NaN\tINF\t1000");
        QTest::newRow("entities of XML itself")
            << oneSheet(row(1, cell("A1", "t=\"inlineStr\"", "<is><t>&lt;a&gt; &amp; &#1071;</t></is>")))
            << QStringLiteral("<a> & Я\t\t");
    }
    void builtWorkbooksRead()
    {
        QFETCH(ZipBuilder::Parts, parts);
        QFETCH(QString, cells);
        const QString path = saved(parts);
        XlsxWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(path, &error), qPrintable(error));
        QCOMPARE(sheetText(reader), cells);
    }

    void builtWorkbooksRefused_data()
    {
        QTest::addColumn<ZipBuilder::Parts>("parts");
        QTest::addColumn<QString>("error");

        QTest::newRow("shared string out of range")
            << oneSheet(row(1, cell("A1", "t=\"s\"", "<v>1</v>")), sharedStrings({text("один")})) << kDamaged;
        ZipBuilder::Parts missing = oneSheet(row(1, cell("A1", "", "<v>1</v>")));
        missing.removeIf([](const auto &part) { return part.first.startsWith(QStringLiteral("xl/worksheets/")); });
        QTest::newRow("sheet part missing") << missing << kDamaged;
        // An entity declared in a document type is never expanded: the part is refused.
        const QByteArray doctype = xml("<!DOCTYPE sst [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                       "<sst xmlns=\""
                                       + QByteArray(mainNs) + "\"><si><t>&b;</t></si></sst>");
        QTest::newRow("document type with entities")
            << oneSheet(row(1, cell("A1", "t=\"s\"", "<v>0</v>")), doctype) << kDamaged;
        QTest::newRow("external entity") << oneSheet(
            row(1, cell("A1", "", "<v>1</v>")),
            xml("<!DOCTYPE sst [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><sst><si><t>&x;</t></si></sst>"))
                                         << kDamaged;
        QTest::newRow("nesting deeper than any workbook")
            << oneSheet(row(1, cell("A1", "", QByteArray("<x>").repeated(5000) + QByteArray("</x>").repeated(5000))))
            << kDamaged;
        QTest::newRow("row beyond the grid")
            << oneSheet(row(XlsxWorkbookReader::maxRows + 1, cell("A1048577", "", "<v>1</v>"))) << kDamaged;
        QTest::newRow("not well-formed") << oneSheet("<row r=\"1\"><c r=\"A1\"><v>1</v></row>") << kDamaged;
        QTest::newRow("no worksheet") << workbook({Sheet{"<chartsheet/>", "chartsheet"}})
                                      << QStringLiteral("В книге нет листа с вопросами.");
        // Spaces pack a thousandfold: the part is refused before it is inflated.
        QTest::newRow("packed past any workbook's ratio")
            << oneSheet(row(1, cell("A1", "", "<v>1</v>")) + QByteArray(4 << 20, ' ')) << kDamaged;
        // Read naively, a long string in every cell is billions of characters.
        QByteArray cells;
        for (int r = 1; r <= 2000; ++r)
            cells += row(r, cell(("A" + QByteArray::number(r)).constData(), "t=\"s\"", "<v>0</v>"));
        QTest::newRow("shared string longer than a cell holds")
            << oneSheet(cells, sharedStrings({"<t>" + QByteArray(XlsxWorkbookReader::maxCellText + 1, 'x') + "</t>"}))
            << kDamaged;
    }
    void builtWorkbooksRefused()
    {
        QFETCH(ZipBuilder::Parts, parts);
        QFETCH(QString, error);
        const QString path = saved(parts);
        XlsxWorkbookReader reader;
        QString reason;
        QVERIFY(!reader.open(path, &reason));
        QCOMPARE(reason, error);
        QCOMPARE(reader.rowCount(), 0);
    }

    void damagedZipsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("whole.xlsx"));
        QVERIFY(ZipBuilder::save(path, oneSheet(row(1, cell("A1", "", "<v>1</v>")))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray whole = file.readAll();
        QTest::newRow("cut in half") << whole.left(whole.size() / 2);
        QTest::newRow("directory cut") << whole.left(whole.size() - 30);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("вопрос;ответ\n");
    }
    void damagedZipsRefused()
    {
        QFETCH(QByteArray, bytes);
        const QString path = m_folder.filePath(QStringLiteral("damaged.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        XlsxWorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(path, &error));
        QCOMPARE(error, kDamaged);
    }

    // A part whose directory entry claims more than a part may inflate to, packed
    // as loosely as ordinary XML, is refused from its claim.
    void partClaimingMoreThanThePartCapRefused()
    {
        const QString path = saved(oneSheet(row(1, cell("A1", "", "<v>1</v>"))));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const QByteArray name = "xl/worksheets/sheet1.xml";
        qsizetype at = bytes.indexOf(QByteArray("PK\x01\x02", 4));
        while (at >= 0 && bytes.mid(at + 46, name.size()) != name)
            at = bytes.indexOf(QByteArray("PK\x01\x02", 4), at + 4);
        QVERIFY(at >= 0);
        const qint64 claimed = ZipContainer::maxPartSize + 1;
        qToLittleEndian(quint32(claimed / 50), bytes.data() + at + 20);
        qToLittleEndian(quint32(claimed), bytes.data() + at + 24);
        QVERIFY(file.seek(0));
        QCOMPARE(file.write(bytes), bytes.size());
        file.close();
        XlsxWorkbookReader reader;
        QString error;
        QVERIFY(!reader.open(path, &error));
        QCOMPARE(error, kDamaged);
    }

    // The last row of the grid is read; nothing is set aside for the rows before it.
    void lastRowOfTheGridReadWithoutGrowing()
    {
        const QString path = saved(
            oneSheet(row(XlsxWorkbookReader::maxRows, cell("B1048576", "t=\"inlineStr\"", "<is><t>дно</t></is>"))));
        PeakMemory memory;
        const bool measured = memory.start();
        XlsxWorkbookReader reader;
        QString error;
        QVERIFY2(reader.open(path, &error), qPrintable(error));
        const qint64 grown = memory.grown();
        QCOMPARE(reader.rowCount(), XlsxWorkbookReader::maxRows);
        QCOMPARE(reader.cell(XlsxWorkbookReader::maxRows, 2), QStringLiteral("дно"));
        QCOMPARE(reader.cell(1, 1), QString());
        if (measured)
            QVERIFY2(grown < (8 << 20), qPrintable(QString::number(grown)));
    }

    void escapesUndone_data()
    {
        QTest::addColumn<QString>("escaped");
        QTest::addColumn<QString>("text");
        QTest::newRow("carriage return") << QStringLiteral("a_x000D_b") << QStringLiteral("a\rb");
        QTest::newRow("underscore itself") << QStringLiteral("_x005F_x000D_") << QStringLiteral("_x000D_");
        QTest::newRow("not hexadecimal") << QStringLiteral("_xZZZZ_") << QStringLiteral("_xZZZZ_");
        QTest::newRow("cut short") << QStringLiteral("a_x00") << QStringLiteral("a_x00");
    }
    void escapesUndone()
    {
        QFETCH(QString, escaped);
        QFETCH(QString, text);
        QCOMPARE(XlsxWorkbookReader::unescaped(escaped), text);
    }

    // The fuzz target's seed corpus, through the same check.
    void fuzzSeedsPass()
    {
        const auto check = [](const uint8_t *data, std::size_t size) {
            return FuzzChecks::workbook<XlsxWorkbookReader>(data, size, "xlsx");
        };
        QCOMPARE(FuzzChecks::failingSeeds(QStringLiteral(PALMORA_TEST_DATA_DIR "/fuzz/xlsx"), check), QStringList());
    }
};

QTEST_MAIN(TestXlsxWorkbookReader)
#include "tst_xlsxworkbookreader.moc"
