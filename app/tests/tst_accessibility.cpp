/*
 * Checks what the accessibility interfaces of the main window and the questionnaire window report
 * to assistive technology. initTestCase fills a temporary installation with the sample manual, one
 * questionnaire workbook and the first-start marker. Each test shows a view through withView,
 * which either loads Form1 on a tab or runs Form2 up to its topics or a given question, and hands
 * the shown window to a check. The helpers walk the interface tree, pick the roles that count as
 * controls and pass over scroll-area parts, and the tests gather faults into lists, so one failure
 * names every control at fault.
 */
#include "app/form1.h"
#include "app/tests/testcollaborators.h"
#include "platform/cyrillicspelling.h"
#include "platform/release.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/quitflag.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/widgets/webbrowser.h"
#include "platform/widgets/xtab.h"
#include "questionnaire/form2.h"
#include "questionnaire/tests/form2controls.h"
#include "search/ui/resultsarea.h"
#include "skin/xptopbuttons.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// The roles of what a user reaches or reads; containers and the scroll bars
// of text boxes are passed over.
bool isControl(QAccessible::Role role)
{
    // ScrollBar is kept so that a scroll bar standing alone is checked; the scroll bars of text
    // boxes are dropped later by isScrollAreaPart, not here.
    switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::List:
    case QAccessible::EditableText:
    case QAccessible::Link:
    case QAccessible::PageTab:
    case QAccessible::PageTabList:
    case QAccessible::StaticText:
    case QAccessible::Graphic:
    // Window and Dialog count as well, so the top-level frames must carry a name too.
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::Grouping:
        return true;
    // Other roles are skipped, but walk still visits their children.
    default:
        return false;
    }
}

bool hasCyrillic(const QString &text)
{
    // One Cyrillic character is enough; words mixing scripts are caught separately, by
    // firstMixedWord.
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Cyrillic)
            return true;
    }
    return false;
}

bool isScrollAreaPart(QAccessibleInterface *iface)
{
    // Climbing the object parents finds the viewport and scroll-bar containers Qt names with this
    // prefix, so anything inside them is passed over.
    for (QObject *o = iface->object(); o; o = o->parent()) {
        if (o->objectName().startsWith(QLatin1String("qt_scrollarea")))
            return true;
    }
    return false;
}

// Every interface under root, with whether it or one above it is hidden.
void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *, bool hidden)> &visit,
          bool hidden = false)
{
    // A null child is skipped; walk goes on under every child, whether it is a control or not.
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        if (!child)
            continue;
        // Hidden is inherited: a visible entry inside an invisible list still counts as hidden.
        const bool childHidden = hidden || child->state().invisible;
        visit(child, childHidden);
        walk(child, visit, childHidden);
    }
}

QString describe(QAccessibleInterface *iface)
{
    const QString name = iface->object() ? iface->object()->objectName() : QString();
    // The first arg fills %1 and %2 with the name and object name, the second fills %3 with the
    // role as its enum number.
    return QStringLiteral("%1 (%2, role %3)").arg(iface->text(QAccessible::Name), name).arg(int(iface->role()));
}

QStringList actionsOf(QAccessibleInterface *iface)
{
    QAccessibleActionInterface *actions = iface->actionInterface();
    // A control without an action interface has no actions, which is not a fault in itself.
    return actions ? actions->actionNames() : QStringList();
}

} // namespace

