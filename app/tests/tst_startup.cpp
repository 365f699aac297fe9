/*
 * Tests what happens at startup: which tab the main window opens on, where the first-start marker
 * is written, and which user folders are made. It also checks what is logged and the order in
 * which the splash and the main window appear. init gives each test a temporary installation, and
 * the private installation helper turns it into an Installation with the user's fallback folder.
 * startAndReportTab loads a window and returns its current tab. Writing the marker during load is
 * what turns the next start from a first one into a later one.
 */
#include "app/form1.h"
#include "app/form3.h"
#include "app/tests/testcollaborators.h"
#include "platform/eventloop.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/testsupport/unwritablefolder.h"
#include "platform/widgets/richtextbox.h"
#include "platform/widgets/xtab.h"
#include "search/ui/searchpanel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// A missing or unreadable file gives an empty array, which never equals the expected marker text.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int startAndReportTab(const Installation &installation, Dialogs &dialogs)
{
    // The window is loaded but never shown; load alone decides the tab.
    Form1 window(installation, testCollaborators(dialogs));
    window.load();
    return namedControl<XTab>(window, "XTab1")->currentTab();
}

// A start that must ask nothing of the user.
int startAndReportTab(const Installation &installation)
{
    FakeDialogs dialogs;
    const int tab = startAndReportTab(installation, dialogs);
    // A message would make the tab's number -1, failing the comparison.
    return dialogs.messages.isEmpty() ? tab : -1;
}

