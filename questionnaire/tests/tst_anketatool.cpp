/*
 * Checks the palmora-anketa command line through AnketaTool::run, with its output and error
 * streams captured into strings. Workbooks come from the data folder, or are built in a temporary
 * folder with BiffBuilder or ZipBuilder. The tests compare the topic reading and the --cells dump
 * line by line, the messages for rows passed over and for answers left out, and the refusal
 * reasons for unreadable paths. They also cover wrong options, help and version, and exit status 0
 * or 2 each time, in both the C and the Russian locale.
 */
#include "platform/release.h"
#include "questionnaire/anketatool.h"
#include "questionnaire/questionblocks.h"
#include "workbook/tests/biffbuilder.h"
#include "workbook/tests/zipbuilder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/stat.h>

namespace {

QString dataFile(const char *name)
{
    // PALMORA_WORKBOOK_DATA_DIR is a string literal, so the folder and the slash join at compile
    // time.
    return QStringLiteral(PALMORA_WORKBOOK_DATA_DIR "/") + QLatin1String(name);
}

using namespace BiffBuilder;

} // namespace

class TestAnketaTool : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    struct Result
    {
        int status = -1;
        QString out;
        QString err;
    };

    // AnketaTool::run expects the program's own name first, so it is prepended. The C locale by
    // default gives the English messages.
    static Result run(QStringList args, const QLocale &locale = QLocale::c())
    {
        Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        args.prepend(QStringLiteral("palmora-anketa"));
        r.status = AnketaTool::run(args, out, err, locale);
        return r;
    }

    QString built(const char *name, const QByteArray &cells)
    {
        // Each test gives its own name, so workbooks built by different tests do not overwrite
        // each other in the shared folder.
        const QString path = m_folder.filePath(QString::fromUtf8(name));
        // On a failed save the empty path returned makes the tool's status 2, so the test fails at
        // its status check rather than reading an old file.
        if (!BiffBuilder::save(path, workbook({}, {Sheet{cells}})))
            return QString();
        return path;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The default locale is fixed to C so that nothing formatted through it depends on the
        // machine's locale.
        QLocale::setDefault(QLocale::c());
        QVERIFY(m_folder.isValid());
    }

    void topicAsTheWindowAsksIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        // The title row has a question but no answer, so it is passed over and named on the error
        // stream. The second answer's row has no question of its own and joins question 1. QUIT in
        // upper case still ends the reading, at row 5.
        QTest::newRow("title row, two questions, end marker")
            << dataFile("example.xls") << QLocale::c()
            << QStringLiteral("Topic \"example\"\n"
                              "Question (row 2): Вопрос 1\n"
                              "  1. Ответ A -> Результат A\n"
                              "  2. Ответ B -> Результат B\n"
                              "Question (row 4): Вопрос 2\n"
                              "  1. Ответ A -> (нет данных)\n"
                              "End (row 5)\n")
            << QStringLiteral("palmora-anketa: row 1 passed over: Пример анкеты\n");
        // Without a marker the status is still 0. Only a warning on the error stream tells that
        // the questionnaire ends with the sheet's data.
        QTest::newRow("no end marker, in Russian")
            << dataFile("no_marker.xls") << QLocale(QLocale::Russian, QLocale::Russia)
            << QStringLiteral("Тема «no_marker»\n"
                              "Вопрос (строка 1): Вопрос 1\n"
                              "  1. Ответ A -> Результат A\n"
                              "  2. Ответ B -> Результат B\n"
                              "Вопрос (строка 3): Вопрос 2\n"
                              "  1. Ответ C -> Результат C\n")
            << QStringLiteral("palmora-anketa: нет признака конца «quit»: анкета кончается вместе с данными листа\n");
    }
    void topicAsTheWindowAsksIt()
    {
        QFETCH(QString, file);
        QFETCH(QLocale, locale);
        QFETCH(QString, out);
        QFETCH(QString, err);
        const Result r = run({file}, locale);
        QCOMPARE(r.status, int(AnketaTool::Read));
        QCOMPARE(r.out, out);
        QCOMPARE(r.err, err);
    }

    // A result without an answer, answers beyond the most a question takes,
    // and a row after the end marker: each named, the questions still shown.
    void whatTheWindowPassesOverIsNamed()
    {
        // BiffBuilder counts rows and columns from 0, the tool from 1. So label(1, 2, ...) is row
        // 2, a result with no answer.
        QByteArray cells = label(0, 0, "Вопрос") + label(0, 1, "a0") + label(1, 2, "без ответа");
        // With a0 on row 1, rows 3 to 1003 add a1 to a1001, one answer more than the 1001 a
        // question takes. So a1001 is left out and a1000 is shown as answer 1001.
        for (quint16 row = 2; row <= quint16(QuestionBlocks::maxAnswers + 1); ++row)
            cells += label(row, 1, "a" + QString::number(row - 1));
        // The marker lands on row 1004 and the tail on row 1005, after it, which is reported as
        // not read.
        cells += label(quint16(QuestionBlocks::maxAnswers + 1) + 1, 0, "QUIT")
            + label(quint16(QuestionBlocks::maxAnswers + 1) + 2, 0, "хвост");
        const Result r = run({built("many.xls", cells)});
        QCOMPARE(r.status, int(AnketaTool::Read));
        QVERIFY2(r.out.contains(QStringLiteral("  1001. a1000 -> (нет данных)\nEnd (row 1004)\n")), qPrintable(r.out));
        QVERIFY(!r.out.contains(QStringLiteral("a1001")));
        QCOMPARE(r.err,
                 QStringLiteral("palmora-anketa: row 2 passed over: без ответа\n"
                                "palmora-anketa: question of row 1: 1 answers beyond the 1001 a question "
                                "takes are left out\n"
                                "palmora-anketa: row 1005 after the end marker is not read: хвост\n"));
    }

    void cellsOneRowALine()
    {
        // Row 1 holds a tab and a backslash and leaves column B empty. Row 2 fills only column B,
        // with a line break. Row 3 holds a number and a formula whose result reads as TRUE.
        const QString path = built("cells.xls",
                                   label(0, 0, "a\tb") + label(0, 2, "c\\d") + label(1, 1, "две\nстроки")
                                       + number(2, 0, 2.5) + formula(2, 1, markedResult(1, 1)));
        const Result r = run({QStringLiteral("--cells"), path});
        QCOMPARE(r.status, int(AnketaTool::Read));
        // Every line carries exactly three cells joined by tabs, empty ones included, with the
        // tab, line break and backslash escaped inside a cell.
        QCOMPARE(r.out, QStringLiteral("a\\tb\t\tc\\\\d\n\tдве\\nстроки\t\n2.5\tTRUE\t\n"));
        QCOMPARE(r.err, QString());
    }

    // The reader is picked by what the file is: a .xlsx named .xls reads.
    void cellsOfAnXlsxWorkbook()
    {
        using namespace XlsxBuilder;
        const QString path = m_folder.filePath(QStringLiteral("Тема.xls"));
        // An xlsx package saved under a .xls name. The reading below shows the reader is chosen by
        // the content, not the extension.
        QVERIFY(ZipBuilder::save(path,
                                 oneSheet(row(1,
                                              cell("A1", "t=\"inlineStr\"", "<is><t>Вопрос</t></is>")
                                                  + cell("B1", "", "<v>2.5</v>") + cell("C1", "t=\"b\"", "<v>1</v>"))
                                          + row(2, cell("A2", "t=\"inlineStr\"", "<is><t>quit</t></is>")))));
        const Result r = run({QStringLiteral("--cells"), path});
        QCOMPARE(r.status, int(AnketaTool::Read));
        // Numbers and booleans come out as 2.5 and TRUE here too, the same as from the .xls
        // reader.
        QCOMPARE(r.out, QStringLiteral("Вопрос\t2.5\tTRUE\nquit\t\t\n"));
        QCOMPARE(r.err, QString());
    }

    void refusedWithTheReason_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        // A damaged file and a missing path each give the reason for the user after the file's
        // name.
        QTest::newRow("damaged") << dataFile("million_rows.xls")
                                 << QStringLiteral("Файл повреждён или не является книгой Excel 97-2003 (.xls).");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/Тема.xls")
                                 << QStringLiteral("Файл не найден или недоступен для чтения.");
        // Read as files, the device never ends and the pipe blocks.
        const QString notRegular =
            QStringLiteral("Это не обычный файл (устройство, канал или сокет), и прочитать его как книгу нельзя.");
        QTest::newRow("endless device") << QStringLiteral("/dev/zero") << notRegular;
        const QString fifo = m_folder.filePath(QStringLiteral("Канал.xls"));
        QFile::remove(fifo);
        // mkfifo returns 0 on success. The test stops here if a pipe cannot be made in the
        // temporary folder.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QTest::newRow("pipe") << fifo << notRegular;
        const QString folder = m_folder.filePath(QStringLiteral("Папка.xlsx"));
        QVERIFY(QDir().mkpath(folder));
        // A folder named as a workbook is refused with its own reason, not as a missing file.
        QTest::newRow("folder") << folder << QStringLiteral("Это папка, а не файл книги.");
    }
    void refusedWithTheReason()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        // Both the topic reading and --cells refuse the same way: status 2, nothing on the output,
        // one line on the error stream.
        for (const QStringList &args : {QStringList{file}, QStringList{QStringLiteral("--cells"), file}}) {
            const Result r = run(args, QLocale(QLocale::Russian, QLocale::Russia));
            QCOMPARE(r.status, int(AnketaTool::Error));
            QCOMPARE(r.out, QString());
            QCOMPARE(r.err, QStringLiteral("palmora-anketa: не удаётся прочитать «%1»: %2\n").arg(file, reason));
        }
        // Outside a Russian locale the whole line is in English, the file's own name aside.
        const Result english = run({file}, QLocale::c());
        QCOMPARE(english.status, int(AnketaTool::Error));
        QVERIFY(english.err.startsWith(QStringLiteral("palmora-anketa: cannot read \"%1\": ").arg(file)));
        const QString rest = english.err.mid(english.err.indexOf(QLatin1String("\": ")));
        // Everything after the quoted file name is checked for Cyrillic letters, so no Russian
        // reason slips into the English line.
        QVERIFY2(!rest.contains(QRegularExpression(QStringLiteral("\\p{Cyrillic}"))), qPrintable(rest));
    }

    void wrongUse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("no file") << QStringList() << QStringLiteral("не задана книга");
        QTest::newRow("two files") << QStringList{QStringLiteral("a.xls"), QStringLiteral("b.xls")}
                                   << QStringLiteral("книга читается по одной");
        // This message stays in English even in the Russian locale, while the tool's own messages
        // and the usage line are Russian.
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--rows"), QStringLiteral("a.xls")}
                                        << QStringLiteral("Unknown option 'rows'.");
    }
    void wrongUse()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = run(args, QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(r.status, int(AnketaTool::Error));
        // Each wrong use prints its message and then the usage line, both on the error stream.
        QCOMPARE(r.err,
                 QStringLiteral("palmora-anketa: %1\nиспользование: palmora-anketa [--cells] ФАЙЛ\n").arg(message));
    }

    void helpAndVersion()
    {
        const Result help = run({QStringLiteral("--help")});
        QCOMPARE(help.status, int(AnketaTool::Read));
        // Help goes to the output stream with status 0, unlike the usage line that follows a wrong
        // use.
        QVERIFY(help.out.startsWith(QStringLiteral("usage: palmora-anketa [--cells] FILE\n")));
        QVERIFY(help.out.contains(QStringLiteral("Exit status:")));
        const Result version = run({QStringLiteral("--version")});
        // The version line is the program's name followed by PALMORA_VERSION from
        // platform/release.h.
        QCOMPARE(version.out, QStringLiteral("palmora-anketa " PALMORA_VERSION "\n"));
    }
};

QTEST_MAIN(TestAnketaTool)
#include "tst_anketatool.moc"
