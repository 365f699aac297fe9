/*
 * Prints three views (the article found by a search, the manual and the questionnaire result)
 * through FakeDialogs' print dialog, which answers with a PDF path, then reads the PDF back with
 * pdftotext and pdffonts. init() builds a fresh installation holding a cp1251 article under Data
 * and an RTF manual, followed by a loaded, shown Form1; cleanup() destroys them all. showView()
 * brings a named view on screen with its text, contextMenu() opens the view's menu, and action()
 * finds a menu entry by its text. The tests cover Ctrl+P and the menu, a cleared print path, an
 * unwritable file, and the read-only view's menu.
 */
#include "app/form1.h"
#include "app/printing.h"
#include "app/tests/testcollaborators.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/textcodec.h"
#include "platform/widgets/richtextbox.h"
#include "platform/widgets/xtab.h"
#include "search/ui/articleview.h"
#include "search/ui/searchpanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

namespace {

// What a PDF reader finds in the file: its text, and the fonts it is set in.
QString pdfTool(const char *tool, const QString &pdf)
{
    QProcess process;
    // pdftotext writes the text to "-", the standard output; pdffonts lists there.
    QStringList arguments{pdf};
    if (QByteArray(tool) == "pdftotext")
        arguments << QStringLiteral("-");
    process.start(QString::fromLatin1(tool), arguments);
    // A tool that cannot start, runs longer than 30 seconds or exits non-zero yields a marker
    // naming it, so the comparison fails showing which tool broke instead of comparing empty text.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(QString::fromLatin1(tool));
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString words(const QString &text)
{
    // simplified() trims the ends and collapses each whitespace run to one space, so pdftotext's
    // line and page breaks compare equal to single spaces.
    return text.simplified();
}

} // namespace

// The article, the manual and the questionnaire result printed through the
// print dialog, which the test answers with a PDF file, read back by poppler.
class TestPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Both tools must be on PATH; without them every print test would fail on a marker string
        // instead of this clear message.
        for (const char *tool : {"pdftotext", "pdffonts"})
            QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                     "poppler-utils is needed to read the printed files back");
    }
    void init()
    {
        // Each test gets a fresh installation, dialogs and window, so dialog counts and messages
        // never carry over from one test to the next.
        m_install = std::make_unique<TemporaryInstallation>();
        QDir program(m_install->program.path());
        QVERIFY(program.mkdir(QStringLiteral("Data")));
        QFile article(program.filePath(QStringLiteral("Data/Линия жизни.txt")));
        QVERIFY(article.open(QIODevice::WriteOnly));
        // The article file is stored as cp1251 bytes through TextCodec, not as UTF-8.
        article.write(TextCodec::toCp1251(kArticle));
        article.close();
        QFile manual(program.filePath(QStringLiteral("инструкция.rtf")));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        // The manual is RTF with the 1251 code page; its first group is bold (\b), which is why
        // the manual rows expect a Bold font in the PDF.
        manual.write("{\\rtf1\\ansi\\ansicpg1251 {\\b \\'c8\\'ed\\'f1\\'f2\\'f0\\'f3\\'ea\\'f6\\'e8\\'ff}\\par "
                     "\\'cf\\'ee\\'e8\\'f1\\'ea \\'ef\\'ee \\'f1\\'eb\\'ee\\'e2\\'e0\\'EC.\\par}");
        manual.close();
        m_dialogs = std::make_unique<FakeDialogs>();
        m_dialogs->printTo = m_install->fallback.filePath(QStringLiteral("печать.pdf"));
        m_window = std::make_unique<Form1>(m_install->installation(), testCollaborators(*m_dialogs));
        m_window->load();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // Teardown runs in reverse order of creation: the window goes first, before the dialogs
        // and installation it was built from.
        m_window.reset();
        m_dialogs.reset();
        m_install.reset();
    }

    // Ctrl+P on a view, or «Печать…» in its menu, prints the view's text
    // with its formatting; the article's found places are not marked.
    void eachViewPrintsItsText_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<bool>("byMenu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        // Each of the three views gets one row per way of printing, six rows in all.
        for (const bool menu : {false, true}) {
            const char *how = menu ? "from the menu" : "with Ctrl+P";
            // Only the manual row expects bold; the article row expects its text as written, even
            // though the search marked places in it.
            QTest::addRow("the article %s", how) << QStringLiteral("RichTextBox1") << menu << kArticle << false;
            QTest::addRow("the manual %s", how)
                << QStringLiteral("RichTextBox2") << menu << QStringLiteral("Инструкция Поиск по словам.") << true;
            QTest::addRow("the questionnaire result %s", how)
                << QStringLiteral("Text1") << menu << QStringLiteral("Линия жизни длинная. Холм Венеры высокий. ")
                << false;
        }
    }
    void eachViewPrintsItsText()
    {
        QFETCH(QString, view);
        QFETCH(bool, byMenu);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QWidget *target = showView(view);
        if (byMenu) {
            QMenu *menu = contextMenu(target);
            QVERIFY(menu);
            // The checks follow at once, so printing must be finished by the time trigger() or
            // keyClick() returns.
            action(menu, Printing::printCommand())->trigger();
            menu->close();
        } else {
            QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        }
        QCOMPARE(m_dialogs->printDialogs, 1);
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(QFile::exists(m_dialogs->printTo));
        // One page, numbered at its foot.
        QCOMPARE(words(pdfTool("pdftotext", m_dialogs->printTo)), words(text) + QStringLiteral(" 1"));
        // pdffonts lists the fonts the PDF uses; a name containing Bold shows that some text was
        // set bold.
        QCOMPARE(pdfTool("pdffonts", m_dialogs->printTo).contains(QStringLiteral("Bold")), bold);
    }

    void aCancelledDialogPrintsNothing()
    {
        // With printTo cleared, the dialog must still have been opened once, and no message may
        // follow.
        m_dialogs->printTo.clear();
        QWidget *target = showView(QStringLiteral("RichTextBox1"));
        QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(m_dialogs->printDialogs, 1);
        QVERIFY(m_dialogs->messages.isEmpty());
    }

    void aFileThatCannotBeWrittenIsReported()
    {
        m_dialogs->expectMessages();
        // The subdirectory нет is never created, so the PDF cannot be written there.
        m_dialogs->printTo = m_install->fallback.filePath(QStringLiteral("нет/печать.pdf"));
        // Printing::print is called directly and must return false when the write fails.
        QVERIFY(!namedControl<Printing>(*m_window, "printing")->print(showView(QStringLiteral("RichTextBox2"))));
        QCOMPARE(m_dialogs->messages.size(), 1);
        // The single message must name the path; its text is shown if it does not.
        QVERIFY2(m_dialogs->messages.first().text.contains(m_dialogs->printTo),
                 qPrintable(m_dialogs->messages.first().text));
    }

    // A read-only view's menu prints, copies what is selected and selects all.
    void theMenuOfAReadOnlyView()
    {
        auto *manual = static_cast<RichTextBox *>(showView(QStringLiteral("RichTextBox2")));
        QMenu *menu = contextMenu(manual);
        QVERIFY(menu);
        QStringList texts;
        // Separators are skipped so that only the commands are compared, in menu order.
        for (QAction *a : menu->actions()) {
            if (!a->isSeparator())
                texts << a->text();
        }
        QCOMPARE(texts,
                 (QStringList{Printing::printCommand(), QStringLiteral("Копировать"), QStringLiteral("Выделить всё")}));
        // Nothing is selected yet, so Copy starts out disabled.
        QVERIFY(!action(menu, QStringLiteral("Копировать"))->isEnabled());
        action(menu, QStringLiteral("Выделить всё"))->trigger();
        menu->close();
        QVERIFY(manual->textCursor().hasSelection());
        // The first menu was closed, so a fresh one is opened to see Copy enabled by the
        // selection.
        menu = contextMenu(manual);
        QVERIFY(action(menu, QStringLiteral("Копировать"))->isEnabled());
        menu->close();
    }

