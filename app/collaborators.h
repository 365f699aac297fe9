#pragma once

#include "platform/controlhost/windowstaterequest.h"
#include "platform/safefile.h"
#include "platform/widgets/dialogs.h"
#include "questionnaire/questionnaireengine.h"

// What the windows work with beyond themselves: who shows their message boxes
// and file dialogs, what writes their files, what reads the questionnaire
// workbooks and what carries out the frame's minimise. main hands in the real
// ones; a test hands in dialogs that answer for the user.
struct Collaborators
{
    Dialogs &dialogs;
    SafeFile files;
    QuestionnaireEngine::ReaderFactory workbookReaders;
    WindowStateRequest::Handler requestWindowState;
};
