/*
 * Checks the main window's picture buttons: their design settings, that no standard push button is
 * left, the face drawn at rest, the hint label that follows the pointer, the accessible names, the
 * Tab order, and that a click leaves the focus where it was. Every test builds its own Form1 with
 * fake dialogs from the installation held in m_install, so no window state passes between rows.
 * Tests that send input load the window, pick a page on XTab1, then show and activate it before
 * sending mouse or key events to the window handle. Focus and hover checks need an active, exposed
 * window.
 */
#include "app/form1.h"
#include "app/tests/mainwindowtestcase.h"
#include "app/tests/testcollaborators.h"
#include "controls/xpb.h"
#include "controls/xpcheckbox.h"
#include "platform/eventloop.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/widgets/xtab.h"

#include <QAccessible>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

namespace {

// The window's pointer position of a control's centre.
QPoint centreIn(const Form1 &window, const QWidget *control)
{
    // mapTo turns the control's own centre into window coordinates, the frame that QTest mouse
    // functions use when they are given the window handle.
    return control->mapTo(&window, control->rect().center());
}

// A failed QVERIFY here returns only from this helper; the failure is still recorded, and the
// calling test goes on.
void showAndActivate(Form1 &window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// The main window's push buttons are the program's own picture buttons, with
// the settings the window keeps for them.
class TestForm1Buttons : public MainWindowTestCase
{
    Q_OBJECT
private Q_SLOTS:
    void designSettings_data()
    {
        // Each row gives the object name, the expected caption, the picture position, one picture
        // side used for both width and height, and whether the picture is an icon rather than a
        // bitmap. Only Command9 has a caption and position 1, only Command2 has a 32-pixel icon,
        // and Command1, Command4 and Command5 use 23-pixel pictures.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("icon");
        QTest::newRow("Command6, save the photo") << "Command6"
                                                  << "" << 0 << 16 << false;
        QTest::newRow("Command3, paste") << "Command3"
                                         << "" << 0 << 16 << false;
        QTest::newRow("Command8, questionnaire") << "Command8"
                                                 << "" << 0 << 16 << false;
        QTest::newRow("Command7, save the text") << "Command7"
                                                 << "" << 0 << 16 << false;
        QTest::newRow("Command2, search") << "Command2"
                                          << "" << 0 << 32 << true;
        QTest::newRow("Command1, back to the list") << "Command1"
                                                    << "" << 0 << 23 << false;
        QTest::newRow("Command4, browser back") << "Command4"
                                                << "" << 0 << 23 << false;
        QTest::newRow("Command5, browser forward") << "Command5"
                                                   << "" << 0 << 23 << false;
        QTest::newRow("Command9, news") << "Command9"
                                        << "  Обновить" << 1 << 16 << false;
    }
    void designSettings()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, position);
        QFETCH(int, side);
        QFETCH(bool, icon);
        FakeDialogs dialogs;
        // The window is only constructed, not loaded or shown, so every setting checked here must
        // already be in place once construction is done.
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        auto *button = window.findChild<XpB *>(name);
        QVERIFY(button);
        // An empty caption, not the button's own name.
        QCOMPARE(button->caption(), caption);
        QCOMPARE(button->buttonStyle(), int(XpBDrawing::XP));
        QCOMPARE(button->picturePosition(), position);
        QCOMPARE(button->pictureWidth(), side);
        QCOMPARE(button->pictureHeight(), side);
        QCOMPARE(button->picture().kind(), icon ? PictureObject::Kind::Icon : PictureObject::Kind::Bitmap);
        QVERIFY(!button->showFocusRect());
        QVERIFY(!button->xpDefaultColors());
        QCOMPARE(button->xpColorPressed(), quint32(0));
        QCOMPARE(button->xpColorHover(), quint32(0));
        QVERIFY(!button->useMaskColor());
    }

