/*
 * Checks that picture buttons and check boxes draw at the screen's device pixel ratio when run
 * with QT_SCALE_FACTOR set. Each test either puts a control in a host window (ButtonHost,
 * ControlOnWindow) and grabs it, or draws straight through XpBDrawing or FamilyArtwork. It then
 * maps the control's logical rectangles to device pixels by multiplying them by the ratio. The
 * image is checked with the finerThanItsUnits and sameColourRun probes, and the two runs started
 * from opposite edges are compared.
 */
#include "buttonhost.h"
#include "controlonwindow.h"

#include "controls/familyartwork.h"
#include "controls/xpb.h"
#include "controls/xpbdrawing.h"
#include "controls/xpcheckbox.h"
#include "platform/controlhost/devicepixels.h"
#include "platform/testsupport/devicepixelprobes.h"

#include <QTest>

#include <cmath>

// The controls on a screen scaled by QT_SCALE_FACTOR (2 or 1.5, as the test
// is run): each is drawn for the screen's device pixel ratio.
class TestScaledControls : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // A ratio of exactly 1.0 skips the whole case, so the tests only run on a scaled screen.
        if (qApp->devicePixelRatio() == 1.0)
            QSKIP("run with QT_SCALE_FACTOR set");
        useFixedPalette();
    }

    void pictureButtonCaptionIsSetAtTheScreensResolution()
    {
        const qreal ratio = qApp->devicePixelRatio();
        ButtonHost host(QSize(81, 25));
        host.button->setButtonStyle(XpBDrawing::XP);
        host.button->setCaption(QStringLiteral("  Обновить"));
        const QPixmap grabbed = host.button->grab();
        QCOMPARE(grabbed.devicePixelRatio(), ratio);
        const QImage shot = grabbed.toImage();
        const QRect caption = host.button->state().captionRect;
        // A logical rectangle becomes device pixels by scaling its corner and size. For example,
        // at ratio 2 a caption at (10, 5) sized 60 x 15 covers (20, 10) sized 120 x 30.
        const QRect area = QRectF(QPointF(caption.topLeft()) * ratio, QSizeF(caption.size()) * ratio).toRect();
        QVERIFY(finerThanItsUnits(shot, area, ratio));
        const int middle = shot.height() / 2;
        // Across the middle row, the run of one colour from the left edge must be as long as the
        // run from the right edge.
        QCOMPARE(sameColourRun(shot, QPoint(0, middle), QPoint(1, 0)),
                 sameColourRun(shot, QPoint(shot.width() - 1, middle), QPoint(-1, 0)));
    }

    void checkBoxLinesAreAlikeOnBothSidesAndItsCaptionSharp()
    {
        const qreal ratio = qApp->devicePixelRatio();
        ControlOnWindow<xpcheckbox> host(QSize(120, 17));
        host.control->setCaption(QStringLiteral("По словам"));
        QVERIFY(host.show());
        const QPixmap grabbed = host.control->grab();
        QCOMPARE(grabbed.devicePixelRatio(), ratio);
        const QImage shot = grabbed.toImage();
        // The box's outline, across its middle row and column.
        const QRect box = host.control->boxRect();
        const QRect device = QRectF(QPointF(box.topLeft()) * ratio, QSizeF(box.size()) * ratio).toRect();
        const QPoint centre = device.center();
        // The far edge is found from DevicePixels::extent of the box's logical width. The cell
        // test below checks the cell's size against this same measure.
        QCOMPARE(sameColourRun(shot, QPoint(device.left(), centre.y()), QPoint(1, 0)),
                 sameColourRun(shot, QPoint(device.left() + DevicePixels::extent(box.width(), ratio) - 1, centre.y()),
                               QPoint(-1, 0)));
        QCOMPARE(sameColourRun(shot, QPoint(centre.x(), device.top()), QPoint(0, 1)),
                 sameColourRun(shot, QPoint(centre.x(), device.top() + DevicePixels::extent(box.height(), ratio) - 1),
                               QPoint(0, -1)));
        const QRect label = host.control->labelRect();
        const QRect labelArea = QRectF(QPointF(label.topLeft()) * ratio, QSizeF(label.size()) * ratio).toRect();
        // The label area is cut to the grabbed image, so a label that reaches past the control's
        // edge is only probed where it was drawn.
        QVERIFY(finerThanItsUnits(shot, labelArea.intersected(shot.rect()), ratio));
    }

    void checkBoxShadingAndMarkAreDrawnAtTheScreensResolution_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("detail"); // in the box's own pixels
        // Each detail rectangle is given in the box's own pixels. The value column sets the check
        // box state: 0, 1 or 2.
        QTest::newRow("unchecked: the shading") << 0 << QRect(1, 1, 14, 14);
        QTest::newRow("checked: the mark") << 1 << QRect(4, 4, 7, 7);
        QTest::newRow("grayed: the shading round the square") << 2 << QRect(1, 1, 3, 14);
    }

    void checkBoxShadingAndMarkAreDrawnAtTheScreensResolution()
    {
        QFETCH(int, value);
        QFETCH(QRect, detail);
        const qreal ratio = qApp->devicePixelRatio();
        ControlOnWindow<xpcheckbox> host(QSize(17, 17));
        host.control->setValue(value);
        QVERIFY(host.show());
        const QImage shot = host.control->grab().toImage();
        const QPoint box = host.control->boxRect().topLeft();
        // The detail is moved by the box's place in the control before it is scaled. For example,
        // a box at (0, 1) with the mark at (4, 4, 7, 7) gives (8, 10, 14, 14) at ratio 2.
        const QRect area = QRectF(QPointF(box + detail.topLeft()) * ratio, QSizeF(detail.size()) * ratio).toRect();
        // Both directions are checked on their own, so detail that is fine in only one direction
        // fails.
        QVERIFY(finerThanItsUnits(shot, area, ratio, Qt::Horizontal));
        QVERIFY(finerThanItsUnits(shot, area, ratio, Qt::Vertical));
    }

    void checkBoxLooksKeepTheirOutlineOnEverySide_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("unchecked") << 0;
        QTest::newRow("checked") << 1;
        QTest::newRow("grayed") << 2;
    }

    void checkBoxLooksKeepTheirOutlineOnEverySide()
    {
        QFETCH(int, value);
        const qreal ratio = qApp->devicePixelRatio();
        // The cell is asked for with 4 times the value, so the three rows ask for 0, 4 and 8.
        const QImage cell = FamilyArtwork::checkBoxCell(4 * value, ratio);
        QCOMPARE(cell.size(), QSize(DevicePixels::extent(16, ratio), DevicePixels::extent(16, ratio)));
        const int middle = cell.height() / 2;
        const int last = cell.width() - 1;
        const int outline = sameColourRun(cell, QPoint(0, middle), QPoint(1, 0));
        QCOMPARE(cell.pixel(0, middle), FamilyArtwork::boxFrame);
        // The outline must be boxFrame colour and int(ratio) device pixels thick: 2 at ratio 2,
        // and 1 at ratio 1.5.
        QCOMPARE(outline, int(ratio));
        QCOMPARE(sameColourRun(cell, QPoint(last, middle), QPoint(-1, 0)), outline);
        // The cell is square, so the middle row's index also serves as the middle column, and the
        // last column's index as the last row.
        QCOMPARE(sameColourRun(cell, QPoint(middle, 0), QPoint(0, 1)), outline);
        QCOMPARE(sameColourRun(cell, QPoint(middle, last), QPoint(0, -1)), outline);
    }

    void pictureButtonFaceIsGradedAtTheScreensResolution_data()
    {
        QTest::addColumn<bool>("pressed");
        QTest::newRow("normal") << false;
        QTest::newRow("pressed") << true;
    }

    void pictureButtonFaceIsGradedAtTheScreensResolution()
    {
        QFETCH(bool, pressed);
        const qreal ratio = qApp->devicePixelRatio();
        XpBDrawing::State state;
        state.width = 25;
        state.height = 23;
        state.buttonStyle = XpBDrawing::XP;
        state.palette = QApplication::palette();
        state.pressed = pressed ? 1 : 0;
        // The face is drawn without a widget: a 25 x 23 XP face, with pressed set to 1 or 0.
        const QImage face = XpBDrawing::draw(state, ratio);
        QCOMPARE(face.devicePixelRatio(), ratio);
        // Down the middle column, inside the outline.
        const int middle = face.width() / 2;
        // Rows 2 up to height minus 3 leave out the two rows at the top and at the bottom.
        QVERIFY(finerThanItsUnits(face, QRect(middle, 2, 1, face.height() - 4), ratio, Qt::Vertical));
        // The outline stays whole device pixels, alike on both sides.
        QCOMPARE(sameColourRun(face, QPoint(middle, 0), QPoint(0, 1)),
                 sameColourRun(face, QPoint(middle, face.height() - 1), QPoint(0, -1)));
    }

    // Pixel art at a whole-number scale takes whole squares of device
    // pixels, its colours unblended: a toolbar bitmap's one-pixel outline is
    // as many device pixels wide as the scale, all of its own colour. Only a
    // fractional scale, which no square fits, is smoothed.
    void pictureButtonBitmapIsSharpAtWholeScalesAndSmoothOtherwise()
    {
        const qreal ratio = qApp->devicePixelRatio();
        const QRgb outline = qRgb(0x20, 0x30, 0x70);
        // An outlined square on a white ground that is left out, with columns
        // of two colours inside.
        QImage bitmap(16, 16, QImage::Format_RGB32);
        bitmap.fill(Qt::white);
        for (int x = 2; x < 14; ++x)
            for (int y = 2; y < 14; ++y) {
                const bool edge = x == 2 || x == 13 || y == 2 || y == 13;
                // Odd columns are red and even columns blue. Rows and columns 2 and 13 form the
                // outline.
                bitmap.setPixel(x, y, edge ? outline : x % 2 ? qRgb(200, 0, 0) : qRgb(0, 0, 200));
            }
        ButtonHost host(QSize(25, 23));
        host.button->setButtonStyle(XpBDrawing::XP);
        host.button->setPicture(PictureObject::bitmap(bitmap));
        const QImage shot = host.button->grab().toImage();
        const QRect placed = host.button->state().pictureRect;
        // The area starts 2 pixels in from each side, where the outlined square begins, so the
        // white ground is not counted.
        const QRect inner = placed.adjusted(2, 2, -2, -2);
        const QRect area = QRectF(QPointF(inner.topLeft()) * ratio, QSizeF(inner.size()) * ratio).toRect();
        // The ground it was keyed on does not show.
        const QPoint corner = (QPointF(placed.topLeft()) * ratio).toPoint();
        // The drawing code keys a bitmap on its top-left pixel when no mask colour is set, so
        // white must not show at the picture's corner.
        QVERIFY(shot.pixel(corner) != qRgb(255, 255, 255));
        // At a fractional ratio only the smoothing is checked, and the test stops there.
        if (ratio != std::round(ratio)) {
            QVERIFY(finerThanItsUnits(shot, area, ratio));
            return;
        }
        QVERIFY(!finerThanItsUnits(shot, area, ratio));
        const int scale = int(ratio);
        // For example, at scale 2 with the picture placed at (4, 1): the middle row is (1 + 8) * 2
        // = 18 and the left outline starts at (4 + 2) * 2 = 12. The right outline ends at (4 + 14)
        // * 2 - 1 = 35, the last device pixel of bitmap column 13.
        const int middle = (placed.top() + 8) * scale;
        const int left = (placed.left() + 2) * scale;
        QCOMPARE(shot.pixel(left, middle), outline);
        QCOMPARE(sameColourRun(shot, QPoint(left, middle), QPoint(1, 0)), scale);
        QCOMPARE(sameColourRun(shot, QPoint((placed.left() + 14) * scale - 1, middle), QPoint(-1, 0)), scale);
        QCOMPARE(sameColourRun(shot, QPoint((placed.left() + 8) * scale, (placed.top() + 2) * scale), QPoint(0, 1)),
                 scale);
        // Inside, nothing but the bitmap's own colours.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                // Any blend of two colours, or of a colour with the ground, fails here and names
                // the pixel.
                const QRgb p = shot.pixel(x, y);
                QVERIFY2(p == outline || p == qRgb(200, 0, 0) || p == qRgb(0, 0, 200),
                         qPrintable(QStringLiteral("a blend at (%1, %2)").arg(x).arg(y)));
            }
    }
};

QTEST_MAIN(TestScaledControls)
#include "tst_scaledcontrols.moc"