// Records when watched windows are shown and hidden.
class VisibilityLog : public QObject
{
public:
    QStringList events;
    // Returning false lets every event go on to the watched window unchanged.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            events << watched->objectName() + QStringLiteral(" shown");
        else if (event->type() == QEvent::Hide)
            events << watched->objectName() + QStringLiteral(" hidden");
        return false;
    }
};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
    }
    void cleanup()
    {
        // A test may have taken write rights from the program folder; they are given back before
        // the temporary folder is removed.
        QFile::setPermissions(m_install->program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        m_install.reset();
    }

    void firstStartOpensTheInstructionAndWritesTheMarker()
    {
        FakeDialogs dialogs;
        QCOMPARE(startAndReportTab(installation(), dialogs), int(Form1::tabInstruction));
        // The marker holds 'done' followed by CR LF.
        QCOMPARE(readAll(m_install->program.filePath(Installation::firstStartMarker)), QByteArray("done\r\n"));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void laterStartsOpenThePhotoTab()
    {
        // Only the first start opens the instruction; each start after it opens the photo tab.
        QCOMPARE(startAndReportTab(installation()), int(Form1::tabInstruction));
        QCOMPARE(startAndReportTab(installation()), int(Form1::tabPhotoAndSearch));
        QCOMPARE(startAndReportTab(installation()), int(Form1::tabPhotoAndSearch));
    }

    void deletingTheMarkerMakesTheNextStartAFirstOne()
    {
        startAndReportTab(installation());
        QVERIFY(QFile::remove(m_install->program.filePath(Installation::firstStartMarker)));
        QCOMPARE(startAndReportTab(installation()), int(Form1::tabInstruction));
    }

    void aMarkerWithOtherTextStillMarksALaterStart()
    {
        // An empty file is enough: the marker's presence, not its text, makes a start a later one.
        QFile f(m_install->program.filePath(Installation::firstStartMarker));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QCOMPARE(startAndReportTab(installation()), int(Form1::tabPhotoAndSearch));
    }

    void readOnlyProgramFolderKeepsTheMarkerInTheFallback()
    {
        FakeDialogs dialogs;
        QFile::setPermissions(m_install->program.path(), QFile::ReadOwner | QFile::ExeOwner);
        // Root ignores the bits: there the folder is declared read-only instead.
        const Installation readOnly = installation(Installation::isWritable(m_install->program.path())
                                                       ? Installation::ProgramFolderWrites::Never
                                                       : Installation::ProgramFolderWrites::AsAllowed);
        QCOMPARE(startAndReportTab(readOnly, dialogs), int(Form1::tabInstruction));
        QVERIFY(!QFile::exists(m_install->program.filePath(Installation::firstStartMarker)));
        // The marker goes to the fallback folder instead, with the same content, and nothing is
        // asked of the user.
        QCOMPARE(readAll(fallback() + QLatin1Char('/') + Installation::firstStartMarker), QByteArray("done\r\n"));
        QVERIFY(dialogs.messages.isEmpty());
        // The marker in the fallback counts on the next start.
        QCOMPARE(startAndReportTab(readOnly, dialogs), int(Form1::tabPhotoAndSearch));
    }

    // Where the program folder is not the user's, the start makes the user's
    // own folders for articles and questionnaires beside the marker, empty;
    // a copy the user may write keeps using its own.
    void theUsersFoldersAreMadeWhereTheProgramIsNotTheirs_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("installed") << true;
        QTest::newRow("a copy the user may write") << false;
    }
    void theUsersFoldersAreMadeWhereTheProgramIsNotTheirs()
    {
        QFETCH(bool, installed);
        // The optional keeps the folder unwritable until the test ends, in the installed case
        // only.
        std::optional<UnwritableFolder> shipped;
        if (installed) {
            shipped.emplace(m_install->program.path());
            QVERIFY(shipped->isEffective());
        }
        startAndReportTab(installation());
        for (const QString &name : {QStringLiteral("Data"), QStringLiteral("Anketa")}) {
            const QDir made(fallback() + QLatin1Char('/') + name);
            // Data and Anketa exist under the fallback only when installed, and empty then;
            // neither is ever made in the program folder.
            QCOMPARE(made.exists(), installed);
            QVERIFY(!installed || made.isEmpty());
            QVERIFY(!QFileInfo::exists(m_install->program.filePath(name)));
        }
    }

    // Nowhere to write the marker: the start goes on as a first one, and why is
    // logged for whoever turns the program's log on.
    void anUnwritableMarkerIsLogged()
    {
        FakeDialogs dialogs;
        // A file stands where the user's data folder would be made.
        QFile blocker(fallback());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const QString marker = fallback() + QLatin1Char('/') + Installation::firstStartMarker;
        // Turns on the info level of the log category so the message is produced. The rules are
        // reset below so later tests are not affected.
        QLoggingCategory::setFilterRules(QStringLiteral("palmora.app.info=true"));
        // The expected message names the escaped marker path and, after ' - ', a reason. QTest
        // fails the test if the message never arrives.
        QTest::ignoreMessage(
            QtInfoMsg,
            QRegularExpression(
                QStringLiteral("^first-start marker not written to %1 - \\S").arg(QRegularExpression::escape(marker))));
        // Never keeps the marker out of the program folder, so the blocked fallback is the only
        // place left.
        QCOMPARE(startAndReportTab(installation(Installation::ProgramFolderWrites::Never), dialogs),
                 int(Form1::tabInstruction));
        QLoggingCategory::setFilterRules(QString());
        QVERIFY(!QFile::exists(marker));
        QVERIFY(dialogs.messages.isEmpty());
    }

    void missingManualAndDataLeaveTheWindowUsable()
    {
        FakeDialogs dialogs;
        Form1 window(installation(), testCollaborators(dialogs));
        window.load();
        // Without a manual the manual box stays empty and no message is shown.
        QVERIFY(namedControl<RichTextBox>(window, "RichTextBox2")->text().isEmpty());
        QVERIFY(dialogs.messages.isEmpty());
    }

    void presentManualIsLoaded()
    {
        QFile manual(m_install->program.filePath(QStringLiteral("инструкция.rtf")));
        QVERIFY(manual.open(QIODevice::WriteOnly));
        manual.write("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}");
        manual.close();
        FakeDialogs dialogs;
        Form1 window(installation(), testCollaborators(dialogs));
        window.load();
        QCOMPARE(namedControl<RichTextBox>(window, "RichTextBox2")->text(), QStringLiteral("Привет"));
        manual.remove();
    }

    void searchIntervalStartsAtTheDefault()
    {
        FakeDialogs dialogs;
        Form1 window(installation(), testCollaborators(dialogs));
        window.load();
        QCOMPARE(namedControl<SearchPanel>(window, "searchPanel")->state().Search_Int, SearchInterval::kDefault);
    }

    void splashIsShownFirstAndHiddenBeforeTheMainWindow()
    {
        FakeDialogs dialogs;
        VisibilityLog log;
        Form3 splash(installation(), testCollaborators(dialogs), 20);
        splash.installEventFilter(&log);
        // The main window only exists once the splash creates it, so the log is attached at that
        // signal.
        connect(&splash, &Form3::mainWindowCreated, this, [&](Form1 *window) { window->installEventFilter(&log); });
        splash.start();
        QVERIFY(splash.tickCount() >= 1);
        // The exact order shows the splash is hidden before the main window is shown.
        QCOMPARE(log.events,
                 (QStringList{QStringLiteral("Form3 shown"), QStringLiteral("Form3 hidden"),
                              QStringLiteral("Form1 shown")}));
        QVERIFY(splash.mainWindow()->isVisible());
    }

    // The main window is built during the splash's second and loads after it.
    void mainWindowIsBuiltWhileTheSplashShows()
    {
        FakeDialogs dialogs;
        Form3 splash(installation(), testCollaborators(dialogs), 20);
        bool splashOnScreen = false;
        bool loadedEarly = true;
        // Captures the moment of creation: the splash must still be on screen, and the marker must
        // not exist yet.
        connect(&splash, &Form3::mainWindowCreated, this, [&](Form1 *) {
            splashOnScreen = splash.isVisible();
            // Not yet loaded: the load writes the first-start marker.
            loadedEarly = QFile::exists(m_install->program.filePath(Installation::firstStartMarker));
        });
        splash.start();
        QVERIFY(splashOnScreen);
        QVERIFY(!loadedEarly);
        // By the time start returns, the load has run and written the marker.
        QVERIFY(QFile::exists(m_install->program.filePath(Installation::firstStartMarker)));
        QVERIFY(splash.mainWindow()->isVisible());
    }

private:
    // The user's data folder does not exist until something is written there.
    QString fallback() const { return m_install->fallback.filePath(QStringLiteral("palmora")); }
    // Every start in a test uses the same fallback folder, so a marker written by one start is
    // seen by the next.
    Installation installation(
        Installation::ProgramFolderWrites writes = Installation::ProgramFolderWrites::AsAllowed) const
    {
        return m_install->installation(writes, fallback());
    }

    std::unique_ptr<TemporaryInstallation> m_install;
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
