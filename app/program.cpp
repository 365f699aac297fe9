#include "app/program.h"

#include "app/form3.h"
#include "app/programoptions.h"
#include "app/russiantranslations.h"
#include "platform/eventloop.h"
#include "platform/widgets/programstyle.h"
#include "platform/widgets/windowaccessible.h"

#include <QApplication>
#include <QStyle>
#include <QTextStream>

#include <clocale>

int Program::run(int argc, char *argv[], const Collaborators &collaborators,
                 const std::function<void(Form3 &splash)> &watchSplash)
{
    // Help and version need no display, so they come before the application.
    std::setlocale(LC_ALL, "");
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    if (const std::optional<int> status = ProgramOptions::handle(arguments, out))
        return *status;

    // Before the application: the accessibility bridge reads its name at once.
    WindowAccessible::install(QStringLiteral("Пальмора"));
    QApplication app(argc, argv);
    // Frames of lists and text boxes in whole device pixels on scaled
    // screens, over the style the user or the desktop chose.
    QApplication::setStyle(new ProgramStyle(QApplication::style()->name()));
    QApplication::setApplicationName(QStringLiteral("Palmora"));
    QApplication::setOrganizationName(QStringLiteral("Palmora"));
    // Desktops find the menu entry, and its icon, for the window by this name.
    QApplication::setDesktopFileName(QStringLiteral("ru.velmaris.palmora"));
    Form3 splash(Installation::ofRunningProgram(), collaborators);
    // Qt's own texts are for the main window's dialogs, not the splash.
    QObject::connect(&splash, &Form3::shown, &splash, [] { RussianTranslations::install(); });
    if (watchSplash)
        watchSplash(splash);
    splash.start();
    // Closed during the start-up: there is no loop left to leave.
    if (EventLoop::quitRequested())
        return 0;
    return QApplication::exec();
}
