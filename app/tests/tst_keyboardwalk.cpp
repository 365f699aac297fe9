#include "app/form1.h"
#include "app/tests/testcollaborators.h"
#include "controls/xpcheckbox.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/textcodec.h"
#include "platform/widgets/focusmark.h"
#include "platform/widgets/richtextbox.h"
#include "platform/widgets/webbrowser.h"
#include "platform/widgets/xtab.h"
#include "questionnaire/form2.h"
#include "questionnaire/questionnairelauncher.h"
#include "questionnaire/tests/form2controls.h"
#include "search/ui/articleview.h"
#include "search/ui/searchpanel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// A key as the keyboard gives it: to the active window, which hands it to its focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow *window = QGuiApplication::focusWindow();
    QVERIFY(window);
    QTest::keyClick(window, Qt::Key(key), modifiers);
}

// Tab (or Shift+Tab) until the control has the focus; false when a whole
// round of the window does not reach it.
bool tabTo(const QWidget *control, bool backwards = false)
{
    for (int i = 0; i < 60; ++i) {
        if (QApplication::focusWidget() == control)
            return true;
        press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return QApplication::focusWidget() == control;
}

// Russian letters, key by key, as a Russian keyboard gives them.
void typeText(const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
}

bool isMarked(const QWidget *control)
{
    const auto marks = control->parentWidget()->findChildren<FocusMark *>(Qt::FindDirectChildrenOnly);
    for (const FocusMark *mark : marks) {
        if (mark->widget() == control && mark->isVisible())
            return true;
    }
    return false;
}

QString focusName()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("(none)");
}

} // namespace

