/*
 * Tests QuestionnaireEngine with no window. A FakeQuestionnaireView plays scripted steps and
 * records what the engine shows, reports and returns. Each test builds an Anketa folder in a
 * temporary installation and serves sheets from MemoryWorkbooks, or uses the real readers where a
 * folder or file on disk matters. It then checks the recorded "shown" sequence, the results and
 * reports, the topic order and which workbook path each topic resolves to. Several tests make an
 * engine with a custom reader factory, so that work happens in the middle of a run: a second start
 * or a quit request.
 */
#include "platform/eventloop.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "questionnaire/questionnaireengine.h"
#include "questionnaire/tests/fakequestionnaireview.h"
#include "questionnaire/tests/memoryworkbook.h"
#include "search/knowledgebase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using Sheet = MemoryWorkbooks::Sheet;
using Step = FakeQuestionnaireView::Step;

// Registered so Sheet and step lists can be test data columns.
Q_DECLARE_METATYPE(Sheet)
Q_DECLARE_METATYPE(QList<Step>)

// The questionnaire run without a window: the engine against a scripted view.
class TestQuestionnaireEngine : public QObject
{
    Q_OBJECT

private:
    void makeAnketa(const QStringList &files)
    {
        QDir root(m_install->program.path());
        QVERIFY(root.mkpath(QStringLiteral("Anketa")));
        for (const QString &name : files) {
            QFile file(root.filePath(QStringLiteral("Anketa/") + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
    }

    std::unique_ptr<TemporaryInstallation> m_install;
    FakeQuestionnaireView m_view;
    std::unique_ptr<QuestionnaireEngine> m_engine;
    MemoryWorkbooks m_books;

    void makeEngine(QuestionnaireEngine::ReaderFactory readers)
    {
        // The view is passed in, and the view's engine pointer is set afterwards so the scripted
        // steps can call back into the engine that drives them.
        m_engine = std::make_unique<QuestionnaireEngine>(m_view, m_install->program.filePath(QStringLiteral("Anketa")),
                                                         std::move(readers));
        m_view.engine = m_engine.get();
    }

private Q_SLOTS:
    void init()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        // The view is replaced before makeEngine, so each test starts with no steps or recordings,
        // and the new engine is wired to it.
        m_view = FakeQuestionnaireView();
        m_books = MemoryWorkbooks();
        makeEngine(m_books.readers());
    }
    void cleanup()
    {
        // The engine goes first, before the installation that holds the folders it was given.
        m_engine.reset();
        m_install.reset();
    }

    void questionsAsked_data()
    {
        QTest::addColumn<Sheet>("sheet");
        QTest::addColumn<QStringList>("questions");
        QTest::addColumn<QStringList>("answers");

        QTest::newRow("example") << exampleSheet()
                                 << QStringList{QStringLiteral("Вопрос 1"), QStringLiteral("Вопрос 2")}
                                 << QStringList{QStringLiteral("Ответ A|Ответ B"), QStringLiteral("Ответ A")};
        // The title row and the heading row have no answer, so neither starts a question. The
        // answer row right after them also has no question, so it is skipped. Only "Q" with "a"
        // forms a block, and "quit" ends the sheet.
        QTest::newRow("title and heading rows")
            << Sheet{{QStringLiteral("Анкета")},
                     {QStringLiteral("Вопрос"), QString(), QStringLiteral("Результат")},
                     {QString(), QStringLiteral("ответ без вопроса"), QStringLiteral("r")},
                     {QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("r")},
                     {QStringLiteral("quit")}}
            << QStringList{QStringLiteral("Q")} << QStringList{QStringLiteral("a")};
        // A cell of spaces counts as empty, so the "b" row continues Q's block and the answers
        // read "a|b".
        QTest::newRow("column 1 of spaces is empty")
            << Sheet{{QStringLiteral("Q"), QStringLiteral("a"), QStringLiteral("r")},
                     {QStringLiteral("   "), QStringLiteral("b"), QStringLiteral("r")},
                     {QStringLiteral("quit")}}
            << QStringList{QStringLiteral("Q")} << QStringList{QStringLiteral("a|b")};
        QTest::newRow("end marker in any case")
            << Sheet{{QStringLiteral("Q1"), QStringLiteral("a"), QStringLiteral("r")},
                     {QStringLiteral("QuIt")},
                     {QStringLiteral("Q2"), QStringLiteral("b"), QStringLiteral("r")}}
            << QStringList{QStringLiteral("Q1")} << QStringList{QStringLiteral("a")};
        // The marker must fill the cell exactly; "quit?" is asked as a question.
        QTest::newRow("end marker with more in the cell is a question")
            << Sheet{{QStringLiteral("Q1"), QStringLiteral("a"), QStringLiteral("r")},
                     {QStringLiteral("quit?"), QStringLiteral("b"), QStringLiteral("r")},
                     {QStringLiteral("quit")}}
            << QStringList{QStringLiteral("Q1"), QStringLiteral("quit?")}
            << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // A "quit" before any block is ignored, so Q1 is still asked.
        QTest::newRow("end marker only looked for after a block")
            << Sheet{{QStringLiteral("quit")},
                     {QStringLiteral("Q1"), QStringLiteral("a"), QStringLiteral("r")},
                     {QStringLiteral("quit")}}
            << QStringList{QStringLiteral("Q1")} << QStringList{QStringLiteral("a")};
        // A row with a result but no answer adds nothing; a row with an answer but no result still
        // offers its answer, giving "a|c".
        QTest::newRow("rows without an answer give none")
            << Sheet{{QStringLiteral("Q1"), QStringLiteral("a"), QStringLiteral("r")},
                     {QString(), QString(), QStringLiteral("r")},
                     {QString(), QStringLiteral("c"), QString()},
                     {QStringLiteral("quit")}}
            << QStringList{QStringLiteral("Q1")} << QStringList{QStringLiteral("a|c")};
        QTest::newRow("no end marker: ends at the last row")
            << Sheet{{QStringLiteral("Q1"), QStringLiteral("a"), QStringLiteral("r")},
                     {QString(), QStringLiteral("b"), QStringLiteral("r")},
                     {QStringLiteral("Q2"), QStringLiteral("c"), QStringLiteral("r")}}
            << QStringList{QStringLiteral("Q1"), QStringLiteral("Q2")}
            << QStringList{QStringLiteral("a|b"), QStringLiteral("c")};
        // Rows after the last block that have no answer add nothing and do not start a question.
        QTest::newRow("no end marker: trailing rows without a question")
            << Sheet{{QStringLiteral("Q1"), QStringLiteral("a"), QStringLiteral("r")},
                     {QStringLiteral("заметка")},
                     {QString()}}
            << QStringList{QStringLiteral("Q1")} << QStringList{QStringLiteral("a")};
        QTest::newRow("empty sheet") << Sheet{} << QStringList{} << QStringList{};
    }
    void questionsAsked()
    {
        QFETCH(Sheet, sheet);
        QFETCH(QStringList, questions);
        QFETCH(QStringList, answers);
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = sheet;
        // One step picks the topic, then one empty step per question chooses nothing; the expected
        // sequence is the topic list, "wait", one line per question with its answers joined by
        // "|", then "hidden".
        m_view.steps << Step{{0}};
        for (int i = 0; i < questions.size(); ++i)
            m_view.steps << Step{};

        m_engine->Doing();

        QVERIFY(!m_view.ranOut);
        QStringList asked;
        for (int i = 0; i < questions.size(); ++i)
            asked << QStringLiteral("question: %1 [%2]").arg(questions[i], answers[i]);
        QCOMPARE(m_view.shown,
                 QStringList{QStringLiteral("topics: Тема")} + QStringList{QStringLiteral("wait")} + asked
                     + QStringList{QStringLiteral("hidden")});
        QVERIFY(!m_engine->isRunning());
        QVERIFY(m_view.results.isEmpty());
    }

    void chosenAnswersGiveTheirResults_data()
    {
        QTest::addColumn<QList<Step>>("answers");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("an answer without a result")
            << QList<Step>{{}, {{0}}} << QStringList{QStringLiteral("(нет данных)")};
        QTest::newRow("two answers in list order")
            << QList<Step>{{{1, 0}}, {}} << QStringList{QStringLiteral("Результат A"), QStringLiteral("Результат B")};
        QTest::newRow("nothing chosen") << QList<Step>{{}, {}} << QStringList{};
        // A stop that comes with a selection discards that selection: only question 1's "Результат
        // A" survives.
        QTest::newRow("Хватит keeps what was given")
            << QList<Step>{{{0}}, {{0}, true}} << QStringList{QStringLiteral("Результат A")};
    }
    void chosenAnswersGiveTheirResults()
    {
        QFETCH(QList<Step>, answers);
        QFETCH(QStringList, results);
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        m_view.steps << Step{{0}} << answers;
        m_engine->Doing();
        QVERIFY(!m_view.ranOut);
        QCOMPARE(m_view.results, results);
        // stopRequested is true after every row, including those that end by running out of
        // questions rather than by a stop.
        QVERIFY(m_engine->stopRequested());
        QCOMPARE(m_view.shown.last(), QStringLiteral("hidden"));
    }

    void topicsComeInTheOrderOfTheArticles()
    {
        // Where case-blind name order and the file system's order part ways.
        const QStringList names = {QStringLiteral("ab.xls"), QStringLiteral("a_b.xls"), QStringLiteral("Б.xls"),
                                   QStringLiteral("б2.xls"), QStringLiteral("A.xls"),   QStringLiteral("a[1].xls")};
        makeAnketa(names);
        QDir root(m_install->program.path());
        QVERIFY(root.mkpath(QStringLiteral("Data")));
        for (const QString &name : names) {
            QFile file(root.filePath(QStringLiteral("Data/") + name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QStringList articles;
        // The same names are created under Data, and their knowledge base entries, with ".xls"
        // chopped off, give the order the topics must follow; "A" comes first.
        for (const KnowledgeBase::Entry &entry : KnowledgeBase(root.filePath(QStringLiteral("Data"))).entries())
            articles << entry.name.chopped(4);
        QCOMPARE(m_engine->topics(), articles);
        QCOMPARE(articles.first(), QStringLiteral("A"));
    }

    // Every workbook format is a topic; other files are not. Workbooks whose
    // names differ only in the extension are one topic, read from the newest
    // format; a folder named as a workbook is listed and refused when chosen.
    void topicsOfEveryWorkbookFormat_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("topics");
        QTest::addColumn<QStringList>("read");
        // xls, xlsx, xlsm and ods count in any letter case, while txt and xlsb do not.
        QTest::newRow("each format") << QStringList{QStringLiteral("А.xls"),       QStringLiteral("Б.XLSX"),
                                                    QStringLiteral("В.xlsm"),      QStringLiteral("Г.Ods"),
                                                    QStringLiteral("заметки.txt"), QStringLiteral("Д.xlsb")}
                                     << QStringList{QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                                                    QStringLiteral("Г")}
                                     << QStringList{QStringLiteral("А.xls"), QStringLiteral("Б.XLSX"),
                                                    QStringLiteral("В.xlsm"), QStringLiteral("Г.Ods")};
        // Four files for one topic, across cases and formats, give one topic, and the xlsx file is
        // the one read.
        QTest::newRow("one topic in several formats")
            << QStringList{QStringLiteral("Тема.xls"), QStringLiteral("Тема.ods"), QStringLiteral("Тема.xlsx"),
                           QStringLiteral("тема.XLSM")}
            << QStringList{QStringLiteral("Тема")} << QStringList{QStringLiteral("Тема.xlsx")};
        // With only ods and xls present, ods is read.
        QTest::newRow("old and newer format")
            << QStringList{QStringLiteral("Тема.ods"), QStringLiteral("Тема.xls")}
            << QStringList{QStringLiteral("Тема")} << QStringList{QStringLiteral("Тема.ods")};
    }
    void topicsOfEveryWorkbookFormat()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, topics);
        QFETCH(QStringList, read);
        makeAnketa(files);
        QCOMPARE(m_engine->topics(), topics);
        QStringList paths;
        for (const QString &topic : topics)
            paths << QFileInfo(m_engine->workbookPath(topic)).fileName();
        QCOMPARE(paths, read);
    }

    void folderNamedAsAWorkbookIsRefusedWithItsReason()
    {
        QDir root(m_install->program.path());
        QVERIFY(root.mkpath(QStringLiteral("Anketa/Папка.xls")));
        // Real readers are needed because the refusal reason comes from inspecting the path on
        // disk.
        makeEngine(QuestionnaireEngine::workbookReaders());
        m_view.steps << Step{{0}};
        m_engine->Doing();
        // Reports take the form "topic: reason".
        QCOMPARE(m_view.reports, QStringList{QStringLiteral("Папка: Это папка, а не файл книги.")});
        QCOMPARE(m_view.shown.last(), QStringLiteral("hidden"));
    }

    // The user's own questionnaires are listed among the shipped ones, in
    // one order; of two workbooks of one topic, the user's is read.
    void theUsersTopicsJoinTheShippedOnes()
    {
        makeAnketa({QStringLiteral("Линии.xls"), QStringLiteral("Холмы.xls")});
        const QString user = m_install->fallback.filePath(QStringLiteral("Anketa"));
        QVERIFY(QDir().mkpath(user));
        for (const QString &name : {QStringLiteral("Своя.xls"), QStringLiteral("Холмы.XLS")}) {
            QFile file(QDir(user).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QString shipped = m_install->program.filePath(QStringLiteral("Anketa"));
        // Two folders are given, the shipped one first and the user's second, and their topics are
        // merged into one sorted list.
        m_engine = std::make_unique<QuestionnaireEngine>(m_view, QStringList{shipped, user}, m_books.readers());
        m_view.engine = m_engine.get();
        QCOMPARE(m_engine->topics(),
                 (QStringList{QStringLiteral("Линии"), QStringLiteral("Своя"), QStringLiteral("Холмы")}));
        QCOMPARE(m_engine->workbookPath(QStringLiteral("Линии")), shipped + QStringLiteral("/Линии.xls"));
        QCOMPARE(m_engine->workbookPath(QStringLiteral("Холмы")), user + QStringLiteral("/Холмы.XLS"));

        // The two Холмы files differ only in extension case, so their sheets are told apart by
        // result text, showing which file was read.
        m_books.sheets[QStringLiteral("Холмы.XLS")] = {
            {QStringLiteral("Вопрос"), QStringLiteral("а"), QStringLiteral("своя")}};
        m_books.sheets[QStringLiteral("Холмы.xls")] = {
            {QStringLiteral("Вопрос"), QStringLiteral("а"), QStringLiteral("из поставки")}};
        // Index 2 is Холмы in "Линии|Своя|Холмы", and answer 0 yields the user's result "своя".
        m_view.steps << Step{{2}} << Step{{0}};
        m_engine->Doing();
        QVERIFY(!m_view.ranOut);
        QCOMPARE(m_view.shown.first(), QStringLiteral("topics: Линии|Своя|Холмы"));
        QCOMPARE(m_view.results, QStringList{QStringLiteral("своя")});
    }

    // The user's workbook wins even when the shipped one is in a newer format:
    // the user put it there to be read.
    void theUsersWorkbookWinsOverANewerShippedFormat()
    {
        makeAnketa({QStringLiteral("Тема.xlsx")});
        const QString user = m_install->fallback.filePath(QStringLiteral("Anketa"));
        QVERIFY(QDir().mkpath(user));
        QFile file(QDir(user).filePath(QStringLiteral("тема.xls")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QString shipped = m_install->program.filePath(QStringLiteral("Anketa"));
        m_engine = std::make_unique<QuestionnaireEngine>(m_view, QStringList{shipped, user}, m_books.readers());
        m_view.engine = m_engine.get();
        // Even the topic's spelling comes from the user's lowercase file.
        QCOMPARE(m_engine->topics(), QStringList{QStringLiteral("тема")});
        QCOMPARE(m_engine->workbookPath(QStringLiteral("тема")), user + QStringLiteral("/тема.xls"));
    }

    void chosenTopicsRunInListOrder()
    {
        makeAnketa({QStringLiteral("Б.xls"), QStringLiteral("А.XLS")});
        m_books.sheets[QStringLiteral("А.XLS")] = {
            {QStringLiteral("Вопрос А"), QStringLiteral("а"), QStringLiteral("ра")}};
        m_books.sheets[QStringLiteral("Б.xls")] = {
            {QStringLiteral("Вопрос Б"), QStringLiteral("б"), QStringLiteral("рб")}};
        // Both topics are chosen in reverse index order, yet they run as listed: А.XLS first, then
        // Б.xls, each answered with its first answer.
        m_view.steps << Step{{1, 0}} << Step{{0}} << Step{{0}};
        m_engine->Doing();
        QVERIFY(!m_view.ranOut);
        QCOMPARE(m_view.shown.first(), QStringLiteral("topics: А|Б"));
        QCOMPARE(m_books.opened, (QStringList{QStringLiteral("А.XLS"), QStringLiteral("Б.xls")}));
        QCOMPARE(m_view.results, (QStringList{QStringLiteral("ра"), QStringLiteral("рб")}));
    }

    void unreadableWorkbookEndsTheRunAfterHidingTheWindow()
    {
        makeAnketa({QStringLiteral("А.xls"), QStringLiteral("Б.xls")});
        // А has no sheet, so its reader fails and the run ends before Б is opened.
        m_books.sheets[QStringLiteral("Б.xls")] = exampleSheet();
        m_view.steps << Step{{0, 1}};
        m_engine->Doing();
        QCOMPARE(m_view.reports, QStringList{QStringLiteral("А: Файл не найден.")});
        QCOMPARE(m_books.opened, QStringList{QStringLiteral("А.xls")});
        // "hidden" is recorded twice: once before the refusal is reported and once as the run
        // ends.
        QCOMPARE(m_view.shown,
                 (QStringList{QStringLiteral("topics: А|Б"), QStringLiteral("wait"), QStringLiteral("hidden"),
                              QStringLiteral("hidden")}));
    }

    // Why the workbook was refused is logged, for whoever turns the questionnaire log on.
    void aRefusedWorkbookIsLoggedWithTheReadersReason()
    {
        makeAnketa({QStringLiteral("А.xls")});
        m_view.steps << Step{{0}};
        // The info messages of this category are switched on only for this test, and the rules are
        // reset afterwards so other tests log nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("palmora.questionnaire.info=true"));
        // The expected line is "workbook refused: <path> - <reason>"; ignoreMessage also makes the
        // test fail if it is never logged.
        QTest::ignoreMessage(QtInfoMsg,
                             QRegularExpression(QStringLiteral("^workbook refused: .*/Anketa/А\\.xls - "
                                                               "Файл не найден\\.$")));
        m_engine->Doing();
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(m_view.reports, QStringList{QStringLiteral("А: Файл не найден.")});
    }

    void aSecondStartWhileWaitingOnlyBringsTheRunForward()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        m_view.steps << Step{{0}} << Step{} << Step{};
        // The user starts the questionnaire again while the run is under way.
        bool nested = false;
        // The factory runs while the engine is opening the workbook, that is, mid-run. It calls
        // Doing again and records whether the run ended because of that call.
        makeEngine([this, &nested](const QString &path, QString *error) {
            if (m_engine->isRunning()) {
                m_engine->Doing();
                nested = !m_engine->isRunning();
            }
            return m_books.open(path, error);
        });
        m_engine->Doing();
        // The nested Doing must leave the run going and only bring the view to the front once; no
        // second reader is made.
        QVERIFY(!nested);
        QCOMPARE(m_view.broughtToFront, 1);
        QCOMPARE(m_books.readersMade, 1);
    }

    void endingTheProgramEndsTheRun()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        // An answer is chosen, but the program ends before "Далее" is taken.
        m_view.steps << Step{{0}} << Step{{0}};
        // Quitting is requested from inside the reader factory, so the quit is pending before any
        // question is answered.
        makeEngine([this](const QString &path, QString *error) {
            EventLoop::requestQuit();
            return m_books.open(path, error);
        });
        m_engine->Doing();
        QVERIFY(!m_view.ranOut);
        // The run ends with no results even though a step had an answer chosen, and the view is
        // left hidden.
        QVERIFY(!m_engine->isRunning());
        QCOMPARE(m_view.shown.last(), QStringLiteral("hidden"));
        QVERIFY(m_view.results.isEmpty());
    }
};

// No widgets are used, so the GUI-less test main suffices.
QTEST_GUILESS_MAIN(TestQuestionnaireEngine)
#include "tst_questionnaireengine.moc"