private:
    static inline const QString kArticle = QStringLiteral("Линия жизни огибает холм Венеры. Длинная линия жизни.");

    // Puts the view on show with its text.
    QWidget *showView(const QString &name)
    {
        // The manual is on the instruction tab; the article and the questionnaire result are on
        // the photo-and-search tab.
        auto *tabs = namedControl<XTab>(*m_window, "XTab1");
        if (name == QLatin1String("RichTextBox2")) {
            tabs->setCurrentTab(Form1::tabInstruction);
        } else {
            tabs->setCurrentTab(Form1::tabPhotoAndSearch);
            if (name == QLatin1String("RichTextBox1")) {
                // The spy is created before the click so a finished signal emitted during the
                // click is not missed; a search that does not finish within 10 seconds makes this
                // return null.
                QSignalSpy done(namedControl<SearchPanel>(*m_window, "searchPanel"), &SearchPanel::finished);
                namedControl<QPlainTextEdit>(*m_window, "Text2")->setPlainText(QStringLiteral("линия жизни"));
                namedControl<QAbstractButton>(*m_window, "Command2")->click();
                if (!done.wait(10000))
                    return nullptr;
                auto *list = namedControl<QListWidget>(*m_window, "List1");
                // Selecting the first result and opening it through ArticleView puts the article
                // on show.
                list->setCurrentRow(0);
                namedControl<ArticleView>(*m_window, "articleView")->open();
            } else {
                namedControl<QPlainTextEdit>(*m_window, "Text1")
                    ->setPlainText(QStringLiteral("Линия жизни длинная. Холм Венеры высокий. "));
            }
        }
        // The view is looked up by object name and focused before it is returned.
        QWidget *view = m_window->findChild<QWidget *>(name);
        view->setFocus();
        return view;
    }
    // The menu a right click on the view opens.
    static QMenu *contextMenu(QWidget *view)
    {
        // Emitting the signal runs the same handler a right click at the centre would; the menu is
        // then taken as the active popup, so this returns null if no QMenu popup is open.
        Q_EMIT view->customContextMenuRequested(view->rect().center());
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    }
    static QAction *action(QMenu *menu, const QString &text)
    {
        // Returns the first action whose text matches exactly, or null if none does.
        for (QAction *a : menu->actions()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // Held in unique_ptr so that init() and cleanup() can create and destroy them around each
    // test.
    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<Form1> m_window;
};

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
