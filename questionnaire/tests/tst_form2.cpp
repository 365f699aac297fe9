/*
 * Qt widget tests that drive the Form2 questionnaire window through whole runs. Each test lays out
 * an Anketa folder in a fresh temporary installation and gives in-memory sheets to
 * MemoryWorkbooks, keyed by file name. It then queues user actions in a FormScript and calls
 * run(), which shows the window and calls Doing(). The checks cover the text appended to the
 * result edit, the topic lists and labels the script recorded, the dialogs raised, and how many
 * readers were made or files opened. The last two tests swap in the real workbook readers to read
 * copied or damaged files from disk.
 */
#include "platform/eventloop.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "questionnaire/form2.h"
#include "questionnaire/tests/form2controls.h"
#include "questionnaire/tests/formscript.h"
#include "questionnaire/tests/memoryworkbook.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

using Sheet = MemoryWorkbooks::Sheet;
using Steps = QList<FormScript::Step>;

// These registrations let QTest::addColumn and QFETCH carry sheets and step lists as data-driven
// test columns.
Q_DECLARE_METATYPE(Sheet)
Q_DECLARE_METATYPE(Steps)

class TestForm2 : public QObject
{
    Q_OBJECT

private:
    // An Anketa folder holding these entries (names ending in "/" are folders).
    void makeAnketa(const QStringList &entries)
    {
        // Empty entries are enough: listing topics only needs the names, and the in-memory readers
        // serve contents by file name.
        QDir root(m_install->program.path());
        QVERIFY(root.mkpath(QStringLiteral("Anketa")));
        for (const QString &entry : entries) {
            if (entry.endsWith(QLatin1Char('/'))) {
                QVERIFY(root.mkpath(QStringLiteral("Anketa/") + entry));
            } else {
                QFile file(root.filePath(QStringLiteral("Anketa/") + entry));
                QVERIFY(file.open(QIODevice::WriteOnly));
            }
        }
    }
    // The window, reading its topics through readers, and the user's part in its runs.
    void makeForm(Form2::ReaderFactory readers)
    {
        // The script is dropped before the form it was built around is replaced, so it never holds
        // a pointer to a destroyed window.
        m_script.reset();
        // The form is handed the dialogs by reference and the result edit by pointer, so both must
        // outlive it; cleanup keeps that order.
        m_form = std::make_unique<Form2>(m_install->installation(), *m_dialogs, std::move(readers));
        m_form->setResultText(m_text.get());
        // Every call builds a fresh script with no steps, so steps must be queued after makeForm,
        // never before.
        m_script = std::make_unique<FormScript>(m_form.get());
    }
    // Shows the window as the launch leaves it and runs the questionnaire to its end.
    void run()
    {
        m_form->show();
        m_form->Doing();
    }

    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<QPlainTextEdit> m_text;
    std::unique_ptr<Form2> m_form;
    std::unique_ptr<FormScript> m_script;
    std::unique_ptr<FakeDialogs> m_dialogs;
    MemoryWorkbooks m_books;

private Q_SLOTS:
    void init()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        m_dialogs = std::make_unique<FakeDialogs>();
        m_text = std::make_unique<QPlainTextEdit>();
        // The workbooks are a plain member, so each test resets them here, clearing sheets, opened
        // files and readersMade.
        m_books = MemoryWorkbooks();
        makeForm(m_books.readers());
    }
    void cleanup()
    {
        // Destruction runs from the script down to what the form was given, mirroring how makeForm
        // wires them.
        m_script.reset();
        m_form.reset();
        m_text.reset();
        m_install.reset();
        m_dialogs.reset();
    }

    void chosenAnswers_data()
    {
        QTest::addColumn<Sheet>("sheet");
        QTest::addColumn<Steps>("answers");
        QTest::addColumn<QString>("text");

        // exampleSheet has two questions: the first offers answers A and B with results "Результат
        // A" and "Результат B"; the second offers only A, which has no result and so yields "(нет
        // данных)". Each result is appended followed by ". ".
        QTest::newRow("second question's answer without a result")
            << exampleSheet() << Steps{FormScript::next(), FormScript::next({0})} << QStringLiteral("(нет данных). ");
        // Choosing rows 1 then 0 still appends in list order: "Результат A. Результат B. ".
        QTest::newRow("two answers in list order")
            << exampleSheet() << Steps{FormScript::next({1, 0}), FormScript::next()}
            << QStringLiteral("Результат A. Результат B. ");
        QTest::newRow("nothing selected appends nothing")
            << exampleSheet() << Steps{FormScript::next(), FormScript::next()} << QString();
        QTest::newRow("every question adds its own")
            << exampleSheet() << Steps{FormScript::next({1}), FormScript::next({0})}
            << QStringLiteral("Результат B. (нет данных). ");
        QTest::newRow("Enter in the answer list acts as Далее")
            << exampleSheet()
            << Steps{[](Form2 *form) {
                         const Form2Controls controls(*form);
                         // Return is pressed on the answer list itself, not on a button, with one
                         // answer selected.
                         controls.List1->item(0)->setSelected(true);
                         QTest::keyClick(controls.List1, Qt::Key_Return);
                     },
                     FormScript::next()}
            << QStringLiteral("Результат A. ");
        // Stopping during the second question keeps the first question's result and adds nothing
        // more.
        QTest::newRow("Хватит keeps what was appended")
            << exampleSheet() << Steps{FormScript::next({0}), FormScript::stop()} << QStringLiteral("Результат A. ");
        QTest::newRow("closing the window ends the run")
            << exampleSheet() << Steps{FormScript::next({1}), [](Form2 *form) { form->close(); }}
            << QStringLiteral("Результат B. ");
    }
    // Every row's steps follow a leading step that picks the only topic, and the window must be
    // hidden once the run has ended.
    void chosenAnswers()
    {
        QFETCH(Sheet, sheet);
        QFETCH(Steps, answers);
        QFETCH(QString, text);
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = sheet;
        m_script->steps << FormScript::next({0}) << answers;

        run();

        // ranOut stays false only if the run consumed no more steps than were queued.
        QVERIFY(!m_script->ranOut);
        QCOMPARE(m_text->toPlainText(), text);
        QVERIFY(m_form->isHidden());
    }

    void resultsAppendToExistingText()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        // Text already in the edit is kept, and results are appended after it.
        m_text->setPlainText(QStringLiteral("Моя заметка. "));
        m_script->steps << FormScript::next({0}) << FormScript::next({0}) << FormScript::next();
        run();
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Моя заметка. Результат A. "));
    }

    void twoRunsAccumulate()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        // Three steps per run: the topic, question 1 and question 2. The first run adds "Результат
        // A. "; the second adds "Результат B. " and "(нет данных). ". One reader is made per run.
        m_script->steps << FormScript::next({0}) << FormScript::next({0}) << FormScript::next() << FormScript::next({0})
                        << FormScript::next({1}) << FormScript::next({0});
        run();
        run();
        QVERIFY(!m_script->ranOut);
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Результат A. Результат B. (нет данных). "));
        QCOMPARE(m_books.readersMade, 2);
    }

    void topicsListed_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("topics");

        // Topics appear without their extensions, in sorted order and joined with "|", so Пальцы
        // and Линии list as "Линии|Пальцы".
        QTest::newRow("workbooks") << QStringList{QStringLiteral("Пальцы.xls"), QStringLiteral("Линии.xls")}
                                   << QStringLiteral("Линии|Пальцы");
        QTest::newRow("every workbook format, without its extension")
            << QStringList{QStringLiteral("Пальцы.XLSX"), QStringLiteral("Линии.ods"), QStringLiteral("Знаки.xlsm")}
            << QStringLiteral("Знаки|Линии|Пальцы");
        // A folder named as a workbook is listed, and refused with its reason when chosen.
        QTest::newRow("only names of workbooks")
            << QStringList{QStringLiteral("Подпапка/"), QStringLiteral("abcd"), QStringLiteral("ab/"),
                           QStringLiteral("Папка.xls/"), QStringLiteral("Заметки.txt")}
            << QStringLiteral("Папка");
        QTest::newRow("hidden entries are not listed")
            << QStringList{QStringLiteral(".скрытая.xls"), QStringLiteral("Тема.xls")} << QStringLiteral("Тема");
        // An empty folder still records one listing, an empty string.
        QTest::newRow("empty folder") << QStringList{} << QString();
    }
    void topicsListed()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, topics);
        makeAnketa(entries);
        // A stop at the topic choice ends the run right after the list is recorded, so no workbook
        // is read.
        m_script->steps << FormScript::stop();
        run();
        QCOMPARE(m_script->lists, QStringList{topics});
    }

    void stopDuringTopicChoiceEndsTheRun()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        m_script->steps << [](Form2 *form) {
            const Form2Controls controls(*form);
            // A topic is selected and then stopped rather than confirmed, so no reader is made and
            // only the topic-phase label is recorded.
            controls.List2->item(0)->setSelected(true);
            controls.Command3->click();
        };
        run();
        QVERIFY(m_form->isHidden());
        QCOMPARE(m_books.readersMade, 0);
        QCOMPARE(m_script->labels.size(), 1);
    }

    void nextWithoutTopicEndsTheRun_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("empty Anketa") << QStringList{};
        QTest::newRow("nothing selected") << QStringList{QStringLiteral("Тема.xls")};
    }
    void nextWithoutTopicEndsTheRun()
    {
        QFETCH(QStringList, entries);
        makeAnketa(entries);
        // Confirming with no topic selected ends the run after the one topic-phase label, whether
        // the folder is empty or holds a topic.
        m_script->steps << FormScript::next();
        run();
        QVERIFY(!m_script->ranOut);
        QCOMPARE(m_script->labels.size(), 1);
        QVERIFY(m_form->isHidden());
        QCOMPARE(m_books.readersMade, 0);
    }

    void missingAnketaFolderListsNothing()
    {
        // No Anketa folder is created here, yet the run still lists once, with nothing in it.
        m_script->steps << FormScript::next();
        run();
        QCOMPARE(m_script->lists, QStringList{QString()});
        QVERIFY(m_form->isHidden());
    }

    void selectedTopicsRunInListOrderWithFreshReaders()
    {
        // The list is sorted А|Б|В. Selecting indices 2 and 0 picks В and А, which are opened in
        // list order: А first, then В. Б is never touched.
        makeAnketa({QStringLiteral("Б.xls"), QStringLiteral("А.xls"), QStringLiteral("В.xls")});
        m_books.sheets[QStringLiteral("А.xls")] = {
            {QStringLiteral("Вопрос А"), QStringLiteral("a"), QStringLiteral("ра")}};
        m_books.sheets[QStringLiteral("Б.xls")] = {
            {QStringLiteral("Вопрос Б"), QStringLiteral("б"), QStringLiteral("рб")}};
        // An empty sheet has no questions, so that topic ends without consuming a step.
        m_books.sheets[QStringLiteral("В.xls")] = Sheet{};
        m_script->steps << FormScript::next({2, 0}) << FormScript::next({0});
        run();
        QVERIFY(!m_script->ranOut);
        QCOMPARE(m_books.opened, (QStringList{QStringLiteral("А.xls"), QStringLiteral("В.xls")}));
        QCOMPARE(m_books.readersMade, 2);
        // В.xls holds no data: the first topic is answered, the second ends at once.
        QCOMPARE(m_text->toPlainText(), QStringLiteral("ра. "));
    }

    void workbookExtensionInAnyCase_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("small letters") << QStringLiteral("Тема.xls");
        QTest::newRow("capitals") << QStringLiteral("Тема.XLS");
        QTest::newRow("mixed") << QStringLiteral("Тема.Xls");
    }
    void workbookExtensionInAnyCase()
    {
        QFETCH(QString, file);
        makeAnketa({file});
        // The workbook is served under the exact file name, so the opened list shows the name with
        // its original letter case.
        m_books.sheets[file] = exampleSheet();
        m_script->steps << FormScript::next({0}) << FormScript::next({0}) << FormScript::next();
        run();
        QVERIFY(!m_script->ranOut);
        QCOMPARE(m_script->lists.value(0), QStringLiteral("Тема"));
        QCOMPARE(m_books.opened, QStringList{file});
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Результат A. "));
    }

    void stopInFirstTopicSkipsTheRest()
    {
        makeAnketa({QStringLiteral("А.xls"), QStringLiteral("Б.xls")});
        m_books.sheets[QStringLiteral("А.xls")] = exampleSheet();
        m_books.sheets[QStringLiteral("Б.xls")] = exampleSheet();
        // Stopping during topic А's first question ends the whole run before Б is opened.
        m_script->steps << FormScript::next({0, 1}) << FormScript::stop();
        run();
        QCOMPARE(m_books.opened, QStringList{QStringLiteral("А.xls")});
        QVERIFY(m_form->isHidden());
    }

    void unreadableWorkbookIsReported()
    {
        // Messages are enabled here because this test expects the window to report an unreadable
        // workbook.
        m_dialogs->expectMessages();
        FakeDialogs &dialogs = *m_dialogs;
        // No sheet is registered for Тема.xls, so the in-memory reader fails with "Файл не
        // найден.".
        makeAnketa({QStringLiteral("Тема.xls")});
        bool hiddenDuringMessage = false;
        // The hook records whether the window was already hidden at the moment the message
        // appeared.
        dialogs.onMessage = [&](const QString &) { hiddenDuringMessage = m_form->isHidden(); };
        m_script->steps << FormScript::next({0});
        run();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("Тема.xls")));
        QVERIFY(dialogs.messages[0].text.contains(QStringLiteral("Файл не найден.")));
        QVERIFY(hiddenDuringMessage);
        QVERIFY(!m_form->isRunning());
        QCOMPARE(m_text->toPlainText(), QString());
    }

    void answersBeyondTheLimitAreIgnored()
    {
        Sheet sheet;
        // Only the first row carries a question, so every row becomes an answer of that one
        // question: answers "0" onward with results "r0" onward, four more than maxAnswers.
        for (int i = 0; i < Form2::maxAnswers + 4; ++i)
            sheet << QStringList{i == 0 ? QStringLiteral("Q") : QString(), QString::number(i),
                                 QStringLiteral("r%1").arg(i)};
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = sheet;
        int answers = 0;
        m_script->steps << FormScript::next({0}) << [&answers](Form2 *form) {
            const Form2Controls controls(*form);
            answers = controls.List1->count();
            // The last item shown is index maxAnswers-1, so its result is "r" followed by
            // maxAnswers-1; the four extra rows never reach the list.
            controls.List1->item(controls.List1->count() - 1)->setSelected(true);
            controls.Command2->click();
        };
        run();
        QCOMPARE(answers, Form2::maxAnswers);
        QCOMPARE(m_text->toPlainText(), QStringLiteral("r%1. ").arg(Form2::maxAnswers - 1));
    }

    void phasesShowTheirControls()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        bool topicPhase = false;
        bool questionPhase = false;
        m_script->steps << [&topicPhase](Form2 *form) {
            const Form2Controls controls(*form);
            // The topic phase shows the topic list and both buttons, with the answer list hidden.
            topicPhase = controls.List2->isVisible() && controls.List1->isHidden() && controls.Command2->isVisible()
                && controls.Command3->isVisible();
            controls.List2->item(0)->setSelected(true);
            controls.Command2->click();
        } << [&questionPhase](Form2 *form) {
            const Form2Controls controls(*form);
            questionPhase = controls.List1->isVisible() && controls.List2->isHidden() && controls.Command2->isVisible()
                && controls.Command3->isVisible();
            // Confirming question 1 with nothing chosen moves on to question 2, which the final
            // next() answers.
            controls.Command2->click();
        } << FormScript::next();
        run();
        QVERIFY(!m_script->ranOut);
        QVERIFY(topicPhase);
        QVERIFY(questionPhase);
    }

    void endingTheProgramEndsTheRun()
    {
        makeAnketa({QStringLiteral("Тема.xls")});
        m_books.sheets[QStringLiteral("Тема.xls")] = exampleSheet();
        // Quitting while question 1 is shown ends the run, leaving only the topic label and that
        // one question label.
        m_script->steps << FormScript::next({0}) << [](Form2 *) { EventLoop::requestQuit(); };
        run();
        QVERIFY(!m_form->isRunning());
        QVERIFY(m_form->isHidden());
        QCOMPARE(m_script->labels.size(), 2);
    }

    // The same run over real workbook files.
    void workbookFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("questions");
        QTest::newRow("example") << QStringLiteral("example.xls")
                                 << QStringList{QStringLiteral("Вопрос 1"), QStringLiteral("Вопрос 2")};
        QTest::newRow("active sheet") << QStringLiteral("second_active.xls")
                                      << QStringList{QStringLiteral("Вопрос со второго листа")};
        QTest::newRow("no end marker") << QStringLiteral("no_marker.xls")
                                       << QStringList{QStringLiteral("Вопрос 1"), QStringLiteral("Вопрос 2")};
    }
    void workbookFiles()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, questions);
        // An empty Anketa folder is made first so the real file can be copied into it under a
        // fixed topic name.
        makeAnketa({});
        QVERIFY(QFile::copy(QStringLiteral(PALMORA_WORKBOOK_DATA_DIR "/") + file,
                            m_install->program.filePath(QStringLiteral("Anketa/Тема.xls"))));
        // The form is rebuilt with the real readers; this also replaces the script, so the steps
        // are queued only afterwards.
        makeForm(QuestionnaireEngine::workbookReaders());
        m_script->steps << FormScript::next({0});
        for (int i = 0; i < questions.size(); ++i)
            m_script->steps << FormScript::next({0});
        run();
        QVERIFY(!m_script->ranOut);
        // The first label belongs to the topic phase; the rest must match the sheet's questions in
        // order.
        QCOMPARE(m_script->labels.mid(1), questions);
    }

    void damagedWorkbookFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QFile example(QStringLiteral(PALMORA_WORKBOOK_DATA_DIR "/example.xls"));
        QVERIFY(example.open(QIODevice::ReadOnly));
        const QByteArray whole = example.readAll();
        // The damage cases use half the example file, its first 512 bytes, a text line and an
        // empty file.
        QTest::newRow("truncated") << whole.left(whole.size() / 2);
        QTest::newRow("header only") << whole.left(512);
        QTest::newRow("not a workbook") << QByteArray("Это не книга Excel\r\n");
        QTest::newRow("empty file") << QByteArray();
    }
    void damagedWorkbookFile()
    {
        m_dialogs->expectMessages();
        QFETCH(QByteArray, bytes);
        FakeDialogs &dialogs = *m_dialogs;
        makeAnketa({});
        QFile file(m_install->program.filePath(QStringLiteral("Anketa/Тема.xls")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The file is written and closed before the form with real readers is built and run.
        makeForm(QuestionnaireEngine::workbookReaders());
        m_script->steps << FormScript::next({0});
        run();
        QCOMPARE(dialogs.messages.size(), 1);
        // The message names the file by its full path with native separators.
        QVERIFY(dialogs.messages[0].text.contains(QDir::toNativeSeparators(file.fileName())));
        QVERIFY(m_form->isHidden());
        QVERIFY(!m_form->isRunning());
    }
};

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