// What a screen reader is handed: every visible control says what it is, by a
// role that fits and a short Russian name, and can be acted on.
class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        // The manual gives the instruction tab text to check, and the caret test lines to move
        // through.
        QVERIFY(QFile::copy(QStringLiteral(PALMORA_SAMPLE_DIR "/инструкция.rtf"),
                            m_install->program.filePath(QStringLiteral("инструкция.rtf"))));
        // A real topic for the questionnaire window's run.
        QVERIFY(QDir(m_install->program.path()).mkpath(QStringLiteral("Anketa")));
        // The workbook gives the questionnaire window a topic to choose, which withView needs in
        // order to reach a question.
        QVERIFY(QFile::copy(QStringLiteral(PALMORA_SAMPLE_DIR "/Anketa/Пальцы.xls"),
                            m_install->program.filePath(QStringLiteral("Anketa/Пальцы.xls"))));
        // Opening for writing makes the marker as an empty file; it closes when marker goes out of
        // scope.
        QFile marker(m_install->program.filePath(Installation::firstStartMarker));
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    void init() { clearQuitFlag(); }
    void cleanupTestCase() { m_install.reset(); }

    void everyVisibleControlHasARussianName_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("instruction") << int(Form1::tabInstruction);
        QTest::newRow("photo and search") << int(Form1::tabPhotoAndSearch);
        QTest::newRow("settings") << int(Form1::tabSettings);
        QTest::newRow("news") << int(Form1::tabNews);
        QTest::newRow("about") << int(Form1::tabAbout);
        // Views numbered from kTopics up are steps of the questionnaire window, not tabs; withView
        // tells them apart.
        QTest::newRow("questionnaire, topics") << kTopics;
        QTest::newRow("questionnaire, a question") << kQuestion;
    }
    void everyVisibleControlHasARussianName()
    {
        QFETCH(int, view);
        QStringList faults;
        int checked = 0;
        withView(view, [&](QWidget *shown) {
            QAccessibleInterface *root = QAccessible::queryAccessibleInterface(shown);
            walk(root, [&](QAccessibleInterface *iface, bool hidden) {
                // Hidden interfaces, roles that are not controls and scroll-area parts are passed
                // over without counting.
                if (hidden || !isControl(iface->role()) || isScrollAreaPart(iface))
                    return;
                const QString name = iface->text(QAccessible::Name).trimmed();
                const QString description = iface->text(QAccessible::Description);
                ++checked;
                // A control with an empty name counts as a fault, and one whose name is not a
                // label and has no Cyrillic letter counts as another.
                if (name.isEmpty())
                    faults << QStringLiteral("no name: %1").arg(describe(iface));
                // A label reads its own text, a number among them.
                else if (iface->role() != QAccessible::StaticText && !hasCyrillic(name))
                    faults << QStringLiteral("not a Russian name: %1").arg(describe(iface));
                // Both the name and the description are checked for words that mix Latin letters
                // into Cyrillic ones; an empty description yields nothing.
                for (const QString &text : {name, description}) {
                    const QString mixed = CyrillicSpelling::firstMixedWord(text);
                    if (!mixed.isEmpty())
                        faults << QStringLiteral("Latin inside «%1»: %2").arg(mixed, describe(iface));
                }
            });
        });
        // checked counts what was examined, so a view that exposes no controls fails instead of
        // passing with no faults.
        QVERIFY(checked > 0);
        // All faults are joined into one message, so a single run lists every control at fault.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void controlsHaveTheirRoleNameAndActions_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("actions");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        const int photo = Form1::tabPhotoAndSearch;
        QTest::newRow("minimise") << photo << "xptopbuttons2" << int(QAccessible::Button) << "Свернуть"
                                  << QStringList{press};
        QTest::newRow("close") << photo << "xptopbuttons1" << int(QAccessible::Button) << "Закрыть"
                               << QStringList{press};
        QTest::newRow("save picture") << photo << "Command6" << int(QAccessible::Button) << "Сохранить картинку"
                                      << QStringList{press};
        QTest::newRow("query") << photo << "Text2" << int(QAccessible::EditableText) << "Запрос" << QStringList{};
        QTest::newRow("word mode") << photo << "Check1" << int(QAccessible::CheckBox) << "Поиск по словам"
                                   << QStringList{toggle};
        QTest::newRow("results") << photo << "List1" << int(QAccessible::List) << "Найденные статьи" << QStringList{};
        QTest::newRow("result text") << photo << "Text1" << int(QAccessible::EditableText) << "Результат анкетирования"
                                     << QStringList{};
        // The photograph is expected to read as a button that can be pressed, not as a graphic.
        QTest::newRow("photo") << photo << "Image1" << int(QAccessible::Button) << "Фотография руки"
                               << QStringList{press};
        QTest::newRow("manual") << int(Form1::tabInstruction) << "RichTextBox2" << int(QAccessible::EditableText)
                                << "Инструкция" << QStringList{};
        QTest::newRow("interval") << int(Form1::tabSettings) << "HS2" << int(QAccessible::ScrollBar)
                                  << "Интервал поиска" << QStringList{};
        QTest::newRow("interval group") << int(Form1::tabSettings) << "Frame2" << int(QAccessible::Grouping)
                                        << "Интервал поиска" << QStringList{};
        // The label's expected name is its own text, only digits, which is why labels are exempt
        // from the Cyrillic check.
        QTest::newRow("interval value") << int(Form1::tabSettings) << "Label2" << int(QAccessible::StaticText) << "100"
                                        << QStringList{};
        QTest::newRow("about group") << int(Form1::tabAbout) << "Frame3" << int(QAccessible::Grouping) << "О программе"
                                     << QStringList{};
        QTest::newRow("news") << int(Form1::tabNews) << "Text4" << int(QAccessible::EditableText) << "Новости"
                              << QStringList{};
        // The web page reads as editable text; the caret test checks that it is read-only.
        QTest::newRow("web page") << photo << "WebBrowser1" << int(QAccessible::EditableText) << "Статья"
                                  << QStringList{};
        QTest::newRow("club link") << int(Form1::tabAbout) << "Label9" << int(QAccessible::Link)
                                   << "Велмарис - все что Вы хотели знать о хиромантии!" << QStringList{press};
        QTest::newRow("topics") << kTopics << "List2" << int(QAccessible::List) << "Темы анкетирования"
                                << QStringList{};
        QTest::newRow("next") << kQuestion << "Command2" << int(QAccessible::Button) << "Далее" << QStringList{press};
        QTest::newRow("stop") << kQuestion << "Command3" << int(QAccessible::Button) << "Хватит" << QStringList{press};
    }
    void controlsHaveTheirRoleNameAndActions()
    {
        QFETCH(int, view);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QStringList, actions);
        // -1 stays when the control or its interface is missing, so the role comparison fails
        // instead of the test touching a null interface.
        int foundRole = -1;
        QString foundName;
        QStringList foundActions;
        withView(view, [&](QWidget *shown) {
            auto *widget = shown->findChild<QWidget *>(control);
            if (QAccessibleInterface *iface = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr) {
                foundRole = int(iface->role());
                foundName = iface->text(QAccessible::Name);
                foundActions = actionsOf(iface);
            }
        });
        QCOMPARE(foundRole, role);
        QCOMPARE(foundName, name);
        // The listed actions must all be offered, others may be too, and an empty list checks
        // none.
        for (const QString &action : actions)
            QVERIFY2(foundActions.contains(action), qPrintable(foundActions.join(QLatin1Char(','))));
    }

    // A label and the control it speaks of point to each other.
    void labelsAndTheirControlsAreRelated_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("control");
        QTest::newRow("interval value") << int(Form1::tabSettings) << "Label2"
                                        << "HS2";
    }
    void labelsAndTheirControlsAreRelated()
    {
        QFETCH(int, view);
        QFETCH(QString, label);
        QFETCH(QString, control);
        bool labelFor = false;
        bool labelledBy = false;
        withView(view, [&](QWidget *shown) {
            QWidget *labelWidget = shown->findChild<QWidget *>(label);
            QWidget *controlWidget = shown->findChild<QWidget *>(control);
            // Both directions are required: the label's Labelled relation must reach the control,
            // and the control's Label relation the label.
            for (const auto &[other, relation] :
                 QAccessible::queryAccessibleInterface(labelWidget)->relations(QAccessible::Labelled))
                labelFor = labelFor || other->object() == controlWidget;
            for (const auto &[other, relation] :
                 QAccessible::queryAccessibleInterface(controlWidget)->relations(QAccessible::Label))
                labelledBy = labelledBy || other->object() == labelWidget;
        });
        QVERIFY(labelFor);
        QVERIFY(labelledBy);
    }

    // The hint describes the check box, with the key that switches the mode
    // for those the box's own keys do not serve.
    void theCheckBoxNamesTheModeKey()
    {
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window.findChild<QWidget *>("Check1"));
        const QString description = iface->text(QAccessible::Description);
        QVERIFY2(description.startsWith(QStringLiteral("Если убрать галочку")), qPrintable(description));
        // The key is looked for in its native text, the form the hint shows on this platform.
        QVERIFY2(description.contains(Form1::modeKey().toString(QKeySequence::NativeText)), qPrintable(description));
    }

    void theWindowsAreFramesNamedByTheirTitle_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("title");
        // The main window's expected title carries the version.
        QTest::newRow("main window") << int(Form1::tabPhotoAndSearch) << "Пальмора " PALMORA_VERSION;
        QTest::newRow("questionnaire") << kTopics << "Анкета";
    }
    void theWindowsAreFramesNamedByTheirTitle()
    {
        QFETCH(int, view);
        QFETCH(QString, title);
        QAccessible::Role role = QAccessible::NoRole;
        QString name;
        withView(view, [&](QWidget *shown) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
            role = iface->role();
            name = iface->text(QAccessible::Name);
        });
        QCOMPARE(role, QAccessible::Window);
        QCOMPARE(name, title);
        // The application object must be named as well, apart from any window's title.
        QCOMPARE(QAccessible::queryAccessibleInterface(qApp)->text(QAccessible::Name), QStringLiteral("Пальмора"));
    }

    // The prompt names the topics and each question the answers, which a
    // screen reader reads as the focus comes to the list; the label and the
    // list point to each other. No entry is current or chosen before the
    // user's first key, so none looks chosen that would not count.
    void theQuestionLabelsTheList_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("list");
        QTest::newRow("topics") << kTopics << "List2";
        QTest::newRow("first question") << kQuestion << "List1";
        QTest::newRow("second question") << kSecondQuestion << "List1";
    }
    void theQuestionLabelsTheList()
    {
        QFETCH(int, view);
        QFETCH(QString, list);
        QString labelText;
        QString listName;
        bool labelledBy = false;
        bool labelFor = false;
        bool focused = false;
        QStringList current;
        withView(view, [&](QWidget *shown) {
            const Form2Controls controls(*shown);
            auto *shownList = shown->findChild<QListWidget *>(list);
            QAccessibleInterface *listIface = QAccessible::queryAccessibleInterface(shownList);
            QAccessibleInterface *labelIface = QAccessible::queryAccessibleInterface(controls.Label1);
            labelText = controls.Label1->text();
            listName = listIface->text(QAccessible::Name);
            for (const auto &[other, relation] : listIface->relations(QAccessible::Label))
                labelledBy = labelledBy || other->object() == controls.Label1;
            for (const auto &[other, relation] : labelIface->relations(QAccessible::Labelled))
                labelFor = labelFor || other->object() == shownList;
            // The list must hold the focus, so a screen reader reads the label's text as it
            // arrives.
            focused = shown->focusWidget() == shownList;
            for (int i = 0; i < listIface->childCount(); ++i) {
                const QAccessible::State state = listIface->child(i)->state();
                // An entry focused or selected before any key would read as chosen; none may be.
                if (state.focused || state.selected)
                    current << listIface->child(i)->text(QAccessible::Name);
            }
        });
        QVERIFY(labelledBy);
        QVERIFY(labelFor);
        QVERIFY(focused);
        QVERIFY2(current.isEmpty(), qPrintable(current.join(QLatin1Char(','))));
        // The topics list has a fixed name; a question's list is named by the question's text,
        // which must be neither empty nor the waiting prompt.
        if (list == QLatin1String("List2")) {
            QCOMPARE(listName, QStringLiteral("Темы анкетирования"));
        } else {
            QVERIFY(!labelText.isEmpty());
            QVERIFY(labelText != QStringLiteral("Подождите..."));
            QCOMPARE(listName, labelText);
        }
    }

    // The read-only texts are read with the caret: the arrow keys and Ctrl+End
    // move it, as in a text box, and a web page's pictures read as their
    // alternative text.
    void readOnlyTextsMoveTheirCaret_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("control");
        QTest::newRow("manual") << int(Form1::tabInstruction) << "RichTextBox2";
        QTest::newRow("news") << int(Form1::tabNews) << "Text4";
        QTest::newRow("web page") << int(Form1::tabPhotoAndSearch) << "WebBrowser1";
    }
    void readOnlyTextsMoveTheirCaret()
    {
        QFETCH(int, view);
        QFETCH(QString, control);
        // The page is written for every row, though only the web-page row opens it.
        const QString page = m_install->program.filePath(QStringLiteral("страница.html"));
        QFile html(page);
        QVERIFY(html.open(QIODevice::WriteOnly));
        // Nothing makes the picture's file; what counts is that its alternative text reads in
        // line, in place of an object replacement character.
        html.write("<html><head><meta charset=\"utf-8\"></head><body><p>Ладонь <img src=\"ладонь.png\" "
                   "alt=\"Рисунок ладони\"> широкая.</p><p>Пальцы длинные.</p><p>Линия жизни.</p></body></html>");
        html.close();
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        namedControl<XTab>(window, "XTab1")->setCurrentTab(view);
        namedControl<QPlainTextEdit>(window, "Text4")
            ->setPlainText(QStringLiteral("Первая новость.\nВторая новость.\nТретья новость."));
        if (control == QLatin1String("WebBrowser1")) {
            namedControl<WebBrowser>(window, "WebBrowser1")->navigate(page);
            // The list is hidden and the browser shown, as when an article is open.
            namedControl<QListWidget>(window, "List1")->hide();
            namedControl<WebBrowser>(window, "WebBrowser1")->show();
        }
        window.show();
        // Active, not merely exposed, since the key clicks that follow need keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *shown = namedControl<QWidget>(window, control.toLatin1().constData());
        shown->setFocus();
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown);
        QCOMPARE(iface->role(), QAccessible::EditableText);
        QVERIFY(iface->state().readOnly);
        QAccessibleTextInterface *text = iface->textInterface();
        QVERIFY(text);
        QVERIFY(text->characterCount() > 0);
        const QString whole = text->text(0, text->characterCount());
        QVERIFY2(!whole.contains(QChar::ObjectReplacementCharacter), qPrintable(whole));
        if (control == QLatin1String("WebBrowser1"))
            QVERIFY2(whole.contains(QStringLiteral("Ладонь Рисунок ладони широкая.")), qPrintable(whole));
        // The caret starts at offset 0; one Down must move it to a later offset, into the second
        // line.
        QCOMPARE(text->cursorPosition(), 0);
        QTest::keyClick(shown, Qt::Key_Down);
        const int secondLine = text->cursorPosition();
        QVERIFY(secondLine > 0);
        int start = -1;
        int end = -1;
        // The line boundary at the caret must enclose it and read as that same span of the whole
        // text.
        const QString line = text->textAtOffset(secondLine, QAccessible::LineBoundary, &start, &end);
        // The line read at the caret holds it, and reads as the text there.
        QVERIFY(start <= secondLine && secondLine <= end);
        QCOMPARE(line, whole.mid(start, end - start));
        QTest::keyClick(shown, Qt::Key_End, Qt::ControlModifier);
        // Ctrl+End puts the caret at characterCount, just after the last character, and Ctrl+Home
        // brings it back to 0.
        QCOMPARE(text->cursorPosition(), text->characterCount());
        QTest::keyClick(shown, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(text->cursorPosition(), 0);
    }

    // The title-bar buttons' press clicks them.
    void aTitleBarButtonIsPressedByAssistiveTechnology()
    {
        // A plain parent widget is enough; the button is checked on its own, outside the main
        // window.
        QWidget window;
        auto *button = new xptopbuttons(&window);
        button->setValue(xptopbuttons::Minimise);
        QSignalSpy clicks(button, &xptopbuttons::Click);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The press may arrive through the event loop, so the count is awaited rather than read at
        // once.
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Свернуть"));
    }

    // The list the question hides reports neither showing nor focused entries,
    // and the question labels the answers.
    void aHiddenListReportsNothingFocused_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("hiddenList");
        QTest::newRow("topics behind a question") << kQuestion << "List2";
        QTest::newRow("answers behind the topics") << kTopics << "List1";
    }
    void aHiddenListReportsNothingFocused()
    {
        QFETCH(int, view);
        QFETCH(QString, hiddenList);
        bool hidden = false;
        bool invisible = false;
        QStringList focusedEntries;
        bool labels = false;
        withView(view, [&](QWidget *shown) {
            auto *form = static_cast<Form2 *>(shown);
            auto *list = form->findChild<QListWidget *>(hiddenList);
            hidden = list->isHidden();
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
            invisible = iface->state().invisible;
            for (int i = 0; i < iface->childCount(); ++i) {
                const QAccessible::State state = iface->child(i)->state();
                // An entry is at fault if it reports focus or lacks the invisible state, so every
                // entry of the hidden list must be invisible.
                if (state.focused || !state.invisible)
                    focusedEntries << iface->child(i)->text(QAccessible::Name);
            }
            // The label on show names the list on show.
            const Form2Controls controls(*form);
            // The visible list is the other of the two: List2 when List1 is hidden, otherwise
            // List1.
            QListWidget *visibleList = hiddenList == QLatin1String("List1") ? controls.List2 : controls.List1;
            QAccessibleInterface *label = QAccessible::queryAccessibleInterface(controls.Label1);
            for (const auto &[other, relation] : label->relations(QAccessible::Labelled))
                labels = labels || other->object() == visibleList;
        });
        QVERIFY(hidden);
        QVERIFY(invisible);
        QVERIFY2(focusedEntries.isEmpty(), qPrintable(focusedEntries.join(QLatin1Char(','))));
        QVERIFY(labels);
    }

    // An article hides the results list: its entries do not report focused.
    void theHiddenResultsListReportsNothingFocused()
    {
        // One article file in Data, so that opening the result entry has something to show.
        QVERIFY(QDir(m_install->program.path()).mkpath(QStringLiteral("Data")));
        QFile article(m_install->program.filePath(QStringLiteral("Data/линии.txt")));
        QVERIFY(article.open(QIODevice::WriteOnly));
        article.write("text");
        article.close();
        FakeDialogs dialogs;
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *list = namedControl<QListWidget>(window, "List1");
        list->addItem(QStringLiteral("линии.txt"));
        list->setCurrentRow(0);
        list->setFocus();
        // Return opens the current entry, which must hide the list.
        QTest::keyClick(list, Qt::Key_Return);
        QVERIFY(list->isHidden());
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
        for (int i = 0; i < iface->childCount(); ++i) {
            QVERIFY(!iface->child(i)->state().focused);
            QVERIFY(iface->child(i)->state().invisible);
        }
        // Back at the list, the user goes on from the entry read.
        QTest::keyClick(window.focusWidget(), Qt::Key_Escape);
        QVERIFY(list->isVisible());
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), 0);
    }

