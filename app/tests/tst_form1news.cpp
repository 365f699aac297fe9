/*
 * Runs Form1's news fetch against a TemporaryInstallation rebuilt for each test, with FakeDialogs
 * collecting the messages the window would show. Without news.ini, load() stays silent and only
 * Command9 reports a failure. When news.ini names a local TestHttpServer page, load() shows the
 * news once before the window is visible and writes it into Text4. A later Command9 click then
 * adds nothing.
 */
#include "app/form1.h"
#include "app/tests/testcollaborators.h"
#include "controls/xpb.h"
#include "news/tests/testhttpserver.h"
#include "platform/eventloop.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/textcodec.h"

#include <QAbstractButton>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The news fetch as the main window makes it: at start-up and from the news button.
class TestForm1News : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // A fresh installation per test keeps one test's news.ini out of the next.
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
    }
    void cleanup() { m_install.reset(); }

    void withoutNewsIniOnlyTheButtonReports()
    {
        FakeDialogs dialogs;
        dialogs.expectMessages();
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        window.load();
        QVERIFY(dialogs.messages.isEmpty());

        namedControl<XpB>(window, "Command9")->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text,
                 QStringLiteral("Неудается подключиться к серверу, проверьте соединение с Internet."));
    }

    void startUpAnnouncesBeforeTheWindowIsShown()
    {
        // The page is served in Windows-1251, with a [news] first line and CRLF line ends.
        TestHttpServer server;
        QVERIFY(server.isListening());
        TestHttpServer::Answer page;
        page.body = TextCodec::toCp1251(u"[news]\r\nДобро пожаловать");
        page.contentType = "text/plain; charset=windows-1251";
        server.setAnswer(QStringLiteral("/news.txt"), page);
        QFile ini(m_install->program.filePath(QStringLiteral("news.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // news.ini holds just the page's URL and a CRLF.
        ini.write(server.url(QStringLiteral("/news.txt")).toEncoded() + "\r\n");
        ini.close();

        FakeDialogs dialogs;
        dialogs.expectMessages();
        Form1 window(m_install->installation(), testCollaborators(dialogs));
        // Starts true, so only a message arriving while the window is hidden can set it false.
        bool shownDuringMessage = true;
        dialogs.onMessage = [&](const QString &) { shownDuringMessage = window.isVisible(); };
        window.load();

        QCOMPARE(dialogs.messages.size(), 1);
        // The dialog text is a fixed heading, three CRLFs and the line after the [news] header.
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("Новости:\r\n\r\n\r\nДобро пожаловать"));
        QVERIFY(!shownDuringMessage);
        QVERIFY(namedControl<QPlainTextEdit>(window, "Text4")
                    ->toPlainText()
                    .contains(QStringLiteral("\nДобро пожаловать\n")));

        // Pressing the button again finds nothing new and says nothing.
        namedControl<XpB>(window, "Command9")->click();
        QCOMPARE(dialogs.messages.size(), 1);
    }

private:
    std::unique_ptr<TemporaryInstallation> m_install;
};

QTEST_MAIN(TestForm1News)
#include "tst_form1news.moc"
