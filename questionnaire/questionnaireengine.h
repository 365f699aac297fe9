#pragma once

#include "questionnaire/questionblocks.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QuestionnaireView;
class WorkbookReader;

// The questionnaire run, without a widget: lists the topics of the Anketa
// folder, lets the user choose some, then walks each chosen workbook row by
// row, one question at a time, and hands the results of the chosen answers on.
// It waits for the user by turning the event loop through its view, so the
// main window stays usable meanwhile.
class QuestionnaireEngine
{
public:
    // The workbook file at a path, opened by a reader of its own; nullptr,
    // with the reason for the user, when it cannot be read.
    using ReaderFactory = std::function<std::unique_ptr<WorkbookReader>(const QString &path, QString *error)>;

    // The topics are the workbooks of topicsFolders (the installation's Anketa
    // folders, the user's last: of two workbooks of one topic, the later
    // folder's is read); every topic gets a reader of its own from readers.
    QuestionnaireEngine(QuestionnaireView &view, QStringList topicsFolders, ReaderFactory readers);
    QuestionnaireEngine(QuestionnaireView &view, const QString &topicsFolder, ReaderFactory readers)
        : QuestionnaireEngine(view, QStringList{topicsFolder}, std::move(readers))
    {}

    // The program's readers: the reader of each file's format, told by its content.
    static ReaderFactory workbookReaders();

    // Runs one questionnaire, from the topic choice to its end; the view is
    // hidden when it returns. A call while a run is waiting only brings the
    // view to the front: runs never nest.
    void Doing();
    bool isRunning() const { return m_running; }

    // "Далее" and "Хватит".
    void next() { NextFlag = true; }
    void stop();
    // The view closes or goes away: the run ends at its next wait, with no
    // window left to hide.
    void viewClosing() { StopFlag = true; }
    // Set by "Хватит", by the view's closing and at the end of every run.
    bool stopRequested() const { return StopFlag; }

    // The topics, as listed: the names of the workbooks (.xls, .xlsx, .xlsm,
    // .ods, in any letter case) without their extension, in the order the
    // articles are listed in. Workbooks whose names differ only in the
    // extension make one topic, read from the newest format of them (.xlsx,
    // then .xlsm, .ods, .xls): saving a workbook in a newer format leaves the
    // old file behind, and the new one is what its author goes on editing.
    QStringList topics() const;
    // The workbook file of a topic.
    QString workbookPath(const QString &topic) const;

    static constexpr int maxAnswers = QuestionBlocks::maxAnswers;

private:
    struct Topic
    {
        QString name;
        QString path;
    };
    QList<Topic> listing() const;
    // False when the run must end: the user stopped or the workbook is unreadable.
    bool runTopic(const QString &topic);
    void waitForUser();
    bool stopped() const;

    QuestionnaireView &m_view;
    QStringList m_topicsFolders;
    ReaderFactory m_readerFactory;
    bool m_running = false;
    bool NextFlag = false;
    bool StopFlag = false;
};
