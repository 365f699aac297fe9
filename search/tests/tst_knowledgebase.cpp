/*
 * Tests the knowledge base and the search run over a Data folder inside a temporary installation,
 * which init() empties and recreates before each test function. The tests cover the listing and
 * its visiting order, hidden and odd entries, names in Windows-1251, and the user's folder
 * overlaying the shipped one. They also cover article kinds, text encodings and RTF, chunked
 * reading against whole reading, and progress and cancelling. Files are written through write(),
 * or with the C library when a name cannot pass through a QString. search() runs a full SearchRun
 * with interval 100 and no progress callback.
 */
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/testsupport/unwritablefolder.h"
#include "platform/textcodec.h"
#include "search/articletext.h"
#include "search/highlights.h"
#include "search/knowledgebase.h"
#include "search/querysplit.h"
#include "search/searchengine.h"
#include "search/searchrun.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

class TestKnowledgeBase : public QObject
{
    Q_OBJECT

    TemporaryInstallation m_install;

    // The shipped Data folder, inside the program folder of the temporary installation.
    QString data() const { return m_install.program.filePath(QStringLiteral("Data")); }

    void write(const QString &name, const QByteArray &bytes)
    {
        // A failed open is recorded as a test failure and returns from this helper only.
        QFile f(QDir(data()).filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    void freshData()
    {
        // Qt does not see names that are not UTF-8; the standard library does.
        std::filesystem::remove_all(QFile::encodeName(data()).toStdString());
        // Afterwards the folder exists and is empty, so no test sees files left by an earlier one.
        QVERIFY(QDir().mkpath(data()));
    }

    static QStringList search(const KnowledgeBase &base, const QString &query, bool wordMode = true)
    {
        // Picks the word-mode or phrase-mode split of the query to match the mode passed to the
        // run.
        return SearchRun::run(base, wordMode ? QuerySplit::Do_S(query) : QuerySplit::Do_P(query), wordMode, 100);
    }

private Q_SLOTS:
    void init() { freshData(); }

    void visitsInWindowsOrder()
    {
        // Each file holds the same byte, so only the names decide the order.
        for (const char *name : {"б.txt", "Б2.txt", "a.htm", "B.txt", "_x.txt", "Ё.txt", "я.txt", "10.txt", "9.txt"})
            write(QString::fromUtf8(name), "x");
        QStringList names;
        for (const auto &e : KnowledgeBase(data()).entries())
            names.append(e.name);
        // Upper-cased and compared code by code: '_' (0x5F) after Latin capitals,
        // Ё (U+0401) before А, digits by character, not by value.
        QCOMPARE(names, QString::fromUtf8("10.txt 9.txt a.htm B.txt _x.txt Ё.txt б.txt Б2.txt я.txt").split(u' '));
    }

    void countsFilesAndSubFoldersButNotHiddenEntries()
    {
        write(QStringLiteral("один.txt"), "линия");
        write(QStringLiteral("два.txt"), "линия");
        write(QStringLiteral("три.txt"), "линия");
        write(QStringLiteral(".скрытый.txt"), "линия");
        QVERIFY(QDir(data()).mkdir(QStringLiteral("линия.txt")));
        const KnowledgeBase base(data());
        // Four entries: the three visible files and the sub-folder. The hidden file is left out.
        QCOMPARE(base.Kol_Fil(), 4);
        // The folder named линия.txt is listed but never searched, and the hidden file is not
        // searched either, so only three names match.
        QCOMPARE(search(base, QStringLiteral("линия")),
                 (QStringList{QStringLiteral("два.txt"), QStringLiteral("один.txt"), QStringLiteral("три.txt")}));
        // Upper-cased, the order is два, линия, один, три (Д < Л < О < Т), so the folder sits at
        // index 1.
        QCOMPARE(base.entries().at(1), (KnowledgeBase::Entry{QStringLiteral("линия.txt"), true}));
    }

    // An archive made on Windows names its files in Windows-1251, not UTF-8.
    void windowsNamesAreListedReadablyAndOpenedByTheirBytes()
    {
        // Such a name cannot go through a QString: the files are made with the C library.
        const auto writeRaw = [this](const QByteArray &name, const QByteArray &bytes) {
            const QByteArray path = QFile::encodeName(data()) + '/' + name;
            FILE *file = std::fopen(path.constData(), "wb");
            QVERIFY(file);
            QCOMPARE(std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), file), std::size_t(bytes.size()));
            std::fclose(file);
        };
        // The hidden file is made in the same encoding, so the listing must also skip a dot name
        // it cannot read as UTF-8.
        writeRaw(TextCodec::toCp1251(u"История хиромантии.txt"), TextCodec::toCp1251(u"линия жизни"));
        writeRaw(TextCodec::toCp1251(u".скрытая.txt"), TextCodec::toCp1251(u"линия жизни"));
        write(QStringLiteral("обычная.txt"), "линия жизни");
        // mkdir returns 0 on success with mode 0700, which leaves the folder readable by the test.
        QCOMPARE(::mkdir((QFile::encodeName(data()) + '/' + TextCodec::toCp1251(u"Папка")).constData(), 0700), 0);

        const KnowledgeBase base(data());
        // The third field holds the raw bytes of a name that is not UTF-8 and stays empty for a
        // UTF-8 name. The hidden file is absent.
        QCOMPARE(base.entries(),
                 (QList<KnowledgeBase::Entry>{
                     {QStringLiteral("История хиромантии.txt"), false, TextCodec::toCp1251(u"История хиромантии.txt")},
                     {QStringLiteral("обычная.txt"), false, QByteArray()},
                     {QStringLiteral("Папка"), true, TextCodec::toCp1251(u"Папка")}}));
        // The Windows-named file is found under its readable name, ahead of обычная.txt since И
        // sorts before О.
        QCOMPARE(search(base, QStringLiteral("линия жизни")),
                 (QStringList{QStringLiteral("История хиромантии.txt"), QStringLiteral("обычная.txt")}));
        QFile article(base.articlePath(QStringLiteral("История хиромантии.txt")));
        QVERIFY(article.open(QIODevice::ReadOnly));
        // Opening by articlePath reaches the file made with the Windows-1251 name, and its bytes
        // come back unchanged.
        QCOMPARE(article.readAll(), TextCodec::toCp1251(u"линия жизни"));
        QVERIFY(base.articlePath(QStringLiteral("История хиромантии.txt"))
                    .endsWith(QStringLiteral("/История хиромантии.txt")));
    }

