/*
 * Checks where Installation puts the files the program writes and where it finds them again, each
 * case built over fresh temporary folders for the program and its fallback. The outcome is driven
 * by the .installed-at marker, by read-only permissions (with Never where root ignores them) and
 * by the ProgramFolderWrites setting. Tests that change XDG_DATA_HOME, HOME or the application
 * names put them back before comparing.
 */
#include "platform/installation.h"
#include "platform/testsupport/unwritablefolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

class TestInstallation : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A fresh temporary folder is writable and has no .installed-at marker, so the default
    // AsAllowed puts the marker file directly beside the program.
    void writesBesideTheProgramWhenItCan()
    {
        QTemporaryDir dir;
        QCOMPARE(Installation(dir.path()).writePath(Installation::firstStartMarker),
                 dir.filePath(Installation::firstStartMarker));
    }

    // The installation names its folder; a copy of it elsewhere is a copy.
    void anInstalledFolderIsNeverWritten_data()
    {
        // With no marker, writes go beside the program; a marker naming this very folder sends
        // them to the fallback; a marker naming any other path marks a copy, which writes beside
        // itself.
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("namesThisFolder");
        QTest::addColumn<bool>("beside");
        QTest::newRow("no marker") << false << false << true;
        QTest::newRow("installed here") << true << true << false;
        QTest::newRow("a copy of an installation") << true << false << true;
    }
    void anInstalledFolderIsNeverWritten()
    {
        QFETCH(bool, marked);
        QFETCH(bool, namesThisFolder);
        QFETCH(bool, beside);
        QTemporaryDir program;
        QTemporaryDir fallback;
        if (marked) {
            QFile marker(program.filePath(QStringLiteral(".installed-at")));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            // The marker holds one path and a newline; the other path is a fixed one that never
            // equals a temporary folder.
            marker.write((namesThisFolder ? program.path() : QStringLiteral("/usr/lib/palmora")).toUtf8() + '\n');
        }
        const Installation installation(program.path(), fallback.path());
        // The folder stays writable in every row, so the marker alone decides where the write
        // goes.
        QVERIFY(Installation::isWritable(program.path()));
        const QString expected =
            (beside ? program.path() : fallback.path()) + QLatin1Char('/') + Installation::firstStartMarker;
        QCOMPARE(installation.writePath(Installation::firstStartMarker), expected);
        // In the installed row nothing has been written to the fallback yet, so existingPath gives
        // the program folder's path rather than the one writePath gives.
        QCOMPARE(installation.existingPath(Installation::firstStartMarker),
                 beside ? expected : program.filePath(Installation::firstStartMarker));
    }

    void fallsBackWhenTheProgramFolderIsReadOnly()
    {
        QTemporaryDir program;
        QTemporaryDir fallback;
        // Owner read and execute only, so the folder can be listed but no file can be made in it.
        QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::ExeOwner);
        // Root ignores the bits: there the folder is declared read-only instead.
        const Installation installation(program.path(), fallback.path() + QStringLiteral("/sub"),
                                        Installation::isWritable(program.path())
                                            ? Installation::ProgramFolderWrites::Never
                                            : Installation::ProgramFolderWrites::AsAllowed);
        // The fallback's sub folder does not exist beforehand, and QFile does not make folders, so
        // opening the file next succeeds only if the folder exists by then.
        const QString path = installation.writePath(QStringLiteral("mes.txt"));
        QCOMPARE(path, fallback.path() + QStringLiteral("/sub/mes.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Once the file is present in the fallback, reading back finds it there rather than in the
        // program folder.
        QCOMPARE(installation.existingPath(QStringLiteral("mes.txt")), path);
        QFile::setPermissions(program.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A copy the user may write reads its own folders alone; an installed or
    // read-only one reads the user's folders after the shipped ones, and
    // makes them there, never beside the program.
    void aUserAddsToTheShippedFoldersWhereTheProgramIsNotTheirs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("userFolders");
        // Only a writable copy with no marker reads its own folders alone; an installed copy and a
        // read-only one each get a second, user folder.
        QTest::newRow("a copy the user may write") << QStringLiteral("writable") << false;
        QTest::newRow("installed here") << QStringLiteral("installed") << true;
        QTest::newRow("read-only") << QStringLiteral("read-only") << true;
    }
    void aUserAddsToTheShippedFoldersWhereTheProgramIsNotTheirs()
    {
        QFETCH(QString, kind);
        QFETCH(bool, userFolders);
        QTemporaryDir program;
        QTemporaryDir user;
        if (kind == QLatin1String("installed")) {
            QFile marker(program.filePath(QStringLiteral(".installed-at")));
            QVERIFY(marker.open(QIODevice::WriteOnly));
            marker.write(program.path().toUtf8() + '\n');
        }
        const QString data = user.filePath(QStringLiteral("palmora"));
        // Made only for the read-only row, and ended by reset before the program folder is listed.
        std::optional<UnwritableFolder> readOnly;
        if (kind == QLatin1String("read-only")) {
            readOnly.emplace(program.path());
            QVERIFY(readOnly->isEffective());
        }
        const Installation installation(program.path(), data);
        const QStringList names{QStringLiteral("Data"), QStringLiteral("Anketa")};
        for (const QString &name : names) {
            // The shipped folder comes first and the user's second, so where both hold a file of
            // the same name, the user's copy is the one read.
            QStringList expected{program.filePath(name)};
            if (userFolders)
                expected << data + QLatin1Char('/') + name;
            QCOMPARE(installation.readFolders(name), expected);
            // Succeeds in every row: for a writable copy there is no user folder to make, and the
            // data folder is then expected not to hold one.
            QVERIFY(installation.makeUserFolder(name));
            QCOMPARE(QFileInfo(data + QLatin1Char('/') + name).isDir(), userFolders);
            QVERIFY(!QFileInfo::exists(program.filePath(name)));
        }
        if (userFolders) {
            // Made empty, and left as the user filled them on later starts.
            QVERIFY(QDir(data + QStringLiteral("/Data")).isEmpty());
            QFile own(data + QStringLiteral("/Data/своя.txt"));
            QVERIFY(own.open(QIODevice::WriteOnly));
            own.close();
            // Calling it again on a folder that exists and holds a file succeeds and keeps the
            // file.
            QVERIFY(installation.makeUserFolder(QStringLiteral("Data")));
            QVERIFY(own.exists());
        }
        readOnly.reset();
        // Hidden entries count too, so the program folder must hold nothing but the marker this
        // test itself wrote.
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 kind == QLatin1String("installed") ? QStringList{QStringLiteral(".installed-at")} : QStringList());
    }

    // The user's folders follow XDG_DATA_HOME, and ~/.local/share without it.
    void userFoldersFollowTheDataHome_data()
    {
        QTest::addColumn<bool>("dataHomeSet");
        QTest::newRow("XDG_DATA_HOME set") << true;
        QTest::newRow("XDG_DATA_HOME unset") << false;
    }
    void userFoldersFollowTheDataHome()
    {
#ifndef Q_OS_LINUX
        QSKIP("The user's data folder is read from XDG_DATA_HOME on Linux only");
#endif
        QFETCH(bool, dataHomeSet);
        QTemporaryDir program;
        QTemporaryDir home;
        // qgetenv gives a null array for an unset variable and an empty one for a variable set to
        // nothing, so isNull decides between unsetting and restoring.
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        const QByteArray savedHome = qgetenv("HOME");
        // HOME points at a temporary folder so that the default ~/.local/share resolves inside it
        // when XDG_DATA_HOME is unset.
        qputenv("HOME", home.path().toLocal8Bit());
        if (dataHomeSet)
            qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
        else
            qunsetenv("XDG_DATA_HOME");
        // Never makes writes skip the program folder, so the user's folder always appears second
        // in the list.
        const QStringList folders = Installation(program.path(), Installation::defaultUserDataFolder(),
                                                 Installation::ProgramFolderWrites::Never)
                                        .readFolders(QStringLiteral("Data"));
        qputenv("HOME", savedHome);
        if (savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
        // With XDG_DATA_HOME set to home/data, the user folder is home/data/palmora/Data; unset,
        // it is home/.local/share/palmora/Data.
        QCOMPARE(folders,
                 (QStringList{program.filePath(QStringLiteral("Data")),
                              home.filePath(dataHomeSet ? QStringLiteral("data/palmora/Data")
                                                        : QStringLiteral(".local/share/palmora/Data"))}));
    }

    // The user's data location holds one folder of the program's own, not one
    // per organisation with the program's inside it.
    void fallbackIsOneFolderNamedAfterTheProgram_data()
    {
        QTest::addColumn<QString>("organization");
        QTest::addColumn<QString>("application");
        // The names vary from both set to both empty; in every row the folder is expected to be
        // data/palmora, lowercase and one level deep.
        QTest::newRow("names the executable sets") << QStringLiteral("Palmora") << QStringLiteral("Palmora");
        QTest::newRow("no organisation") << QString() << QStringLiteral("Palmora");
        QTest::newRow("no names") << QString() << QString();
    }
    void fallbackIsOneFolderNamedAfterTheProgram()
    {
#ifndef Q_OS_LINUX
        QSKIP("The user's data folder is read from XDG_DATA_HOME on Linux only");
#endif
        QFETCH(QString, organization);
        QFETCH(QString, application);
        QTemporaryDir data;
        const QByteArray savedData = qgetenv("XDG_DATA_HOME");
        const QString savedOrganization = QCoreApplication::organizationName();
        const QString savedApplication = QCoreApplication::applicationName();
        qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
        QCoreApplication::setOrganizationName(organization);
        QCoreApplication::setApplicationName(application);
        const QString folder = Installation::defaultUserDataFolder();
        QCoreApplication::setOrganizationName(savedOrganization);
        QCoreApplication::setApplicationName(savedApplication);
        if (savedData.isNull())
            qunsetenv("XDG_DATA_HOME");
        else
            qputenv("XDG_DATA_HOME", savedData);
        QCOMPARE(folder, data.path() + QStringLiteral("/palmora"));
    }

    // Reading back finds the file where this copy of the program writes it.
    void existingPathFollowsWhereTheFileIsWritten_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("inFallback");
        QTest::addColumn<bool>("expectFallback");
        // The fallback is expected only when writes go there (Never) and the file exists there. A
        // writable copy reads from the program folder even when only the fallback holds the file,
        // and with no file at all the program folder's path is returned.
        QTest::newRow("writable, another copy's file in the fallback") << true << false << true << false;
        QTest::newRow("writable, both") << true << true << true << false;
        QTest::newRow("read-only, shipped file and a newer one in the fallback") << false << true << true << true;
        QTest::newRow("read-only, shipped file alone") << false << true << false << false;
        QTest::newRow("read-only, fallback alone") << false << false << true << true;
        QTest::newRow("read-only, none") << false << false << false << false;
    }
    void existingPathFollowsWhereTheFileIsWritten()
    {
        QFETCH(bool, writable);
        QFETCH(bool, beside);
        QFETCH(bool, inFallback);
        QFETCH(bool, expectFallback);
        QTemporaryDir program;
        QTemporaryDir fallback;
        const Installation installation(program.path(), fallback.path(),
                                        writable ? Installation::ProgramFolderWrites::Always
                                                 : Installation::ProgramFolderWrites::Never);
        const QString name = QStringLiteral("allmes.txt");
        // Opening write-only creates an empty file; for an absent one the short-circuit skips the
        // open, so no file is made.
        for (const auto &[present, folder] :
             {std::pair{beside, program.path()}, std::pair{inFallback, fallback.path()}}) {
            QFile file(folder + QLatin1Char('/') + name);
            QVERIFY(!present || file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(installation.existingPath(name),
                 (expectFallback ? fallback.path() : program.path()) + QLatin1Char('/') + name);
    }
};

QTEST_GUILESS_MAIN(TestInstallation)
#include "tst_installation.moc"