private:
    // View numbers from 100 up lie above every tab index and name the questionnaire's steps: 100
    // its topics, 101 its first question, 102 its second.
    static constexpr int kTopics = 100;
    static constexpr int kQuestion = 101;
    static constexpr int kSecondQuestion = 102;

    // Shows the main window on a tab, or the questionnaire window as a run
    // shows its topics or its first question, and checks it there.
    void withView(int view, const std::function<void(QWidget *)> &check)
    {
        // Any view below kTopics is a tab of the main window, which lives only for the check.
        if (view < kTopics) {
            FakeDialogs dialogs;
            Form1 window(m_install->installation(), testCollaborators(dialogs));
            window.load();
            namedControl<XTab>(window, "XTab1")->setCurrentTab(view);
            window.show();
            // Exposed is enough here, since the checks read state and press no keys.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            check(&window);
            return;
        }
        FakeDialogs dialogs;
        Form2 form(m_install->installation(), dialogs);
        const Form2Controls controls(form);
        form.present(QPoint(100, 100));
        int waits = 0;
        bool checked = false;
        // Queued, so each step runs after the form's own handling of waiting has returned, not
        // inside it.
        connect(
            &form, &Form2::waiting, &form,
            [&] {
                ++waits;
                // The topic is chosen, then each question before the one
                // asked for is passed over.
                if (waits <= view - kTopics) {
                    if (waits == 1)
                        controls.List2->item(0)->setSelected(true);
                    controls.Command2->click();
                    return;
                }
                check(&form);
                checked = true;
                // Stopping right after the check lets the run end instead of going on through the
                // questions.
                controls.Command3->click();
            },
            Qt::QueuedConnection);
        form.Doing();
        // checked stays false if the run ended before it reached the view asked for, and the test
        // then fails.
        QVERIFY(checked);
    }

    std::unique_ptr<TemporaryInstallation> m_install;
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