    void aMissingFolderHasNoEntries()
    {
        const KnowledgeBase base(m_install.program.filePath(QStringLiteral("нет")));
        // A missing folder is not an error here. It simply lists nothing, counts zero and finds
        // nothing.
        QVERIFY(!base.exists());
        QCOMPARE(base.Kol_Fil(), 0);
        QVERIFY(search(base, QStringLiteral("линия")).isEmpty());
    }

    // The folder is listed straight from the directory; what it lists is
    // what QDir lists for files and folders without hidden and system entries.
    void listsWhatQDirLists_data()
    {
        // Each row adds one kind of entry beside a plain article, статья.txt.
        QTest::addColumn<QString>("kind");
        QTest::newRow("file") << QStringLiteral("file");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("hidden file") << QStringLiteral("hidden file");
        QTest::newRow("hidden folder") << QStringLiteral("hidden folder");
        QTest::newRow("link to a file") << QStringLiteral("link to a file");
        QTest::newRow("link to a folder") << QStringLiteral("link to a folder");
        QTest::newRow("dangling link") << QStringLiteral("dangling link");
        QTest::newRow("pipe") << QStringLiteral("pipe");
        QTest::newRow("link to a pipe") << QStringLiteral("link to a pipe");
        QTest::newRow("link outside") << QStringLiteral("link outside");
    }
    void listsWhatQDirLists()
    {
        QFETCH(QString, kind);
        write(QStringLiteral("статья.txt"), "линия");
        const QDir dir(data());
        // A file outside Data, the target of the "link outside" row.
        const QString outside = m_install.program.filePath(QStringLiteral("outside.txt"));
        {
            QFile f(outside);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("линия");
        }
        // The FIFO path is built as bytes because mkfifo takes a C string.
        const QByteArray pipe = QFile::encodeName(dir.filePath(QStringLiteral("труба")));
        if (kind == QStringLiteral("file"))
            write(QStringLiteral("Б.txt"), "линия");
        else if (kind == QStringLiteral("folder"))
            QVERIFY(dir.mkdir(QStringLiteral("папка")));
        else if (kind == QStringLiteral("hidden file"))
            write(QStringLiteral(".скрытый.txt"), "линия");
        else if (kind == QStringLiteral("hidden folder"))
            QVERIFY(dir.mkdir(QStringLiteral(".папка")));
        else if (kind == QStringLiteral("link to a file"))
            QVERIFY(QFile::link(QStringLiteral("статья.txt"), dir.filePath(QStringLiteral("ссылка.txt"))));
        else if (kind == QStringLiteral("link to a folder"))
            QVERIFY(QFile::link(m_install.program.path(), dir.filePath(QStringLiteral("ссылка"))));
        else if (kind == QStringLiteral("dangling link"))
            QVERIFY(QFile::link(QStringLiteral("нет.txt"), dir.filePath(QStringLiteral("ссылка.txt"))));
        else if (kind == QStringLiteral("pipe"))
            QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
        else if (kind == QStringLiteral("link to a pipe"))
            QVERIFY(::mkfifo(pipe.constData(), 0600) == 0
                    && QFile::link(QStringLiteral("труба"), dir.filePath(QStringLiteral("ссылка"))));
        else if (kind == QStringLiteral("link outside"))
            QVERIFY(QFile::link(outside, dir.filePath(QStringLiteral("ссылка.txt"))));

        QList<KnowledgeBase::Entry> expected;
        // The expected listing comes from QDir, unsorted, then is sorted with visitsBefore. The
        // test therefore compares contents, not QDir's order.
        for (const QFileInfo &info : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted))
            expected.append(KnowledgeBase::Entry{info.fileName(), info.isDir()});
        std::sort(expected.begin(), expected.end(),
                  [](const auto &a, const auto &b) { return KnowledgeBase::visitsBefore(a.name, b.name); });
        const KnowledgeBase base(data());
        QCOMPARE(base.entries(), expected);
        QCOMPARE(base.Kol_Fil(), int(expected.size()));
        // Whatever is listed is searched without blocking; a pipe is no article.
        QStringList matches;
        // Only entries that are regular files, following links, are expected to match. A dangling
        // link, a pipe and a link to a pipe are listed but never match, and the run must not block
        // on opening them.
        for (const auto &e : expected) {
            if (!e.isFolder && QFileInfo(dir.filePath(e.name)).isFile())
                matches.append(e.name);
        }
        QCOMPARE(search(base, QStringLiteral("линия")), matches);
    }

    void theDefaultIsTheInstallationsDataFolder()
    {
        QCOMPARE(QDir(KnowledgeBase::defaultFolder(m_install.installation())), QDir(data()));
    }

    // The shipped folder and the user's are one knowledge base: one listing
    // in one visiting order, the user's file in place of a shipped one of the
    // same name, each article read from the folder that holds it; the shipped
    // folder may not be written.
    void theUsersFolderJoinsTheShippedOne()
    {
        // Shipped folder: two articles, a page with only "линия", and a sub-folder.
        write(QStringLiteral("Б.txt"), "линия жизни");
        write(QStringLiteral("общая.txt"), "старая линия жизни");
        write(QStringLiteral("г.htm"), "линия");
        QVERIFY(QDir(data()).mkdir(QStringLiteral("папка")));
        const QString user = m_install.fallback.filePath(QStringLiteral("Data"));
        std::filesystem::remove_all(QFile::encodeName(user).toStdString());
        QVERIFY(QDir().mkpath(user));
        const auto writeUser = [&user](const QString &name, const QByteArray &bytes) {
            QFile f(QDir(user).filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        };
        // User folder: a new article, a replacement for общая.txt, and a new page.
        writeUser(QStringLiteral("а.txt"), "линия жизни своя");
        writeUser(QStringLiteral("общая.txt"), "правленая линия ума");
        writeUser(QStringLiteral("Я.htm"), "линия жизни");
        // The shipped folder is made unwritable before the base is built, so listing and searching
        // must work without writing there.
        const UnwritableFolder shipped(data());
        QVERIFY(shipped.isEffective());

        const KnowledgeBase base(QStringList{data(), user});
        // The fourth field is the index of the folder holding the entry: 0 for the shipped one, 1
        // for the user's. общая.txt appears once, from folder 1, and the merged list keeps one
        // visiting order.
        QCOMPARE(base.entries(),
                 (QList<KnowledgeBase::Entry>{{QStringLiteral("а.txt"), false, {}, 1},
                                              {QStringLiteral("Б.txt"), false, {}, 0},
                                              {QStringLiteral("г.htm"), false, {}, 0},
                                              {QStringLiteral("общая.txt"), false, {}, 1},
                                              {QStringLiteral("папка"), true, {}, 0},
                                              {QStringLiteral("Я.htm"), false, {}, 1}}));
        QCOMPARE(base.Kol_Fil(), 6);
        // общая.txt no longer matches "линия жизни" because the user's text replaces the shipped
        // one, and г.htm holds only "линия".
        QCOMPARE(search(base, QStringLiteral("линия жизни")),
                 (QStringList{QStringLiteral("а.txt"), QStringLiteral("Б.txt"), QStringLiteral("Я.htm")}));
        QCOMPARE(search(base, QStringLiteral("линия ума")), QStringList{QStringLiteral("общая.txt")});
        QCOMPARE(base.articlePath(QStringLiteral("общая.txt")), QDir(user).filePath(QStringLiteral("общая.txt")));
        QCOMPARE(base.articlePath(QStringLiteral("Б.txt")), QDir(data()).filePath(QStringLiteral("Б.txt")));
        // The user's folder not made yet: the shipped one alone.
        const KnowledgeBase beforeFirstStart(
            QStringList{data(), m_install.fallback.filePath(QStringLiteral("нет/Data"))});
        // With a user folder that does not exist, the shipped общая.txt is searched again and
        // matches.
        QCOMPARE(search(beforeFirstStart, QStringLiteral("линия жизни")),
                 (QStringList{QStringLiteral("Б.txt"), QStringLiteral("общая.txt")}));
    }

    void theDefaultFoldersAreTheInstallations_data()
    {
        QTest::addColumn<bool>("programFolderWritten");
        QTest::newRow("a copy that writes beside itself") << true;
        QTest::newRow("an installed program") << false;
    }
    void theDefaultFoldersAreTheInstallations()
    {
        QFETCH(bool, programFolderWritten);
        // Always makes the program folder the only default folder. Never adds the user's Data
        // folder after it.
        const Installation installation =
            m_install.installation(programFolderWritten ? Installation::ProgramFolderWrites::Always
                                                        : Installation::ProgramFolderWrites::Never);
        QStringList expected{data()};
        if (!programFolderWritten)
            expected << m_install.fallback.filePath(QStringLiteral("Data"));
        QCOMPARE(KnowledgeBase::defaultFolders(installation), expected);
    }

    void kindComesFromTheLastFourCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        // "TXT" counts as plain text, so the test shows the extension check ignores case.
        QTest::newRow("txt") << QStringLiteral("Линия.txt") << true;
        QTest::newRow("TXT") << QStringLiteral("Словарь.TXT") << true;
        QTest::newRow("htm") << QStringLiteral("карта.htm") << false;
        QTest::newRow("rtf") << QStringLiteral("история.rtf") << false;
        // "txt" without a dot is not plain text, while ".txt" alone is, because only the last four
        // characters are looked at.
        QTest::newRow("no extension") << QStringLiteral("txt") << false;
        QTest::newRow("only the extension") << QStringLiteral(".txt") << true;
    }
    void kindComesFromTheLastFourCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(KnowledgeBase::kindOf(name) == KnowledgeBase::Kind::PlainText, plain);
    }

    void readsEachEncodingAndRtfByItsText()
    {
        // The upper-case Windows-1251 text must match the lower-case query, just as the UTF-8 file
        // does.
        write(QStringLiteral("cp1251.txt"), TextCodec::toCp1251(u"Линия ЖИЗНИ"));
        write(QStringLiteral("utf8.txt"), QStringLiteral("Линия жизни").toUtf8());
        write(QStringLiteral("page.htm"), "<b>palm</b>");
        write(QStringLiteral("история.rtf"), "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b palm reading\\b0\\par}");
        const KnowledgeBase base(data());
        QCOMPARE(search(base, QStringLiteral("линия жизни")),
                 (QStringList{QStringLiteral("cp1251.txt"), QStringLiteral("utf8.txt")}));
        // A web page is searched with its tags; an RTF file without its markup.
        QCOMPARE(search(base, QStringLiteral("<b>palm")), QStringList{QStringLiteral("page.htm")});
        QCOMPARE(search(base, QStringLiteral("palm reading")), QStringList{QStringLiteral("история.rtf")});
        // Phrase mode finds no "fonttbl", showing the RTF control words are not part of the
        // searched text.
        QCOMPARE(search(base, QStringLiteral("fonttbl"), false), QStringList());
    }

    void unreadableAndBinaryFilesAreSafe()
    {
        // Four bytes, including NULs and 0xFF 0xFE, then the Windows-1251 word and one more NUL.
        // Repeated 1000 times, they must still be read as text that contains the word.
        const QByteArray binary = QByteArray("\0\0\xFF\xFE", 4) + TextCodec::toCp1251(u"линия") + QByteArray(1, '\0');
        write(QStringLiteral("binary.bin"), binary.repeated(1000));
        write(QStringLiteral("locked.txt"), "линия");
        const QString locked = QDir(data()).filePath(QStringLiteral("locked.txt"));
        // Empty permissions make the file unreadable for an ordinary user. An unread file drops
        // out of the results without stopping the run.
        QVERIFY(QFile::setPermissions(locked, QFileDevice::Permissions()));
        QStringList expected{QStringLiteral("binary.bin")};
        if (QFile(locked).open(QIODevice::ReadOnly)) // root reads it all the same
            expected.append(QStringLiteral("locked.txt"));
        QCOMPARE(search(KnowledgeBase(data()), QStringLiteral("линия")), expected);
    }

    void aVanishedFileGivesAnEmptyText()
    {
        // A path that does not exist yields a text in which even a one-letter phrase is not found.
        const auto text = ArticleText::forSearch(QDir(data()).filePath(QStringLiteral("нет.txt")));
        QVERIFY(!SearchEngine::phraseTest(*text, PhraseQuery(QuerySplit::Do_P(QStringLiteral("а")))));
        // A large file deleted between opening and reading: each later read finds nothing.
        write(QStringLiteral("big.txt"), QByteArray("palm line ").repeated(100));
        // The file is 1000 bytes (100 times ten), far above the whole-read limit of 10, so it is
        // read in 16-byte chunks. It is removed after forSearch has returned.
        ArticleText::Options chunked;
        chunked.wholeReadLimit = 10;
        chunked.chunkBytes = 16;
        const auto big = ArticleText::forSearch(QDir(data()).filePath(QStringLiteral("big.txt")), chunked);
        QVERIFY(QFile::remove(QDir(data()).filePath(QStringLiteral("big.txt"))));
        QVERIFY(!SearchEngine::phraseTest(*big, PhraseQuery(QuerySplit::Do_P(QStringLiteral("palm")))));
    }

    void largeRtfReadInChunksFindsTheSame()
    {
        // Everything the reader treats specially, with \bin data and \uN
        // surrogates, repeated well past the chunk and whole-read sizes.
        const QByteArray paragraph =
            "\\pard\\qj \\'cb\\'e8\\'ed\\'e8\\'ff \\'f3\\'ec\\'e0 {\\b \\'c5\\'e6} palm \\u1046?\\u-10179?\\u-8694?"
            "{\\*\\comment \\'eb\\'e8\\'ed\\'e8\\'ff}\\bin12 {}\\'eb\\par}{line\\tab \\u1105? \\'f3\\'ec!\\par\r\n";
        // Repeated until the file is at least 200000 bytes, well past every chunk size tried
        // below.
        QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\uc1 ";
        while (rtf.size() < 200000)
            rtf += paragraph;
        write(QStringLiteral("big.rtf"), rtf + "}");
        // cut.rtf drops the closing brace and the last 37 bytes of the final paragraph, so the
        // reader must also cope with an unfinished file.
        write(QStringLiteral("cut.rtf"), rtf.left(rtf.size() - 37));
        ArticleText::Options whole;
        // A limit of 1 << 30 bytes reads either file whole. That gives the reference the chunked
        // readings must equal.
        whole.wholeReadLimit = qint64(1) << 30;
        for (const QString &name : {QStringLiteral("big.rtf"), QStringLiteral("cut.rtf")}) {
            const QString path = QDir(data()).filePath(name);
            const auto reference = ArticleText::forSearch(path, whole);
            // Chunk sizes run from 1 byte to 1 MiB with a whole-read limit of 100, so every file
            // is read in chunks.
            for (qint64 chunk : {1, 2, 5, 64, 4096, 1 << 20}) {
                ArticleText::Options chunked;
                chunked.wholeReadLimit = 100;
                chunked.chunkBytes = chunk;
                const auto text = ArticleText::forSearch(path, chunked);
                for (const QString &query : {QStringLiteral("линия ум"), QStringLiteral("Ё УМ"), QStringLiteral("palm"),
                                             QStringLiteral("ж\U0001F60A"), QStringLiteral("line ё ум")}) {
                    for (bool wordMode : {true, false}) {
                        const ItemTable items = wordMode ? QuerySplit::Do_S(query) : QuerySplit::Do_P(query);
                        const Highlights expected = Highlights::compute(*reference, items, wordMode, 40);
                        const Highlights got = Highlights::compute(*text, items, wordMode, 40);
                        // In word mode every query must find something in the reference, so the
                        // comparisons cannot pass on two empty results.
                        QVERIFY2(!wordMode || expected.found > 0, qPrintable(query));
                        QCOMPARE(got.found, expected.found);
                        QCOMPARE(got.jumps, expected.jumps);
                        QCOMPARE(got.marks, expected.marks);
                    }
                }
            }
        }
        // A cancelled search reads nothing of a large article.
        std::atomic_bool cancel{true};
        ArticleText::Options chunked;
        chunked.wholeReadLimit = 100;
        const auto cancelled =
            ArticleText::forSearch(QDir(data()).filePath(QStringLiteral("big.rtf")), chunked, &cancel);
        QVERIFY(!SearchEngine::phraseTest(*cancelled, PhraseQuery(QuerySplit::Do_P(QStringLiteral("palm")))));
    }

    void progressCountsEveryEntryAndCanStop()
    {
        write(QStringLiteral("a.txt"), "линия");
        write(QStringLiteral("b.txt"), "линия");
        QVERIFY(QDir(data()).mkdir(QStringLiteral("c")));
        const KnowledgeBase base(data());
        QList<int> steps;
        // A step comes for each entry, the folder c included, with k counting 1, 2, 3.
        SearchRun::run(base, QuerySplit::Do_S(QStringLiteral("линия")), true, 100, [&](const SearchRun::Step &s) {
            steps.append(s.k);
            return true;
        });
        QCOMPARE(steps, (QList<int>{1, 2, 3}));
        // A callback that returns false ends the run after its first step. a.txt is still returned
        // because the match is recorded before the callback is called.
        const QStringList first = SearchRun::run(base, QuerySplit::Do_S(QStringLiteral("линия")), true, 100,
                                                 [](const SearchRun::Step &) { return false; });
        QCOMPARE(first, QStringList{QStringLiteral("a.txt")});
        std::atomic_bool cancel{true};
        // No progress callback and a cancel flag already set give an empty result.
        QVERIFY(SearchRun::run(base, QuerySplit::Do_S(QStringLiteral("линия")), true, 100, {}, &cancel).isEmpty());
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestKnowledgeBase)
#include "tst_knowledgebase.moc"
