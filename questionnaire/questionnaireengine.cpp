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

QuestionnaireEngine::QuestionnaireEngine(QuestionnaireView &view, QString topicsFolder, ReaderFactory readers)
    : m_view(view)
    , m_topicsFolder(std::move(topicsFolder))
    , m_readerFactory(std::move(readers))
{}

QuestionnaireEngine::ReaderFactory QuestionnaireEngine::workbookReaders()
{
    return [](const QString &path, QString *error) { return WorkbookFile::open(path, error); };
}

void QuestionnaireEngine::stop()
{
    StopFlag = true;
    m_view.hideWindow();
}

bool QuestionnaireEngine::stopped() const
{
    return StopFlag || EventLoop::quitRequested();
}

void QuestionnaireEngine::waitForUser()
{
    m_view.waitingForUser();
    while (!NextFlag && !stopped())
        m_view.waitForEvents();
}

QList<QuestionnaireEngine::Topic> QuestionnaireEngine::listing() const
{
    // In the order the articles are listed in, whatever the file system's own.
    QStringList entries = QDir(m_topicsFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Unsorted);
    FileOrder::sort(entries);
    QList<Topic> topics;
    // The topic of each name, as Windows matches names: whatever their case.
    QHash<QString, qsizetype> byKey;
    for (const QString &entry : std::as_const(entries)) {
        if (!WorkbookFile::isWorkbookName(entry))
            continue;
        const QString name = WorkbookFile::topicName(entry);
        const QString key = FileOrder::key(name);
        const auto found = byKey.constFind(key);
        if (found == byKey.cend()) {
            byKey.insert(key, topics.size());
            topics.append({name, entry});
        } else if (WorkbookFile::rank(entry) < WorkbookFile::rank(topics[*found].fileName)) {
            topics[*found] = {name, entry};
        }
    }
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
            return m_topicsFolder + QLatin1Char('/') + one.fileName;
    }
    return m_topicsFolder + QLatin1Char('/') + topic + QStringLiteral(".xls");
}

void QuestionnaireEngine::Doing()
{
    if (m_running) {
        m_view.bringToFront();
        return;
    }
    m_running = true;

    StopFlag = false;
    m_view.showTopics(topics());
    NextFlag = false;
    waitForUser();

    if (!stopped()) {
        m_view.showWait();
        EventLoop::yield();
        const QStringList chosen = m_view.chosenTopics();
        for (const QString &topic : chosen) {
            if (stopped() || !runTopic(topic))
                break;
        }
    }

    stop();
    m_running = false;
}

bool QuestionnaireEngine::runTopic(const QString &topic)
{
    m_view.beginTopic();
    const QString path = workbookPath(topic);
    QString error;
    const std::unique_ptr<WorkbookReader> reader = m_readerFactory(path, &error);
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
        if (stopped())
            return false;
        for (int j : m_view.chosenAnswers()) {
            if (j >= 0 && j < block.results.size())
                m_view.appendResult(block.results[j]);
        }
    }
    return true;
}
