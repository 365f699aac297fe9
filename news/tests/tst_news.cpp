/*
 * Drives News::Get_Mes end to end against a local TestHttpServer and a temporary installation,
 * then checks the dialogs it raises, the bytes of mes.txt and allmes.txt, and what the news tab
 * shows. init builds a fresh installation, server, fake dialogs, window and News for each test,
 * and cleanup tears them down with News first, so no test sees another's files or messages. A
 * typical test writes news.ini pointing at a server path, sets the answer, calls Get_Mes once or
 * more, and compares the results. Disk failures come either from file permissions or from handing
 * News a different SafeFile through makeNews.
 */
#include "news/messagestore.h"
#include "news/news.h"
#include "news/tests/testhttpserver.h"
#include "platform/eventloop.h"
#include "platform/safefile.h"
#include "platform/testsupport/faildevice.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/peakmemory.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/textcodec.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The text Get_Mes shows when the news button finds no news; fetches at start-up stay silent
// instead.
const QString kNoConnection = QStringLiteral("Неудается подключиться к серверу, проверьте соединение с Internet.");
// The separator line that begins each archive entry, as the expected archives below spell it;
// counting it counts entries.
const QString kHashes = QString(46, QLatin1Char('#'));
// Every test serves its page at this path unless it names another.
const QString kPath = QStringLiteral("/news.txt");

// Builds a server answer with the given body and content type; tests then change status, delay,
// trickle or length on the result. The default type declares Windows-1251, the encoding the
// Cyrillic pages below are written in.
TestHttpServer::Answer plain(const QByteArray &body, const QByteArray &contentType = "text/plain; charset=windows-1251")
{
    TestHttpServer::Answer answer;
    answer.body = body;
    answer.contentType = contentType;
    return answer;
}

// Encodes the text in Windows-1251 first, so a Cyrillic page reaches News as bytes in the charset
// it declares.
TestHttpServer::Answer plain(const QString &text)
{
    return plain(TextCodec::toCp1251(text));
}

// The archive with every date line replaced by "[DATE]", after checking that
// each names a moment of the fetch in the system's short date and long time formats.
QString withDatesMasked(const QString &archive, const QDateTime &from, const QDateTime &to)
{
    // A line counts as a date line when it starts with '[' and ends with ']' right before its line
    // break. The lookahead allows an optional CR because, with MultilineOption, $ matches before
    // LF, so a CR LF line still ends in CR there.
    static const QRegularExpression dateLine(QStringLiteral("^\\[[^\r\n]*\\](?=\r?$)"),
                                             QRegularExpression::MultilineOption);
    const QLocale locale = QLocale::system();
    QStringList moments;
    // Collects every second from one second before the fetch to one after, each formatted as the
    // store formats it. Example: from 10:00:00.400 to 10:00:01.200 the loop visits 09:59:59.400,
    // 10:00:00.400 and 10:00:01.400, then stops at 10:00:02.400. A stamp taken anywhere inside the
    // fetch is then among the formatted moments.
    for (QDateTime t = from.addSecs(-1); t <= to.addSecs(1); t = t.addSecs(1))
        moments << MessageStore::dateLine(t, locale);
    QString masked = archive;
    auto it = dateLine.globalMatch(archive);
    while (it.hasNext()) {
        const QString line = it.next().captured(0);
        // An unknown date line is returned in place of the masked text, so the QCOMPARE that
        // follows prints the offending line.
        if (!moments.contains(line))
            return QStringLiteral("unexpected date line: ") + line;
        // replace changes every copy of this line at once; later matches of the same line are
        // still checked against moments and then find nothing left to replace.
        masked.replace(line, QStringLiteral("[DATE]"));
    }
    return masked;
}

} // namespace

