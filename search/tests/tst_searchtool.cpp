/*
 * Checks the palmora-search command-line tool through SearchTool::run in-process and also through
 * the built program in a child process. Each check covers the exit status, standard output and
 * error text for searching, showing highlights, dumping article text, help and failures.
 * initTestCase fills a shared Data folder once with Windows-1251 articles and a web page, and most
 * tests reach it through run(), which captures both streams into strings. Tests that need their
 * own articles build them in a QTemporaryDir and pass it with --data. Status 0 means something was
 * found, 1 nothing, and 2 an error.
 */
#include "platform/testsupport/faildevice.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/testsupport/unwritablefolder.h"
#include "platform/textcodec.h"
#include "search/articletextdump.h"
#include "search/knowledgebase.h"
#include "search/searchinterval.h"
#include "search/searchtool.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

// Qt Test fixture: each private slot is a test, a slot ending in _data supplies that test's rows,
// and initTestCase runs once before all of them, so the shared corpus is in place for every test.
class TestSearchTool : public QObject
{
    Q_OBJECT

    TemporaryInstallation m_install;

    // By default the searches read articles from the Data subfolder of the installation's program
    // folder; m_install also supplies the user's fallback folder and the Installation handed to
    // SearchTool.
    QString data() const { return m_install.program.filePath(QStringLiteral("Data")); }

