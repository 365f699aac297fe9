#include "layout/formlayout.h"
#include "platform/testsupport/devicepixelprobes.h"
#include "platform/widgets/programpalette.h"
#include "platform/widgets/programstyle.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <cmath>
#include <memory>

namespace {

// Two boxes of the main window's design, one over the other a pixel apart,
// on a page of the window's colours.
struct TwoBoxes
{
    TwoBoxes(QWidget *upper, QWidget *lower)
        : page(std::make_unique<QWidget>())
        , upper(upper)
        , lower(lower)
    {
        ProgramPalette::apply(page.get());
        page->setAutoFillBackground(true);
        page->resize(1000, 700);
        upper->setParent(page.get());
        lower->setParent(page.get());
    }
    std::unique_ptr<QWidget> page;
    QWidget *upper;
    QWidget *lower;
};

struct Run
{
    QRgb colour;
    int length;
};

// The runs of like pixels down a column, from one row to another.
QList<Run> runsDown(const QImage &image, int x, int from, int to)
{
    QList<Run> runs;
    for (int y = from; y < to; ++y) {
        const QRgb p = image.pixel(x, y);
        if (runs.isEmpty() || runs.last().colour != p)
            runs.append({p, 0});
        ++runs.last().length;
    }
    return runs;
}

} // namespace

// The list's and the text boxes' frames on a screen scaled by QT_SCALE_FACTOR
// (2 or 1.5, as the test is run).
class TestScaledBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qApp->devicePixelRatio() == 1.0)
            QSKIP("run with QT_SCALE_FACTOR set");
        QApplication::setStyle(new ProgramStyle);
    }

    // Where the results list (or the article) meets the result box beneath
    // it, both frame lines show across the whole width with the page between
    // them: at a whole-number scale each line and the gap are as many device
    // pixels as the scale, at a fractional one none of them is lost.
    void framesOfBoxesAPixelApartStaySeparate_data()
    {
        QTest::addColumn<QString>("upperName");
        QTest::newRow("results list over the result box") << QStringLiteral("List1");
        QTest::newRow("article over the result box") << QStringLiteral("RichTextBox1");
    }
    void framesOfBoxesAPixelApartStaySeparate()
    {
        QFETCH(QString, upperName);
        const qreal ratio = qApp->devicePixelRatio();
        QWidget *upper = upperName == QLatin1String("List1") ? static_cast<QWidget *>(new QListWidget)
                                                             : static_cast<QWidget *>(new QTextEdit);
        TwoBoxes boxes(upper, new QPlainTextEdit);
        const FormLayout &form = FormLayout::form1();
        upper->setGeometry(form.pixels(upperName));
        boxes.lower->setGeometry(form.pixels(u"Text1"));
        const int apart = boxes.lower->y() - upper->geometry().bottom() - 1;
        QVERIFY(apart >= 1);
        const QImage shot = boxes.page->grab().toImage();
        QCOMPARE(shot.devicePixelRatio(), ratio);

        const QRgb page = shot.pixel(2, 2);
        const QRgb inside = qRgb(255, 255, 255);
        const bool whole = ratio == std::round(ratio);
        // The rows from inside the upper box to inside the lower one.
        const int from = int((upper->geometry().bottom() - 4) * ratio);
        const int to = int((boxes.lower->y() + 5) * ratio);
        const int left = int(std::ceil((upper->x() + 3) * ratio));
        const int right = int((upper->geometry().right() - 20) * ratio);
        for (int x = left; x < right; ++x) {
            const QList<Run> runs = runsDown(shot, x, from, to);
            QCOMPARE(runs.size(), 5);
            QCOMPARE(runs.at(0).colour, inside);
            QVERIFY(runs.at(1).colour != inside && runs.at(1).colour != page);
            QCOMPARE(runs.at(2).colour, page);
            QCOMPARE(runs.at(3).colour, runs.at(1).colour);
            QCOMPARE(runs.at(4).colour, inside);
            if (whole) {
                QCOMPARE(runs.at(1).length, int(ratio));
                QCOMPARE(runs.at(2).length, int(ratio) * apart);
                QCOMPARE(runs.at(3).length, int(ratio));
            }
        }
    }

    // At a whole-number scale a box's frame is as wide on every side.
    void frameIsAlikeOnEverySide()
    {
        const qreal ratio = qApp->devicePixelRatio();
        if (ratio != std::round(ratio))
            QSKIP("at a fractional scale a side may take one device pixel more than another");
        auto *list = new QListWidget;
        TwoBoxes boxes(list, new QPlainTextEdit);
        list->setGeometry(FormLayout::form1().pixels(u"List1"));
        const QImage shot = list->grab().toImage();
        const int mx = shot.width() / 2;
        const int my = shot.height() / 2;
        const int side = int(ratio);
        QCOMPARE(sameColourRun(shot, QPoint(0, my), QPoint(1, 0)), side);
        QCOMPARE(sameColourRun(shot, QPoint(shot.width() - 1, my), QPoint(-1, 0)), side);
        QCOMPARE(sameColourRun(shot, QPoint(mx, 0), QPoint(0, 1)), side);
        QCOMPARE(sameColourRun(shot, QPoint(mx, shot.height() - 1), QPoint(0, -1)), side);
    }
};

QTEST_MAIN(TestScaledBoxes)
#include "tst_scaledboxes.moc"