// The main paths walked with the keyboard alone: every step is a key.
class TestKeyboardWalk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        QDir program(m_install->program.path());
        QVERIFY(program.mkdir(QStringLiteral("Data")));
        QVERIFY(program.mkdir(QStringLiteral("Anketa")));
        const struct
        {
            const char *name;
            const char *text;
        } articles[] = {{"первая.txt", "Здесь линия жизни видна ясно."}, {"вторая.txt", "Линия жизни длинная."}};
        for (const auto &a : articles) {
            QFile file(program.filePath(QStringLiteral("Data/") + QString::fromUtf8(a.name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(TextCodec::toCp1251(QString::fromUtf8(a.text)));
        }
        QVERIFY(QFile::copy(QStringLiteral(PALMORA_SAMPLE_DIR "/Anketa/Пальцы.xls"),
                            program.filePath(QStringLiteral("Anketa/Пальцы.xls"))));
        // Not the first start: the window opens on the photo and search tab.
        QFile marker(program.filePath(Installation::firstStartMarker));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();

        m_dialogs = std::make_unique<FakeDialogs>();
        m_window = std::make_unique<Form1>(m_install->installation(), testCollaborators(*m_dialogs));
        m_window->load();
        m_window->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }
    void cleanup()
    {
        m_window.reset();
        m_dialogs.reset();
        m_install.reset();
    }

    void theWindowOpensWithTheFocusInTheQuery() { QCOMPARE(focusName(), QStringLiteral("Text2")); }

    void searchAndOpenAnArticle()
    {
        auto *list = control<QListWidget>("List1");
        auto *article = control<RichTextBox>("RichTextBox1");
        typeText(QStringLiteral("линия жизни"));
        press(Qt::Key_Return);
        QTRY_COMPARE(list->count(), 2);
        QVERIFY(tabTo(list));
        QVERIFY(isMarked(list));
        press(Qt::Key_End);
        const int row = list->currentRow();
        // The focus goes straight to the article and back, resting on no other
        // control on the way.
        QStringList passedThrough;
        connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *now) {
            if (now)
                passedThrough << now->objectName();
        });
        press(Qt::Key_Return);
        QTRY_VERIFY(article->isVisible());
        QCOMPARE(focusName(), QStringLiteral("RichTextBox1"));
        QVERIFY(isMarked(article));
        QCOMPARE(passedThrough, QStringList{QStringLiteral("RichTextBox1")});
        // Esc goes back to the list, at the article just read.
        press(Qt::Key_Escape);
        QVERIFY(list->isVisible());
        QVERIFY(!article->isVisible());
        QCOMPARE(focusName(), QStringLiteral("List1"));
        QCOMPARE(list->currentRow(), row);
        QCOMPARE(passedThrough, (QStringList{QStringLiteral("RichTextBox1"), QStringLiteral("List1")}));
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    }

    // The news and a web-page article are read with the caret, as the text
    // view is: the arrow keys move it, and the focus ring shows the view.
    void readTheNewsAndAWebPage()
    {
        auto *news = control<QPlainTextEdit>("Text4");
        news->setPlainText(QStringLiteral("Первая новость.\nВторая новость.\nТретья новость."));
        press(Qt::Key_Tab, Qt::ControlModifier);
        press(Qt::Key_PageDown, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("Text4"));
        QVERIFY(isMarked(news));
        press(Qt::Key_Down);
        QCOMPARE(news->textCursor().blockNumber(), 1);
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(news->textCursor().position(), news->document()->characterCount() - 1);

        QFile file(m_install->program.filePath(QStringLiteral("Data/страница.html")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><head><meta charset=\"utf-8\"></head><body><p>Вступление.</p><p>Линия жизни.</p>"
                   "<p>Вторая строка.</p><p>Снова линия жизни.</p></body></html>");
        file.close();
        press(Qt::Key_PageUp, Qt::ControlModifier);
        press(Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(focusName(), QStringLiteral("Text2"));
        typeText(QStringLiteral("линия жизни"));
        press(Qt::Key_Return);
        auto *list = control<QListWidget>("List1");
        auto *page = control<WebBrowser>("WebBrowser1");
        QTRY_COMPARE(list->count(), 3);
        QVERIFY(tabTo(list));
        press(Qt::Key_Home);
        for (int i = 0; i < list->count() && list->currentItem()->text() != QStringLiteral("страница.html"); ++i)
            press(Qt::Key_Down);
        press(Qt::Key_Return);
        QTRY_VERIFY(page->isVisible());
        QCOMPARE(focusName(), QStringLiteral("WebBrowser1"));
        QVERIFY(isMarked(page));
        QCOMPARE(page->textCursor().position(), 0);
        press(Qt::Key_Down);
        QCOMPARE(page->textCursor().blockNumber(), 1);
        press(Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(page->textCursor().position(), page->document()->characterCount() - 1);
        // F3 and Shift+F3 take the caret from one found place to the next.
        const QString text = page->document()->toPlainText();
        const int first = int(text.indexOf(QStringLiteral("Линия жизни")));
        const int second = int(text.indexOf(QStringLiteral("линия жизни")));
        QVERIFY(first > 0 && second > first);
        press(Qt::Key_F3);
        QCOMPARE(page->textCursor().position(), first);
        press(Qt::Key_F3);
        QCOMPARE(page->textCursor().position(), second);
        press(Qt::Key_F3);
        QCOMPARE(page->textCursor().position(), second);
        press(Qt::Key_F3, Qt::ShiftModifier);
        QCOMPARE(page->textCursor().position(), first);
        QCOMPARE(focusName(), QStringLiteral("WebBrowser1"));
    }

    // The jump bar is a focus stop: its arrows go from one found place to the
    // next, as F3 does, and the focus stays on it.
    void jumpBetweenFoundPlacesWithTheBar()
    {
        QFile file(m_install->program.filePath(QStringLiteral("Data/третья.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(TextCodec::toCp1251(QStringLiteral("Ладонь узкая, а пальцы длинные. Потом снова ладонь.")));
        file.close();
        auto *list = control<QListWidget>("List1");
        auto *article = control<RichTextBox>("RichTextBox1");
        auto *bar = control<QScrollBar>("HS1");
        typeText(QStringLiteral("ладонь"));
        press(Qt::Key_Return);
        QTRY_COMPARE(list->count(), 1);
        QVERIFY(tabTo(list));
        press(Qt::Key_Return);
        QTRY_VERIFY(article->isVisible());
        const QList<qint64> places = namedControl<ArticleView>(*m_window, "articleView")->Jump_Pos();
        QCOMPARE(places.size(), 2);
        QVERIFY(tabTo(bar, true));
        QVERIFY(isMarked(bar));
        press(Qt::Key_Right);
        QCOMPARE(bar->value(), 1);
        QCOMPARE(article->selStart(), int(places[1]));
        press(Qt::Key_Left);
        QCOMPARE(bar->value(), 0);
        QCOMPARE(article->selStart(), int(places[0]));
        QCOMPARE(focusName(), QStringLiteral("HS1"));
    }

    // Space toggles the focused check box, as on the desktop; the window's
    // mode key toggles it wherever the focus is, and the box shows the focus
    // when it has it.
    void switchTheMode()
    {
        auto *box = control<xpcheckbox>("Check1");
        QCOMPARE(box->value(), 1);
        press(Form1::modeKey()[0].key());
        QCOMPARE(box->value(), 0);
        QCOMPARE(focusName(), QStringLiteral("Text2"));
        QVERIFY(tabTo(box));
        QVERIFY(isMarked(box));
        press(Qt::Key_Space);
        QCOMPARE(box->value(), 1);
        press(Qt::Key_Space);
        QCOMPARE(box->value(), 0);
        press(Form1::modeKey()[0].key());
        QCOMPARE(box->value(), 1);
        // Held down, the key repeats; the box toggles once, on its release.
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        for (QKeyEvent *event : {&down, &repeat, &repeat, &up})
            QApplication::sendEvent(box, event);
        QCOMPARE(box->value(), 0);
        press(Qt::Key_Tab);
        QVERIFY(!isMarked(box));
    }

    // Ctrl+Tab and Ctrl+Page Down go to the next tab from anywhere in the
    // window, with Shift or Page Up to the one before, round the strip; the
    // focus goes to the new tab's first control.
    void switchTheTab_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("focus");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        const int photo = Form1::tabPhotoAndSearch;
        QTest::newRow("Ctrl+Tab") << photo << int(Qt::Key_Tab) << ctrl << int(Form1::tabSettings) << "HS2";
        QTest::newRow("Ctrl+Shift+Tab") << photo << int(Qt::Key_Backtab) << ctrlShift << int(Form1::tabInstruction)
                                        << "RichTextBox2";
        QTest::newRow("Ctrl+Page Down") << photo << int(Qt::Key_PageDown) << ctrl << int(Form1::tabSettings) << "HS2";
        QTest::newRow("Ctrl+Page Up") << photo << int(Qt::Key_PageUp) << ctrl << int(Form1::tabInstruction)
                                      << "RichTextBox2";
        QTest::newRow("past the last tab")
            << int(Form1::tabAbout) << int(Qt::Key_Tab) << ctrl << int(Form1::tabInstruction) << "RichTextBox2";
        QTest::newRow("before the first tab")
            << int(Form1::tabInstruction) << int(Qt::Key_PageUp) << ctrl << int(Form1::tabAbout) << "Label9";
    }
    void switchTheTab()
    {
        QFETCH(int, from);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, to);
        QFETCH(QString, focus);
        auto *tabs = control<XTab>("XTab1");
        tabs->setCurrentTab(from);
        if (from == Form1::tabPhotoAndSearch)
            QCOMPARE(focusName(), QStringLiteral("Text2"));
        QStringList passedThrough;
        const auto watch = connect(qApp, &QApplication::focusChanged, this, [&](QWidget *, QWidget *now) {
            if (now)
                passedThrough << now->objectName();
        });
        press(key, Qt::KeyboardModifiers(modifiers));
        disconnect(watch);
        QCOMPARE(tabs->currentTab(), to);
        QCOMPARE(focusName(), focus);
        // Straight there: the focus rests on no other control on its way.
        QVERIFY2(passedThrough.size() == 1, qPrintable(passedThrough.join(QLatin1Char(','))));
        // On the tab strip the keys go on from tab to tab, and the focus stays.
        QVERIFY(tabTo(tabs->tabBar(), true));
        press(key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(tabs->currentTab(), (2 * to - from + 5) % 5);
        QCOMPARE(QApplication::focusWidget(), tabs->tabBar());
    }

    // Enter presses a focused picture button, as Space does.
    void pressAButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void pressAButton()
    {
        QFETCH(int, key);
        control<QPlainTextEdit>("Text1")->setPlainText(QStringLiteral("Линия жизни длинная. "));
        const QString saved = m_install->program.filePath(QStringLiteral("результат.txt"));
        m_dialogs->fileNames << saved;
        QVERIFY(tabTo(control<QWidget>("Command7"), true));
        press(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(m_dialogs->titles.size(), 1);
        QVERIFY(QFile::exists(saved));
        QCOMPARE(focusName(), QStringLiteral("Command7"));
    }

    void changeTheInterval()
    {
        auto *tabs = control<XTab>("XTab1");
        auto *slider = control<QScrollBar>("HS2");
        QVERIFY(tabTo(tabs->tabBar(), true));
        press(Qt::Key_Right);
        QCOMPARE(tabs->currentTab(), int(Form1::tabSettings));
        QVERIFY(tabTo(slider));
        QVERIFY(isMarked(slider));
        const struct
        {
            int key;
            qint64 interval;
        } steps[] = {{Qt::Key_Right, 101},    {Qt::Key_PageUp, 151},  {Qt::Key_Left, 150},
                     {Qt::Key_PageDown, 100}, {Qt::Key_PageDown, 50}, {Qt::Key_Left, 50}};
        for (const auto &step : steps) {
            press(step.key);
            QCOMPARE(namedControl<SearchPanel>(*m_window, "searchPanel")->state().Search_Int, step.interval);
            QCOMPARE(slider->value(), int(step.interval));
        }
    }

    void openAPhoto_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void openAPhoto()
    {
        QFETCH(int, key);
        const QString picture = m_install->program.filePath(QStringLiteral("ладонь.png"));
        QImage palm(40, 60, QImage::Format_RGB32);
        palm.fill(Qt::darkYellow);
        QVERIFY(palm.save(picture));
        m_dialogs->fileNames << picture;
        auto *photo = control<QLabel>("Image1");
        QVERIFY(tabTo(photo, true));
        QVERIFY(isMarked(photo));
        press(key);
        QCOMPARE(m_dialogs->titles, QStringList{QStringLiteral("Open Image")});
        QVERIFY(!control<QLabel>("Label3")->isVisible());
        QVERIFY(!photo->pixmap().isNull());
        // 40 x 60 at the design width keeps its proportions.
        QVERIFY(qAbs(photo->height() - photo->width() * 1.5) <= 1);
    }

    // The run ends by Esc, or by Enter on «Хватит» as on any picture button.
    void answerAQuestionnaireAndSaveTheResult_data()
    {
        QTest::addColumn<bool>("enterOnStop");
        QTest::newRow("Esc") << false;
        QTest::newRow("Enter on the stop button") << true;
    }
    void answerAQuestionnaireAndSaveTheResult()
    {
        QFETCH(bool, enterOnStop);
        auto *result = control<QPlainTextEdit>("Text1");
        QStringList faults;
        int waits = 0;
        // The questionnaire window is made by the launch; the user's keys go to
        // it each time its run waits.
        const auto act = [&](Form2 *form) {
            ++waits;
            // The desktop makes the window the user works in active; inside the
            // key that launched it, that may come a moment later.
            if (!QTest::qWaitFor([form] { return QGuiApplication::focusWindow() == form->windowHandle(); }))
                faults << QStringLiteral("wait %1: the questionnaire window is not active").arg(waits);
            const Form2Controls controls(*form);
            QListWidget *expected = waits == 1 ? controls.List2 : controls.List1;
            if (QApplication::focusWidget() != expected)
                faults << QStringLiteral("wait %1: the focus is on %2").arg(waits).arg(focusName());
            // Nothing looks chosen that is not: no entry is current or chosen
            // before the user's first key.
            if (expected->currentIndex().isValid() || !expected->selectedItems().isEmpty())
                faults << QStringLiteral("wait %1: an entry is current or chosen").arg(waits);
            if (waits <= 2) {
                // The first arrow goes to the first entry and chooses it; Enter goes on.
                press(Qt::Key_Down);
                if (expected->currentRow() != 0 || !expected->item(0)->isSelected())
                    faults << QStringLiteral("wait %1: Down did not choose the first entry").arg(waits);
                press(Qt::Key_Return);
            } else if (enterOnStop) {
                if (!tabTo(controls.Command3))
                    faults << QStringLiteral("the stop button is not reached");
                press(Qt::Key_Return);
            } else {
                press(Qt::Key_Escape);
            }
        };
        QTimer findForm;
        findForm.setInterval(0);
        connect(&findForm, &QTimer::timeout, this, [&] {
            Form2 *form = m_window->findChild<Form2 *>();
            if (!form)
                return;
            findForm.stop();
            connect(
                form, &Form2::waiting, this, [&, form] { act(form); }, Qt::QueuedConnection);
            // Found while its run already waits for the topic.
            if (Form2Controls(*form).Command2->isVisible())
                act(form);
        });
        findForm.start();
        QVERIFY(tabTo(control<QWidget>("Command8"), true));
        press(Qt::Key_Space);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        QCOMPARE(waits, 3);
        const QString answered = result->toPlainText();
        QVERIFY(!answered.isEmpty());

        // Back in the main window, at the button that started it; Tab passes
        // through the result, typing nothing.
        QVERIFY(QTest::qWaitFor([this] { return QGuiApplication::focusWindow() == m_window->windowHandle(); }));
        QCOMPARE(focusName(), QStringLiteral("Command8"));
        QVERIFY(tabTo(result));
        press(Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != result);
        QVERIFY(tabTo(result));
        press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != result);
        QCOMPARE(result->toPlainText(), answered);

        const QString saved = m_install->program.filePath(QStringLiteral("результат.txt"));
        m_dialogs->fileNames << saved;
        QVERIFY(tabTo(control<QWidget>("Command7"), true));
        press(Qt::Key_Space);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QuestionnaireLauncher::fileBytes(answered));
    }

    // The title-bar buttons and the about tab's link are in the Tab round.
    void theTitleBarButtonsAndTheLinkAreReached()
    {
        QVERIFY(tabTo(control<QWidget>("xptopbuttons2")));
        QVERIFY(isMarked(control<QWidget>("xptopbuttons2")));
        QVERIFY(tabTo(control<QWidget>("xptopbuttons1")));
        control<XTab>("XTab1")->setCurrentTab(Form1::tabAbout);
        QVERIFY(tabTo(control<QWidget>("Label9")));
        QVERIFY(isMarked(control<QWidget>("Label9")));
    }

private:
    template <typename T>
    T *control(const char *name) const
    {
        return namedControl<T>(*m_window, name);
    }

    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<Form1> m_window;
};

QTEST_MAIN(TestKeyboardWalk)
#include "tst_keyboardwalk.moc"
