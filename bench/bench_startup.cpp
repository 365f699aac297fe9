// The program as it starts for its users, reporting on standard error the
// wall-clock times at which each window first paints and first hides
// ("palmora-startup splash 1733900000123456789"), for bench/startup.py.
#include "app/collaborators.h"
#include "app/form1.h"
#include "app/form3.h"
#include "app/program.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>
#include <ctime>

namespace {

// Writes the real-time clock as nanoseconds since the epoch, so another process can compare it
// with its own clock. The flush sends each line at once.
void printMoment(const char *name)
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    std::fprintf(stderr, "palmora-startup %s %lld\n", name, now.tv_sec * 1'000'000'000LL + now.tv_nsec);
    std::fflush(stderr);
}

class WindowMoments : public QObject
{
public:
    // The watcher is a child of the window, so it goes with it. It filters the whole application
    // because paints of child widgets never reach a filter on the window alone.
    WindowMoments(QWidget *window, const char *name)
        : QObject(window)
        , m_window(window)
        , m_name(name)
        , m_hidden(QByteArray(name) + "-hidden")
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The first paint of the window or of any widget inside it counts. A hide only counts
        // after that paint, and it removes the filter, so each watcher reports at most two
        // moments.
        if (!m_painted && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_painted = true;
            printMoment(m_name);
        } else if (m_painted && event->type() == QEvent::Hide && watched == m_window) {
            printMoment(m_hidden.constData());
            QCoreApplication::instance()->removeEventFilter(this);
        }
        // Returning false lets every event go on as usual.
        return false;
    }

private:
    QWidget *m_window;
    const char *m_name;
    // Holds the name plus "-hidden", for example "splash-hidden". It is kept as a member so the
    // pointer passed to printMoment stays valid.
    QByteArray m_hidden;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    const Collaborators collaborators{Dialogs::system(), SafeFile(), QuestionnaireEngine::workbookReaders(),
                                      &WindowStateRequest::ask};
    return Program::run(argc, argv, collaborators, [](Form3 &splash) {
        new WindowMoments(&splash, "splash");
        // The main window does not exist yet, so its watcher is made when the splash emits
        // mainWindowCreated.
        QObject::connect(&splash, &Form3::mainWindowCreated, &splash,
                         [](Form1 *window) { new WindowMoments(window, "main"); });
    });
}
