#include "app/collaborators.h"
#include "app/program.h"

int main(int argc, char *argv[])
{
    // What the program runs with: Qt's own message boxes and file dialogs,
    // files written through a temporary and replaced at once, the workbook
    // readers of every format it knows, and the window system's own minimise.
    const Collaborators collaborators{Dialogs::system(), SafeFile(), QuestionnaireEngine::workbookReaders(),
                                      &WindowStateRequest::ask};
    return Program::run(argc, argv, collaborators);
}
