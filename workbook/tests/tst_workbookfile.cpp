/*
 * Checks that WorkbookFile::open picks a reader by a file's content and not its extension. It also
 * checks that open refuses archives of other kinds, encrypted workbooks, folders, pipes, devices
 * and missing paths with an exact Russian reason that WorkbookMessages can also give in English.
 * Each slot builds its input in one QTemporaryDir owned by the test object, using ZipBuilder,
 * BiffBuilder or libgsf, then compares the reader's first cell or the reason open filled in. init
 * and cleanup set and reset a Russian default locale around every test function. The name helpers
 * isWorkbookName, topicName and rank are checked on plain strings, with no file behind them.
 */
#include "workbook/tests/biffbuilder.h"
#include "workbook/tests/zipbuilder.h"
#include "workbook/workbookfile.h"
#include "workbook/workbookmessages.h"
#include "workbook/workbookreader.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gsf/gsf-outfile-msole.h>
#include <sys/stat.h>

// Registers the parts list as a metatype so QTest can hold it in a data column;
// addColumn<ZipBuilder::Parts> needs this.
Q_DECLARE_METATYPE(ZipBuilder::Parts)

namespace {

using namespace XlsxBuilder;

// Compared exactly in the test below, so it has to match the reason open gives, character for
// character.
const QString kEncrypted =
    QStringLiteral("Книга защищена паролем, и прочитать её нельзя. Снимите пароль в Excel и сохраните книгу снова.");

// An .xlsx protected by a password: a compound file with the key and the
// encrypted package in it, as Excel saves one.
bool saveEncrypted(const QString &path)
{
    // libgsf takes a path as 8-bit bytes, so the Cyrillic test name is encoded the way QFile
    // itself would encode it.
    const QByteArray name = QFile::encodeName(path);
    // A null sink means the file could not be created; nothing else has been made yet, so
    // returning here leaves nothing to release.
    GsfOutput *sink = gsf_output_stdio_new(name.constData(), nullptr);
    if (!sink)
        return false;
    GsfOutfile *ole = gsf_outfile_msole_new(sink);
    // Collects every write and close result; each call stands before the &&, so it still runs
    // after an earlier failure and every stream gets closed.
    bool written = true;
    // Only the two stream names matter here; 600 filler bytes make each stream non-empty.
    for (const char *stream : {"EncryptionInfo", "EncryptedPackage"}) {
        GsfOutput *child = gsf_outfile_new_child(ole, stream, FALSE);
        const QByteArray bytes(600, 'k');
        written = gsf_output_write(child, size_t(bytes.size()), reinterpret_cast<const guint8 *>(bytes.constData()))
            && written;
        written = gsf_output_close(child) && written;
        g_object_unref(child);
    }
    // The compound file is closed after all of its children, so that it can write out its
    // directory; closing it may also close the sink.
    written = gsf_output_close(GSF_OUTPUT(ole)) && written;
    // The sink is closed only if closing the compound file has not already done so, which avoids
    // closing it twice.
    written = (gsf_output_is_closed(sink) || gsf_output_close(sink)) && written;
    // Both objects were created here, so each is released once, the outer compound file before the
    // sink it writes into.
    g_object_unref(ole);
    g_object_unref(sink);
    return written;
}

// palmora-anketa says a refusal in English outside a Russian locale: every
// reason a reader gives has its English text.
void verifySaidInEnglish(const QString &reason)
{
    // The check fails if any Cyrillic letter is left in the English text, which would mean the
    // reason had no translation, or if the text is ten characters or fewer.
    const QString english = WorkbookMessages::inEnglish(reason);
    QVERIFY2(!english.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(english));
    QVERIFY(english.size() > 10);
}

} // namespace

// Every slot shares the one temporary folder for the whole run, and rows reuse file names, so each
// test removes any earlier file before it writes its own.
class TestWorkbookFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

