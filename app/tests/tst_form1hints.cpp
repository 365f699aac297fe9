/*
 * Drives the hover hints of a real Form1 with synthetic mouse moves. ShownWindow builds the window
 * on the photo and search tab, shows the browser and back buttons, and parks the pointer over
 * List1; ready() must succeed before a test moves anywhere. Moving onto a control with a hint
 * fills and shows Label4. tick() fires Timer1's timeout by hand, so the hint's four-tick lifetime
 * can be counted exactly. Further tests cover the check box's look, disabled controls, presses
 * dragged off a control and the hint's fit inside Frame1.
 */
#include "app/form1.h"
#include "app/tests/mainwindowtestcase.h"
#include "app/tests/testcollaborators.h"
#include "controls/xpb.h"
#include "controls/xpcheckbox.h"
#include "platform/eventloop.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/pointerfollower.h"
#include "platform/widgets/framebox.h"
#include "platform/widgets/xtab.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTest>
#include <QTimer>

namespace {

// Maps the control's centre from its own coordinates into the window's, which is what the mouse
// helpers take.
QPoint centreIn(const Form1 &window, const QWidget *control)
{
    return control->mapTo(&window, control->rect().center());
}

// Emits the timeout signal through the meta-object system, so Timer1's slots run at once, whether
// or not the timer is active and without waiting for its interval; times = 3 runs them three times
// in a row.
void tick(QTimer *timer, int times = 1)
{
    for (int i = 0; i < times; ++i)
        QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection);
}

// The main window on its photo and search tab, the pointer over the list.
struct ShownWindow
{
    // dialogs is declared before window, so it is already built when this initialiser hands it to
    // testCollaborators.
    explicit ShownWindow(const Installation &installation)
        : window(installation, testCollaborators(dialogs))
    {
        window.load();
        namedControl<XTab>(window, "XTab1")->setCurrentTab(Form1::tabPhotoAndSearch);
        // The browser's buttons and the back button show with an article.
        for (QWidget *w : {static_cast<QWidget *>(namedControl<XpB>(window, "Command1")),
                           static_cast<QWidget *>(namedControl<XpB>(window, "Command4")),
                           static_cast<QWidget *>(namedControl<XpB>(window, "Command5"))})
            w->show();
        window.show();
        window.activateWindow();
    }
    // Waits until the window is active, then moves the pointer one pixel and back so a real move
    // event lands over List1, and waits 50 ms; it returns true only when no hint shows at that
    // point.
    bool ready()
    {
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        moveTo(away() + QPoint(1, 1));
        moveTo(away());
        // The check box's first poll finds the pointer elsewhere.
        QTest::qWait(50);
        return !namedControl<QLabel>(window, "Label4")->isVisible();
    }
    QPoint away() const { return centreIn(window, namedControl<QListWidget>(window, "List1")); }
    void moveTo(QPoint p) { QTest::mouseMove(window.windowHandle(), p); }
    void moveOver(const QWidget *control, QPoint offset = QPoint()) { moveTo(centreIn(window, control) + offset); }
    QWidget *control(const QString &name) const { return window.findChild<QWidget *>(name); }

    PointerFollower pointer;
    FakeDialogs dialogs;
    Form1 window;
};

// Shared by the data row for Check1 and by the renewal test, which checks the text after each
// move.
const QString kCheck1Hint =
    QStringLiteral("Если убрать галочку, то тогда будет осуществляться поиско по фразе целиком.");

} // namespace

