/*
 * Runs the questionnaire through a view. Doing() shows the topics and waits in waitForUser() until
 * next() or stop() sets a flag. It then passes each chosen topic to runTopic(), which opens a
 * reader, walks its QuestionBlocks and appends the result of each chosen answer. listing() builds
 * the topic list and merges workbooks of one name across the folders. NextFlag is cleared before
 * every wait. StopFlag is cleared once per run and set by stop(), by viewClosing() and at the
 * run's end.
 */
#include "questionnaire/questionnaireengine.h"

#include "platform/eventloop.h"
#include "platform/fileorder.h"
#include "questionnaire/questionblocks.h"
#include "questionnaire/questionnairelog.h"
#include "questionnaire/questionnaireview.h"
#include "workbook/workbookfile.h"
#include "workbook/workbookreader.h"

#include <QDir>
#include <QHash>

#include <algorithm>

QuestionnaireEngine::QuestionnaireEngine(QuestionnaireView &view, QStringList topicsFolders, ReaderFactory readers)
    : m_view(view)
    , m_topicsFolders(std::move(topicsFolders))
    , m_readerFactory(std::move(readers))
{}

QuestionnaireEngine::ReaderFactory QuestionnaireEngine::workbookReaders()
{
    // Each call opens a new reader, so no two topics share one.
    return [](const QString &path, QString *error) { return WorkbookFile::open(path, error); };
}

void QuestionnaireEngine::stop()
{
    StopFlag = true;
    // The run's own end calls this too, so the view is hidden after every run.
    m_view.hideWindow();
}

bool QuestionnaireEngine::stopped() const
{
    return StopFlag || EventLoop::quitRequested();
}

void QuestionnaireEngine::waitForUser()
{
    m_view.waitingForUser();
    // Each turn hands control to the view's waitForEvents(), so clicks and the main window keep
    // being served while the run waits here.
    while (!NextFlag && !stopped())
        m_view.waitForEvents();
}

QList<QuestionnaireEngine::Topic> QuestionnaireEngine::listing() const
{
    struct Found
    {
        Topic topic;
        qsizetype folder;
        QString fileName;
    };
    QList<Found> found;
    // The topic of each name, as Windows matches names: whatever their case.
    QHash<QString, qsizetype> byKey;
    // The folder's index is kept with each entry, so a higher index means a later folder when two
    // entries meet.
    for (qsizetype folder = 0; folder < m_topicsFolders.size(); ++folder) {
        const QString &path = m_topicsFolders[folder];
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString &entry : entries) {
            if (!WorkbookFile::isWorkbookName(entry))
                continue;
            const Found one{{WorkbookFile::topicName(entry), path + QLatin1Char('/') + entry}, folder, entry};
            const QString key = FileOrder::key(one.topic.name);
            const auto known = byKey.constFind(key);
            if (known == byKey.cend()) {
                byKey.insert(key, found.size());
                found.append(one);
                continue;
            }
            // The user's folder, later in the list, wins over the shipped one;
            // within a folder the newer format wins.
            Found &kept = found[*known];
            // Example: a.xls in folder 0 and a.xls in folder 1 keep folder 1's file. a.xls and
            // a.xlsx in one folder keep the entry of lower rank. At equal rank, the file name
            // FileOrder puts first is kept.
            if (folder > kept.folder
                || (folder == kept.folder
                    && (WorkbookFile::rank(entry) < WorkbookFile::rank(kept.fileName)
                        || (WorkbookFile::rank(entry) == WorkbookFile::rank(kept.fileName)
                            && FileOrder::lessThan(entry, kept.fileName)))))
                kept = one;
        }
    }
    // In the order the articles are listed in, whatever the file system's own.
    std::sort(found.begin(), found.end(),
              [](const Found &a, const Found &b) { return FileOrder::lessThan(a.topic.name, b.topic.name); });
    QList<Topic> topics;
    topics.reserve(found.size());
    for (const Found &one : std::as_const(found))
        topics.append(one.topic);
    return topics;
}

QStringList QuestionnaireEngine::topics() const
{
    QStringList names;
    for (const Topic &topic : listing())
        names << topic.name;
    return names;
}

QString QuestionnaireEngine::workbookPath(const QString &topic) const
{
    for (const Topic &one : listing()) {
        if (one.name == topic)
            return one.path;
    }
    // A topic not in the listing falls back to a .xls name in the first folder. With no folders
    // this path starts with "/".
    return m_topicsFolders.value(0) + QLatin1Char('/') + topic + QStringLiteral(".xls");
}

void QuestionnaireEngine::Doing()
{
    // Doing() can be called again from inside the wait's event turning. The guard makes that call
    // only raise the view.
    if (m_running) {
        m_view.bringToFront();
        return;
    }
    m_running = true;

    StopFlag = false;
    m_view.showTopics(topics());
    // Cleared before the wait, so a click from before this point does not count.
    NextFlag = false;
    waitForUser();

    if (!stopped()) {
        m_view.showWait();
        // Lets the wait text be drawn before the choices are read and the first workbook is
        // opened.
        EventLoop::yield();
        const QStringList chosen = m_view.chosenTopics();
        for (const QString &topic : chosen) {
            if (stopped() || !runTopic(topic))
                break;
        }
    }

    // Sets StopFlag even on a normal end, so stopRequested() is true after every run.
    stop();
    m_running = false;
}

bool QuestionnaireEngine::runTopic(const QString &topic)
{
    m_view.beginTopic();
    const QString path = workbookPath(topic);
    QString error;
    const std::unique_ptr<WorkbookReader> reader = m_readerFactory(path, &error);
    // stop() hides the window before the message is shown. The false return also skips the
    // remaining chosen topics.
    if (!reader) {
        qCInfo(lcQuestionnaire).noquote() << "workbook refused:" << path << "-" << error;
        stop();
        m_view.reportUnreadable(topic, path, error);
        return false;
    }

    QuestionBlocks blocks(*reader);
    QuestionBlocks::Block block;
    while (blocks.next(block)) {
        m_view.showQuestion(block.question, block.answers);
        NextFlag = false;
        waitForUser();
        // A stop while a question is shown records none of that question's choices.
        if (stopped())
            return false;
        for (int j : m_view.chosenAnswers()) {
            // Rows outside the results list are skipped rather than indexed.
            if (j >= 0 && j < block.results.size())
                m_view.appendResult(block.results[j]);
        }
    }
    return true;
}
