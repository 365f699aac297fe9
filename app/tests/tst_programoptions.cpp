/*
 * Tests the command-line handling that runs before any window is built. ProgramOptions::handle
 * gets the argument list, a text stream and a locale. For help or version requests the tests
 * expect it to write text to the stream and return 0. Help is checked in the C locale and in
 * Russian, and must still be found after Qt's own options. For no arguments, or only Qt's options,
 * handle is expected to return no value and write nothing, which lets the windows open.
 */
#include "app/programoptions.h"
#include "platform/installation.h"
#include "platform/release.h"

#include <QTest>
#include <QTextStream>

class TestProgramOptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answersBeforeAnyWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("says");
        const QLocale english = QLocale::c();
        const QLocale russian(QLocale::Russian, QLocale::Russia);
        QTest::newRow("help") << QStringList{QStringLiteral("--help")} << english << QStringLiteral("usage: palmora");
        // The short form is checked through a different part of the help text: the user's data
        // path.
        QTest::newRow("short help") << QStringList{QStringLiteral("-h")} << english
                                    << QStringLiteral("~/.local/share/palmora");
        QTest::newRow("help in Russian") << QStringList{QStringLiteral("--help")} << russian
                                         << QStringLiteral("использование: palmora");
        QTest::newRow("help after Qt's options")
            << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--help")}
            << english << QStringLiteral("--version");
        // scripts/first-start-marker.sh and the manual pages' generator read
        // the marker from the start of this line.
        QTest::newRow("help names the first-start marker where the scripts read it")
            << QStringList{QStringLiteral("--help")} << english
            << QStringLiteral("\nIt keeps the first-run marker ") + Installation::firstStartMarker
                + QStringLiteral(" and");
        QTest::newRow("help names the manual")
            << QStringList{QStringLiteral("--help")} << english
            << QStringLiteral("the manual \"") + Installation::manualFile.toString() + QStringLiteral("\"");
        // One expected string spans the line break, so this row fixes the order: address file,
        // then marker, then page, then archive.
        QTest::newRow("help names the news files") << QStringList{QStringLiteral("--help")} << english
                                                   << QStringLiteral("address in ") + Installation::newsAddressFile
                + QStringLiteral(".\n") + QStringLiteral("It keeps the first-run marker ")
                + Installation::firstStartMarker + QStringLiteral(" and the news files ") + Installation::newsPageFile
                + QStringLiteral(" and ") + Installation::newsArchiveFile;
        QTest::newRow("Russian help names the first-start marker")
            << QStringList{QStringLiteral("--help")} << russian
            << QStringLiteral("запуска ") + Installation::firstStartMarker + QStringLiteral(" и файлы");
        // The expected text is the program name, the build's version macro and a line end.
        QTest::newRow("version") << QStringList{QStringLiteral("--version")} << english
                                 << QStringLiteral("palmora " PALMORA_VERSION "\n");
    }
    void answersBeforeAnyWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QLocale, locale);
        QFETCH(QString, says);
        // handle receives an argv-style list whose first entry is the program name, so each row
        // gets one prepended.
        arguments.prepend(QStringLiteral("palmora"));
        QString text;
        QTextStream out(&text);
        QCOMPARE(ProgramOptions::handle(arguments, out, locale), std::optional<int>(0));
        // The whole output is printed on failure, so a changed wording shows at once.
        QVERIFY2(text.contains(says), qPrintable(text));
    }

    void anythingElseOpensTheWindows_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList{};
        QTest::newRow("Qt's own option") << QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen")};
    }
    void anythingElseOpensTheWindows()
    {
        QFETCH(QStringList, arguments);
        arguments.prepend(QStringLiteral("palmora"));
        QString text;
        QTextStream out(&text);
        // No locale is passed here, so handle's default argument is used.
        QCOMPARE(ProgramOptions::handle(arguments, out), std::nullopt);
        // An empty stream is part of the contract: anything written here would reach the console
        // before the windows open.
        QVERIFY(text.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProgramOptions)
#include "tst_programoptions.moc"
