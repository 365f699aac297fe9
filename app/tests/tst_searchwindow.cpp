/*
 * Drives the main window's search tab end to end in a throwaway installation. Each test writes
 * articles as Windows-1251 files into the program's Data folder, types a query into Text2, presses
 * Command2, and waits for the search panel's finished signal before reading List1. Opening an
 * article is simulated by selecting a row and emitting itemClicked. The found places are then read
 * through the rich text box's caret and character formats and the HS1 jump bar. A fake dialogs
 * object records every message, and init builds a fresh window per test, so no state carries
 * between tests.
 */
#include "app/form1.h"
#include "app/tests/testcollaborators.h"
#include "app/textsize.h"
#include "controls/xpb.h"
#include "controls/xpcheckbox.h"
#include "platform/eventloop.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/testsupport/unwritablefolder.h"
#include "platform/textcodec.h"
#include "platform/widgets/lineshape.h"
#include "platform/widgets/richtextbox.h"
#include "platform/widgets/webbrowser.h"
#include "platform/widgets/xtab.h"
#include "search/ui/articleview.h"
#include "search/ui/searchpanel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>

namespace {

// Returns the entries in row order, so a comparison also checks the order of the listed files.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

} // namespace

class TestSearchWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The Data folder is made here because every helper below writes its articles into it.
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(QDir(m_install->program.path()).mkdir(QStringLiteral("Data")));
        m_dialogs.reset(new FakeDialogs);
        m_window.reset(new Form1(m_install->installation(), testCollaborators(*m_dialogs)));
        m_window->load();
        m_window->show();
        // Tests start on the photo-and-search tab so the query box and list are on screen, which
        // the later isVisible checks rely on.
        namedControl<XTab>(*m_window, "XTab1")->setCurrentTab(Form1::tabPhotoAndSearch);
    }
    void cleanup()
    {
        // Torn down in reverse order of creation: the window was built from the dialogs and the
        // installation, so it goes before either.
        m_window.reset();
        m_dialogs.reset();
        m_install.reset();
    }

    void enterStartsTheSearchAndTheBreakIsRemoved()
    {
        article("a.txt", "линия жизни длинная");
        // The spy exists before the key press, so a finished signal emitted soon after it cannot
        // be missed.
        QSignalSpy done(namedControl<SearchPanel>(*m_window, "searchPanel"), &SearchPanel::finished);
        namedControl<QPlainTextEdit>(*m_window, "Text2")->setFocus();
        namedControl<QPlainTextEdit>(*m_window, "Text2")->setPlainText(QStringLiteral("линия"));
        namedControl<QPlainTextEdit>(*m_window, "Text2")->moveCursor(QTextCursor::End);
        // No button is pressed: Return alone is expected to start a run, and the comparison below
        // requires that no line break stays in the box.
        QTest::keyClick(namedControl<QPlainTextEdit>(*m_window, "Text2"), Qt::Key_Return);
        QCOMPARE(namedControl<QPlainTextEdit>(*m_window, "Text2")->toPlainText(), QStringLiteral("линия"));
        QVERIFY(done.wait(10000));
        QCOMPARE(items(namedControl<QListWidget>(*m_window, "List1")), QStringList{QStringLiteral("a.txt")});
    }

    void pastedLinesAreJoined()
    {
        article("joined.txt", "слово линияжизни слово");
        article("apart.txt", "линия жизни");
        QSignalSpy done(namedControl<SearchPanel>(*m_window, "searchPanel"), &SearchPanel::finished);
        // The CR LF pair is expected to vanish rather than become a space. That makes the query
        // one word: joined.txt contains it, while apart.txt only has the two halves apart. The
        // paste itself is expected to lead to a finished run.
        QApplication::clipboard()->setText(QStringLiteral("линия\r\nжизни"));
        namedControl<QPlainTextEdit>(*m_window, "Text2")->setFocus();
        namedControl<QPlainTextEdit>(*m_window, "Text2")->paste();
        QCOMPARE(namedControl<QPlainTextEdit>(*m_window, "Text2")->toPlainText(), QStringLiteral("линияжизни"));
        QVERIFY(done.wait(10000));
        QCOMPARE(items(namedControl<QListWidget>(*m_window, "List1")), QStringList{QStringLiteral("joined.txt")});
    }

    void wordModeListsExactlyTheMatchingFile()
    {
        article("Линия жизни.txt", "Линия жизни длинная и ровная.");
        // Same two words in the other order; this file must not be listed.
        article("Другое.txt", "жизни линия");
        search(QStringLiteral("линия жизни"));
        QCOMPARE(items(namedControl<QListWidget>(*m_window, "List1")), QStringList{QStringLiteral("Линия жизни.txt")});
        // A successful run shows no message and leaves the no-match notice and the progress bar
        // hidden.
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(!namedControl<QLabel>(*m_window, "Label1")->isVisible());
        QVERIFY(!namedControl<LineShape>(*m_window, "Line1")->isVisible());
    }

    void noMatchIsReportedOnceAfterTheBarIsHidden()
    {
        m_dialogs->expectMessages();
        article("a.txt", "ничего подходящего");
        bool barHidden = false;
        bool noticeShown = false;
        // The callback runs while the message is up, so it captures the window as the user sees it
        // then. The checks after search compare that with the state once the message is gone.
        m_dialogs->onMessage = [&](const QString &) {
            barHidden = !namedControl<LineShape>(*m_window, "Line1")->isVisible()
                && !namedControl<LineShape>(*m_window, "Line2")->isVisible();
            noticeShown = namedControl<QLabel>(*m_window, "Label1")->isVisible();
        };
        search(QStringLiteral("хиромантия"));
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first().text, QStringLiteral("Ничего не найдено!"));
        QVERIFY(barHidden);
        QVERIFY(noticeShown);
        // The notice is expected to disappear again once the message has been answered.
        QVERIFY(!namedControl<QLabel>(*m_window, "Label1")->isVisible());
    }

    // After the last of N entries the bar ends at 315 + N × 1060 / N twips; a
    // word-mode run that went through the whole folder then fills the track.
    void progressBarGeometry_data()
    {
        QTest::addColumn<bool>("wordMode");
        QTest::addColumn<int>("endAtMessage");
        // With three non-matching files, phrase mode ends at 315 + 3 × 1060 / 3 = 1375 twips when
        // the message appears. Word mode fills to 2525, the end of the Line2 track.
        QTest::newRow("word mode") << true << 2525;
        QTest::newRow("phrase mode") << false << 1375;
    }
    void progressBarGeometry()
    {
        m_dialogs->expectMessages();
        QFETCH(bool, wordMode);
        QFETCH(int, endAtMessage);
        article("1.txt", "нет");
        article("2.txt", "нет");
        article("3.txt", "нет");
        namedControl<xpcheckbox>(*m_window, "Check1")->setChecked(wordMode);
        int endAtBox = -1;
        m_dialogs->onMessage = [&](const QString &) {
            // Read at the moment of the message, because that is when the expected end values
            // apply.
            endAtBox = namedControl<LineShape>(*m_window, "Line1")->x2Twips();
        };
        search(QStringLiteral("хиромантия"));
        QCOMPARE(endAtBox, endAtMessage);
        // Whatever the mode, the bar starts at 240 twips and the track ends at 2525.
        QCOMPARE(namedControl<LineShape>(*m_window, "Line1")->x1Twips(), 240);
        QCOMPARE(namedControl<LineShape>(*m_window, "Line2")->x2Twips(), 2525);
    }

    // A caret left after a found place must not lend its format to the next article.
    void eachArticleStartsInThePlainFormat()
    {
        // a.txt has places at 0 and 4. b.txt has one at 0, followed by plain text whose formats
        // are checked.
        article("a.txt", "жизнжизн");
        article("b.txt", "жизн и прочее");
        namedControl<xpcheckbox>(*m_window, "Check1")->setChecked(false);
        search(QStringLiteral("жизн"));
        openFirst();
        // Value 1 is the second place, offset 4, so the caret sits right after bold text when the
        // next article opens.
        namedControl<QScrollBar>(*m_window, "HS1")->setValue(1);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), 4);
        QCoreApplication::processEvents(); // the control's caret catches up
        namedControl<XpB>(*m_window, "Command1")->click();
        namedControl<QListWidget>(*m_window, "List1")->setCurrentRow(1);
        Q_EMIT namedControl<QListWidget>(*m_window, "List1")
            ->itemClicked(namedControl<QListWidget>(*m_window, "List1")->item(1));
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->text(), QStringLiteral("жизн и прочее"));
        QVERIFY(formatAt(0).fontWeight() >= QFont::Bold);
        // Offsets 4, 5, 7 and 12 are the space, the lone 'и', the start of the last word and its
        // last letter. Each must be black and not bold.
        for (int offset : {4, 5, 7, 12}) {
            const QTextCharFormat plain = formatAt(offset);
            QVERIFY2(plain.fontWeight() < QFont::Bold, qPrintable(QString::number(offset)));
            QCOMPARE(plain.foreground().color(), QColor(Qt::black));
        }
    }

    // The jump bar keeps its position from one article to the next; beyond
    // the new maximum it moves there, and that move jumps to the place.
    void theJumpBarKeepsItsPosition_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("caret");
        // a.txt has places at 0, 5 and 10, and the bar is left at 2. With two places the maximum
        // is 1, so the value is pulled down to 1 and that move jumps to offset 5. With four places
        // the value 2 still fits, nothing moves, and the caret stays at 0.
        QTest::newRow("fewer places") << QStringLiteral("жизн жизн") << 1 << 1 << 5;
        QTest::newRow("more places") << QStringLiteral("жизн жизн жизн жизн") << 3 << 2 << 0;
    }
    void theJumpBarKeepsItsPosition()
    {
        QFETCH(QString, second);
        QFETCH(int, maximum);
        QFETCH(int, value);
        QFETCH(int, caret);
        article("a.txt", "жизн жизн жизн");
        article("b.txt", second.toUtf8().constData());
        namedControl<xpcheckbox>(*m_window, "Check1")->setChecked(false);
        search(QStringLiteral("жизн"));
        openFirst();
        namedControl<QScrollBar>(*m_window, "HS1")->setValue(2);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), 10);
        namedControl<XpB>(*m_window, "Command1")->click();
        namedControl<QListWidget>(*m_window, "List1")->setCurrentRow(1);
        Q_EMIT namedControl<QListWidget>(*m_window, "List1")
            ->itemClicked(namedControl<QListWidget>(*m_window, "List1")->item(1));
        QCOMPARE(namedControl<QScrollBar>(*m_window, "HS1")->maximum(), maximum);
        QCOMPARE(namedControl<QScrollBar>(*m_window, "HS1")->value(), value);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), caret);
    }

    void emptyQueryOnlyBringsTheListBack()
    {
        article("a.txt", "линия");
        search(QStringLiteral("линия"));
        openFirst();
        QVERIFY(!namedControl<QListWidget>(*m_window, "List1")->isVisible());
        namedControl<QPlainTextEdit>(*m_window, "Text2")->clear();
        // With an empty query the search button only brings the list back: no run starts, no
        // message appears and the earlier result stays.
        namedControl<XpB>(*m_window, "Command2")->click();
        QVERIFY(namedControl<QListWidget>(*m_window, "List1")->isVisible());
        QVERIFY(!namedControl<RichTextBox>(*m_window, "RichTextBox1")->isVisible());
        QVERIFY(!namedControl<SearchPanel>(*m_window, "searchPanel")->isRunning());
        QCOMPARE(m_dialogs->messages.size(), 0);
        QCOMPARE(namedControl<QListWidget>(*m_window, "List1")->count(), 1);
    }

    void searchingWhileAnArticleIsOpenReturnsToTheList()
    {
        article("a.txt", "линия");
        article("b.txt", "ум");
        search(QStringLiteral("линия"));
        openFirst();
        QVERIFY(namedControl<RichTextBox>(*m_window, "RichTextBox1")->isVisible());
        namedControl<QPlainTextEdit>(*m_window, "Text2")->setPlainText(QStringLiteral("ум"));
        // Searching from the article view goes back to the list and hides the article and
        // Command1.
        namedControl<XpB>(*m_window, "Command2")->click();
        QVERIFY(namedControl<QListWidget>(*m_window, "List1")->isVisible());
        QVERIFY(!namedControl<RichTextBox>(*m_window, "RichTextBox1")->isVisible());
        QVERIFY(!namedControl<XpB>(*m_window, "Command1")->isVisible());
        QCOMPARE(namedControl<QListWidget>(*m_window, "List1")->count(), 0); // each run starts from an empty list
        QSignalSpy done(namedControl<SearchPanel>(*m_window, "searchPanel"), &SearchPanel::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(items(namedControl<QListWidget>(*m_window, "List1")), QStringList{QStringLiteral("b.txt")});
    }

    void phraseModeJumpsBetweenPlaces()
    {
        article("a.txt", "Жизнь и жизнь");
        namedControl<xpcheckbox>(*m_window, "Check1")->setChecked(false);
        search(QStringLiteral("жизн"));
        openFirst();
        // Matching ignores case: 'Жизнь' at 0 and 'жизнь' at 8, after the eight characters 'Жизнь
        // и ', give two places and a bar maximum of 1.
        QCOMPARE(namedControl<ArticleView>(*m_window, "articleView")->Jump_Pos(), (QList<qint64>{0, 8}));
        QCOMPARE(namedControl<QScrollBar>(*m_window, "HS1")->maximum(), 1);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), 0);
        namedControl<QScrollBar>(*m_window, "HS1")->setValue(1);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), 8);
        QVERIFY(namedControl<QScrollBar>(*m_window, "HS1")->isVisible());
    }

    void wordModeHighlightsEveryCluster()
    {
        // The second pair starts at 13 + 120 + 1 = 134 and is capitalised, so it must still be
        // found regardless of case.
        const QString text =
            QStringLiteral("линия жизни. ") + QString(120, QLatin1Char('x')) + QStringLiteral(" Линия Жизни");
        QFile f(m_install->program.path() + QStringLiteral("/Data/two.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written directly rather than through writeFile because the text is built at run time;
        // the encoding is the same.
        f.write(TextCodec::toCp1251(text));
        f.close();
        search(QStringLiteral("линия жизни"));
        openFirst();
        const int second = int(text.indexOf(QStringLiteral("Линия")));
        QCOMPARE(namedControl<ArticleView>(*m_window, "articleView")->Jump_Pos(), (QList<qint64>{0, second}));
        // Offsets 0 and 6 start the two words of the first place, and second and second + 6 those
        // of the other. Each must be bold and pure blue.
        for (int offset : {0, 6, second, second + 6}) {
            const QTextCharFormat found = formatAt(offset);
            QVERIFY2(found.fontWeight() >= QFont::Bold, qPrintable(QString::number(offset)));
            QCOMPARE(found.foreground().color(), QColor(0, 0, 255));
        }
        // Offset 20 lies in the run of x characters between the two places.
        const QTextCharFormat plain = formatAt(20);
        QVERIFY(plain.fontWeight() < QFont::Bold);
        QCOMPARE(plain.foreground().color(), QColor(Qt::black));
        // F3 goes to the next place, Shift+F3 back.
        QTest::keyClick(m_window.get(), Qt::Key_F3);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), second);
        QTest::keyClick(m_window.get(), Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->selStart(), 0);
    }

    void backToTheListKeepsItsEntriesAndSelection()
    {
        article("a.txt", "линия");
        article("b.txt", "линия");
        search(QStringLiteral("линия"));
        namedControl<QListWidget>(*m_window, "List1")->setCurrentRow(1);
        Q_EMIT namedControl<QListWidget>(*m_window, "List1")
            ->itemClicked(namedControl<QListWidget>(*m_window, "List1")->item(1));
        QVERIFY(namedControl<XpB>(*m_window, "Command1")->isVisible());
        namedControl<XpB>(*m_window, "Command1")->click();
        QVERIFY(namedControl<QListWidget>(*m_window, "List1")->isVisible());
        QCOMPARE(items(namedControl<QListWidget>(*m_window, "List1")),
                 (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt")}));
        QCOMPARE(namedControl<QListWidget>(*m_window, "List1")->currentRow(), 1);
        QVERIFY(!namedControl<QScrollBar>(*m_window, "HS1")->isVisible());
    }

    void webPageOpensInTheBrowserAndBackUndoesALink()
    {
        // The meta tag declares windows-1251, matching the bytes writeFile stores.
        writeFile("page.htm",
                  "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                  "charset=windows-1251\"></head><body><p>линия</p><a href=\"other.htm\">next</a></body></html>");
        writeFile("other.htm", "<html><body><p>other page</p></body></html>");
        search(QStringLiteral("линия"));
        openFirst();
        // An HTML article opens in the browser with Command4 and Command5 shown, not in the rich
        // text box.
        QVERIFY(namedControl<WebBrowser>(*m_window, "WebBrowser1")->isVisible());
        QVERIFY(namedControl<XpB>(*m_window, "Command4")->isVisible());
        QVERIFY(namedControl<XpB>(*m_window, "Command5")->isVisible());
        QVERIFY(!namedControl<RichTextBox>(*m_window, "RichTextBox1")->isVisible());
        // Following a link is simulated by setting the browser's source. Command4 then returns to
        // the first page and Command5 goes forward again.
        namedControl<WebBrowser>(*m_window, "WebBrowser1")
            ->setSource(QUrl::fromLocalFile(m_install->program.path() + QStringLiteral("/Data/other.htm")));
        QVERIFY(
            namedControl<WebBrowser>(*m_window, "WebBrowser1")->toPlainText().contains(QStringLiteral("other page")));
        namedControl<XpB>(*m_window, "Command4")->click();
        QVERIFY(namedControl<WebBrowser>(*m_window, "WebBrowser1")->toPlainText().contains(QStringLiteral("линия")));
        namedControl<XpB>(*m_window, "Command5")->click();
        QVERIFY(
            namedControl<WebBrowser>(*m_window, "WebBrowser1")->toPlainText().contains(QStringLiteral("other page")));
    }

    void aSecondPressStopsTheRun()
    {
        // Enough files that the run is still going when the second press arrives. Names are
        // zero-padded to five digits, 00000.txt to 02999.txt.
        const int files = 3000;
        for (int i = 0; i < files; ++i)
            article(QStringLiteral("%1.txt").arg(i, 5, 10, QLatin1Char('0')).toUtf8().constData(), "линия жизни");
        QSignalSpy done(namedControl<SearchPanel>(*m_window, "searchPanel"), &SearchPanel::finished);
        namedControl<QPlainTextEdit>(*m_window, "Text2")->setPlainText(QStringLiteral("линия жизни"));
        // Within the double-click interval a second press would be part of the first.
        const int interval = QGuiApplication::styleHints()->mouseDoubleClickInterval();
        // Zero makes the two clicks count as separate presses; the old interval is put back after
        // the wait.
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
        namedControl<XpB>(*m_window, "Command2")->click();
        QVERIFY(namedControl<SearchPanel>(*m_window, "searchPanel")->isRunning());
        namedControl<XpB>(*m_window, "Command2")->click();
        QVERIFY(done.wait(20000));
        QGuiApplication::styleHints()->setMouseDoubleClickInterval(interval);
        // One finished signal and fewer than all files listed show that the second press ended the
        // run early instead of starting another.
        QCOMPARE(done.count(), 1);
        QVERIFY(namedControl<QListWidget>(*m_window, "List1")->count() < files);
        QVERIFY(!namedControl<SearchPanel>(*m_window, "searchPanel")->isRunning());
    }

    // At any text size the jump bar goes to each found place and shows it;
    // the manual and the news take the same size, and the next start keeps it.
    void foundPlacesStayRightAtAnySize()
    {
        QString text;
        for (int i = 0; i < 150; ++i)
            text += (i == 5 || i == 140 ? QStringLiteral("Здесь линия жизни.\r\n") : QStringLiteral("Строка.\r\n"));
        QFile f(m_install->program.path() + QStringLiteral("/Data/long.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp1251(text));
        f.close();
        search(QStringLiteral("линия жизни"));
        openFirst();
        auto *box = namedControl<RichTextBox>(*m_window, "RichTextBox1");
        auto *bar = namedControl<QScrollBar>(*m_window, "HS1");
        QCOMPARE(namedControl<ArticleView>(*m_window, "articleView")->Jump_Pos().size(), 2);
        // The caret's height stands for the line height; after three enlarging keystrokes it must
        // grow by more than 30 percent.
        const int lineBefore = box->cursorRect().height();
        box->setFocus();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(box, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(namedControl<TextSize>(*m_window, "textSize")->percent(), 150);
        QVERIFY(box->cursorRect().height() > lineBefore * 1.3);
        // Going 1, 0, 1 checks a jump down, back up and down again. Each time the caret must sit
        // at the place, inside the viewport, with the found text bold.
        for (int value : {1, 0, 1}) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            const int place = int(namedControl<ArticleView>(*m_window, "articleView")->Jump_Pos().at(value));
            QCOMPARE(box->textCursor().position(), box->toDocumentPosition(place));
            QVERIFY2(box->viewport()->rect().contains(box->cursorRect()), qPrintable(QString::number(value)));
            // place + 7 lands past the phrase's first word and the space after it.
            QVERIFY(formatAt(place + 7).font().bold());
        }
        // The manual and the news follow the keys too.
        QTest::keyClick(namedControl<RichTextBox>(*m_window, "RichTextBox2"), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(namedControl<TextSize>(*m_window, "textSize")->percent(), 125);
        QTest::keyClick(namedControl<QPlainTextEdit>(*m_window, "Text4"), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(namedControl<TextSize>(*m_window, "textSize")->percent(), 100);
        QTest::keyClick(namedControl<QPlainTextEdit>(*m_window, "Text4"), Qt::Key_Equal, Qt::ControlModifier);
        // The new window is built on the same installation and checked before load is called; the
        // last size, 110 percent, is expected back.
        m_window.reset(new Form1(m_install->installation(), testCollaborators(*m_dialogs)));
        QCOMPARE(namedControl<TextSize>(*m_window, "textSize")->percent(), 110);
    }

    // Installed where the user cannot write, the window searches the user's
    // own folder, made at the start, with the shipped one, and opens the
    // user's article in place of a shipped one of its name.
    void anInstalledWindowFindsTheUsersOwnArticles()
    {
        article("Линия.txt", "линия жизни из поставки");
        article("Другая.txt", "линия жизни вторая");
        // The window is destroyed before the folder is made unwritable, so the next one starts as
        // an installed copy.
        m_window.reset();
        const UnwritableFolder shipped(m_install->program.path());
        QVERIFY(shipped.isEffective());
        m_window.reset(new Form1(m_install->installation(), testCollaborators(*m_dialogs)));
        m_window->load();
        m_window->show();
        const QString user = m_install->fallback.filePath(QStringLiteral("Data"));
        // The start is expected to have made the user's Data folder and to leave it empty.
        QVERIFY(QDir(user).isEmpty());
        // These files are written only after the window has loaded, so the search must find files
        // created after the start.
        for (const auto &[name, text] :
             {std::pair{"Моя.txt", "моя линия жизни"}, std::pair{"Линия.txt", "правленая линия жизни"}}) {
            QFile f(user + QLatin1Char('/') + QString::fromUtf8(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(TextCodec::toCp1251(QString::fromUtf8(text)));
        }
        search(QStringLiteral("линия жизни"));
        // Линия.txt, present in both folders, is listed once, and the list comes in this sorted
        // order.
        QCOMPARE(items(namedControl<QListWidget>(*m_window, "List1")),
                 (QStringList{QStringLiteral("Другая.txt"), QStringLiteral("Линия.txt"), QStringLiteral("Моя.txt")}));
        namedControl<QListWidget>(*m_window, "List1")->setCurrentRow(1);
        Q_EMIT namedControl<QListWidget>(*m_window, "List1")
            ->itemClicked(namedControl<QListWidget>(*m_window, "List1")->item(1));
        // Offset 10 is the first letter of 'линия', just after 'правленая '.
        QCOMPARE(namedControl<RichTextBox>(*m_window, "RichTextBox1")->text(), QStringLiteral("правленая линия жизни"));
        QVERIFY(formatAt(10).font().bold());
        m_window.reset();
    }

private:
    // Stores a UTF-8 literal in the Data folder as Windows-1251 bytes, the encoding all articles
    // here use.
    void writeFile(const char *name, const char *utf8)
    {
        QFile f(m_install->program.path() + QStringLiteral("/Data/") + QString::fromUtf8(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TextCodec::toCp1251(QString::fromUtf8(utf8)));
    }
    void article(const char *name, const char *utf8) { writeFile(name, utf8); }

    void search(const QString &query)
    {
        // The wait fails the test if no run finishes within ten seconds.
        QSignalSpy done(namedControl<SearchPanel>(*m_window, "searchPanel"), &SearchPanel::finished);
        namedControl<QPlainTextEdit>(*m_window, "Text2")->setPlainText(query);
        namedControl<XpB>(*m_window, "Command2")->click();
        QVERIFY(done.wait(10000));
    }

    void openFirst()
    {
        QVERIFY(namedControl<QListWidget>(*m_window, "List1")->count() > 0);
        // setCurrentRow alone does not emit itemClicked, which Qt sends only for a mouse click, so
        // the signal is emitted by hand to open the article.
        namedControl<QListWidget>(*m_window, "List1")->setCurrentRow(0);
        Q_EMIT namedControl<QListWidget>(*m_window, "List1")
            ->itemClicked(namedControl<QListWidget>(*m_window, "List1")->item(0));
    }

    QTextCharFormat formatAt(int offset)
    {
        QTextCursor cursor(namedControl<RichTextBox>(*m_window, "RichTextBox1")->document());
        cursor.setPosition(namedControl<RichTextBox>(*m_window, "RichTextBox1")->toDocumentPosition(offset) + 1);
        return cursor.charFormat();
    }

    // Rebuilt by init for every test; the window is made from both the installation and the
    // dialogs.
    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<Form1> m_window;
};

QTEST_MAIN(TestSearchWindow)
#include "tst_searchwindow.moc"
