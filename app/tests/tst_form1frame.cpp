/*
 * Checks the main window's own frame on a real Form1: no system decoration, and a canvas named
 * xp_canvas1 that fills the whole design size. It also checks that the canvas's left, right and
 * bottom strip widgets paint their border colours, and that the two title-bar buttons sit at fixed
 * rects with their glyphs and act on a click. A title drag moves the window, while the strips, a
 * caption double click and the size limits leave its size alone. Each test builds its own window
 * on the installation from MainWindowTestCase, and FakeDialogs is declared first so it outlives
 * the window.
 */
#include "app/form1.h"
#include "app/tests/mainwindowtestcase.h"
#include "app/tests/testcollaborators.h"
#include "platform/eventloop.h"
#include "platform/release.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/pointerfollower.h"
#include "platform/widgets/framebox.h"
#include "platform/widgets/xtab.h"
#include "skin/skinstrip.h"
#include "skin/tests/borderlinerows.h"
#include "skin/xp_canvas.h"
#include "skin/xptopbuttons.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The window's fixed size; the strip loops take their edges from it, so w = 1016 and h = 711 put
// the right strip's outer column at x 1015 and the bottom strip's outer row at y 710.
const QSize kDesignSize(1016, 711);

// A point of the window's strips, in its own coordinates.
QPoint titlePoint()
{
    return QPoint(500, 14);
}
QPoint leftStripPoint()
{
    // Two pixels in from the left edge, halfway down, on the left strip widget.
    return QPoint(2, 300);
}

} // namespace