// Each private slot is a test. QTest calls init before each one and cleanup after it, and a slot
// ending in _data supplies the rows its namesake runs once per row.
class TestNews : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A new installation for each test keeps mes.txt, allmes.txt and news.ini from leaking
        // between tests.
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        m_server = std::make_unique<TestHttpServer>();
        QVERIFY(m_server->isListening());
        m_dialogs = std::make_unique<FakeDialogs>();
        m_window = std::make_unique<QWidget>();
        // Parented to m_window, which deletes it; m_text4 is therefore a plain pointer.
        m_text4 = new QPlainTextEdit(m_window.get());
        // The default SafeFile writes normally; tests that need a failing disk replace m_news
        // through makeNews.
        m_news = makeNews(SafeFile());
    }
    void cleanup()
    {
        // News holds the text box pointer and a reference to the dialogs, so it must go before
        // either of them. Resetting the window then deletes the text box.
        m_news.reset();
        m_window.reset();
        m_dialogs.reset();
        m_server.reset();
        m_install.reset();
    }

    void firstFetchCreatesTheFilesAndAnnounces_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::newRow("start-up") << false;
        QTest::newRow("news button") << true;
    }
    void firstFetchCreatesTheFilesAndAnnounces()
    {
        m_dialogs->expectMessages();
        QFETCH(bool, byUser);
        const QString page = QStringLiteral("[news]\r\nВстреча клуба в субботу.\r\n");
        m_server->setAnswer(kPath, plain(page));
        writeIni(m_server->url(kPath).toString());

        // The fetch happens between these two readings, so the archive's date line must name a
        // second between them, give or take one.
        const QDateTime before = QDateTime::currentDateTime();
        m_news->Get_Mes(byUser);
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(m_dialogs->messages.size(), 1);
        // The fixed heading, a blank line and the page's message. As the test expects it, the
        // message keeps the line break after the marker line, which gives three CR LF in a row.
        QCOMPARE(m_dialogs->messages[0].text, QStringLiteral("Новости:\r\n\r\n\r\nВстреча клуба в субботу.\r\n"));
        QCOMPARE(m_dialogs->messages[0].icon, Dialogs::Icon::Information);
        // mes.txt holds the page as fetched plus one more CR LF, in Windows-1251.
        QCOMPARE(fileBytes("mes.txt"), TextCodec::toCp1251(page + QStringLiteral("\r\n")));
        const QString archive = TextCodec::fromCp1251(fileBytes("allmes.txt"));
        // One entry: separator, date line, then the message; the file ends with a blank line.
        QCOMPARE(withDatesMasked(archive, before, after),
                 kHashes + QStringLiteral("\r\n[DATE]\r\n\r\nВстреча клуба в субботу.\r\n\r\n\r\n"));
        // The archive read back: its lines, without the final line break.
        QCOMPARE(m_text4->toPlainText(), archive.chopped(2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void samePageTwiceAnnouncesOnce_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // The same news in four forms, each for both callers: Windows-1251 with CR LF, bare LF
        // with trailing blank lines, UTF-8 with a character outside the code page, and HTML.
        const QByteArray cp1251 = TextCodec::toCp1251(u"[news]\r\nВстреча клуба.\r\n");
        for (bool byUser : {false, true}) {
            const char *who = byUser ? "news button" : "start-up";
            QTest::addRow("%s, Windows-1251", who)
                << byUser << cp1251 << QByteArray("text/plain; charset=windows-1251");
            QTest::addRow("%s, LF line breaks", who)
                << byUser << QByteArray("[news]\nMeeting\n\n") << QByteArray("text/plain");
            // A character Windows-1251 cannot hold is stored as '?'.
            QTest::addRow("%s, outside the code page", who)
                << byUser << QStringLiteral("[news]\r\nГотово ✓").toUtf8() << QByteArray("text/plain; charset=utf-8");
            // An HTML page whose paragraphs hold the marker and the message must also count as
            // news.
            QTest::addRow("%s, html", who)
                << byUser << QByteArray("<html><body><p>[news]</p><p>Meeting</p></body></html>")
                << QByteArray("text/html");
        }
    }
    // For each row the second fetch finds the page already stored. In the UTF-8 row ✓ becomes '?'
    // on disk, so only Get_Mes comparing the page as it would be stored lets the second fetch see
    // it as old.
    void samePageTwiceAnnouncesOnce()
    {
        m_dialogs->expectMessages();
        QFETCH(bool, byUser);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        m_server->setAnswer(kPath, plain(body, contentType));
        writeIni(m_server->url(kPath).toString());

        m_news->Get_Mes(byUser);
        const QByteArray archive = fileBytes("allmes.txt");
        m_news->Get_Mes(byUser);

        // Both calls really fetched; only the comparison with what was stored keeps the second one
        // from being announced.
        QCOMPARE(m_server->requests(kPath), 2);
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages[0].text.startsWith(QStringLiteral("Новости:")));
        // The archive gains nothing from the second fetch, byte for byte.
        QCOMPARE(fileBytes("allmes.txt"), archive);
    }

    void markerInCapitalsIsAccepted()
    {
        m_dialogs->expectMessages();
        // The marker in capitals must still count; mes.txt keeps it in the case the server sent.
        m_server->setAnswer(kPath, plain(QStringLiteral("[NEWS]\r\nСобрание")));
        writeIni(m_server->url(kPath).toString());

        m_news->Get_Mes(true);

        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Новости:\r\n\r\n\r\nСобрание")});
        QCOMPARE(TextCodec::fromCp1251(fileBytes("mes.txt")), QStringLiteral("[NEWS]\r\nСобрание\r\n"));
    }

    void noPageCountsAsNoConnection_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        // None of these rows brings news: an error page, a non-200 status even when the body is a
        // valid news page, text without the marker, the marker after other text, and an empty
        // body.
        const QByteArray news = TextCodec::toCp1251(u"[news]\r\nНовое");
        const QByteArray errorPage = QStringLiteral("<html><head><title>Ошибка</title></head>"
                                                    "<body><h1>Страница недоступна</h1></body></html>")
                                         .toUtf8();
        for (bool byUser : {false, true}) {
            const char *who = byUser ? "news button" : "start-up";
            QTest::addRow("%s, html error page", who)
                << byUser << 200 << QByteArray("text/html; charset=utf-8") << errorPage;
            QTest::addRow("%s, 404 with news text", who) << byUser << 404 << QByteArray("text/plain") << news;
            QTest::addRow("%s, 500 with news text", who) << byUser << 500 << QByteArray("text/plain") << news;
            QTest::addRow("%s, text without marker", who)
                << byUser << 200 << QByteArray("text/plain") << QByteArray("hello");
            QTest::addRow("%s, marker later in the text", who)
                << byUser << 200 << QByteArray("text/plain") << QByteArray("hello [news] x");
            QTest::addRow("%s, empty page", who) << byUser << 200 << QByteArray("text/plain") << QByteArray();
        }
    }
    void noPageCountsAsNoConnection()
    {
        m_dialogs->expectMessages();
        QFETCH(bool, byUser);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        TestHttpServer::Answer answer = plain(body, contentType);
        answer.status = status;
        m_server->setAnswer(kPath, answer);
        writeIni(m_server->url(kPath).toString());
        // Old files that must survive untouched; writeFile returns their bytes for the comparisons
        // below.
        const QByteArray oldPage = writeFile("mes.txt", TextCodec::toCp1251(u"[news]\r\nСтарое\r\n"));
        const QByteArray oldArchive = writeFile("allmes.txt", TextCodec::toCp1251(u"####\r\nСтарое\r\n"));

        m_news->Get_Mes(byUser);

        QCOMPARE(m_server->requests(kPath), 1);
        // Start-up stays silent; the news button reports no connection.
        QCOMPARE(messageTexts(), byUser ? QStringList{kNoConnection} : QStringList());
        if (byUser)
            QCOMPARE(m_dialogs->messages[0].icon, Dialogs::Icon::Information);
        QCOMPARE(fileBytes("mes.txt"), oldPage);
        QCOMPARE(fileBytes("allmes.txt"), oldArchive);
        // The tab still shows the old archive, read back without its final line break and with LF
        // between lines.
        QCOMPARE(m_text4->toPlainText(), QStringLiteral("####\nСтарое"));
    }

    void refusedConnectionCountsAsNoConnection()
    {
        m_dialogs->expectMessages();
        // Listening and then closing again yields a local port where nothing listens, so the fetch
        // is refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        writeIni(QStringLiteral("http://127.0.0.1:%1/news.txt").arg(port));

        m_news->Get_Mes(true);

        QCOMPARE(messageTexts(), QStringList{kNoConnection});
        QVERIFY(!QFile::exists(m_install->program.filePath(QStringLiteral("mes.txt"))));
    }

    // Why no page came is logged, for whoever turns the news log on.
    void aFailedFetchIsLoggedWithItsReason_data()
    {
        QTest::addColumn<int>("status"); // 0: nothing listens at the address
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused connection") << 0 << qint64(10) << QStringLiteral("Connection refused");
        QTest::newRow("404") << 404 << qint64(10) << QStringLiteral("Not Found");
        // 1048577 bytes, one over the 1048576 named in the expected log line.
        QTest::newRow("too large") << 200 << qint64(1024 * 1024 + 1) << QStringLiteral("larger than 1048576 bytes");
    }
    void aFailedFetchIsLoggedWithItsReason()
    {
        QFETCH(int, status);
        QFETCH(qint64, size);
        QFETCH(QString, reason);
        QString address;
        // closed goes out of scope at the end of this block, so nothing listens at its port by the
        // time of the fetch.
        if (status == 0) {
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
            address = QStringLiteral("http://127.0.0.1:%1/news.txt").arg(closed.serverPort());
        } else {
            // The 8 bytes of "[news]\r\n" plus size - 8 bytes of 'x' make a body of exactly size
            // bytes.
            TestHttpServer::Answer answer = plain("[news]\r\n" + QByteArray(size - 8, 'x'));
            answer.status = status;
            m_server->setAnswer(kPath, answer);
            address = m_server->url(kPath).toString();
        }
        writeIni(address);
        // Turns on info messages of the news category so the expected line is emitted; the rules
        // are cleared after the call, so later tests log nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("palmora.news.info=true"));
        // QTest fails the test if no message matches this pattern, and swallows the one that does.
        // The address is escaped because its dots must match literally.
        QTest::ignoreMessage(
            QtInfoMsg,
            QRegularExpression(
                QStringLiteral("^news not fetched from %1 - .*%2").arg(QRegularExpression::escape(address), reason)));
        m_news->Get_Mes(false);
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!QFile::exists(m_install->program.filePath(QStringLiteral("mes.txt"))));
    }

    // An address that cannot be read is logged as it is written in news.ini,
    // and nothing is fetched.
    void anAddressThatIsNoneIsLoggedAsWritten_data()
    {
        QTest::addColumn<QString>("address");
        // The first two have a scheme and are taken as written; the third has none and goes
        // through QUrl::fromUserInput. In each case pageAddress finds no valid address and logs
        // the line unchanged.
        QTest::newRow("unclosed bracket") << QStringLiteral("http://[::1");
        QTest::newRow("space in the host") << QStringLiteral("http://club example.ru/news.txt");
        QTest::newRow("words") << QStringLiteral("адрес клуба");
    }
    void anAddressThatIsNoneIsLoggedAsWritten()
    {
        m_dialogs->expectMessages();
        QFETCH(QString, address);
        writeIni(address);
        QLoggingCategory::setFilterRules(QStringLiteral("palmora.news.info=true"));
        // The exact text is required: the address must appear as news.ini holds it, not as Qt
        // would rewrite it.
        QTest::ignoreMessage(
            QtInfoMsg, QStringLiteral("news not fetched from %1 - not an address").arg(address).toUtf8().constData());
        m_news->Get_Mes(true);
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(messageTexts(), QStringList{kNoConnection});
        QVERIFY(!QFile::exists(m_install->program.filePath(QStringLiteral("mes.txt"))));
    }

    void addressesThatAreNotFetched_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // The first two rows give pageAddress an empty first line; in the second, a valid address
        // on line two is ignored. The last two are valid addresses whose schemes the test expects
        // not to be fetched.
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("blank first line") << QByteArray("\r\nhttp://127.0.0.1/news.txt\r\n");
        QTest::newRow("local file") << QByteArray("file:///etc/hostname\r\n");
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/news.txt\r\n");
    }
    void addressesThatAreNotFetched()
    {
        m_dialogs->expectMessages();
        QFETCH(QByteArray, ini);
        writeFile("news.ini", ini);
        m_news->Get_Mes(true);
        // The news button still reports no connection, since no news was found.
        QCOMPARE(messageTexts(), QStringList{kNoConnection});
        QVERIFY(!QFile::exists(m_install->program.filePath(QStringLiteral("mes.txt"))));
    }

    void onlyTheFirstLineIsTheAddress()
    {
        m_dialogs->expectMessages();
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nА")));
        // A second address follows on line two; the announcement proves the first line was the one
        // used.
        writeFile("news.ini", m_server->url(kPath).toString().toLatin1() + "\r\nhttp://127.0.0.1:1/other\r\n");
        m_news->Get_Mes(false);
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Новости:\r\n\r\n\r\nА")});
    }

    void noNewsIni_data()
    {
        QTest::addColumn<bool>("byUser");
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("start-up is silent") << false << QStringList();
        QTest::newRow("news button reports") << true << QStringList{kNoConnection};
    }
    void noNewsIni()
    {
        m_dialogs->expectMessages();
        QFETCH(bool, byUser);
        QFETCH(QStringList, messages);
        // Only the archive exists. With no news.ini nothing is fetched, yet the tab still shows
        // the archive.
        writeFile("allmes.txt", TextCodec::toCp1251(u"Архив\r\n"));

        m_news->Get_Mes(byUser);

        QCOMPARE(messageTexts(), messages);
        QCOMPARE(m_text4->toPlainText(), QStringLiteral("Архив"));
    }

    void noArchiveLeavesTheNewsBoxAlone()
    {
        m_text4->setPlainText(QStringLiteral("прежний текст"));
        // With no archive and nothing unkept, Get_Mes leaves the text box as it was.
        m_news->Get_Mes(false);
        QCOMPARE(m_text4->toPlainText(), QStringLiteral("прежний текст"));
    }

    // An archive grown to a gigabyte (or damaged so): the news tab shows its
    // newest part, says so, and the program does not grow by the archive.
    void hugeArchiveShowsItsNewestPart()
    {
        // An older entry, repeated until the file passes twice the shown limit.
        const QByteArray entry =
            TextCodec::toCp1251(kHashes + QStringLiteral("\r\n[01.02.2024  10:00:00]\r\n\r\nВстреча\r\n"));
        QFile archive(m_install->program.filePath(QStringLiteral("allmes.txt")));
        QVERIFY(archive.open(QIODevice::WriteOnly));
        const QByteArray newest =
            TextCodec::toCp1251(kHashes + QStringLiteral("\r\n[02.02.2024  10:00:00]\r\n\r\nНовейшее\r\n"));
        // The newest entry goes first, as the archive stands newest first.
        archive.write(newest);
        while (archive.size() < 2 * MessageStore::shownArchiveBytes)
            archive.write(entry);
        // The rest of the gigabyte takes no disk: a sparse file.
        QVERIFY(archive.resize(qint64(1) << 30));
        archive.close();

        // When start cannot measure on this system, the memory check is skipped and the rest still
        // runs.
        PeakMemory memory;
        const bool measured = memory.start();
        m_news->Get_Mes(false);
        const QString shown = m_text4->toPlainText();
        if (measured)
            QVERIFY2(memory.grown() < 64 * 1024 * 1024, qPrintable(QString::number(memory.grown())));

        QVERIFY(shown.startsWith(TextCodec::fromCp1251(newest).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))));
        QVERIFY(shown.endsWith(QStringLiteral("(Архив новостей длиннее: здесь показаны только последние сообщения.)")));
        // At most the limit plus the note, and more than half the limit, so the cut keeps most of
        // what is allowed. In Windows-1251 each Cyrillic character is one byte, so characters and
        // bytes count alike here.
        QVERIFY(shown.size() <= MessageStore::shownArchiveBytes + 100);
        QVERIFY(shown.size() > MessageStore::shownArchiveBytes / 2);
    }

    void twoNewMessagesGiveTwoEntriesLaterFirst()
    {
        m_dialogs->expectMessages();
        writeIni(m_server->url(kPath).toString());
        // One window covers both fetches, so both date lines are checked against it.
        const QDateTime before = QDateTime::currentDateTime();
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nПервое")));
        m_news->Get_Mes(false);
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nВторое")));
        m_news->Get_Mes(true);
        const QDateTime after = QDateTime::currentDateTime();

        QCOMPARE(
            messageTexts(),
            (QStringList{QStringLiteral("Новости:\r\n\r\n\r\nПервое"), QStringLiteral("Новости:\r\n\r\n\r\nВторое")}));
        const QString archive = TextCodec::fromCp1251(fileBytes("allmes.txt"));
        // The later message stands first; the file ends with one blank line after the earlier
        // entry.
        QCOMPARE(withDatesMasked(archive, before, after),
                 kHashes + QStringLiteral("\r\n[DATE]\r\n\r\nВторое\r\n") + kHashes
                     + QStringLiteral("\r\n[DATE]\r\n\r\nПервое\r\n\r\n"));
        QCOMPARE(m_text4->toPlainText(), archive.chopped(2).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }

    void sameLengthOtherTextIsAnnounced()
    {
        m_dialogs->expectMessages();
        writeIni(m_server->url(kPath).toString());
        // Same length, one digit different: the second message must still be new, so the
        // comparison goes by content, not by size.
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nСбор в 18:00")));
        m_news->Get_Mes(false);
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nСбор в 19:00")));
        m_news->Get_Mes(false);

        QCOMPARE(messageTexts(),
                 (QStringList{QStringLiteral("Новости:\r\n\r\n\r\nСбор в 18:00"),
                              QStringLiteral("Новости:\r\n\r\n\r\nСбор в 19:00")}));
        QCOMPARE(TextCodec::fromCp1251(fileBytes("mes.txt")), QStringLiteral("[news]\r\nСбор в 19:00\r\n"));
    }

    // A folder named mes.txt: the page cannot be kept, yet each message is
    // archived and announced once, and a later one still counts as new.
    void unkeepableLastPageArchivesEachMessageOnce()
    {
        m_dialogs->expectMessages();
        // A folder takes mes.txt's name, so the page can never be kept there.
        QVERIFY(QDir(m_install->program.path()).mkdir(QStringLiteral("mes.txt")));
        writeIni(m_server->url(kPath).toString());
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nВстреча в субботу")));
        // Three fetches of the same message. The first archives and announces it; the next two
        // find it as the archive's newest entry.
        m_news->Get_Mes(false);
        m_news->Get_Mes(false);
        m_news->Get_Mes(true);
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nВстреча переносится")));
        // A different message is not the archive's newest entry, so it is announced and archived
        // once.
        m_news->Get_Mes(false);
        m_news->Get_Mes(false);

        QCOMPARE(messageTexts(),
                 (QStringList{QStringLiteral("Новости:\r\n\r\n\r\nВстреча в субботу"),
                              QStringLiteral("Новости:\r\n\r\n\r\nВстреча переносится")}));
        const QString archive = TextCodec::fromCp1251(fileBytes("allmes.txt"));
        // Two entries, one per message, with the newer one first.
        QCOMPARE(archive.count(kHashes), 2);
        QVERIFY(archive.indexOf(QStringLiteral("переносится")) < archive.indexOf(QStringLiteral("в субботу")));
    }

    // The news button pressed again while the start-up fetch still waits.
    void secondFetchDuringTheFirstAnnouncesOnce()
    {
        m_dialogs->expectMessages();
        writeIni(m_server->url(kPath).toString());
        TestHttpServer::Answer slow = plain(QStringLiteral("[news]\r\nОдно сообщение"));
        // The first answer is held back 500 ms. At 100 ms the timer, which runs while the first
        // fetch waits, switches to a quick answer and presses the news button.
        slow.delayMs = 500;
        m_server->setAnswer(kPath, slow);
        QTimer::singleShot(100, m_window.get(), [this, slow] {
            TestHttpServer::Answer quick = slow;
            quick.delayMs = 0;
            m_server->setAnswer(kPath, quick);
            // This inner call stores and announces the page. When the outer fetch returns, its
            // check of mes.txt and the archive finds the page already kept.
            m_news->Get_Mes(true);
        });

        m_news->Get_Mes(false);

        // Two requests, yet one announcement and one archive entry.
        QCOMPARE(m_server->requests(kPath), 2);
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Новости:\r\n\r\n\r\nОдно сообщение")});
        QCOMPARE(TextCodec::fromCp1251(fileBytes("allmes.txt")).count(kHashes), 1);
    }

    void redirectIsFollowed()
    {
        m_dialogs->expectMessages();
        TestHttpServer::Answer moved;
        moved.status = 302;
        // A 302 pointing at the real page. Its body is not news, so only following the Location
        // header can bring the announcement.
        moved.location = m_server->url(kPath).toEncoded();
        moved.body = "moved";
        m_server->setAnswer(QStringLiteral("/old"), moved);
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nПереехали")));
        writeIni(m_server->url(QStringLiteral("/old")).toString());

        m_news->Get_Mes(true);

        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Новости:\r\n\r\n\r\nПереехали")});
    }

    void silentServerEndsWithinTheBound()
    {
        m_dialogs->expectMessages();
        TestHttpServer::Answer silent;
        silent.silent = true;
        m_server->setAnswer(kPath, silent);
        writeIni(m_server->url(kPath).toString());
        // A short timeout. The 8000 ms bound below leaves room for a slow machine while still
        // showing that the fetch gave up.
        m_news->fetch().setTimeout(1000);

        QElapsedTimer clock;
        clock.start();
        m_news->Get_Mes(true);

        QVERIFY2(clock.elapsed() < 8000, "the fetch did not give up");
        QCOMPARE(m_server->requests(kPath), 1);
        QCOMPARE(messageTexts(), QStringList{kNoConnection});
    }

    // A server that sends its answer a byte at a time is cut off at the bound
    // like a silent one; one quick enough is read to the end.
    void tricklingServer_data()
    {
        QTest::addColumn<int>("byteEveryMs");
        QTest::addColumn<bool>("accepted");
        // The slow row expects the answer to run past the 2000 ms timeout set below and be cut off
        // even though bytes keep arriving; the quick row expects it to be read to the end.
        QTest::newRow("slower than the bound") << 25 << false;
        QTest::newRow("within the bound") << 1 << true;
    }
    void tricklingServer()
    {
        m_dialogs->expectMessages();
        QFETCH(int, byteEveryMs);
        QFETCH(bool, accepted);
        TestHttpServer::Answer trickle = plain(QStringLiteral("[news]\r\nВстреча клуба в субботу"));
        trickle.trickleMs = byteEveryMs;
        m_server->setAnswer(kPath, trickle);
        writeIni(m_server->url(kPath).toString());
        m_news->fetch().setTimeout(2000);

        QElapsedTimer clock;
        clock.start();
        m_news->Get_Mes(true);

        QVERIFY2(clock.elapsed() < 8000, "the fetch did not give up");
        QCOMPARE(messageTexts(),
                 QStringList{accepted ? QStringLiteral("Новости:\r\n\r\n\r\nВстреча клуба в субботу") : kNoConnection});
    }

    // Ending the program right after a fetch from a server that floods its
    // headers does not wait for the network to wind down.
    void closingAfterAHeaderFloodIsPrompt()
    {
        TestHttpServer::Answer flood;
        flood.floodHeaders = true;
        m_server->setAnswer(kPath, flood);
        writeIni(m_server->url(kPath).toString());
        m_news->fetch().setTimeout(1000);

        QElapsedTimer clock;
        clock.start();
        // The flooded headers bring no news and, at start-up, no dialog.
        m_news->Get_Mes(false);
        QVERIFY2(clock.elapsed() < 8000, "the fetch did not give up");
        QVERIFY(m_dialogs->messages.isEmpty());

        clock.restart();
        // Destroying News must not wait on the network: it must finish in under a second.
        m_news.reset();
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    void pageSizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("accepted");
        // The limit holds whether or not the server announces the length; exactly 1048576 bytes is
        // still accepted.
        QTest::newRow("5 MB, length announced") << qint64(5 * 1024 * 1024) << true << false;
        QTest::newRow("5 MB, length not announced") << qint64(5 * 1024 * 1024) << false << false;
        QTest::newRow("one byte over 1 MB") << qint64(1024 * 1024 + 1) << false << false;
        QTest::newRow("exactly 1 MB") << qint64(1024 * 1024) << true << true;
    }
    void pageSizeLimit()
    {
        m_dialogs->expectMessages();
        QFETCH(qint64, size);
        QFETCH(bool, withLength);
        QFETCH(bool, accepted);
        TestHttpServer::Answer answer = plain("[news]\r\n" + QByteArray(size - 8, 'x'));
        answer.withLength = withLength;
        m_server->setAnswer(kPath, answer);
        writeIni(m_server->url(kPath).toString());

        m_news->Get_Mes(true);

        // Called by the button, so there is one dialog either way: the announcement when accepted,
        // the no-connection text otherwise.
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages[0].text == kNoConnection, !accepted);
        QCOMPARE(QFile::exists(m_install->program.filePath(QStringLiteral("mes.txt"))), accepted);
    }

    // News that cannot be kept is announced with the reason, once in the run,
    // and still reaches the news tab; the old archive stays as it was.
    void unkeepableNewsIsAnnouncedWithItsReason_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk fills half-way") << QStringLiteral("full") << QStringLiteral("не хватает места");
        QTest::newRow("read-only archive") << QStringLiteral("read-only") << QStringLiteral("только для чтения");
    }
    void unkeepableNewsIsAnnouncedWithItsReason()
    {
        m_dialogs->expectMessages();
        QFETCH(QString, failure);
        QFETCH(QString, reason);
        writeIni(m_server->url(kPath).toString());
        const QByteArray oldPage = writeFile("mes.txt", TextCodec::toCp1251(u"[news]\r\nСтарое\r\n"));
        const QByteArray oldArchive = writeFile(
            "allmes.txt",
            TextCodec::toCp1251(kHashes + QStringLiteral("\r\n[01.02.2024  10:00:00]\r\n\r\nСтарое\r\n\r\n")));
        const QString archivePath = m_install->program.filePath(QStringLiteral("allmes.txt"));
        // The read-only row blocks writing the archive. The other row gives News the SafeFile from
        // failingSafeFile(20), and the store is expected to fail for lack of space.
        if (failure == QLatin1String("read-only"))
            QVERIFY(QFile::setPermissions(archivePath, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        else
            m_news = makeNews(failingSafeFile(20));
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nНовое сообщение")));

        // The button call finds the page unsaved and not seen, so it tries again quietly. That
        // fails too, and since news was found, no no-connection message follows either.
        m_news->Get_Mes(false);
        m_news->Get_Mes(true);

        // Failed writes leave both old files whole, as they were.
        QCOMPARE(fileBytes("allmes.txt"), oldArchive);
        QCOMPARE(fileBytes("mes.txt"), oldPage);
        QCOMPARE(m_dialogs->messages.size(), 1);
        const QString text = m_dialogs->messages[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("Новости:\r\n\r\n\r\nНовое сообщение\r\n\r\n"
                                                "Это сообщение не удалось сохранить в архив новостей")),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // The news tab shows it in front of the old archive.
        const QString shown = m_text4->toPlainText();
        QVERIFY2(shown.indexOf(QStringLiteral("Новое сообщение")) >= 0
                     && shown.indexOf(QStringLiteral("Новое сообщение")) < shown.indexOf(QStringLiteral("Старое")),
                 qPrintable(shown));
        // The unkept entry is shown in front of the archive, so the tab opens with its separator
        // line.
        QVERIFY(shown.startsWith(kHashes));
    }

    void unkeptNewsIsKeptOnceTheDiskHasRoom()
    {
        m_dialogs->expectMessages();
        writeIni(m_server->url(kPath).toString());
        const QByteArray oldArchive = writeFile(
            "allmes.txt",
            TextCodec::toCp1251(kHashes + QStringLiteral("\r\n[01.02.2024  10:00:00]\r\n\r\nСтарое\r\n\r\n")));
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nНовое сообщение")));

        // Shared with the SafeFile, so the test can give the disk room mid-run.
        const auto diskFull = std::make_shared<bool>(true);
        m_news = makeNews(fillingSafeFile(diskFull, 20));
        m_news->Get_Mes(false);
        QCOMPARE(fileBytes("allmes.txt"), oldArchive);

        // Not recorded as seen, so once the disk has room it is kept after
        // all, without a second announcement in the same run.
        *diskFull = false;
        // Still unsaved and not seen, so Get_Mes stores it with the moment of the first fetch and
        // forgets it, with no new dialog.
        m_news->Get_Mes(false);
        QCOMPARE(m_dialogs->messages.size(), 1);
        const QString archive = TextCodec::fromCp1251(fileBytes("allmes.txt"));
        // The new entry is put in front of the old archive, which ends the file unchanged.
        QVERIFY(archive.endsWith(TextCodec::fromCp1251(oldArchive)));
        QCOMPARE(archive.count(kHashes), 2);
        QVERIFY(archive.contains(QStringLiteral("\r\nНовое сообщение\r\n")));
        QCOMPARE(TextCodec::fromCp1251(fileBytes("mes.txt")), QStringLiteral("[news]\r\nНовое сообщение\r\n"));
        // Once kept, the message comes only from the archive, not also from the unkept entries.
        QCOMPARE(m_text4->toPlainText().count(QStringLiteral("Новое сообщение")), 1);

        // And the next start knows it.
        News nextStart(m_install->installation(), m_text4, m_window.get(), *m_dialogs);
        // A fresh News, as at the next start, holds no unsaved page. It finds this one in mes.txt
        // and stays silent.
        nextStart.Get_Mes(false);
        QCOMPARE(m_dialogs->messages.size(), 1);
    }

    // Only mes.txt failing: the archive has the message, so the next start
    // does not announce it again.
    void archivedButUnrecordedPageIsNotAnnouncedAgain()
    {
        m_dialogs->expectMessages();
        writeIni(m_server->url(kPath).toString());
        writeFile("mes.txt", TextCodec::toCp1251(u"[news]\r\nСтарое\r\n"));
        // The owner may only read mes.txt, so the archive is written and the page is not.
        QVERIFY(QFile::setPermissions(m_install->program.filePath(QStringLiteral("mes.txt")), QFile::ReadOwner));
        m_server->setAnswer(kPath, plain(QStringLiteral("[news]\r\nНовое сообщение")));
        m_news->Get_Mes(false);
        News nextStart(m_install->installation(), m_text4, m_window.get(), *m_dialogs);
        // The next start finds the old page in mes.txt, but the archive's newest entry is this
        // message, so it counts as seen.
        nextStart.Get_Mes(false);
        QCOMPARE(messageTexts(), QStringList{QStringLiteral("Новости:\r\n\r\n\r\nНовое сообщение")});
        // One entry, from the first fetch.
        QCOMPARE(TextCodec::fromCp1251(fileBytes("allmes.txt")).count(kHashes), 1);
    }

private:
    void writeIni(const QString &address)
    {
        // news.ini as the program reads it: Windows-1251, with the address on its first line.
        writeFile("news.ini", TextCodec::toCp1251(address + QStringLiteral("\r\n")));
    }
    QByteArray writeFile(const char *name, const QByteArray &bytes)
    {
        QFile file(m_install->program.filePath(QLatin1String(name)));
        // A file that cannot be set up ends the whole run through qFatal.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", name);
        // Returned so callers can compare the file against it afterwards.
        return bytes;
    }
    QByteArray fileBytes(const char *name) const
    {
        QFile file(m_install->program.filePath(QLatin1String(name)));
        // A missing or unreadable file gives empty bytes.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const auto &message : m_dialogs->messages)
            texts << message.text;
        return texts;
    }

    // Builds a News on the current installation, text box, window and dialogs with the given
    // SafeFile. Assigning the result to m_news destroys the previous one.
    std::unique_ptr<News> makeNews(SafeFile files)
    {
        return std::make_unique<News>(m_install->installation(), m_text4, m_window.get(), *m_dialogs, std::move(files));
    }

    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window.
    QPlainTextEdit *m_text4 = nullptr;
    // Declared last, so it is destroyed first even without cleanup.
    std::unique_ptr<News> m_news;
};

// Creates the application object the widgets need and runs every test slot.
QTEST_MAIN(TestNews)
#include "tst_news.moc"
