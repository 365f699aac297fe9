/*
 * Drives a frameless window carrying an xp_canvas frame with synthetic pointer events on its
 * QWindow, then checks where the window ends up. FramedWindow builds the host at kStart, attaches
 * the frame with a caption and a state-request handler, and names a point on each strip. Each test
 * creates its own FramedWindow, shows it and waits for exposure before sending input. Title tests
 * cover moves, clicks, double-click maximising and the frame's fallback when nothing carries out a
 * state request. Border tests cover resizes made only at the release, fixed frames, maximised
 * windows and size limits.
 */
#include "platform/controlhost/propertystore.h"
#include "platform/controlhost/windowstaterequest.h"
#include "skin/skinstrip.h"
#include "skin/xp_canvas.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Every expected geometry derives from this rectangle: a 300 by 200 window whose top-left sits at
// (100, 80) on the screen.
const QRect kStart(100, 80, 300, 200);

// A window of fixed size: it puts its size back whenever it is resized in the
// normal state, as the main window does.
class FixedSizeWindow : public QWidget
{
public:
    FixedSizeWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {}

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        // Only the normal state is checked, so a maximised window keeps its size. The restore is
        // queued with a zero timer rather than done inside this resize event, so a left-border
        // drag that shrinks the window to 280 wide is first applied and then put back to 300 with
        // its new top-left kept.
        if (windowState() == Qt::WindowNoState && size() != kStart.size())
            QTimer::singleShot(0, this, [this] { resize(kStart.size()); });
    }
};

struct FramedWindow
{
    // The state handler defaults to WindowStateRequest::ask; a test that passes a handler doing
    // nothing plays a display with no window manager.
    explicit FramedWindow(bool fixedSize = false, WindowStateRequest::Handler requestState = &WindowStateRequest::ask)
        : window(fixedSize ? new FixedSizeWindow : new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint))
    {
        // The geometry is set before the frame is made, so the frame's constructor sizes itself to
        // the host's 300 by 200 rect.
        window->setGeometry(kStart);
        frame = new xp_canvas(window.get(), std::move(requestState));
        frame->setObjectName(QStringLiteral("xp_canvas1"));
        // A non-empty caption gives the caption label a width, which the frame's smallest size
        // counts, and gives caption() a point to double-click.
        frame->readProperties(PropertyStore{{QStringLiteral("Caption"), QStringLiteral("Анкета")}});
    }
    bool show()
    {
        window->show();
        // Returns false when the window is not exposed in time; every test wraps the call in
        // QVERIFY, so it stops before sending input to an unexposed window.
        return QTest::qWaitForWindowExposed(window.get());
    }
    QWindow *handle() const { return window->windowHandle(); }
    // The strips' places in the window.
    QPoint title() const { return QPoint(200, 14); }
    // This is the label's geometry inside the title strip. The strip sits at the frame's top-left,
    // which sits at the window's, so this equals window coordinates.
    QPoint caption() const { return frame->lblcaption->geometry().center(); }
    QPoint icon() const { return frame->imgicon->geometry().center(); }
    // Points near each edge, at half height for the sides and two pixels above the bottom, in
    // window coordinates; right and bottom follow the window's current size.
    QPoint left() const { return QPoint(2, 100); }
    QPoint right() const { return QPoint(window->width() - 3, 100); }
    QPoint bottom() const { return QPoint(150, window->height() - 2); }

    // Owns the host; the frame is created as its child, so Qt deletes it along with the host.
    std::unique_ptr<QWidget> window;
    xp_canvas *frame;
};

// Pointer events outside the window are what a drag past its edge delivers;
// QTest only remarks on them.
void expectEventsOutsideTheWindow()
{
    // Each ignoreMessage covers one warning, so callers invoke this once before every event that
    // lands past the window.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("occurs outside target window")));
}

} // namespace

