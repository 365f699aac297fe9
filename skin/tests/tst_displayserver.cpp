#include "skin/displayserver.h"

#include <QTest>

// Whether the program talks to XWayland is told by the X server's own
// answer, whatever the environment says.
class TestDisplayServer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void xwaylandIsToldByItsOutputs_data()
    {
        QTest::addColumn<QStringList>("outputs");
        QTest::addColumn<bool>("xwayland");
        QTest::newRow("XWayland, one output") << QStringList{QStringLiteral("XWAYLAND0")} << true;
        QTest::newRow("XWayland, two outputs")
            << QStringList{QStringLiteral("XWAYLAND0"), QStringLiteral("XWAYLAND1")} << true;
        QTest::newRow("XWayland after an output came back") << QStringList{QStringLiteral("XWAYLAND12")} << true;
        QTest::newRow("Xorg, a laptop and a monitor")
            << QStringList{QStringLiteral("eDP-1"), QStringLiteral("HDMI-1")} << false;
        QTest::newRow("Xvfb") << QStringList{QStringLiteral("screen")} << false;
        QTest::newRow("an output merely named like it") << QStringList{QStringLiteral("XWAYLAND")} << false;
        QTest::newRow("no outputs told") << QStringList{} << false;
    }
    void xwaylandIsToldByItsOutputs()
    {
        QFETCH(QStringList, outputs);
        QFETCH(bool, xwayland);
        // An X client started with the variable dropped (env -i, sudo).
        qunsetenv("WAYLAND_DISPLAY");
        QCOMPARE(DisplayServer::isXWayland(outputs), xwayland);
        // And one that kept it while its server is a plain X server.
        qputenv("WAYLAND_DISPLAY", "wayland-0");
        QCOMPARE(DisplayServer::isXWayland(outputs), xwayland);
    }
};

QTEST_GUILESS_MAIN(TestDisplayServer)
#include "tst_displayserver.moc"
