/*
 * Checks that the application's windows keep their own colours whatever the desktop scheme is.
 * Each data row holds a function that builds one window, shows it and grabs it. The test calls
 * that function once under the palette the application started with and once under a full dark
 * palette, then compares the two images pixel by pixel. initTestCase records the starting palette
 * and prepares a temporary installation with the manual and a first-start marker. cleanup puts the
 * starting palette back after every row, and the installation is released only in cleanupTestCase,
 * after every row has run.
 */
#include "app/form1.h"
#include "app/tests/testcollaborators.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/widgets/xtab.h"
#include "questionnaire/form2.h"
#include "questionnaire/tests/form2controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A dark desktop scheme as a platform theme hands it to the application:
// every role of every group dark or light-on-dark.
QPalette darkDesktop()
{
    // Starts from a default palette and overwrites each role in the table below, so any role
    // missing from the table keeps what a default-constructed QPalette gives it.
    QPalette p;
    const struct
    {
        QPalette::ColorRole role;
        QColor colour;
    } roles[] = {
        {QPalette::WindowText, QColor(240, 240, 240)},  {QPalette::Button, QColor(53, 53, 53)},
        {QPalette::Light, QColor(80, 80, 80)},          {QPalette::Midlight, QColor(66, 66, 66)},
        {QPalette::Dark, QColor(30, 30, 30)},           {QPalette::Mid, QColor(40, 40, 40)},
        {QPalette::Text, QColor(240, 240, 240)},        {QPalette::BrightText, QColor(255, 80, 80)},
        {QPalette::ButtonText, QColor(240, 240, 240)},  {QPalette::Base, QColor(36, 36, 36)},
        {QPalette::Window, QColor(50, 50, 50)},         {QPalette::Shadow, QColor(10, 10, 10)},
        {QPalette::Highlight, QColor(21, 83, 158)},     {QPalette::HighlightedText, QColor(250, 250, 250)},
        {QPalette::Link, QColor(120, 170, 255)},        {QPalette::LinkVisited, QColor(200, 140, 255)},
        {QPalette::AlternateBase, QColor(44, 44, 44)},  {QPalette::ToolTipBase, QColor(30, 30, 30)},
        {QPalette::ToolTipText, QColor(230, 230, 230)}, {QPalette::PlaceholderText, QColor(140, 140, 140)},
    };
    // Each role gets the same colour in all three groups, so the result does not depend on whether
    // the grabbed window is active, inactive or disabled.
    for (const QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        for (const auto &r : roles)
            p.setColor(g, r.role, r.colour);
    }
    return p;
}

// Where two shots first differ, or nothing when they are the same.
QString firstDifference(const QImage &light, const QImage &dark)
{
    // Different sizes end the comparison at once, before the pixel loop reads the second image
    // with the first image's bounds.
    if (light.size() != dark.size())
        return QStringLiteral("sizes differ");
    // Both shots are converted to the same 32-bit RGB format, so equal colours compare equal even
    // if the two grabs come back in different formats.
    const QImage a = light.convertToFormat(QImage::Format_RGB32);
    const QImage b = dark.convertToFormat(QImage::Format_RGB32);
    // The scan goes row by row, so the reported mismatch is the top-most one and then the
    // left-most one in that row; QColor::name gives each side as #rrggbb.
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor ca = a.pixelColor(x, y);
            const QColor cb = b.pixelColor(x, y);
            if (ca != cb)
                return QStringLiteral("at (%1, %2): %3 under the light scheme, %4 under the dark one")
                    .arg(x)
                    .arg(y)
                    .arg(ca.name(), cb.name());
        }
    }
    // The empty string is the "same" result that the test checks with isEmpty.
    return QString();
}

using Shot = std::function<QImage()>;

} // namespace

// Registers the std::function alias as a meta-type, so QTest::addColumn<Shot> and QFETCH can carry
// it through the data rows.
Q_DECLARE_METATYPE(Shot)

