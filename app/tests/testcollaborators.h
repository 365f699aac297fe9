#pragma once

#include "app/collaborators.h"
#include "platform/testsupport/fakedialogs.h"

// A test's windows write with the program's own file writer, read workbooks
// with its own readers and ask the window system itself; only the dialogs
// answer for the user.
inline Collaborators testCollaborators(Dialogs &dialogs)
{
    return {dialogs, SafeFile(), QuestionnaireEngine::workbookReaders(), &WindowStateRequest::ask};
}
