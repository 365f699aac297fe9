/*
 * Checks the main window against its design: tab captions, window size and title, control places
 * in pixels, which controls start hidden, the busy notice drawn without clipping, the size
 * snapping back after a resize, the interval slider, and what closing does. Each test builds its
 * own Form1 from the installation held by MainWindowTestCase, with collaborators wired to a local
 * FakeDialogs, so no test sees another test's window. Some tests call load() before checking,
 * while the geometry tests measure the window just as it was constructed.
 */
#include "app/form1.h"
#include "app/tests/mainwindowtestcase.h"
#include "app/tests/testcollaborators.h"
#include "controls/xpb.h"
#include "controls/xpcheckbox.h"
#include "platform/eventloop.h"
#include "platform/release.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/widgets/lineshape.h"
#include "platform/widgets/xtab.h"
#include "search/ui/searchpanel.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

// Data-driven slots come in pairs: Qt Test runs each test once for every row that its _data slot
// adds.
class TestMainWindow : public MainWindowTestCase
{
    Q_OBJECT
private Q_SLOTS:
    // One row per tab, indexes 0 to 4, each naming the caption that tab must carry once the window
    // is loaded.
    void tabCaptions_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("caption");
        QTest::newRow("0") << 0 << QStringLiteral("Инструкция");
        QTest::newRow("1") << 1 << QStringLiteral("Работа с фото");
        QTest::newRow("2") << 2 << QStringLiteral("Настройки");
        QTest::newRow("3") << 3 << QStringLiteral("Новости");
        QTest::newRow("4") << 4 << QStringLiteral("О программе");
    }
    void tabCaptions()
    {
        QFETCH(int, index);
        QFETCH(QString, caption);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        QCOMPARE(namedControl<XTab>(window, "XTab1")->tabCaption(index), caption);
    }

    void windowHasItsDesignSizeAndCaption()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        // 1016 by 711 pixels is the design size of 15240 by 10665 twips at 15 twips a pixel, the
        // same division that resizeInTheNormalStateSnapsBack spells out.
        QCOMPARE(window.size(), QSize(1016, 711));
        // The expected title joins a literal and PALMORA_VERSION by adjacent-literal
        // concatenation, so the macro must expand to a string literal.
        QCOMPARE(window.windowTitle(), QStringLiteral("Пальмора " PALMORA_VERSION));
    }

    // Pixel places worked out by hand from the design twips (15 to a pixel).
    void controlsSitAtTheirDesignPlaces_data()
    {
        // Rects are in each control's parent coordinates, as geometry() reports them, not in
        // window coordinates.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("Frame1 (the toolbar strip)") << "Frame1" << QRect(2, 30, 1009, 33);
        QTest::newRow("Command7 (save the text)") << "Command7" << QRect(87, 8, 25, 24);
        QTest::newRow("Label4 (the hint line)") << "Label4" << QRect(133, 11, 601, 25);
        QTest::newRow("XTab1 (the tabs)") << "XTab1" << QRect(6, 64, 1000, 640);
        QTest::newRow("Image1 (the photo)") << "Image1" << QRect(3, 24, 417, 607);
        QTest::newRow("Command2 (search)") << "Command2" << QRect(728, 27, 57, 33);
        QTest::newRow("Check1 (word mode)") << "Check1" << QRect(792, 36, 17, 17);
        QTest::newRow("List1 (the results)") << "List1" << QRect(424, 64, 561, 444);
        QTest::newRow("Text1 (the questionnaire result)") << "Text1" << QRect(424, 509, 577, 123);
        QTest::newRow("Label1 (the busy notice)") << "Label1" << QRect(16, 616, 153, 25);
        QTest::newRow("HS2 (the interval slider)") << "HS2" << QRect(16, 24, 97, 11);
        QTest::newRow("Command9 (fetch the news)") << "Command9" << QRect(448, 603, 113, 33);
    }
    void controlsSitAtTheirDesignPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRect, pixels);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        // findChild searches all descendants by object name; the QVERIFY fails the row, rather
        // than dereferencing null, when a name is missing.
        auto *control = window.findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), pixels);
    }

    void initialVisibility()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        // Without show(), isVisible() is false for every child, and the hidden checks below would
        // pass without testing anything.
        window.show();
        // Switching to the photo-and-search tab puts List1 on show, so the controls below are
        // checked as hidden on a page that is actually displayed.
        namedControl<XTab>(window, "XTab1")->setCurrentTab(Form1::tabPhotoAndSearch);
        QVERIFY(namedControl<QListWidget>(window, "List1")->isVisible());
        QVERIFY(namedControl<xpcheckbox>(window, "Check1")->isChecked());
        // Each pointer is cast to QWidget* so the braced list has a single element type, and a
        // failure message names the widget by its object name.
        for (QWidget *hidden : {static_cast<QWidget *>(namedControl<XpB>(window, "Command1")),
                                static_cast<QWidget *>(namedControl<QScrollBar>(window, "HS1")),
                                static_cast<QWidget *>(namedControl<QLabel>(window, "Label1")),
                                static_cast<QWidget *>(namedControl<LineShape>(window, "Line1")),
                                static_cast<QWidget *>(namedControl<QLabel>(window, "Label4"))})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        QVERIFY(namedControl<XpB>(window, "Command6")->isVisible()); // the toolbar belongs to no tab
    }

    void busyNoticeShowsWholeInsideItsPage()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        // Waiting for exposure means the page has been laid out and shown before it is grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        namedControl<XTab>(window, "XTab1")->setCurrentTab(Form1::tabPhotoAndSearch);
        auto *notice = namedControl<QLabel>(window, "Label1");
        notice->show();
        QWidget *page = notice->parentWidget();
        // The notice's red ink as the page shows it, and as the same text
        // drawn alone with room all round.
        const auto inkRows = [](const QImage &image, const QRect &area) {
            // Returns the first and last rows in the area holding a pixel with red above 200 and
            // green below 160, or (-1, -1) when no row does; the break leaves a row at its first
            // such pixel, since one pixel is enough to count the row.
            int first = -1;
            int last = -1;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    if (qRed(p) > 200 && qGreen(p) < 160) {
                        first = first < 0 ? y : first;
                        last = y;
                        break;
                    }
                }
            return std::pair(first, last);
        };
        const QImage shown = page->grab().toImage();
        // The scan runs from the notice's top down to the page's bottom, so ink that spills below
        // the label's own box is still found.
        const QRect belowTop(notice->x(), notice->y(), notice->width(), page->height() - notice->y());
        const auto [top, bottom] = inkRows(shown, belowTop);
        // The image is three label heights tall and the text is drawn in the middle band, leaving
        // a full height free above and below. For example, a 25-pixel label gives a 75-pixel image
        // with the text box starting at row 25, so this ink span is the text's unclipped height.
        QImage alone(notice->width(), 3 * notice->height(), QImage::Format_RGB32);
        alone.fill(Qt::white);
        {
            QPainter painter(&alone);
            painter.setFont(notice->font());
            painter.setPen(Qt::red);
            painter.drawText(QRect(0, notice->height(), notice->width(), notice->height()),
                             Qt::AlignLeft | Qt::AlignTop, notice->text());
        }
        const auto [aloneTop, aloneBottom] = inkRows(alone, alone.rect());
        QVERIFY(top >= 0);
        // Equal spans mean the page shows the text's whole height, with nothing cut off at the top
        // or bottom.
        QCOMPARE(bottom - top, aloneBottom - aloneTop);
        // Clear of the tab page's frame along its lower edge, and of the
        // photo area's lower frame line, which runs through the notice's box.
        QVERIFY(bottom < page->height() - page->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 2);
        const auto *photo = namedControl<QLabel>(window, "Image1");
        // geometry().bottom() is the last row inside the widget, so adding 1 gives the edge below
        // it. Image1 at y 24 with height 607 gives 630 + 1 = 631, and subtracting its frame width
        // gives the row where its lower frame line begins. Label1 spans rows 616 to 640, across
        // that line.
        QVERIFY(bottom < photo->geometry().bottom() + 1 - photo->frameWidth());
    }

    void resizeInTheNormalStateSnapsBack()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // 800 by 500 is smaller than the design size; QTRY_COMPARE keeps processing events until
        // the size matches or it times out, so a snap-back done later in the event loop still
        // passes.
        window.resize(800, 500);
        QTRY_COMPARE(window.size(), QSize(15240 / 15, 10665 / 15));
    }

    void sliderSetsTheIntervalAndShowsIt()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        // setValue emits valueChanged just as dragging to the maximum would.
        namedControl<QScrollBar>(window, "HS2")->setValue(namedControl<QScrollBar>(window, "HS2")->maximum());
        // The label text carries a leading space before the number.
        QCOMPARE(namedControl<QLabel>(window, "Label2")->text(), QStringLiteral(" 1000"));
        QCOMPARE(namedControl<SearchPanel>(window, "searchPanel")->state().Search_Int,
                 qint64(SearchInterval::kSliderMaximum));
        // Together with the maximum, this fixes the slider's range at 50 to kSliderMaximum.
        QCOMPARE(namedControl<QScrollBar>(window, "HS2")->minimum(), 50);
    }

    void closingEndsTheProgram()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.show();
        // The spy is attached before close() so a signal emitted during closing is counted;
        // exactly one emission is expected, and EventLoop must have recorded a quit request.
        QSignalSpy ended(&window, &Form1::programEnded);
        window.close();
        QCOMPARE(ended.count(), 1);
        QVERIFY(EventLoop::quitRequested());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