namespace {

// Builds a fresh main window with fake dialogs, loads it, switches XTab1 to the given index (0 to
// 4 in the rows), shows the window and grabs it. A null image means the window was never exposed,
// and the test rejects that. The window is made inside the call, so it is built under whatever
// palette the test has just set.
QImage mainWindowOnTab(const Installation &installation, int tab)
{
    FakeDialogs dialogs;
    Form1 window(installation, testCollaborators(dialogs));
    window.load();
    namedControl<XTab>(window, "XTab1")->setCurrentTab(tab);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return QImage();
    return window.grab().toImage();
}

// Builds the questionnaire form at a fixed screen position with two topics, the second one
// selected. With asking set, it hides the topic list and fills in the answer list, the prompt and
// the two extra buttons instead.
QImage questionnaireWindow(const Installation &installation, bool asking)
{
    FakeDialogs dialogs;
    Form2 form(installation, dialogs);
    const Form2Controls controls(form);
    form.present(QPoint(100, 100));
    controls.List2->addItems({QStringLiteral("Линия жизни"), QStringLiteral("Линия сердца")});
    controls.List2->item(1)->setSelected(true);
    if (asking) {
        // As a question shows it: the prompt, the answers and both buttons.
        controls.List2->hide();
        controls.List1->show();
        controls.List1->addItems({QStringLiteral("Да"), QStringLiteral("Нет")});
        controls.List1->item(0)->setSelected(true);
        controls.Label1->setText(QStringLiteral("Длинная ли у вас линия жизни?"));
        controls.Command2->show();
        controls.Command3->show();
    }
    if (!QTest::qWaitForWindowExposed(&form))
        return QImage();
    return form.grab().toImage();
}

} // namespace

// The windows wear the program's own colours: a dark desktop scheme, handed to
// the application before they are made, changes none of their pixels.
class TestDesktopScheme : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Read before anything changes the palette, so this is the scheme the application started
        // with; cleanup and each row return to it.
        m_light = QApplication::palette();
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        // The manual, so the instruction tab shows its headings and text.
        QVERIFY(QFile::copy(QStringLiteral(PALMORA_SAMPLE_DIR "/инструкция.rtf"),
                            m_install->program.filePath(QStringLiteral("инструкция.rtf"))));
        // Not the first start: no marker gets written on the way.
        QFile marker(m_install->program.filePath(Installation::firstStartMarker));
        // Opening for writing creates the empty marker file, and the QFile closes it when it goes
        // out of scope.
        QVERIFY(marker.open(QIODevice::WriteOnly));
    }
    void init() { clearQuitFlag(); }
    // Restores the starting palette even when a row fails after the dark palette was set, so the
    // next row does not begin dark.
    void cleanup() { QApplication::setPalette(m_light); }
    void cleanupTestCase() { m_install.reset(); }

    void windowsLookTheSameUnderADarkScheme_data()
    {
        QTest::addColumn<Shot>("shot");
        // Data functions run after initTestCase, so m_install is already set; each lambda captures
        // its own copy of this installation value.
        const Installation installation = m_install->installation();
        QTest::newRow("main window, instruction") << Shot([=] { return mainWindowOnTab(installation, 0); });
        QTest::newRow("main window, photo and search") << Shot([=] { return mainWindowOnTab(installation, 1); });
        QTest::newRow("main window, settings") << Shot([=] { return mainWindowOnTab(installation, 2); });
        QTest::newRow("main window, news") << Shot([=] { return mainWindowOnTab(installation, 3); });
        QTest::newRow("main window, about") << Shot([=] { return mainWindowOnTab(installation, 4); });
        QTest::newRow("questionnaire, topics") << Shot([=] { return questionnaireWindow(installation, false); });
        QTest::newRow("questionnaire, question") << Shot([=] { return questionnaireWindow(installation, true); });
    }
    void windowsLookTheSameUnderADarkScheme()
    {
        QFETCH(Shot, shot);
        // The light palette is set again before the first shot, so both shots of a row come from
        // newly made windows under a known palette, light first and dark second.
        QApplication::setPalette(m_light);
        const QImage light = shot();
        QVERIFY(!light.isNull());
        QApplication::setPalette(darkDesktop());
        const QImage dark = shot();
        QVERIFY(!dark.isNull());
        const QString difference = firstDifference(light, dark);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

private:
    QPalette m_light;
    std::unique_ptr<TemporaryInstallation> m_install;
};

QTEST_MAIN(TestDesktopScheme)
#include "tst_desktopscheme.moc"