    // Writes text as Windows-1251 bytes into Data, replacing any file of that name; the tool must
    // decode these bytes itself, so expected outputs compare against the Unicode text given here.
    void write(const QString &name, const QString &text)
    {
        QFile f(QDir(data()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp1251(text));
    }

    // Everything one call to SearchTool::run produced; status starts at -1, outside the 0, 1 and 2
    // the tool reports, so a case that never ran cannot pass as a success.
    struct Result
    {
        int status = -1;
        QString out;
        QString err;
    };

    // Runs the tool in-process with the program name prepended as argv[0] and gathers standard
    // output and error into r.out and r.err through text streams; the C locale by default keeps
    // messages in English.
    Result run(QStringList args, const QLocale &locale = QLocale::c())
    {
        Result r;
        QTextStream out(&r.out);
        QTextStream err(&r.err);
        args.prepend(QStringLiteral("palmora-search"));
        r.status = SearchTool::run(args, m_install.installation(), out, err, locale);
        return r;
    }

private Q_SLOTS:
    // Builds the shared corpus once. The CRLF in 'Линия жизни.txt' matters to the highlight
    // offsets below, and page.htm is the web page that can be found but not highlighted. The empty
    // folder 'папка' sits among the articles yet appears in no expected listing.
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(data()));
        write(QStringLiteral("Линия жизни.txt"), QStringLiteral("Линия жизни длинная.\r\nЛиния ум ясный."));
        write(QStringLiteral("Линия ума.txt"), QStringLiteral("линия ум, ясный"));
        write(QStringLiteral("Жизнь.txt"), QStringLiteral("Жизнь и жизнь"));
        write(QStringLiteral("page.htm"), QStringLiteral("<p>линия жизни</p>"));
        QVERIFY(QDir(data()).mkdir(QStringLiteral("папка")));
    }

    // Each row gives the arguments after the program name, the expected status and the exact
    // listing, one name per line in the order the tool visits the articles.
    void listsMatchesInVisitingOrder_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        // Case is ignored. The lowercase query finds 'Линия жизни' and the page's text, while
        // 'Линия ума.txt' lacks 'жизни' and 'Жизнь.txt' lacks 'линия'.
        QTest::newRow("word mode") << QStringList{QStringLiteral("линия жизни")} << 0
                                   << QStringLiteral("page.htm\nЛиния жизни.txt\n");
        // Separate arguments join into the same query, so the listing equals the single-argument
        // row.
        QTest::newRow("words as separate arguments") << QStringList{QStringLiteral("линия"), QStringLiteral("жизни")}
                                                     << 0 << QStringLiteral("page.htm\nЛиния жизни.txt\n");
        QTest::newRow("whole word") << QStringList{QStringLiteral("линия ум!")} << 0
                                    << QStringLiteral("Линия жизни.txt\n");
        // In phrase mode the comma splits the query into phrases, and a file is listed when it
        // holds any of them. 'Жизнь.txt' has only 'жизнь', 'Линия ума.txt' only 'ум', and 'УМ'
        // matches regardless of case; page.htm holds 'жизни', not 'жизнь'.
        QTest::newRow("phrase mode") << QStringList{QStringLiteral("--phrase"), QStringLiteral("жизнь, УМ")} << 0
                                     << QStringLiteral("Жизнь.txt\nЛиния жизни.txt\nЛиния ума.txt\n");
        // In both files that hold the words, 'жизни' starts 6 characters after 'линия' does, so an
        // interval of 5 finds nothing, giving status 1 with nothing printed.
        QTest::newRow("interval") << QStringList{QStringLiteral("--interval"), QStringLiteral("5"),
                                                 QStringLiteral("линия жизни")}
                                  << 1 << QString();
        // The --interval=N form is accepted as well as a separate value; 7 covers the 6-character
        // distance, so both files are found again.
        QTest::newRow("interval just wide enough")
            << QStringList{QStringLiteral("--interval=7"), QStringLiteral("линия жизни")} << 0
            << QStringLiteral("page.htm\nЛиния жизни.txt\n");
        QTest::newRow("nothing") << QStringList{QStringLiteral("хиромантия")} << 1 << QString();
        // An empty query, or one of commas alone, is not a usage error: it finds nothing, gives
        // status 1 and leaves the error stream empty.
        QTest::newRow("empty query") << QStringList{QString()} << 1 << QString();
        QTest::newRow("commas only") << QStringList{QStringLiteral("--phrase"), QStringLiteral(",,,")} << 1
                                     << QString();
        // A quote left open still searches, as the listing shows: 'жизн' then matches every file
        // holding that stem in any case, page.htm included.
        QTest::newRow("unclosed quote") << QStringList{QStringLiteral("--phrase"), QStringLiteral("\"жизн")} << 0
                                        << QStringLiteral("page.htm\nЖизнь.txt\nЛиния жизни.txt\n");
    }
    // Every row also requires an empty error stream, whatever the status.
    void listsMatchesInVisitingOrder()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        const Result r = run(args);
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
        QVERIFY(r.err.isEmpty());
    }

    // Installed, the tool searches the user's own folder with the shipped
    // one; a copy the user may write searches its own folder alone.
    void withoutDataTheUsersFolderIsSearchedToo_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("out");
        // Installed, the user's 'Моя жизнь.txt' joins the listing, and the user's 'Жизнь.txt'
        // takes the place of the shipped one rather than being listed twice.
        QTest::newRow("installed") << true << QStringLiteral("Жизнь.txt\nМоя жизнь.txt\n");
        QTest::newRow("a copy the user may write") << false << QStringLiteral("Жизнь.txt\n");
    }
    // Writes two articles into the fallback folder's Data and builds an Installation whose program
    // folder is either never or always writable. The user folder is removed at the end so later
    // tests see the shipped corpus alone.
    void withoutDataTheUsersFolderIsSearchedToo()
    {
        QFETCH(bool, installed);
        QFETCH(QString, out);
        const QString user = m_install.fallback.filePath(QStringLiteral("Data"));
        QVERIFY(QDir().mkpath(user));
        for (const auto &[name, text] : {std::pair{QStringLiteral("Моя жизнь.txt"), QStringLiteral("жизнь моя")},
                                         std::pair{QStringLiteral("Жизнь.txt"), QStringLiteral("правленая жизнь")}}) {
            QFile f(QDir(user).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(TextCodec::toCp1251(text));
        }
        // ProgramFolderWrites::Never plays the installed case and Always a copy the user may
        // write; by the expected listings, only the former adds the fallback folder to the search.
        const Installation installation = m_install.installation(installed ? Installation::ProgramFolderWrites::Never
                                                                           : Installation::ProgramFolderWrites::Always);
        // Same as run(), but with this test's Installation instead of the default one.
        const auto search = [&installation](const QStringList &args) {
            Result r;
            QTextStream out(&r.out);
            QTextStream err(&r.err);
            r.status = SearchTool::run(QStringList{QStringLiteral("palmora-search")} + args, installation, out, err,
                                       QLocale::c());
            return r;
        };
        const Result r = search({QStringLiteral("--phrase"), QStringLiteral("жизнь")});
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, 0);
        // The user's article of a shipped one's name is the one searched and shown.
        const Result edited = search({QStringLiteral("правленая")});
        QCOMPARE(edited.out, installed ? QStringLiteral("Жизнь.txt\n") : QString());
        // The offsets come from the text actually read. In the user's 'правленая жизнь', 'жизнь'
        // begins at 10 (9 letters and a space), while the shipped 'Жизнь и жизнь' has matches at 0
        // and at 8, since 'Жизнь и ' is 8 characters. Each mark is 5 characters long, and all jump
        // lines come before the mark lines.
        const Result shown = search({QStringLiteral("--show"), QStringLiteral("Жизнь.txt"), QStringLiteral("жизнь")});
        QCOMPARE(shown.out,
                 installed ? QStringLiteral("jump 10\nmark 10 5\n")
                           : QStringLiteral("jump 0\njump 8\nmark 0 5\nmark 8 5\n"));
        QVERIFY(QDir(user).removeRecursively());
    }

    // Without --interval the tool searches with the window's default interval.
    void withoutAnIntervalTheDefaultHolds_data()
    {
        QTest::addColumn<qint64>("gap"); // from the first word's start to the second's
        QTest::addColumn<int>("status");
        // Half and double the default keep the outcome clear of the boundary itself, so the check
        // does not hinge on whether the limit is inclusive.
        QTest::newRow("well within") << SearchInterval::kDefault / 2 << 0;
        QTest::newRow("well beyond") << SearchInterval::kDefault * 2 << 1;
    }
    // A private --data folder keeps the shared articles out, so only this one file decides the
    // status.
    void withoutAnIntervalTheDefaultHolds()
    {
        QFETCH(qint64, gap);
        QFETCH(int, status);
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("a.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 'линия ' is 6 characters, then gap−7 x's and a space, so 'жизни' starts at 6 + (gap−7) +
        // 1 = gap; a gap of 10, for instance, gives 3 x's and the second word at 10.
        f.write(TextCodec::toCp1251(QStringLiteral("линия ") + QString(gap - 7, u'x') + QStringLiteral(" жизни")));
        f.close();
        // No --interval is given, so only the default interval decides whether the file matches.
        QCOMPARE(run({QStringLiteral("--data"), dir.path(), QStringLiteral("линия жизни")}).status, status);
    }

    // --show NAME prints the positions for one article: a 'jump OFFSET' line per match, then 'mark
    // OFFSET LENGTH' lines for the highlighted words, counted in characters of the decoded text.
    void showsTheViewsHighlights_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        // 'жизн' occurs at 0 and 8 in 'Жизнь и жизнь', and each mark is 4 characters, the length
        // of the phrase.
        QTest::newRow("phrases") << QStringList{QStringLiteral("--phrase"), QStringLiteral("--show"),
                                                QStringLiteral("Жизнь.txt"), QStringLiteral("жизн")}
                                 << 0 << QStringLiteral("jump 0\njump 8\nmark 0 4\nmark 8 4\n");
        // CR LF counts two characters; both anchors reach the same «ум».
        QTest::newRow("words") << QStringList{QStringLiteral("--show"), QStringLiteral("Линия жизни.txt"),
                                              QStringLiteral("линия ум!")}
                               << 0 << QStringLiteral("jump 0\njump 22\nmark 0 5\nmark 27 3\nmark 22 5\nmark 27 3\n");
        // As in the whole-word listing above, 'Линия ума.txt' has no match for 'линия ум!', so
        // showing it gives status 1 and no output.
        QTest::newRow("nothing found") << QStringList{QStringLiteral("--show"), QStringLiteral("Линия ума.txt"),
                                                      QStringLiteral("линия ум!")}
                                       << 1 << QString();
        // page.htm is found by a search, yet --show gives status 1 and prints nothing for it.
        QTest::newRow("web page is not highlighted")
            << QStringList{QStringLiteral("--show"), QStringLiteral("page.htm"), QStringLiteral("линия")} << 1
            << QString();
    }
    // Unlike the listing test, the error stream is not checked here.
    void showsTheViewsHighlights()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, out);
        const Result r = run(args);
        QCOMPARE(r.out, out);
        QCOMPARE(r.status, status);
    }

    // Each row names a word the error line must contain; every usage error must also give status 2
    // and a usage line.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast"), QStringLiteral("ум")}
                                        << QStringLiteral("fast");
        QTest::newRow("interval zero") << QStringList{QStringLiteral("--interval"), QStringLiteral("0"),
                                                      QStringLiteral("ум")}
                                       << QStringLiteral("interval");
        QTest::newRow("interval negative")
            << QStringList{QStringLiteral("--interval=-5"), QStringLiteral("ум")} << QStringLiteral("interval");
        QTest::newRow("interval not whole")
            << QStringList{QStringLiteral("--interval"), QStringLiteral("1.5"), QStringLiteral("ум")}
            << QStringLiteral("interval");
        // The option comes last, so no value follows it.
        QTest::newRow("interval missing")
            << QStringList{QStringLiteral("ум"), QStringLiteral("--interval")} << QStringLiteral("interval");
        // A flag alone leaves no query to search for.
        QTest::newRow("no query") << QStringList{QStringLiteral("--phrase")} << QStringLiteral("query");
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = run(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        // SkipEmptyParts drops the trailing newline, so exactly two lines means one message and
        // one usage line, with nothing else printed.
        const QStringList lines = r.err.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].startsWith(QStringLiteral("palmora-search: ")) && lines[0].contains(message),
                 qPrintable(r.err));
        QVERIFY(lines[1].startsWith(QStringLiteral("usage: ")));
    }

    // What is wrong with the files says why, without the usage line.
    void filesThatCannotBeReadSayWhy_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // A path inside the program folder that is never created.
        const QString missing = m_install.program.filePath(QStringLiteral("нет"));
        const QString file = QDir(data()).filePath(QStringLiteral("Жизнь.txt"));
        // The message quotes the path and adds the system's text for the error number, here ENOENT
        // as given by strerror.
        QTest::newRow("missing folder")
            << QStringList{QStringLiteral("--data"), missing, QStringLiteral("ум")}
            << QStringLiteral("\"%1\": %2").arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT)));
        // Passing an article file as the data folder gives ENOTDIR.
        QTest::newRow("a file as the folder")
            << QStringList{QStringLiteral("--data"), file, QStringLiteral("ум")}
            << QStringLiteral("\"%1\": %2").arg(file, QString::fromLocal8Bit(std::strerror(ENOTDIR)));
        // For a missing --show article only the name is required, not the reason text.
        QTest::newRow("missing article") << QStringList{QStringLiteral("--show"), QStringLiteral("нет.txt"),
                                                        QStringLiteral("ум")}
                                         << QStringLiteral("нет.txt");
    }
    void filesThatCannotBeReadSayWhy()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = run(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith(QStringLiteral("palmora-search: ")) && r.err.contains(message), qPrintable(r.err));
        QVERIFY2(!r.err.contains(QStringLiteral("usage")), qPrintable(r.err));
        // One newline in all: a single message line and no usage line after it.
        QCOMPARE(r.err.count(u'\n'), 1);
    }

    // Three matching articles, with the middle one unreadable: the tool must report b.txt on
    // standard error yet still list a.txt and c.txt.
    void anArticleThatCannotBeReadIsNamedAndTheSearchGoesOn()
    {
        QTemporaryDir dir;
        for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("palm lines");
        }
        // An empty permission set removes every read bit from b.txt.
        QVERIFY(QFile::setPermissions(dir.filePath(QStringLiteral("b.txt")), QFileDevice::Permissions()));
        // Also for root, who passes over permission bits otherwise.
        const UnwritableFolder guard(dir.path());
        QVERIFY(guard.isEffective());
        const Result r = run({QStringLiteral("--data"), dir.path(), QStringLiteral("palm")});
        // What was found is listed, and the status says that an article was left unread.
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QStringLiteral("a.txt\nc.txt\n"));
        // The error names the article relative to the data folder, not by its full path, and gives
        // the EACCES text as the reason.
        QCOMPARE(r.err,
                 QStringLiteral("palmora-search: cannot read \"b.txt\": %1\n")
                     .arg(QString::fromLocal8Bit(std::strerror(EACCES))));
    }

    // Each row pairs raw article bytes with the exact text --text must print. The rows cover
    // Windows-1251, UTF-8 with and without its mark, web markup kept as it is, RTF reduced to its
    // displayed text, both UTF-16 byte orders and an empty file.
    void printsTheTextAsTheSearchReadsIt_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // Line breaks are printed as stored: the CRLF survives into the output.
        QTest::newRow("windows-1251") << QByteArray("\xcb\xe8\xed\xe8\xff \xe6\xe8\xe7\xed\xe8\r\n")
                                      << QStringLiteral("Линия жизни\r\n");
        QTest::newRow("utf-8") << QByteArray("Линия жизни") << QStringLiteral("Линия жизни");
        QTest::newRow("utf-8 with its mark") << QByteArray("\xef\xbb\xbf\xef\xbb\xbfok") << QStringLiteral("\uFEFFok");
        QTest::newRow("web page with its markup")
            << QByteArray("<p>линия <b>жизни</b></p>") << QStringLiteral("<p>линия <b>жизни</b></p>");
        // Only the displayed text is expected: the header groups and the {\*\bkmkstart} group add
        // nothing, and \par ends the line with CRLF.
        QTest::newRow("rtf by its displayed text")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 "
                          "\\'d3\\'e2\\'e0\\'e6\\'e0\\'e5\\'ec\\'fb\\'e9 \\'ea\\'eb\\'e8\\'e5\\'ed\\'f2!\\par "
                          "{\\*\\bkmkstart x}\\u-10179?\\u-8704?}")
            << QStringLiteral("Уважаемый клиент!\r\n") + QString::fromUcs4(U"\U0001F600");
        // The explicit length keeps the zero bytes, which would otherwise end the literal early.
        QTest::newRow("utf-16 little-endian")
            << QByteArray("\xff\xfe\x1b\x04\x38\x04\x3d\x04\x38\x04\x4f\x04\r\0\n\0", 16)
            << QStringLiteral("Линия\r\n");
        // The length of 6 again keeps the zero byte inside the array.
        QTest::newRow("utf-16 big-endian") << QByteArray("\xfe\xff\x04\x36\0!", 6) << QStringLiteral("ж!");
        // An empty file prints nothing and still succeeds.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    // Checks --text through the tool, then ArticleTextDump::read directly. Its callback receives
    // each decoded piece and returns true to keep reading, and 0 is its success result.
    void printsTheTextAsTheSearchReadsIt()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("статья"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        const Result r = run({QStringLiteral("--text"), path});
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        QCOMPARE(r.out, text);
        // Read a few bytes at a time, whatever the cuts, the same text.
        for (qint64 chunk : {1, 2, 3, 5, 17}) {
            QString pieces;
            QCOMPARE(ArticleTextDump::read(
                         path,
                         [&](QStringView piece) {
                             pieces += piece;
                             return true;
                         },
                         chunk),
                     0);
            QCOMPARE(pieces, text);
        }
    }

    // The expected text drops the mark, keeps the complete letter and turns the unfinished tail
    // into one U+FFFD, whatever the chunk size. A chunk of 1 << 20 reads the whole 46-byte file in
    // one piece.
    void utf8CutShortAtTheEndShowsAReplacement()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.txt"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xef\xbb\xbf" + QByteArray(40, 'x') + "\xd0\xb6\xd0");
        f.close();
        for (qint64 chunk : {16, 17, 18, 1 << 20}) {
            QString text;
            QCOMPARE(ArticleTextDump::read(
                         path,
                         [&](QStringView piece) {
                             text += piece;
                             return true;
                         },
                         chunk),
                     0);
            QCOMPARE(text, QString(40, u'x') + QStringLiteral("ж\uFFFD"));
        }
    }

    void textOfWhatCannotBeRead_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString missing = m_install.program.filePath(QStringLiteral("нет.rtf"));
        // The full path given on the command line is echoed in the message.
        QTest::newRow("missing file") << QStringList{QStringLiteral("--text"), missing}
                                      << QStringLiteral("palmora-search: cannot read \"%1\": %2\n")
                                             .arg(missing, QString::fromLocal8Bit(std::strerror(ENOENT)));
        // A folder given to --text fails with EISDIR.
        QTest::newRow("a folder") << QStringList{QStringLiteral("--text"), data()}
                                  << QStringLiteral("palmora-search: cannot read \"%1\": %2\n")
                                         .arg(data(), QString::fromLocal8Bit(std::strerror(EISDIR)));
    }
    // The whole error stream is compared, so it must be the one line and no usage.
    void textOfWhatCannotBeRead()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const Result r = run(args);
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QCOMPARE(r.err, message);
    }

    // A query after --text is a usage error: the message comes first and the usage line directly
    // after it.
    void textTakesNoQuery()
    {
        const Result r =
            run({QStringLiteral("--text"), QDir(data()).filePath(QStringLiteral("Жизнь.txt")), QStringLiteral("ум")});
        QCOMPARE(r.status, 2);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.startsWith(QStringLiteral("palmora-search: --text takes no query\nusage: ")), qPrintable(r.err));
    }

    // Whatever keeps an article from being read, it is named with the reason,
    // what was found is listed, and the status is 2.
    void everyUnreadableKindIsNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        // A FIFO with no writer would block a reader that opens it, so it is expected to be
        // refused with a fixed reason rather than an errno text.
        QTest::newRow("pipe") << QStringLiteral("pipe") << QStringLiteral("not a regular file");
        // A link to a missing target fails with ENOENT when followed.
        QTest::newRow("dangling link") << QStringLiteral("link") << QString::fromLocal8Bit(std::strerror(ENOENT));
    }
    // b.txt is named between the two readable articles, so the listing shows that the search
    // carries on past it.
    void everyUnreadableKindIsNamed()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        for (const char *name : {"a.txt", "c.txt"}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("palm lines");
        }
        const QByteArray b = QFile::encodeName(dir.filePath(QStringLiteral("b.txt")));
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(b.constData(), 0644), 0);
        else
            QCOMPARE(::symlink("nowhere.txt", b.constData()), 0);
        const Result r = run({QStringLiteral("--data"), dir.path(), QStringLiteral("palm")});
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QStringLiteral("a.txt\nc.txt\n"));
        QCOMPARE(r.err, QStringLiteral("palmora-search: cannot read \"b.txt\": %1\n").arg(reason));
    }

    // A UTF-16 article is searched and shown as the same text in UTF-8 is.
    void utf16ArticlesReadLikeUtf8_data()
    {
        // Byte order marks, little-endian first.
        QTest::addColumn<QByteArray>("mark");
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("little-endian") << QByteArray("\xFF\xFE") << false;
        QTest::newRow("big-endian") << QByteArray("\xFE\xFF") << true;
    }
    // Encodes the sample by hand. Every character here lies in the Basic Multilingual Plane, so
    // each QChar becomes one 16-bit unit written as two bytes; for example, 'Л' (U+041B) gives 1B
    // 04 little-endian or 04 1B big-endian.
    void utf16ArticlesReadLikeUtf8()
    {
        QFETCH(QByteArray, mark);
        QFETCH(bool, bigEndian);
        const QString text = QStringLiteral("Линия жизни длинная.\r\nЛиния ум ясный.");
        QByteArray utf16 = mark;
        for (QChar c : text) {
            const char low = char(c.unicode() & 0xFF);
            const char high = char(c.unicode() >> 8);
            utf16 += bigEndian ? high : low;
            utf16 += bigEndian ? low : high;
        }
        QTemporaryDir dir;
        for (const auto &[name, bytes] : {std::pair{"utf16.txt", utf16}, std::pair{"utf8.txt", text.toUtf8()}}) {
            QFile f(dir.filePath(QLatin1String(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // Both files must match the whole-word query, and --show must then report identical
        // offsets, so UTF-16 offsets count characters, not bytes.
        const Result found = run({QStringLiteral("--data"), dir.path(), QStringLiteral("линия ум!")});
        QCOMPARE(found.status, 0);
        QCOMPARE(found.out, QStringLiteral("utf16.txt\nutf8.txt\n"));
        QVERIFY(found.err.isEmpty());
        const QStringList show{QStringLiteral("--data"), dir.path(), QStringLiteral("--show")};
        const Result shown16 = run(show + QStringList{QStringLiteral("utf16.txt"), QStringLiteral("линия ум!")});
        const Result shown8 = run(show + QStringList{QStringLiteral("utf8.txt"), QStringLiteral("линия ум!")});
        QCOMPARE(shown16.status, 0);
        QCOMPARE(shown16.out, shown8.out);
    }

    // Each row lists fragments the output must contain; the English help must show the default
    // interval and the default data folder, which is data() for this installation.
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("says");
        QTest::newRow("help") << QStringLiteral("--help") << QLocale::c()
                              << QStringList{QStringLiteral("--interval N"),
                                             QStringLiteral("default %1").arg(SearchInterval::kDefault),
                                             QStringLiteral("--data DIR"),
                                             data(),
                                             QStringLiteral("--phrase"),
                                             QStringLiteral("--show NAME"),
                                             QStringLiteral("--text FILE"),
                                             QStringLiteral("--version"),
                                             QStringLiteral("0 something was found, 1 nothing was found, 2 an error")};
        // A Russian locale translates the help, including the placeholder names such as ФАЙЛ.
        QTest::newRow("help in Russian") << QStringLiteral("-h") << QLocale(QLocale::Russian, QLocale::Russia)
                                         << QStringList{QStringLiteral("по умолчанию %1").arg(SearchInterval::kDefault),
                                                        QStringLiteral("--text ФАЙЛ"),
                                                        QStringLiteral("Код выхода: 0 — найдено")};
        // Only the program name and the '2.' prefix of the version are pinned.
        QTest::newRow("version") << QStringLiteral("--version") << QLocale::c()
                                 << QStringList{QStringLiteral("palmora-search 2.")};
    }
    // Help and version are successes: status 0 and nothing on the error stream.
    void helpAndVersion()
    {
        QFETCH(QString, option);
        QFETCH(QLocale, locale);
        QFETCH(QStringList, says);
        const Result r = run({option}, locale);
        QCOMPARE(r.status, 0);
        QVERIFY(r.err.isEmpty());
        for (const QString &text : says)
            QVERIFY2(r.out.contains(text), qPrintable(text + QStringLiteral(" in:\n") + r.out));
    }

    // Under a Russian locale both the interval error and the usage line come out translated.
    void messagesFollowTheLocale()
    {
        const Result r =
            run({QStringLiteral("--interval=0"), QStringLiteral("ум")}, QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.startsWith(QStringLiteral("palmora-search: интервал должен быть целым числом от 1")),
                 qPrintable(r.err));
        QVERIFY2(r.err.contains(QStringLiteral("\nиспользование: palmora-search")), qPrintable(r.err));
    }

    // Output that cannot be written is an error, said once, never a success.
    void writeErrorsEndWithStatusTwo_data()
    {
        QTest::addColumn<QString>("target"); // "device": a device that refuses every byte; else a file
        QTest::addColumn<QStringList>("args");
        const QStringList search{QStringLiteral("--phrase"), QStringLiteral("жизн")};
        const QStringList show{QStringLiteral("--phrase"), QStringLiteral("--show"), QStringLiteral("Жизнь.txt"),
                               QStringLiteral("жизн")};
        const QStringList help{QStringLiteral("--help")};
        // Each case runs twice: once into a device that refuses writes and once into /dev/full,
        // whose writes fail with ENOSPC on Linux.
        for (const QString &target : {QStringLiteral("device"), QStringLiteral("/dev/full")}) {
            QTest::addRow("search into %s", qPrintable(target)) << target << search;
            QTest::addRow("show into %s", qPrintable(target)) << target << show;
            QTest::addRow("help into %s", qPrintable(target)) << target << help;
        }
    }
    // Help is included because its text, like the listing and the highlights, goes to the output
    // stream.
    void writeErrorsEndWithStatusTwo()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, args);
        QBuffer sink;
        QVERIFY(sink.open(QIODevice::WriteOnly));
        // Built in every row but used only for the 'device' target.
        FailDevice refusing(sink, 0);
        QFile full(target);
        QIODevice *device = &refusing;
        if (target != QLatin1String("device")) {
            QVERIFY(full.open(QIODevice::WriteOnly));
            device = &full;
        }
        QString errors;
        QTextStream out(device);
        QTextStream err(&errors);
        args.prepend(QStringLiteral("palmora-search"));
        QCOMPARE(SearchTool::run(args, m_install.installation(), out, err, QLocale::c()), 2);
        QVERIFY2(errors.startsWith(QStringLiteral("palmora-search: write error: ")), qPrintable(errors));
        // The failure is reported once: exactly one newline on the error stream.
        QCOMPARE(errors.count(u'\n'), 1);
    }

    // The program's own output: a full device, a closed standard output, and a
    // reader that stops reading while SIGPIPE is ignored (the search then ends
    // at the next write, quietly: the reader has what it wanted).
    void theProgramReportsWriteErrors_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("stdoutText");
        QTest::addColumn<bool>("saysWhy");
        // Each script runs the built tool as $0 with the temporary folder as $1.
        QTest::newRow("/dev/full") << QStringLiteral("\"$0\" --data \"$1\" palm >/dev/full") << QString() << true;
        QTest::newRow("closed output") << QStringLiteral("\"$0\" --data \"$1\" palm >&-") << QString() << true;
        QTest::newRow("an article's text to /dev/full")
            << QStringLiteral("\"$0\" --text \"$1\"/a0000*.txt >/dev/full") << QString() << true;
        // head exits after one line. With SIGPIPE ignored, the tool's next write fails instead of
        // killing it, and PIPESTATUS[0] passes the tool's own status out of the pipeline.
        QTest::newRow("closed pipe, SIGPIPE ignored")
            << QStringLiteral("trap '' PIPE; \"$0\" --data \"$1\" palm | head -n 1; exit ${PIPESTATUS[0]}")
            << QStringLiteral("a0000%1.txt\n").arg(QString(100, u'x')) << false;
    }
    void theProgramReportsWriteErrors()
    {
        QFETCH(QString, script);
        QFETCH(QString, stdoutText);
        QFETCH(bool, saysWhy);
        // Enough matches for output well beyond any buffer.
        QTemporaryDir dir;
        for (int i = 0; i < 1000; ++i) {
            // Each name is 'a', 4 digits, 100 x's and '.txt', 109 characters, so the 1000 lines
            // with newlines make about 110,000 bytes of listing.
            QFile f(dir.filePath(QStringLiteral("a%1%2.txt").arg(i, 4, 10, QLatin1Char('0')).arg(QString(100, u'x'))));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("palm lines");
        }
        QProcess shell;
        // The macro holds the path of the built program, which becomes $0 of the script.
        shell.start(QStringLiteral("bash"),
                    {QStringLiteral("-c"), script, QStringLiteral(PALMORA_SEARCH_TOOL), dir.path()});
        QVERIFY(shell.waitForFinished(60000));
        const QString errors = QString::fromUtf8(shell.readAllStandardError());
        QCOMPARE(shell.exitCode(), 2);
        // Only the closed-pipe row expects output: the single line head let through.
        QCOMPARE(QString::fromUtf8(shell.readAllStandardOutput()), stdoutText);
        if (saysWhy) {
            QVERIFY2(errors.startsWith(QStringLiteral("palmora-search: write error: ")), qPrintable(errors));
            QCOMPARE(errors.count(u'\n'), 1);
        } else {
            // A reader that stopped early is not reported, so nothing is said, yet the exit status
            // checked above is still 2.
            QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
    }

    // Qt's parser words its errors in English; a Russian user reads them in Russian.
    void optionErrorsFollowTheLocale_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("russian");
        QTest::addColumn<QString>("english");
        QTest::newRow("unknown option") << QStringList{QStringLiteral("--fast"), QStringLiteral("ум")}
                                        << QStringLiteral("неизвестный параметр --fast")
                                        << QStringLiteral("unknown option --fast");
        QTest::newRow("unknown short option")
            << QStringList{QStringLiteral("-x"), QStringLiteral("ум")} << QStringLiteral("неизвестный параметр -x")
            << QStringLiteral("unknown option -x");
        QTest::newRow("missing value") << QStringList{QStringLiteral("ум"), QStringLiteral("--data")}
                                       << QStringLiteral("не задано значение после --data")
                                       << QStringLiteral("missing value after --data");
        // --phrase takes no value, so '=1' is an error.
        QTest::newRow("value of a flag") << QStringList{QStringLiteral("--phrase=1"), QStringLiteral("ум")}
                                         << QStringLiteral("лишнее значение после --phrase")
                                         << QStringLiteral("unexpected value after --phrase");
    }
    // The first error line is compared word for word in both languages; only the Russian run also
    // checks the translated usage line.
    void optionErrorsFollowTheLocale()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, russian);
        QFETCH(QString, english);
        const Result ru = run(args, QLocale(QLocale::Russian, QLocale::Russia));
        QCOMPARE(ru.status, 2);
        QCOMPARE(ru.err.section(u'\n', 0, 0), QStringLiteral("palmora-search: ") + russian);
        QVERIFY2(ru.err.contains(QStringLiteral("\nиспользование: ")), qPrintable(ru.err));
        const Result en = run(args);
        QCOMPARE(en.err.section(u'\n', 0, 0), QStringLiteral("palmora-search: ") + english);
    }

    // Runs the built program itself, reusing one QProcess for three runs in turn; articles stored
    // as Windows-1251 must reach standard output as UTF-8 bytes.
    void theProgramPrintsUtf8()
    {
        QProcess tool;
        tool.start(QStringLiteral(PALMORA_SEARCH_TOOL),
                   {QStringLiteral("--data"), data(), QStringLiteral("--phrase"), QStringLiteral("жизн")});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        QCOMPARE(tool.readAllStandardOutput(), QStringLiteral("page.htm\nЖизнь.txt\nЛиния жизни.txt\n").toUtf8());
        tool.start(QStringLiteral(PALMORA_SEARCH_TOOL),
                   {QStringLiteral("--data"), data(), QStringLiteral("хиромантия")});
        QVERIFY(tool.waitForFinished(30000));
        // Nothing found: only the status is checked.
        QCOMPARE(tool.exitCode(), 1);
        tool.start(QStringLiteral(PALMORA_SEARCH_TOOL),
                   {QStringLiteral("--text"), QDir(data()).filePath(QStringLiteral("Линия ума.txt"))});
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        // --text prints the decoded article without adding a newline.
        QCOMPARE(tool.readAllStandardOutput(), QStringLiteral("линия ум, ясный").toUtf8());
    }
};

// Creates a non-GUI test application and runs every test slot, together with its data rows.
QTEST_GUILESS_MAIN(TestSearchTool)
#include "tst_searchtool.moc"