// The main window wears the program's own frame.
class TestForm1Frame : public MainWindowTestCase
{
    Q_OBJECT
private Q_SLOTS:
    // The canvas spans exactly the design rect, so every strip and button coordinate below is also
    // a window coordinate; its caption and the window title must carry the same text.
    void frameIsTheWindowsOnlyDecoration()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(namedControl<xp_canvas>(window, "xp_canvas1")->geometry(), QRect(QPoint(0, 0), kDesignSize));
        QCOMPARE(namedControl<xp_canvas>(window, "xp_canvas1")->caption(), QStringLiteral("Пальмора " PALMORA_VERSION));
        QCOMPARE(window.windowTitle(), QStringLiteral("Пальмора " PALMORA_VERSION));
        QVERIFY(namedControl<xp_canvas>(window, "xp_canvas1")->fixedSingle());
        // The toolbar and the tabs lie on the frame's surface, above it.
        QCOMPARE(namedControl<FrameBox>(window, "Frame1")->parentWidget(),
                 namedControl<xp_canvas>(window, "xp_canvas1"));
        QCOMPARE(namedControl<XTab>(window, "XTab1")->parentWidget(), namedControl<xp_canvas>(window, "xp_canvas1"));
    }

    // Outside in, on the left, right and bottom strips.
    void stripsShowTheirLines_data() { addBorderLineRows(); }
    // Each data row gives an offset from the outside and the colour that column or row must show;
    // the same offset is applied from the left, right and bottom edges.
    void stripsShowTheirLines()
    {
        QFETCH(int, fromOutside);
        QFETCH(QColor, colour);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        const int w = kDesignSize.width();
        const int h = kDesignSize.height();
        // Wherever a strip is what shows: the toolbar's frame overlaps the
        // side strips' inner columns for a few rows, as designed.
        int checked = 0;
        // Points where childAt finds anything but the three strip widgets pass unchecked and
        // uncounted, so the final count shows how many points the colour check really covered.
        auto check = [&](QPoint p) {
            const QWidget *shown = window.childAt(p);
            if (shown != namedControl<xp_canvas>(window, "xp_canvas1")->picleft
                && shown != namedControl<xp_canvas>(window, "xp_canvas1")->picright
                && shown != namedControl<xp_canvas>(window, "xp_canvas1")->picbottom)
                return true;
            ++checked;
            return QColor(shot.pixel(p)) == colour;
        };
        // Rows 29 to h - 6 inclusive, 677 rows for h = 711, are tested on both side strips at the
        // same offset from each edge.
        for (int y = 29; y < h - 5; ++y) {
            QVERIFY2(check(QPoint(fromOutside, y)), qPrintable(QString::number(y)));
            QVERIFY2(check(QPoint(w - 1 - fromOutside, y)), qPrintable(QString::number(y)));
        }
        for (int x = 0; x < w; ++x)
            QVERIFY2(check(QPoint(x, h - 1 - fromOutside)), qPrintable(QString::number(x)));
        // All but the few overlapped rows.
        QVERIFY(checked > 2 * (h - 34 - 40) + w);
    }

    // The two 21-pixel buttons leave a 2-pixel gap: minimise ends at x 984 and close starts at
    // 987.
    void titleBarButtonsSitAtTheirPlacesWithTheirGlyphs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<int>("glyph");
        QTest::newRow("minimise") << "xptopbuttons2" << QRect(964, 5, 21, 21) << int(xptopbuttons::Minimise);
        QTest::newRow("close") << "xptopbuttons1" << QRect(987, 5, 21, 21) << int(xptopbuttons::Close);
    }
    void titleBarButtonsSitAtTheirPlacesWithTheirGlyphs()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(int, glyph);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *button = namedControl<xp_canvas>(window, "xp_canvas1")->findChild<xptopbuttons *>(name);
        QVERIFY(button);
        QCOMPARE(button->geometry(), place);
        QCOMPARE(button->value(), glyph);
        // The strip index must equal the glyph value, so the button draws from that glyph's strip.
        QCOMPARE(button->stripIndex(), glyph);
        // The face on the window is the glyph's normal cell where it is opaque.
        const QImage shot = window.grab(place).toImage();
        const QImage face = xptopbuttons::glyphStrip(glyph).cell(0);
        // Only fully opaque pixels are compared, since partly transparent ones blend with whatever
        // lies under the button.
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                if (qAlpha(face.pixel(x, y)) == 255)
                    QCOMPARE(shot.pixel(x, y), face.pixel(x, y));
    }

    // The click at (997, 15) falls inside the close rect (987, 5, 21, 21); it must emit
    // programEnded exactly once and leave a quit request with EventLoop.
    void closeButtonEndsTheProgram()
    {
        PointerFollower pointer;
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy ended(&window, &Form1::programEnded);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(997, 15));
        QCOMPARE(ended.size(), 1);
        QVERIFY(EventLoop::quitRequested());
    }

    void minimiseButtonMinimisesTheWindow()
    {
        PointerFollower pointer;
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy ended(&window, &Form1::programEnded);
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(974, 15));
        // The minimised state can arrive later from the window system, hence the retrying check;
        // (974, 15) lies inside the minimise rect, and programEnded must stay silent.
        QTRY_VERIFY(window.windowState().testFlag(Qt::WindowMinimized));
        QVERIFY(ended.isEmpty());
    }

    void titleDragMovesTheWindowByTheDrag()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.move(40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint origin = window.pos();
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, titlePoint());
        QTest::mouseMove(window.windowHandle(), titlePoint() + QPoint(33, 17));
        // The release is at titlePoint in window coordinates; once the window has followed the
        // drag by (33, 17), that is the same screen point the move reached.
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, titlePoint());
        QTRY_COMPARE(window.pos(), origin + QPoint(33, 17));
        QCOMPARE(window.size(), kDesignSize);
    }

    // A window of fixed size: its border strips show arrows and do nothing,
    // a double click on its caption leaves it as it is, and the window
    // system is told that its size cannot change.
    void theWindowIsFixedThroughout_data()
    {
        // x 1013 is w - 3 and y 708 is h - 3, both on a strip; each drag points inward, as a
        // shrinking resize would.
        QTest::addColumn<QPoint>("strip");
        QTest::addColumn<QPoint>("drag");
        QTest::newRow("left") << leftStripPoint() << QPoint(20, 0);
        QTest::newRow("right") << QPoint(1013, 300) << QPoint(-40, 0);
        QTest::newRow("bottom") << QPoint(500, 708) << QPoint(0, -30);
    }
    void theWindowIsFixedThroughout()
    {
        QFETCH(QPoint, strip);
        QFETCH(QPoint, drag);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.move(40, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Minimum and maximum both equal the design size, so no resize range is left.
        QCOMPARE(window.minimumSize(), kDesignSize);
        QCOMPARE(window.maximumSize(), kDesignSize);
        QWidget *under = window.childAt(strip);
        QVERIFY(under);
        QCOMPARE(under->cursor().shape(), Qt::ArrowCursor);
        const QRect before = window.geometry();
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, strip);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, strip + drag);
        // A short wait lets any queued move or resize be processed before the geometry is
        // compared.
        QTest::qWait(20);
        QCOMPARE(window.geometry(), before);
        QTest::mouseDClick(window.windowHandle(), Qt::LeftButton, {},
                           namedControl<xp_canvas>(window, "xp_canvas1")->lblcaption->geometry().center());
        QTest::qWait(20);
        QCOMPARE(window.windowState(), Qt::WindowNoState);
        QCOMPARE(window.geometry(), before);
    }

    // The toolbar lies inside the frame: the left border strip shows whole
    // beside it.
    void noControlCoversTheBorderStrips()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Points on the left strip beside and below the toolbar, on the right strip beside it and
        // on the bottom strip; a failure message gives the point and the name of whatever covers
        // it, empty when childAt finds nothing.
        for (const QPoint at : {QPoint(2, 40), QPoint(4, 62), QPoint(1012, 40), QPoint(500, 708), QPoint(2, 400)}) {
            QWidget *under = window.childAt(at);
            QVERIFY2(under == namedControl<xp_canvas>(window, "xp_canvas1")->picleft
                         || under == namedControl<xp_canvas>(window, "xp_canvas1")->picright
                         || under == namedControl<xp_canvas>(window, "xp_canvas1")->picbottom,
                     qPrintable(QStringLiteral("(%1, %2): %3")
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(under ? under->objectName() : QString())));
        }
    }
};

QTEST_MAIN(TestForm1Frame)
#include "tst_form1frame.moc"