private Q_SLOTS:
    // Expected reasons are the Russian ones; cleanup restores the C locale so a failed test does
    // not carry Russian into the next one.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // Whatever the name says, the content decides which reader reads the file.
    void readByWhatItIs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("made");
        // Each row writes one format under another format's extension; the .XLSM row also shows
        // that an upper-case extension is no obstacle.
        QTest::newRow("xlsx named .xls") << QStringLiteral("Тема.xls") << QStringLiteral("xlsx");
        QTest::newRow("xls named .xlsx") << QStringLiteral("Тема.xlsx") << QStringLiteral("xls");
        QTest::newRow("xlsx named .ods") << QStringLiteral("Тема.ods") << QStringLiteral("xlsx");
        QTest::newRow("xlsx named as it is, capitals") << QStringLiteral("Тема.XLSM") << QStringLiteral("xlsx");
    }
    void readByWhatItIs()
    {
        QFETCH(QString, name);
        QFETCH(QString, made);
        const QString path = m_folder.filePath(name);
        // Rows reuse the same names in the shared folder, so a file left by an earlier row is
        // removed first.
        QFile::remove(path);
        if (made == u"xlsx")
            QVERIFY(ZipBuilder::save(path, oneSheet(row(1, cell("A1", "t=\"inlineStr\"", "<is><t>Вопрос</t></is>")))));
        else
            QVERIFY(BiffBuilder::save(
                path, BiffBuilder::workbook({}, {BiffBuilder::Sheet{BiffBuilder::label(0, 0, "Вопрос")}})));
        QString error;
        const std::unique_ptr<WorkbookReader> reader = WorkbookFile::open(path, &error);
        // error is printed only when open returns no reader.
        QVERIFY2(reader, qPrintable(error));
        // Cells are 1-based: A1 of the built sheet is read as (1, 1).
        QCOMPARE(reader->cell(1, 1), QStringLiteral("Вопрос"));
    }

    void otherFilesNamed_data()
    {
        QTest::addColumn<ZipBuilder::Parts>("parts");
        QTest::addColumn<QString>("error");
        // The part xl/workbook.bin alone identifies the binary workbook; its 64 zero bytes are
        // never parsed.
        QTest::newRow("binary workbook") << ZipBuilder::Parts{{QStringLiteral("[Content_Types].xml"), xml("<Types/>")},
                                                              {QStringLiteral("xl/workbook.bin"), QByteArray(64, '\0')}}
                                         << QStringLiteral("Это двоичная книга Excel (.xlsb), её анкета не читает. "
                                                           "Сохраните книгу в Excel как .xlsx или .xls.");
        // An OpenDocument package whose mimetype is not a spreadsheet; the expected reason quotes
        // that mimetype as it is stored.
        QTest::newRow("text document")
            << ZipBuilder::Parts{{QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text"},
                                 {QStringLiteral("content.xml"), xml("<office:document-content/>")}}
            << QStringLiteral("Это документ OpenDocument другого вида (application/vnd.oasis.opendocument.text), "
                              "а не электронная таблица (.ods).");
        // A zip that holds none of the parts either format looks for.
        QTest::newRow("any other zip")
            << ZipBuilder::Parts{{QStringLiteral("readme.txt"), "text"}}
            << QStringLiteral("Это zip-архив, а не книга Excel (.xlsx, .xlsm) или таблица OpenDocument (.ods).");
    }
    void otherFilesNamed()
    {
        QFETCH(ZipBuilder::Parts, parts);
        QFETCH(QString, error);
        // Every row is saved under an .xlsx name, so the refusal has to come from the content.
        const QString path = m_folder.filePath(QStringLiteral("Другое.xlsx"));
        QFile::remove(path);
        QVERIFY(ZipBuilder::save(path, parts));
        QString reason;
        QVERIFY(!WorkbookFile::open(path, &reason));
        QCOMPARE(reason, error);
        // Each of these refusals must also have an English text.
        verifySaidInEnglish(reason);
    }

    // An OpenDocument spreadsheet, zipped or flat, by the same reader.
    void openDocumentSpreadsheetsRead_data()
    {
        QTest::addColumn<ZipBuilder::Parts>("parts");
        QTest::addColumn<QByteArray>("flat");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("error");
        // Namespace declarations shared by the zipped content, the manifest and the flat document.
        const QByteArray ns = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                              "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                              "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                              "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"";
        const QByteArray body =
            "<office:body><office:spreadsheet><table:table table:name=\"Лист1\"><table:table-row>"
            "<table:table-cell office:value-type=\"string\"><text:p>Вопрос</text:p>"
            "</table:table-cell></table:table-row></table:table></office:spreadsheet></office:body>";
        const QByteArray content = xml("<office:document-content " + ns + ">" + body + "</office:document-content>");
        const QByteArray mimetype = "application/vnd.oasis.opendocument.spreadsheet";
        QTest::newRow("zipped") << ZipBuilder::Parts{{QStringLiteral("mimetype"), mimetype},
                                                     {QStringLiteral("content.xml"), content}}
                                << QByteArray() << QStringLiteral("Вопрос") << QString();
        // A manifest entry carrying encryption-data for content.xml marks that part as encrypted,
        // so content.xml holds plain bytes, not XML.
        const QByteArray manifest = xml("<manifest:manifest " + ns
                                        + "><manifest:file-entry manifest:full-path=\"content.xml\">"
                                          "<manifest:encryption-data/></manifest:file-entry></manifest:manifest>");
        QTest::newRow("encrypted") << ZipBuilder::Parts{{QStringLiteral("mimetype"), mimetype},
                                                        {QStringLiteral("META-INF/manifest.xml"), manifest},
                                                        {QStringLiteral("content.xml"), "encrypted bytes"}}
                                   << QByteArray() << QString()
                                   << QStringLiteral("Таблица защищена паролем, и прочитать её нельзя. "
                                                     "Снимите пароль и сохраните таблицу снова.");
        // The package names a spreadsheet but has no content.xml.
        QTest::newRow("content missing") << ZipBuilder::Parts{{QStringLiteral("mimetype"), mimetype}} << QByteArray()
                                         << QString()
                                         << QStringLiteral("Файл повреждён или не является электронной таблицей "
                                                           "OpenDocument (.ods).");
        // The whole document is one XML file, with office:mimetype on its root, written as it is
        // under the .ods name.
        QTest::newRow("flat") << ZipBuilder::Parts{}
                              << xml("<office:document " + ns + " office:mimetype=\"" + mimetype + "\">" + body
                                     + "</office:document>")
                              << QStringLiteral("Вопрос") << QString();
    }
    void openDocumentSpreadsheetsRead()
    {
        QFETCH(ZipBuilder::Parts, parts);
        QFETCH(QByteArray, flat);
        QFETCH(QString, first);
        QFETCH(QString, error);
        const QString path = m_folder.filePath(QStringLiteral("Таблица.ods"));
        QFile::remove(path);
        // An empty flat column means the row is written as a zip package.
        if (flat.isEmpty()) {
            QVERIFY(ZipBuilder::save(path, parts));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The QFile closes when its block ends, before open reads the path.
            file.write(flat);
        }
        QString reason;
        const std::unique_ptr<WorkbookReader> reader = WorkbookFile::open(path, &reason);
        // Both checks run on every row. A refused row gives no reader, and a null reader yields an
        // empty string, which is exactly what refused rows expect for first.
        QCOMPARE(reason, error);
        QCOMPARE(reader ? reader->cell(1, 1) : QString(), first);
    }

    void encryptedWorkbookGetsThePasswordMessage()
    {
        const QString path = m_folder.filePath(QStringLiteral("Закрытая.xlsx"));
        // A compound file, not a zip, saved under an .xlsx name; the reason must still be the
        // password one.
        QVERIFY(saveEncrypted(path));
        QString reason;
        QVERIFY(!WorkbookFile::open(path, &reason));
        QCOMPARE(reason, kEncrypted);
        verifySaidInEnglish(reason);
    }

    // Read as a file, a device never ends and a pipe blocks: neither is opened.
    void onlyRegularFilesAreRead_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        // The folder name ends in .xls, so checking the extension alone would not turn it away.
        const QString folder = m_folder.filePath(QStringLiteral("Папка.xls"));
        QDir().mkpath(folder);
        const QString fifo = m_folder.filePath(QStringLiteral("Канал.xls"));
        QFile::remove(fifo);
        // mkfifo must succeed. Opening a FIFO for reading blocks until a writer appears, so the
        // test would hang unless open refuses it without reading.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Pipes and devices share one reason; only folders and missing paths have their own.
        const QString device = QStringLiteral("Это не обычный файл (устройство, канал или сокет), и прочитать его "
                                              "как книгу нельзя.");
        QTest::newRow("folder") << folder << QStringLiteral("Это папка, а не файл книги.");
        QTest::newRow("pipe") << fifo << device;
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << device;
        QTest::newRow("missing") << m_folder.filePath(QStringLiteral("Нет.xls"))
                                 << QStringLiteral("Файл не найден или недоступен для чтения.");
    }
    void onlyRegularFilesAreRead()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        QString reason;
        QVERIFY(!WorkbookFile::open(path, &reason));
        QCOMPARE(reason, error);
        verifySaidInEnglish(reason);
    }

    // isWorkbookName and topicName agree: a recognised extension in any case is stripped to give
    // the topic, and any other name is kept whole. Only the last suffix goes ("v1.2.xls" gives
    // "v1.2"), and an extension with nothing before it is not a workbook name.
    void workbookNames_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("workbook");
        QTest::addColumn<QString>("topic");
        QTest::newRow("xls") << QStringLiteral("Тема.xls") << true << QStringLiteral("Тема");
        QTest::newRow("xlsx in capitals") << QStringLiteral("Тема.XLSX") << true << QStringLiteral("Тема");
        QTest::newRow("xlsm") << QStringLiteral("Тема.xlsm") << true << QStringLiteral("Тема");
        QTest::newRow("ods") << QStringLiteral("Тема.Ods") << true << QStringLiteral("Тема");
        QTest::newRow("dots inside") << QStringLiteral("v1.2.xls") << true << QStringLiteral("v1.2");
        QTest::newRow("binary workbook") << QStringLiteral("Тема.xlsb") << false << QStringLiteral("Тема.xlsb");
        QTest::newRow("text") << QStringLiteral("notes.txt") << false << QStringLiteral("notes.txt");
        QTest::newRow("extension alone") << QStringLiteral(".xls") << false << QStringLiteral(".xls");
    }
    void workbookNames()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, workbook);
        QFETCH(QString, topic);
        QCOMPARE(WorkbookFile::isWorkbookName(fileName), workbook);
        QCOMPARE(WorkbookFile::topicName(fileName), topic);
    }

    // A lower rank comes first: .xlsx, then .xlsm, then .ods, then .xls, with letter case ignored.
    // Each neighbouring pair is compared, so the whole order is checked.
    void newerFormatRanksFirst()
    {
        const QStringList byRank = {QStringLiteral("a.xlsx"), QStringLiteral("a.XLSM"), QStringLiteral("a.ods"),
                                    QStringLiteral("a.xls")};
        for (qsizetype i = 1; i < byRank.size(); ++i)
            QVERIFY(WorkbookFile::rank(byRank[i - 1]) < WorkbookFile::rank(byRank[i]));
    }
};

// The class is declared in this .cpp and uses Q_OBJECT, so its moc output is included here.
QTEST_MAIN(TestWorkbookFile)
#include "tst_workbookfile.moc"