class TestFrameDrag : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void titleDragMovesTheWindowByTheDrag_data()
    {
        QTest::addColumn<bool>("onCaption");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("drag");
        QTest::newRow("title, left button, right and down") << false << Qt::LeftButton << QPoint(37, 21);
        QTest::newRow("title, left button, left and up") << false << Qt::LeftButton << QPoint(-60, -45);
        QTest::newRow("caption, left button") << true << Qt::LeftButton << QPoint(-12, 30);
    }
    void titleDragMovesTheWindowByTheDrag()
    {
        QFETCH(bool, onCaption);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, drag);
        FramedWindow framed;
        QVERIFY(framed.show());
        // The caption is a label on the title strip; the frame filters both and treats them alike
        // for moves.
        const QPoint from = onCaption ? framed.caption() : framed.title();
        const QPoint origin = framed.window->pos();
        QTest::mousePress(framed.handle(), button, {}, from);
        // In two steps; each move is told in the window's coordinates of the moment.
        QTest::mouseMove(framed.handle(), from + drag / 2);
        // QTRY waits because the move may reach the window asynchronously; the window must already
        // follow the first half, not only at the release.
        QTRY_COMPARE(framed.window->pos(), origin + drag / 2);
        // The second step uses drag - drag / 2 so that rounding cannot lose a pixel. For (37, 21),
        // drag / 2 rounds to (19, 11), so the window sits at origin + (19, 11); the local point
        // from + (18, 10) is then the global press point plus (37, 21).
        QTest::mouseMove(framed.handle(), from + drag - drag / 2);
        QTRY_COMPARE(framed.window->pos(), origin + drag);
        // Released at from in the moved window, which is the global point of the last move, so the
        // release adds no displacement.
        QTest::mouseRelease(framed.handle(), button, {}, from);
        QCOMPARE(framed.window->pos(), origin + drag);
        QCOMPARE(framed.window->size(), kStart.size());
        // After the release the pointer no longer carries the window.
        QTest::mouseMove(framed.handle(), from + QPoint(10, 10));
        // The left-button release cleared the frame's moving state, so this move, though inside
        // the title, must not shift the window.
        QCOMPARE(framed.window->pos(), origin + drag);
    }

    void titleDragWithAnotherButtonLeavesTheWindowInPlace_data()
    {
        QTest::addColumn<bool>("onCaption");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("title, right button") << false << Qt::RightButton;
        QTest::newRow("title, middle button") << false << Qt::MiddleButton;
        QTest::newRow("caption, right button") << true << Qt::RightButton;
        QTest::newRow("caption, middle button") << true << Qt::MiddleButton;
    }
    void titleDragWithAnotherButtonLeavesTheWindowInPlace()
    {
        // A window manager's move waits for the left button: one started by
        // another button would leave the window on the pointer.
        QFETCH(bool, onCaption);
        QFETCH(Qt::MouseButton, button);
        FramedWindow framed;
        QVERIFY(framed.show());
        const QPoint from = onCaption ? framed.caption() : framed.title();
        const QPoint origin = framed.window->pos();
        // The frame starts a move only on a left press in the normal state, so these presses leave
        // no pending move.
        QTest::mousePress(framed.handle(), button, {}, from);
        QTest::mouseMove(framed.handle(), from + QPoint(40, 25));
        QTest::mouseMove(framed.handle(), from + QPoint(80, 50));
        QTest::mouseRelease(framed.handle(), button, {}, from + QPoint(80, 50));
        QTest::mouseMove(framed.handle(), from + QPoint(-30, 60));
        // Gives any wrongly started move time to reach the window before the position is compared.
        QTest::qWait(50);
        QCOMPARE(framed.window->pos(), origin);
        // The left button still moves it afterwards.
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(framed.handle(), from + QPoint(30, 20));
        QTRY_COMPARE(framed.window->pos(), origin + QPoint(30, 20));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, from + QPoint(30, 20));
    }

    void titleClickLeavesTheWindowInPlace_data()
    {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("click") << false;
        QTest::newRow("double click") << true;
    }
    void titleClickLeavesTheWindowInPlace()
    {
        QFETCH(bool, doubleClick);
        FramedWindow framed;
        QVERIFY(framed.show());
        const QPoint from = framed.title();
        const QPoint origin = framed.window->pos();
        if (doubleClick)
            QTest::mouseDClick(framed.handle(), Qt::LeftButton, {}, from);
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, from);
        // A move to the press point itself: the frame starts dragging only once the global point
        // differs from the press, so no move begins.
        QTest::mouseMove(framed.handle(), from);
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, from);
        QCOMPARE(framed.window->pos(), origin);
    }

    // A slow drag: the window goes with the pointer from its first pixel,
    // with no dead zone before it and no jump after.
    void titleDragFollowsThePointerFromItsFirstPixel_data()
    {
        QTest::addColumn<bool>("onCaption");
        QTest::addColumn<QPoint>("step");
        QTest::newRow("title, rightwards") << false << QPoint(1, 0);
        QTest::newRow("title, upwards") << false << QPoint(0, -1);
        QTest::newRow("caption, left and down") << true << QPoint(-1, 1);
    }
    void titleDragFollowsThePointerFromItsFirstPixel()
    {
        QFETCH(bool, onCaption);
        QFETCH(QPoint, step);
        FramedWindow framed;
        QVERIFY(framed.show());
        const QPoint from = onCaption ? framed.caption() : framed.title();
        const QPoint origin = framed.window->pos();
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 12; ++i) {
            // The window has followed each step: the pointer lies one step
            // from the point grabbed.
            QTest::mouseMove(framed.handle(), from + step);
            // With step (1, 0) at i = 3, the window sits at origin + (2, 0). The local point from
            // + (1, 0) is then origin + from + (3, 0) globally, so the window must reach origin +
            // (3, 0).
            QTRY_COMPARE(framed.window->pos(), origin + i * step);
        }
        // In the window moved by 12 steps, from is the global point of the last move, so the
        // release only ends the move.
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, from);
        QCOMPARE(framed.window->pos(), origin + 12 * step);
    }

    void titleOfAFixedFrameStillMovesTheWindow()
    {
        FramedWindow framed;
        // A fixed frame disables border resizing and caption maximising, but the title handler
        // does not look at it.
        framed.frame->setFixedSingle(true);
        QVERIFY(framed.show());
        const QPoint origin = framed.window->pos();
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.title());
        QTest::mouseMove(framed.handle(), framed.title() + QPoint(25, 5));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.title());
        // QTRY after the release: the position may arrive late, and the release itself must not
        // undo the move.
        QTRY_COMPARE(framed.window->pos(), origin + QPoint(25, 5));
    }

    void iconDoesNotMoveTheWindow()
    {
        FramedWindow framed;
        QVERIFY(framed.show());
        const QPoint origin = framed.window->pos();
        // The frame's filter swallows the icon label's mouse events, so they never reach the title
        // strip beneath it.
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.icon());
        QTest::mouseMove(framed.handle(), framed.icon() + QPoint(30, 30));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.icon() + QPoint(30, 30));
        // A short wait lets a wrongly started move show before the comparison.
        QTest::qWait(20);
        QCOMPARE(framed.window->pos(), origin);
    }

    void titleOfAMaximisedWindowDoesNotMoveIt()
    {
        FramedWindow framed;
        QVERIFY(framed.show());
        // Set directly, not through the frame, so this checks only that the title ignores presses
        // while the host reports maximised.
        framed.window->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(framed.window->isMaximized());
        // Waits until the maximised geometry is applied, so the rect saved below is the final one
        // and not kStart.
        QTRY_VERIFY(framed.window->geometry() != kStart);
        const QRect maximised = framed.window->geometry();
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.title());
        QTest::mouseMove(framed.handle(), framed.title() + QPoint(30, 20));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.title() + QPoint(30, 20));
        QTest::qWait(20);
        QCOMPARE(framed.window->geometry(), maximised);
    }

    void doubleClickOnTheCaptionTogglesMaximised()
    {
        FramedWindow framed;
        QVERIFY(framed.show());
        // Goes through the frame's state-request handler; the test expects the request carried
        // out, so the window reports maximised.
        QTest::mouseDClick(framed.handle(), Qt::LeftButton, {}, framed.caption());
        QTRY_VERIFY(framed.window->isMaximized());
        QTest::mouseDClick(framed.handle(), Qt::LeftButton, {}, framed.caption());
        // The second double click sees a non-normal state and asks for the maximised flag to be
        // dropped.
        QTRY_COMPARE(framed.window->windowState(), Qt::WindowNoState);
        // The geometry must come back to kStart exactly, not merely to some normal-state size.
        QTRY_COMPARE(framed.window->geometry(), kStart);
    }

    // With no window manager the window is only said to be maximised and
    // keeps its place: the frame then fills the screen's available area
    // itself, and the second double click brings the former place back.
    void withoutAWindowManagerTheFrameMaximisesItself()
    {
        // A display without a window manager: nothing carries the request out.
        FramedWindow framed(false, [](QWidget *, Qt::WindowStates) {});
        QVERIFY(framed.show());
        QTest::mouseDClick(framed.handle(), Qt::LeftButton, {}, framed.caption());
        // The frame waits its settle time for the ignored request before acting, so right after
        // the double click nothing has moved.
        QCOMPARE(framed.window->geometry(), kStart);
        const QRect available = framed.window->screen()->availableGeometry();
        // QTRY outlasts the settle time. The frame then finds the geometry still equal to the one
        // it saved and sets it to the available area.
        QTRY_COMPARE(framed.window->geometry(), available);
        // The frame cleared the maximised flag itself and keeps its own maximised mark, which its
        // state reports as maximised.
        QCOMPARE(framed.window->windowState(), Qt::WindowNoState);
        QCOMPARE(framed.frame->pictop->cursor().shape(), Qt::ArrowCursor);
        // An arrow on the side strip shows the frame's layout treats the own-maximised window as
        // maximised.
        QCOMPARE(framed.frame->picleft->cursor().shape(), Qt::ArrowCursor);
        // Maximised: the title moves nothing.
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.title());
        QTest::mouseMove(framed.handle(), framed.title() + QPoint(30, 20));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.title() + QPoint(30, 20));
        QTest::qWait(20);
        QCOMPARE(framed.window->geometry(), available);
        // With its own maximised mark set, the frame answers this double click by restoring the
        // saved geometry directly, sending no state request.
        QTest::mouseDClick(framed.handle(), Qt::LeftButton, {}, framed.caption());
        QTRY_COMPARE(framed.window->geometry(), kStart);
        // The horizontal resize cursor coming back shows the layout sees the normal state again.
        QCOMPARE(framed.frame->picleft->cursor().shape(), Qt::SizeHorCursor);
        // And the title moves the window again; the release is where the
        // pointer is in the window moved.
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.title());
        QTest::mouseMove(framed.handle(), framed.title() + QPoint(30, 20));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.title());
        // The size stays 300 by 200, so only the place differs from kStart, by the drag of (30,
        // 20).
        QTRY_COMPARE(framed.window->geometry(), kStart.translated(30, 20));
    }

    // Nothing here shows a minimised window (as with no window manager): the
    // window stays as it was and still moves by its title.
    void minimisingWhereNothingHidesTheWindowLeavesItAsItWas()
    {
        FramedWindow framed;
        QVERIFY(framed.show());
        // Asks through the default state handler and arms a timer that, after the settle time,
        // clears the minimised flag if the window is still exposed.
        framed.frame->minimiseWindow();
        // Checked at once, before that timer has had its chance to run.
        QVERIFY(framed.window->isMinimized());
        // Waits past the settle time, when the frame finds the window still exposed and drops the
        // flag.
        QTRY_COMPARE(framed.window->windowState(), Qt::WindowNoState);
        QVERIFY(framed.window->isVisible());
        QCOMPARE(framed.window->geometry(), kStart);
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.title());
        QTest::mouseMove(framed.handle(), framed.title() + QPoint(30, 20));
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.title());
        QTRY_COMPARE(framed.window->geometry(), kStart.translated(30, 20));
    }

    void doubleClickElsewhereOrOnAFixedFrameOrWithAnotherButtonDoesNothing_data()
    {
        QTest::addColumn<bool>("fixed");
        QTest::addColumn<bool>("onCaption");
        QTest::addColumn<Qt::MouseButton>("button");
        // Each row has its own reason for no change: the title outside the caption does not
        // maximise, a fixed frame ignores the caption's double click, and a right-button double
        // click becomes a plain press, which moves nothing.
        QTest::newRow("title outside the caption") << false << false << Qt::LeftButton;
        QTest::newRow("caption of a fixed frame") << true << true << Qt::LeftButton;
        QTest::newRow("caption, right button") << false << true << Qt::RightButton;
    }
    void doubleClickElsewhereOrOnAFixedFrameOrWithAnotherButtonDoesNothing()
    {
        QFETCH(bool, fixed);
        QFETCH(bool, onCaption);
        QFETCH(Qt::MouseButton, button);
        FramedWindow framed;
        framed.frame->setFixedSingle(fixed);
        QVERIFY(framed.show());
        QTest::mouseDClick(framed.handle(), button, {}, onCaption ? framed.caption() : framed.title());
        // Twenty milliseconds show only an immediate change; the fallback timer is armed only by a
        // maximise request, which none of these rows makes.
        QTest::qWait(20);
        QCOMPARE(framed.window->windowState(), Qt::WindowNoState);
        QCOMPARE(framed.window->geometry(), kStart);
    }

    // Press on a strip, release elsewhere: the window changes once, at the release.
    void borderDragResizesOnRelease_data()
    {
        // Strip codes: 0 is the left strip, 1 the right and 3 the bottom, as the test method's
        // choice of point shows.
        QTest::addColumn<int>("strip");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("expected");
        // The drag's cross component (7 here) does not count: a right-edge drag changes only the
        // width, 300 + 40 = 340.
        QTest::newRow("right +40") << 1 << Qt::LeftButton << QPoint(40, 7) << kStart.adjusted(0, 0, 40, 0);
        QTest::newRow("right -100") << 1 << Qt::LeftButton << QPoint(-100, 0) << kStart.adjusted(0, 0, -100, 0);
        // A left-edge drag moves the left edge and keeps the right: x becomes 120 and the width
        // 280.
        QTest::newRow("left +20") << 0 << Qt::LeftButton << QPoint(20, -9) << kStart.adjusted(20, 0, 0, 0);
        QTest::newRow("left -30") << 0 << Qt::LeftButton << QPoint(-30, 0) << kStart.adjusted(-30, 0, 0, 0);
        QTest::newRow("bottom +30") << 3 << Qt::LeftButton << QPoint(11, 30) << kStart.adjusted(0, 0, 0, 30);
        QTest::newRow("bottom -50") << 3 << Qt::LeftButton << QPoint(0, -50) << kStart.adjusted(0, 0, 0, -50);
        // Border strips react to any button, unlike the title.
        QTest::newRow("bottom with the right button")
            << 3 << Qt::RightButton << QPoint(0, 25) << kStart.adjusted(0, 0, 0, 25);
        // The bottom strip at y 198, dragged up 250, ends at -52, above the window's top, so the
        // geometry must stay kStart.
        QTest::newRow("bottom above the top: refused") << 3 << Qt::LeftButton << QPoint(0, -250) << kStart;
        // Up 170 leaves a height of 30, which the test expects to be refused as less than the
        // title and bottom border need.
        QTest::newRow("bottom under the title: refused") << 3 << Qt::LeftButton << QPoint(0, -170) << kStart;
        // The left strip at x 2 would end at 322, beyond the right edge at 300.
        QTest::newRow("left past the right edge: refused") << 0 << Qt::LeftButton << QPoint(320, 0) << kStart;
        QTest::newRow("right past the left edge: refused") << 1 << Qt::LeftButton << QPoint(-310, 0) << kStart;
        // The right strip at x 297, dragged back 260, leaves 40 pixels, which the test expects to
        // be narrower than the caption needs.
        QTest::newRow("right over the caption: refused") << 1 << Qt::LeftButton << QPoint(-260, 0) << kStart;
        // The bounding rect of all screen geometries, the same union the frame uses for its
        // largest size.
        QRect screens;
        for (const QScreen *screen : QGuiApplication::screens())
            screens |= screen->geometry();
        // The width is capped at that union's width while the top-left and height stay; too small
        // a size is refused, but too large a one is clamped.
        QTest::newRow("right far past the screens") << 1 << Qt::LeftButton << QPoint(40000, 0)
                                                    << QRect(kStart.topLeft(), QSize(screens.width(), kStart.height()));
        QTest::newRow("bottom far past the screens")
            << 3 << Qt::LeftButton << QPoint(0, 40000)
            << QRect(kStart.topLeft(), QSize(kStart.width(), screens.height()));
    }
    void borderDragResizesOnRelease()
    {
        QFETCH(int, strip);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, drag);
        QFETCH(QRect, expected);
        FramedWindow framed;
        QVERIFY(framed.show());
        const QPoint from = strip == 0 ? framed.left() : strip == 1 ? framed.right() : framed.bottom();
        const QPoint to = from + drag;
        // QTest remarks only on points past the right or bottom edge.
        const bool outside = to.x() >= kStart.width() || to.y() >= kStart.height();
        QTest::mousePress(framed.handle(), button, {}, from);
        if (outside)
            expectEventsOutsideTheWindow();
        QTest::mouseMove(framed.handle(), to);
        // Nothing changes while the strip is dragged.
        QCOMPARE(framed.window->geometry(), kStart);
        if (outside)
            expectEventsOutsideTheWindow();
        QTest::mouseRelease(framed.handle(), button, {}, to);
        // The frame records global points; as the window sits at kStart, local from maps to
        // kStart's top-left plus from.
        QCOMPARE(framed.frame->pressPoint(), kStart.topLeft() + from);
        // The release goes to the pressed strip even when the pointer has left it, so its point is
        // recorded wherever it lands.
        QCOMPARE(framed.frame->releasePoint(), kStart.topLeft() + to);
        QTest::qWait(20);
        QTRY_COMPARE(framed.window->geometry(), expected);
        // The frame follows the host's resize through its event filter, filling the host's rect
        // from (0, 0).
        QCOMPARE(framed.frame->geometry(), QRect(QPoint(0, 0), expected.size()));
    }

    // The window's own minimum holds for the border drags too; at it, the
    // edge not dragged stays where it was.
    void borderDragsKeepTheWindowsMinimum_data()
    {
        QTest::addColumn<int>("strip");
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QRect>("expected");
        // With a minimum width of 250, the left edge at x 100 may move right by exactly 50: x 150,
        // width 250.
        QTest::newRow("left to the minimum") << 0 << QPoint(50, 0) << QRect(150, 80, 250, 200);
        // One more pixel gives a width of 249, below the minimum, and the whole resize is refused
        // rather than held at 250.
        QTest::newRow("left past the minimum") << 0 << QPoint(51, 0) << kStart;
        QTest::newRow("right to the minimum") << 1 << QPoint(-50, 0) << QRect(100, 80, 250, 200);
        // Back 120 gives a width of 180, below the 250 minimum, so it is refused.
        QTest::newRow("right past the minimum") << 1 << QPoint(-120, 0) << kStart;
        QTest::newRow("bottom to the minimum") << 3 << QPoint(0, -50) << QRect(100, 80, 300, 150);
        // A height of 149 is one below the minimum of 150.
        QTest::newRow("bottom past the minimum") << 3 << QPoint(0, -51) << kStart;
    }
    void borderDragsKeepTheWindowsMinimum()
    {
        QFETCH(int, strip);
        QFETCH(QPoint, drag);
        QFETCH(QRect, expected);
        FramedWindow framed;
        // The frame expands its own smallest size by the window's minimum, so the limit is at
        // least 250 by 150.
        framed.window->setMinimumSize(250, 150);
        QVERIFY(framed.show());
        const QPoint from = strip == 0 ? framed.left() : strip == 1 ? framed.right() : framed.bottom();
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, from);
        // There is no move between press and release: the frame resizes from the release alone.
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, from + drag);
        QTest::qWait(20);
        QTRY_COMPARE(framed.window->geometry(), expected);
    }

    void leftDragOnAFixedSizeWindowOnlyShiftsIt()
    {
        // A FixedSizeWindow, which puts its size back after each resize in the normal state.
        FramedWindow framed(true);
        QVERIFY(framed.show());
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.left());
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.left() + QPoint(20, 0));
        // The drag sets x 120 and width 280; the window then restores a width of 300 with the new
        // top-left, so the net effect is a shift of 20.
        QTRY_COMPARE(framed.window->geometry(), kStart.translated(20, 0));
        QTest::qWait(20);
        // Checked again after a pause, so no later queued resize can move it back.
        QCOMPARE(framed.window->geometry(), kStart.translated(20, 0));
    }

    void bordersOfAFixedFrameDoNothing_data()
    {
        QTest::addColumn<int>("strip");
        QTest::newRow("left") << 0;
        QTest::newRow("right") << 1;
        QTest::newRow("bottom") << 3;
    }
    void bordersOfAFixedFrameDoNothing()
    {
        QFETCH(int, strip);
        FramedWindow framed;
        framed.frame->setFixedSingle(true);
        QVERIFY(framed.show());
        const QPoint from = strip == 0 ? framed.left() : strip == 1 ? framed.right() : framed.bottom();
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, from);
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, from - QPoint(30, 30));
        QTest::qWait(20);
        QCOMPARE(framed.window->geometry(), kStart);
        // The fixed frame returns before recording anything, so both points stay at their default
        // QPoint().
        QCOMPARE(framed.frame->pressPoint(), QPoint());
        QCOMPARE(framed.frame->releasePoint(), QPoint());
    }

    void bordersOfAMaximisedWindowDoNothing()
    {
        FramedWindow framed;
        QVERIFY(framed.show());
        framed.window->setWindowState(Qt::WindowMaximized);
        QTRY_VERIFY(framed.window->isMaximized());
        QTRY_VERIFY(framed.window->geometry() != kStart);
        // The frame fills the maximised host, since it follows the host's resize events.
        QCOMPARE(framed.frame->size(), framed.window->size());
        const QRect maximised = framed.window->geometry();
        QTest::mousePress(framed.handle(), Qt::LeftButton, {}, framed.left());
        QTest::mouseRelease(framed.handle(), Qt::LeftButton, {}, framed.left() + QPoint(20, 0));
        QTest::qWait(20);
        QCOMPARE(framed.window->geometry(), maximised);
    }

    // The window was moved without the program hearing of it (no notice from
    // the window manager during a title drag): a border drag sizes the
    // window where it really is instead of putting it back.
    void borderDragAfterAMoveTheProgramDidNotHear()
    {
        FramedWindow framed;
        QVERIFY(framed.show());
        // The offset between where Qt believes the window is and where the events say it is.
        const QPoint shift(150, 60);
        const QPoint from = framed.right();
        const QPoint to = from - QPoint(40, 0);
        const auto send = [&](QEvent::Type type, QPoint local, Qt::MouseButtons held) {
            // The global point is the mapped local point plus shift, as if the window really sat
            // 150, 60 further on.
            QMouseEvent event(type, local, framed.handle()->mapToGlobal(local) + shift, Qt::LeftButton, held,
                              Qt::NoModifier);
            // Sent straight to the QWindow, so the global positions given here reach the frame
            // unchanged.
            QCoreApplication::sendEvent(framed.handle(), &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        // The release carries Qt::LeftButton as its button with no button left held, as a real
        // release does.
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
        // The frame subtracts the window-local release point from the global one, which gives
        // kStart's top-left plus (150, 60); the width drops by 40 to 260.
        QTRY_COMPARE(framed.window->geometry(), QRect(kStart.topLeft() + shift, kStart.size() - QSize(40, 0)));
    }
};

// QTEST_MAIN, unlike the guiless main of the display-server test, builds an application that can
// show widgets.
QTEST_MAIN(TestFrameDrag)
#include "tst_framedrag.moc"
