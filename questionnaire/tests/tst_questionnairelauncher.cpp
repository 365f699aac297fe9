/*
 * Tests the questionnaire launcher against a temporary installation, fake dialogs and in-memory
 * workbooks, driven through a window of start and save buttons, a text box, a photo and an article
 * view. Each test gets fresh widgets and a launcher from init, and cleanup tears them down. Start
 * runs questionnaires read from the Anketa folder through Form2, and each answer's text is
 * appended to the text box. Save writes that text to the file named through the dialogs. Every
 * check follows the start click directly, so the scripted run has finished inside that click.
 */
#include "layout/formlayout.h"
#include "platform/eventloop.h"
#include "platform/safefile.h"
#include "platform/testsupport/faildevice.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/testsupport/unwritablefolder.h"
#include "platform/twips.h"
#include "questionnaire/form2.h"
#include "questionnaire/questionnairelauncher.h"
#include "questionnaire/tests/form2controls.h"
#include "questionnaire/tests/formscript.h"
#include "questionnaire/tests/memoryworkbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestQuestionnaireLauncher : public QObject
{
    Q_OBJECT

private:
    // A file that cannot be opened reads as "<missing>", which matches none of the expected byte
    // strings, so a missing file fails the comparison instead of passing as empty.
    QByteArray readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<QWidget> m_main;
    // The buttons, text box and views are children of m_main, so they are deleted when m_main is
    // reset; these pointers are not owned.
    QPushButton *m_start = nullptr;
    QPushButton *m_save = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QWidget *m_photo = nullptr;
    QWidget *m_articleView = nullptr;
    // Built by makeLauncher from the widgets, dialogs and workbooks above, so cleanup resets it
    // before any of them.
    std::unique_ptr<QuestionnaireLauncher> m_launcher;
    // Tests fill its sheets after the launcher is built; the topic file on disk only has to exist.
    MemoryWorkbooks m_books;

    // The launcher writes the result text through files.
    void makeLauncher(SafeFile files = SafeFile())
    {
        // Replaces any launcher already made; a test calls it again to get one with a failing
        // SafeFile.
        m_launcher =
            std::make_unique<QuestionnaireLauncher>(m_install->installation(), m_start, m_save, m_text, m_photo,
                                                    m_articleView, *m_dialogs, std::move(files), m_books.readers());
    }

private Q_SLOTS:
    void init()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        m_dialogs = std::make_unique<FakeDialogs>();
        // The questionnaire topics are .xls files in this folder; a test creates an empty file for
        // each sheet it puts in m_books.
        QVERIFY(QDir(m_install->program.path()).mkpath(QStringLiteral("Anketa")));

        m_main = std::make_unique<QWidget>();
        m_start = new QPushButton(m_main.get());
        m_save = new QPushButton(m_main.get());
        m_text = new QPlainTextEdit(m_main.get());
        m_photo = new QWidget(m_main.get());
        // The photo and article view take their form1 geometry because the launcher places Form2
        // relative to them, as the position check below depends on.
        m_photo->setGeometry(FormLayout::form1().pixels(u"Image1"));
        m_articleView = new QWidget(m_main.get());
        m_articleView->setGeometry(FormLayout::form1().pixels(u"RichTextBox1"));
        // Empty workbooks, so no sheet from an earlier test carries over.
        m_books = MemoryWorkbooks();
        makeLauncher();
        m_main->show();
    }
    void cleanup()
    {
        // Torn down in reverse dependency order: the launcher first, then the widgets it was
        // given, then the installation folder.
        m_launcher.reset();
        m_main.reset();
        m_install.reset();
        m_dialogs.reset();
    }

    void launchPreparesTheWindow()
    {
        Form2 *form = m_launcher->window();
        const Form2Controls controls(*form);
        // Leftovers of a previous run, which launching must clear.
        controls.List1->addItem(QStringLiteral("ответ прошлого раза"));
        controls.Label1->setText(QStringLiteral("прошлый вопрос"));
        FormScript script(form);
        QPoint placed;
        bool shown = false;
        // The only step records where and whether the form is shown, then closes it with Command3.
        script.steps << [&](Form2 *form) {
            placed = form->pos();
            shown = form->isVisible();
            controls.Command3->click();
        };
        m_start->click();
        QVERIFY(shown);
        QCOMPARE(script.labels, QStringList{QStringLiteral("Выберите тематику анкетирования:")});
        // The photo's width + 2500 twips, the article view's top + 2700 twips.
        const FormLayout &layout = FormLayout::form1();
        // For an Image1 width of 4000 twips and an RichTextBox1 top of 1000, the form sits at
        // toPixels(6500), toPixels(3700).
        QCOMPARE(placed,
                 QPoint(Twips::toPixels(layout.twips(u"Image1").width() + 2500),
                        Twips::toPixels(layout.twips(u"RichTextBox1").top() + 2700)));
        // The leftover list item is gone, and after Command3 the form is hidden and no longer
        // running.
        QCOMPARE(controls.List1->count(), 0);
        QVERIFY(form->isHidden());
        QVERIFY(!form->isRunning());
    }

    void secondLaunchWhileWaitingBringsTheRunForward()
    {
        QFile topic(m_install->program.filePath(QStringLiteral("Anketa/Тема.xls")));
        QVERIFY(topic.open(QIODevice::WriteOnly));
        // Each row gives a question, an answer and the text that answer adds; a row holding only
        // "quit" ends the sheet.
        m_books.sheets[QStringLiteral("Тема.xls")] = {
            {QStringLiteral("Вопрос"), QStringLiteral("Да"), QStringLiteral("Ответ да")},
            {QStringLiteral("quit")},
        };
        Form2 *form = m_launcher->window();
        FormScript script(form);
        bool stillWaiting = false;
        // The first step picks topic 0; the second, with the question waiting, hides the form and
        // presses start again, which shows the waiting run instead of starting another.
        script.steps << FormScript::next({0}) << [&](Form2 *form) {
            const Form2Controls controls(*form);
            form->hide();
            m_start->click(); // returns at once: the run goes on
            stillWaiting = form->isVisible() && controls.Label1->text() == QStringLiteral("Вопрос");
            controls.List1->item(0)->setSelected(true);
            controls.Command2->click();
        };
        m_start->click();
        QVERIFY(!script.ranOut);
        QVERIFY(stillWaiting);
        // One label for the topic prompt and one for the question, so the second start began no
        // new run.
        QCOMPARE(script.labels.size(), 2);
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Ответ да. "));
    }

    void twoQuestionnairesAccumulate()
    {
        QFile topic(m_install->program.filePath(QStringLiteral("Anketa/Тема.xls")));
        QVERIFY(topic.open(QIODevice::WriteOnly));
        // A row with an empty question adds a second answer to the question above it.
        m_books.sheets[QStringLiteral("Тема.xls")] = {
            {QStringLiteral("Вопрос"), QStringLiteral("Да"), QStringLiteral("Первый")},
            {QString(), QStringLiteral("Нет"), QStringLiteral("Второй")},
            {QStringLiteral("quit")},
        };
        FormScript script(m_launcher->window());
        // Two runs of two steps each: topic 0 and answer 0 ("Первый"), then topic 0 and answer 1
        // ("Второй").
        script.steps << FormScript::next({0}) << FormScript::next({0}) << FormScript::next({0})
                     << FormScript::next({1});
        m_start->click();
        m_start->click();
        QVERIFY(!script.ranOut);
        // Each answer's text is appended with ". ", and the second run does not clear the first
        // run's text.
        QCOMPARE(m_text->toPlainText(), QStringLiteral("Первый. Второй. "));
    }

    void savedFile_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Even empty text is saved as one CR LF line end.
        QTest::newRow("empty text") << QString() << QByteArray("\r\n");
        QTest::newRow("Cyrillic in Windows-1251")
            << QStringLiteral("Линия жизни. ") << QByteArray("\xCB\xE8\xED\xE8\xFF \xE6\xE8\xE7\xED\xE8. \r\n");
        // Each \n becomes CR LF, and one more CR LF ends the file.
        QTest::newRow("lines end in CR LF") << QStringLiteral("a\nb") << QByteArray("a\r\nb\r\n");
    }
    void savedFile()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QString path = m_install->program.filePath(QStringLiteral("итог"));
        // The file name the fake save dialog will return.
        m_dialogs->fileNames << path;
        m_text->setPlainText(text);
        m_save->click();
        QCOMPARE(m_dialogs->titles, QStringList{QStringLiteral("Save Text")});
        QCOMPARE(m_dialogs->filters, QStringList{QStringLiteral("*.txt|*.txt")});
        // The name is used as chosen: no extension is added.
        QCOMPARE(readFile(path), bytes);
        // A successful save shows no message.
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void savingReplacesAnExistingFile()
    {
        const QString path = m_install->program.filePath(QStringLiteral("итог.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old content is longer than the new text, so any tail left after the save would show
        // in the comparison.
        old.write("старое содержимое, длиннее нового\r\n");
        old.close();
        m_dialogs->fileNames << path;
        m_text->setPlainText(QStringLiteral("new"));
        m_save->click();
        QCOMPARE(readFile(path), QByteArray("new\r\n"));
    }

    void cancelledSaveWritesNothing()
    {
        m_text->setPlainText(QStringLiteral("текст"));
        // No file name is queued, so the save dialog returns none, as a cancel does.
        m_save->click();
        QCOMPARE(QDir(m_install->program.path()).entryList(QDir::Files), QStringList{});
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void failedSaveIsReportedAndKeepsTheOldFile()
    {
        m_dialogs->expectMessages();
        const QString path = m_install->program.filePath(QStringLiteral("итог.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old\r\n");
        old.close();
        // A SafeFile that fails midway through the write.
        makeLauncher(failingSafeFile(2));
        m_dialogs->fileNames << path;
        m_text->setPlainText(QStringLiteral("новый текст"));
        m_save->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages[0].text.contains(QStringLiteral("Не удалось сохранить")));
        QVERIFY(m_dialogs->messages[0].text.contains(QDir::toNativeSeparators(path)));
        // The failed write leaves the old content intact, so the target is not truncated before
        // the save succeeds.
        QCOMPARE(readFile(path), QByteArray("old\r\n"));
    }

    // Each failed save says why, in words that point at the remedy.
    void failedSaveNamesItsReason_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("reason");
        QTest::newRow("full disk (/dev/full)") << QStringLiteral("/dev/full") << QStringLiteral("не хватает места");
        QTest::newRow("disk fills half-way") << QStringLiteral("half-way") << QStringLiteral("не хватает места");
        QTest::newRow("read-only file") << QStringLiteral("read-only") << QStringLiteral("только для чтения");
        QTest::newRow("folder not writable")
            << QStringLiteral("folder") << QStringLiteral("Нет прав на запись в папку");
        QTest::newRow("missing folder") << QStringLiteral("missing") << QStringLiteral("Папки");
    }
    void failedSaveNamesItsReason()
    {
        m_dialogs->expectMessages();
        QFETCH(QString, where);
        QFETCH(QString, reason);
        QString path = m_install->program.filePath(QStringLiteral("итог.txt"));
        std::unique_ptr<UnwritableFolder> locked;
        // Each case sets up one cause of failure; /dev/full accepts the open but fails the write.
        if (where == QLatin1String("/dev/full")) {
            if (!QFileInfo(where).isWritable())
                QSKIP("/dev/full cannot be written here");
            path = where;
        } else if (where == QLatin1String("half-way")) {
            makeLauncher(failingSafeFile(2));
        } else if (where == QLatin1String("read-only")) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.close();
            // An existing empty file that only allows reading.
            QVERIFY(old.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (where == QLatin1String("folder")) {
            locked = std::make_unique<UnwritableFolder>(m_install->program.path());
            // Skipped where making the folder unwritable has no effect for the current user.
            if (!locked->isEffective())
                QSKIP("the folder cannot be made unwritable for this user");
        } else {
            path = m_install->program.filePath(QStringLiteral("нет такой папки/итог.txt"));
        }
        m_dialogs->fileNames << path;
        m_text->setPlainText(QStringLiteral("текст"));
        m_save->click();
        locked.reset();
        QCOMPARE(m_dialogs->messages.size(), 1);
        const QString text = m_dialogs->messages[0].text;
        // The message starts with a fixed line naming the file by its native path, and the reason
        // follows.
        QVERIFY2(text.startsWith(
                     QStringLiteral("Не удалось сохранить текст в файл «%1».\n").arg(QDir::toNativeSeparators(path))),
                 qPrintable(text));
        QVERIFY2(text.contains(reason), qPrintable(text));
        // No guess at a cause that is not the one.
        QVERIFY2(!text.contains(QStringLiteral("Проверьте")), qPrintable(text));
    }

    void saveIntoMissingFolderIsReported()
    {
        m_dialogs->expectMessages();
        // The save fails without any text being set, and it is still reported once.
        m_dialogs->fileNames << m_install->program.filePath(QStringLiteral("нет такой папки/итог.txt"));
        m_save->click();
        QCOMPARE(m_dialogs->messages.size(), 1);
    }
};

QTEST_MAIN(TestQuestionnaireLauncher)
#include "tst_questionnairelauncher.moc"