// The hover hints on the real main window, driven by the controls' own events.
class TestForm1Hints : public MainWindowTestCase
{
    Q_OBJECT
private Q_SLOTS:
    // Checked right after construction: value 1, its default caption text and a 17 x 17 size, with
    // no load or show needed.
    void check1IsTheSkinnedBoxCheckedForWordMode()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        QCOMPARE(namedControl<xpcheckbox>(window, "Check1")->value(), 1);
        QVERIFY(namedControl<xpcheckbox>(window, "Check1")->isChecked());
        QCOMPARE(namedControl<xpcheckbox>(window, "Check1")->caption(), QStringLiteral("xpcheckbox1"));
        QCOMPARE(namedControl<xpcheckbox>(window, "Check1")->size(), QSize(17, 17));
    }

    void eachControlShowsItsHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint"); // empty: none
        QTest::newRow("Command6 (save the photo)") << "Command6"
                                                   << "Сoхранить картинку";
        QTest::newRow("Command3 (paste)") << "Command3"
                                          << "Вставить из буфера";
        QTest::newRow("Command8 (questionnaire)") << "Command8"
                                                  << "Произвести анкетирование";
        QTest::newRow("Command7 (save the text)") << "Command7"
                                                  << "Сохранить текст";
        QTest::newRow("Command2, its tag") << "Command2"
                                           << "Чтобы узнать как корректно делать запросы - читайте раздел 'Инструкция'";
        QTest::newRow("Command1, its tag") << "Command1"
                                           << "Нажмите здесь чтобы вернуться к спискам книг";
        QTest::newRow("Check1, its tag") << "Check1" << kCheck1Hint;
        QTest::newRow("Command4 (browser back) has none") << "Command4"
                                                          << "";
        QTest::newRow("Command5 (browser forward) has none") << "Command5"
                                                             << "";
    }
    void eachControlShowsItsHint()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        ShownWindow on(m_install->installation());
        QVERIFY(on.ready());
        on.moveOver(on.control(name));
        // The label shows exactly when the row expects a hint.
        QCOMPARE(namedControl<QLabel>(on.window, "Label4")->isVisible(), !hint.isEmpty());
        if (!hint.isEmpty())
            QCOMPARE(namedControl<QLabel>(on.window, "Label4")->text(), hint);
        // Leaving hides it: at once for a button, at the next poll for the box.
        on.moveTo(on.away());
        QTRY_VERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
        // Rows with a hint must leave Timer1 running after the label is hidden; rows without one
        // skip this check.
        QVERIFY(namedControl<QTimer>(on.window, "Timer1")->isActive() || hint.isEmpty());
    }

    // The news tab is made current before ready(); Command9 must be visible under the pointer yet
    // show no hint.
    void command9OnTheNewsTabHasNone()
    {
        ShownWindow on(m_install->installation());
        namedControl<XTab>(on.window, "XTab1")->setCurrentTab(Form1::tabNews);
        QVERIFY(on.ready());
        on.moveOver(namedControl<XpB>(on.window, "Command9"));
        QVERIFY(namedControl<XpB>(on.window, "Command9")->isVisible());
        QVERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
    }

    void aDisabledControlShowsNoHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a button") << "Command7";
        QTest::newRow("the check box") << "Check1";
    }
    // The control is disabled before ready(); moving onto it and then one pixel within it gives
    // both an entry and a move, and neither may show the hint.
    void aDisabledControlShowsNoHint()
    {
        QFETCH(QString, name);
        ShownWindow on(m_install->installation());
        on.control(name)->setEnabled(false);
        QVERIFY(on.ready());
        on.moveOver(on.control(name));
        on.moveOver(on.control(name), QPoint(1, 1));
        QVERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
    }

    // Counts the hint's lifetime: after three ticks it still shows, and the fourth hides it and
    // stops Timer1.
    void theHintGoesAfterFourTicks()
    {
        ShownWindow on(m_install->installation());
        QVERIFY(on.ready());
        on.moveOver(namedControl<XpB>(on.window, "Command2"));
        tick(namedControl<QTimer>(on.window, "Timer1"), 3);
        QVERIFY(namedControl<QLabel>(on.window, "Label4")->isVisible());
        tick(namedControl<QTimer>(on.window, "Timer1"));
        QVERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
        QVERIFY(!namedControl<QTimer>(on.window, "Timer1")->isActive());
    }

    // Over the box every move starts the four ticks again; over a button
    // only coming onto it does.
    void movesOverTheBoxRenewTheHint()
    {
        ShownWindow on(m_install->installation());
        QVERIFY(on.ready());
        on.moveOver(namedControl<xpcheckbox>(on.window, "Check1"));
        // The offsets alternate (1, 1), (0, 1), (1, 1) so each is a real move; after three rounds
        // of three ticks, nine in all, the hint still shows, which a count that never restarted
        // would not allow.
        for (int move = 1; move <= 3; ++move) {
            tick(namedControl<QTimer>(on.window, "Timer1"), 3);
            on.moveOver(namedControl<xpcheckbox>(on.window, "Check1"), QPoint(move % 2, 1));
            QCOMPARE(namedControl<QLabel>(on.window, "Label4")->text(), kCheck1Hint);
            QVERIFY(namedControl<QLabel>(on.window, "Label4")->isVisible());
        }
        tick(namedControl<QTimer>(on.window, "Timer1"), 4);
        QVERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());

        on.moveOver(namedControl<XpB>(on.window, "Command2"));
        tick(namedControl<QTimer>(on.window, "Timer1"), 3);
        // This one-pixel move over Command2 does not restart the count, so the fourth tick still
        // hides the hint.
        on.moveOver(namedControl<XpB>(on.window, "Command2"), QPoint(1, 1));
        tick(namedControl<QTimer>(on.window, "Timer1"));
        QVERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
    }

    void aPressDraggedOffAControlHidesTheHint_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("a button") << "Command6";
        QTest::newRow("the check box") << "Check1";
    }
    // The press is made over the control while its hint shows; the pointer then leaves with the
    // button held, and the hint must still go.
    void aPressDraggedOffAControlHidesTheHint()
    {
        QFETCH(QString, name);
        ShownWindow on(m_install->installation());
        QVERIFY(on.ready());
        QWidget *control = on.control(name);
        on.moveOver(control);
        QTest::mousePress(on.window.windowHandle(), Qt::LeftButton, {}, centreIn(on.window, control));
        QVERIFY(namedControl<QLabel>(on.window, "Label4")->isVisible());
        on.moveTo(on.away());
        QTRY_VERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
        QTest::mouseRelease(on.window.windowHandle(), Qt::LeftButton, {}, on.away());
        QVERIFY(!namedControl<QLabel>(on.window, "Label4")->isVisible());
        // Released away from it: no click, the box still checked.
        QVERIFY(namedControl<xpcheckbox>(on.window, "Check1")->isChecked());
    }

    // The hint shows whole in the toolbar: the rows its text inks there are
    // as many as the text inks with nothing around it, the descenders of
    // "р", "у" and "д" included.
    void theHintFitsInTheToolbar()
    {
        ShownWindow on(m_install->installation());
        QVERIFY(on.ready());
        on.moveOver(namedControl<xpcheckbox>(on.window, "Check1"));
        QLabel *label = namedControl<QLabel>(on.window, "Label4");
        QVERIFY(label->isVisible());
        // Fully inked pixels have the text colour itself.
        const QRgb ink = label->palette().color(QPalette::WindowText).rgba();
        // Returns the first and last rows holding at least one pixel exactly equal to the ink
        // colour, or -1 for both when none does; break only ends the scan of that row.
        const auto inkedRows = [ink](const QImage &image) {
            int top = -1;
            int bottom = -1;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) == ink) {
                        if (top < 0)
                            top = y;
                        bottom = y;
                        break;
                    }
            return std::pair{top, bottom};
        };

        // A white image four label heights tall with the baseline at twice the height, so
        // ascenders and descenders both have room; a 13-pixel label gives 52 rows with the
        // baseline at row 26.
        QImage free(label->width(), 4 * label->height(), QImage::Format_ARGB32);
        free.fill(Qt::white);
        {
            QPainter painter(&free);
            painter.setFont(label->font());
            painter.setPen(QColor::fromRgba(ink));
            painter.drawText(0, 2 * label->height(), label->text());
        }
        const auto [freeTop, freeBottom] = inkedRows(free);
        QVERIFY(freeBottom > 2 * label->height()); // it has descenders

        // Where the toolbar shows the label.
        const QRect visible =
            QRect(label->pos(), label->size()).intersected(namedControl<FrameBox>(on.window, "Frame1")->rect());
        const QImage shown =
            namedControl<FrameBox>(on.window, "Frame1")->grab(visible).toImage().convertToFormat(QImage::Format_ARGB32);
        const auto [shownTop, shownBottom] = inkedRows(shown);
        QVERIFY(shownTop >= 0);
        // An equal ink height means no row of the text is cut off where the toolbar shows the
        // label.
        QCOMPARE(shownBottom - shownTop, freeBottom - freeTop);
        // Clear of the toolbar's lower border.
        QVERIFY(visible.top() + shownBottom < namedControl<FrameBox>(on.window, "Frame1")->height() - 2);
    }

    void wordModeBoxShowsItsMarkAndTheRingUnderThePointer()
    {
        ShownWindow on(m_install->installation());
        QVERIFY(on.ready());
        xpcheckbox *box = namedControl<xpcheckbox>(on.window, "Check1");
        const QColor buttonFace = box->palette().color(QPalette::Button);
        QImage face = box->grab().toImage();
        // Before hovering, the pixel at (7, 8) has the mark's colour and the whole column x 16,
        // the last of the 17-wide face, has the button face colour.
        QCOMPARE(face.pixelColor(7, 8), QColor(32, 160, 32));
        for (int i = 0; i < 17; ++i)
            QCOMPARE(face.pixelColor(16, i), buttonFace);
        on.moveOver(box);
        face = box->grab().toImage();
        // Hovering switches the box to cell 5, which puts the ring colour at (1, 1) while the mark
        // stays at (7, 8).
        QCOMPARE(box->cell(), 5);
        QCOMPARE(face.pixelColor(1, 1), QColor(255, 240, 207));
        QCOMPARE(face.pixelColor(7, 8), QColor(32, 160, 32));
    }
};

QTEST_MAIN(TestForm1Hints)
#include "tst_form1hints.moc"