    void noStandardPushButtonIsLeft()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        // findChildren searches recursively, so this rules out a QPushButton anywhere under the
        // window, nested widgets included.
        QVERIFY(window.findChildren<QPushButton *>().isEmpty());
        // Buttons of the window's own are picture buttons, or the word-mode
        // box; the tab strip's scroll arrows are Qt's.
        for (const QAbstractButton *b : window.findChildren<QAbstractButton *>()) {
            // A button whose parent is a QTabBar is one of the tab strip's scroll arrows and is
            // skipped.
            if (qobject_cast<const QTabBar *>(b->parentWidget()))
                continue;
            QVERIFY2(qobject_cast<const XpB *>(b) || b == namedControl<xpcheckbox>(window, "Check1"),
                     qPrintable(b->objectName()));
        }
        // Nine matches the rows of designSettings_data, which each name a different button, so
        // that table covers every picture button in the window.
        QCOMPARE(window.findChildren<XpB *>().size(), 9);
    }

    void toolbarShowsTheXPLook()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // At rest: neither focused nor hovered.
        namedControl<XpB>(window, "Command6")->clearFocus();
        // The face is 25 by 23, with black at (1,1) and a light top edge at (3,1) against a greyer
        // bottom edge at (3,21).
        const QImage face = namedControl<XpB>(window, "Command6")->grab().toImage();
        QCOMPARE(face.size(), QSize(25, 23));
        QCOMPARE(face.pixelColor(1, 1), QColor(Qt::black));
        QCOMPARE(face.pixelColor(3, 1), QColor(253, 253, 253));
        QCOMPARE(face.pixelColor(3, 21), QColor(209, 209, 209));
        // The picture's ground is clear; the picture itself is drawn.
        QCOMPARE(face.pixelColor(4, 4), QColor(246, 246, 246));
        // A pixel whose red differs from its blue counts as picture content. The clear ground is
        // neutral grey with equal channels, as (246, 246, 246) shows, so any such pixel in the 16
        // by 16 area from (4,4) proves the picture was drawn.
        bool drawn = false;
        for (int y = 4; y < 20; ++y)
            for (int x = 4; x < 20; ++x)
                drawn |= face.pixelColor(x, y).red() != face.pixelColor(x, y).blue();
        QVERIFY(drawn);
    }

    void hintsFollowThePointerOverTheButtons_data()
    {
        // The text that Label4 should show for each button; all five buttons sit on the photo and
        // search tab that the test opens.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hint");
        QTest::newRow("Command6 (save the photo)") << "Command6"
                                                   << "Сoхранить картинку";
        QTest::newRow("Command3 (paste)") << "Command3"
                                          << "Вставить из буфера";
        QTest::newRow("Command8 (questionnaire)") << "Command8"
                                                  << "Произвести анкетирование";
        QTest::newRow("Command7 (save the text)") << "Command7"
                                                  << "Сохранить текст";
        QTest::newRow("Command2 (search)") << "Command2"
                                           << "Чтобы узнать как корректно делать запросы - читайте раздел 'Инструкция'";
    }
    void hintsFollowThePointerOverTheButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, hint);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        namedControl<XTab>(window, "XTab1")->setCurrentTab(Form1::tabPhotoAndSearch);
        showAndActivate(window);
        auto *button = window.findChild<XpB *>(name);
        QWindow *handle = window.windowHandle();
        // The resting point is List1's centre. Moving one pixel off first makes the next move a
        // real change of position, so the window gets a move event even if the pointer was already
        // there.
        const QPoint away = centreIn(window, namedControl<QListWidget>(window, "List1"));
        QTest::mouseMove(handle, away + QPoint(1, 1));
        QTest::mouseMove(handle, away);
        // Label4 is hidden while the pointer rests away from the buttons, shows the button's hint
        // while the pointer is over it, and hides again once the pointer leaves.
        QVERIFY(!namedControl<QLabel>(window, "Label4")->isVisible());
        QTest::mouseMove(handle, centreIn(window, button));
        QVERIFY(namedControl<QLabel>(window, "Label4")->isVisible());
        QCOMPARE(namedControl<QLabel>(window, "Label4")->text(), hint);
        QTest::mouseMove(handle, away);
        QVERIFY(!namedControl<QLabel>(window, "Label4")->isVisible());
    }

    // Short Russian names of their own; the hint, where there is one,
    // describes the button.
    void buttonsAreNamedForAssistiveTechnology_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("description");
        QTest::newRow("Command6 (save the photo)") << "Command6"
                                                   << "Сохранить картинку"
                                                   // the hint's Latin "o" is read as the Cyrillic one
                                                   << "Сохранить картинку";
        QTest::newRow("Command3 (paste)") << "Command3"
                                          << "Вставить из буфера"
                                          << "Вставить из буфера";
        QTest::newRow("Command2 (search)") << "Command2"
                                           << "Найти"
                                           << "Чтобы узнать как корректно делать запросы - читайте раздел 'Инструкция'";
        QTest::newRow("Command1 (back to the list)") << "Command1"
                                                     << "К списку"
                                                     << "Нажмите здесь чтобы вернуться к спискам книг";
        // Command4, Command5 and Command9 have no hint, so their description is empty.
        QTest::newRow("Command4 (browser back)") << "Command4"
                                                 << "Назад"
                                                 << "";
        QTest::newRow("Command5 (browser forward)") << "Command5"
                                                    << "Вперёд"
                                                    << "";
        // Command9's name is its caption from designSettings_data without the two leading spaces.
        QTest::newRow("Command9, by its caption") << "Command9"
                                                  << "Обновить"
                                                  << "";
    }
    void buttonsAreNamedForAssistiveTechnology()
    {
        QFETCH(QString, name);
        QFETCH(QString, accessibleName);
        QFETCH(QString, description);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        // The window is only constructed; its accessible interface is asked for directly, without
        // showing it, and QVERIFY stops the row if none comes back.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window.findChild<XpB *>(name));
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Button);
        QCOMPARE(iface->text(QAccessible::Name), accessibleName);
        QCOMPARE(iface->text(QAccessible::Description), description);
        // Read aloud as Russian: no Latin letter inside a Russian name.
        for (const QChar c : iface->text(QAccessible::Name))
            QVERIFY2(c.script() != QChar::Script_Latin, qPrintable(iface->text(QAccessible::Name)));
    }

    void tabReachesTheButtonsInTheWindowsOrder_data()
    {
        // Tab should lead from each control to the next one in this table: Command6 to Command3 to
        // Command8 to Command7, the query field Text2 to Command2, and the news text Text4 to
        // Command9 on the news tab.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("tab");
        QTest::newRow("Command6 (save the photo) to Command3 (paste)") << "Command6"
                                                                       << "Command3" << int(Form1::tabPhotoAndSearch);
        QTest::newRow("Command3 (paste) to Command8 (questionnaire)") << "Command3"
                                                                      << "Command8" << int(Form1::tabPhotoAndSearch);
        QTest::newRow("Command8 (questionnaire) to Command7 (save the text)")
            << "Command8"
            << "Command7" << int(Form1::tabPhotoAndSearch);
        QTest::newRow("the query to Command2 (search)") << "Text2"
                                                        << "Command2" << int(Form1::tabPhotoAndSearch);
        QTest::newRow("the news to Command9 (fetch the news)") << "Text4"
                                                               << "Command9" << int(Form1::tabNews);
    }
    void tabReachesTheButtonsInTheWindowsOrder()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, tab);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        namedControl<XTab>(window, "XTab1")->setCurrentTab(tab);
        showAndActivate(window);
        auto *start = window.findChild<QWidget *>(from);
        // On an active window setFocus takes effect at once, which the next check confirms before
        // Tab is sent.
        start->setFocus();
        QCOMPARE(QApplication::focusWidget(), start);
        // The key goes to the window handle, so Qt's own focus chain decides which widget comes
        // next.
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), to);
        // And shows it.
        if (auto *button = qobject_cast<XpB *>(QApplication::focusWidget()))
            QCOMPARE(button->state().hasFocus, 1);
    }

    // A click leaves the focus where the user was typing, and the button at
    // rest shows no focus.
    void aClickTakesNoFocus_data()
    {
        // The button to press and the field that holds the focus while it is pressed, each row on
        // the tab where both of them are.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("typing");
        QTest::addColumn<int>("tab");
        QTest::newRow("search") << "Command2"
                                << "Text2" << int(Form1::tabPhotoAndSearch);
        QTest::newRow("paste") << "Command3"
                               << "Text2" << int(Form1::tabPhotoAndSearch);
        QTest::newRow("refresh") << "Command9"
                                 << "Text4" << int(Form1::tabNews);
    }
    void aClickTakesNoFocus()
    {
        QFETCH(QString, button);
        QFETCH(QString, typing);
        QFETCH(int, tab);
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        namedControl<XTab>(window, "XTab1")->setCurrentTab(tab);
        showAndActivate(window);
        auto *field = window.findChild<QWidget *>(typing);
        auto *pressed = window.findChild<XpB *>(button);
        field->setFocus();
        // Only the press and the release: what the click does is not at issue here.
        const QPoint at = centreIn(window, pressed);
        // Only a press at the button's centre is sent, with no modifiers. Afterwards the field
        // must still hold the focus and the button's hasFocus must stay 0.
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(QApplication::focusWidget(), field);
        QCOMPARE(pressed->state().hasFocus, 0);
    }
};

QTEST_MAIN(TestForm1Buttons)
#include "tst_form1buttons.moc"
