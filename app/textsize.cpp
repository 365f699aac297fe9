/*
 * Keeps one text size, a percentage between 50 and 300, for every attached text view. It shows
 * that size by laying each view's document out for a paint device with proportionally more or
 * fewer dots per inch, not by changing fonts. The constructor reads the size an earlier run kept.
 * attach routes a view's keys and wheel through eventFilter, which turns Ctrl keys and Ctrl+wheel
 * notches into larger, smaller and reset. Each change passes through setPercent, which lays out
 * every view again, writes the size with SafeFile and emits changed.
 */
#include "app/textsize.h"

#include "app/applog.h"
#include "platform/safefile.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <functional>

namespace {

constexpr QLatin1String kKey{"TextSize="};
// A wheel's notch.
constexpr int kNotch = 120;
// QImage takes dots per metre, so 120 dpi times about 39.37 gives 4724.
constexpr double kInchesPerMetre = 1 / 0.0254;

enum class Key { None, Larger, Smaller, Reset };

Key sizeKey(const QKeyEvent *event)
{
    // Ctrl with the key, Shift where the layout puts "+" on it, the keypad's keys too.
    const Qt::KeyboardModifiers others = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    // Once Shift and Keypad are masked, exactly Ctrl must remain: Ctrl+Shift+plus counts,
    // Ctrl+Alt+plus does not.
    if (others != Qt::ControlModifier)
        return Key::None;
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return Key::Larger;
    case Qt::Key_Minus:
        return Key::Smaller;
    case Qt::Key_0:
        return Key::Reset;
    default:
        return Key::None;
    }
}

int readKept(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return TextSize::kDefault;
    const QString line = QString::fromLatin1(file.readLine(64)).trimmed();
    bool ok = false;
    // ok stays false when the key is missing or the rest is not a number, as with "Size=150".
    const int percent = line.startsWith(kKey) ? line.mid(kKey.size()).toInt(&ok) : 0;
    const QList<int> &steps = TextSize::steps();
    // Values are clamped, not snapped to a step: 5000 becomes 300, while 120 stays 120.
    return ok ? std::clamp(percent, steps.first(), steps.last()) : TextSize::kDefault;
}

} // namespace

struct TextSize::View
{
    QAbstractScrollArea *area = nullptr;
    QTextDocument *document = nullptr;
    // What the view lays its text out for at the design's size.
    QPaintDevice *original = nullptr;
    // The same with more or fewer dots per inch.
    QImage device{1, 1, QImage::Format_RGB32};
    // The part of a Ctrl+wheel turn not yet spent on a step, kept per view; it may be negative.
    int wheel = 0;
    // Notes what the reader sees; what it returns shows it again after the
    // text is laid out anew.
    std::function<std::function<void()>()> holdPlace;
};

const QList<int> &TextSize::steps()
{
    // The list must stay ascending, because larger and smaller search it by bisection and its ends
    // bound the clamp.
    static const QList<int> sizes{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300};
    return sizes;
}

// m_installation is declared before m_percent, so it is already set when readKept gets its path.
TextSize::TextSize(Installation installation, QObject *parent)
    : QObject(parent)
    , m_installation(std::move(installation))
    , m_percent(readKept(m_installation.existingPath(fileName)))
{}

TextSize::~TextSize() = default;

namespace {
// The first line shown stays first, and a found place the reader was at stays
// in sight: the same for both kinds of text box.
template <typename Edit>
std::function<std::function<void()>()> placeHolder(Edit *view)
{
    // Called before a relayout, it notes the position at the viewport's top-left and whether the
    // caret was visible. The closure it returns runs afterwards, moves the scroll bar by that
    // position's new rectangle top, and scrolls back to the caret if it had been shown.
    return [view] {
        const int top = view->cursorForPosition(QPoint(0, 0)).position();
        const bool caretShown = view->viewport()->rect().intersects(view->cursorRect());
        return std::function<void()>([view, top, caretShown] {
            QTextCursor at(view->document());
            at.setPosition(top);
            QScrollBar *bar = view->verticalScrollBar();
            bar->setValue(bar->value() + view->cursorRect(at).top());
            if (caretShown)
                view->ensureCursorVisible();
        });
    };
}
} // namespace

void TextSize::attach(QTextEdit *view)
{
    attachView(view, view->document());
    // attachView has just appended this view, and holdPlace must be set before apply, which calls
    // it.
    m_views.back()->holdPlace = placeHolder(view);
    if (m_percent != kDefault)
        apply(*m_views.back());
}

void TextSize::attach(QPlainTextEdit *view)
{
    attachView(view, view->document());
    m_views.back()->holdPlace = placeHolder(view);
    if (m_percent != kDefault)
        apply(*m_views.back());
}

void TextSize::attachView(QAbstractScrollArea *area, QTextDocument *document)
{
    auto view = std::make_unique<View>();
    view->area = area;
    view->document = document;
    // The device is noted before any apply replaces it, so returning to 100 restores the layout's
    // own device.
    view->original = document->documentLayout()->paintDevice();
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    m_views.push_back(std::move(view));
}

void TextSize::apply(View &view)
{
    const std::function<void()> showAgain = view.holdPlace();
    QAbstractTextDocumentLayout *layout = view.document->documentLayout();
    if (m_percent == kDefault) {
        layout->setPaintDevice(view.original);
    } else {
        // The dpi is scaled from the viewport's own: 96 dpi at 125% gives 120. Both axes are set,
        // so widths grow with heights.
        const double dpi = view.area->viewport()->logicalDpiY() * m_percent / 100.0;
        view.device.setDotsPerMeterX(qRound(dpi * kInchesPerMetre));
        view.device.setDotsPerMeterY(qRound(dpi * kInchesPerMetre));
        layout->setPaintDevice(&view.device);
    }
    // Every character is marked dirty so the whole document is laid out for the new device before
    // the place is shown again.
    view.document->markContentsDirty(0, view.document->characterCount());
    showAgain();
}

void TextSize::setPercent(int percent)
{
    percent = std::clamp(percent, steps().first(), steps().last());
    // An unchanged size returns here with no relayout, no write and no signal.
    if (percent == m_percent)
        return;
    m_percent = percent;
    for (const auto &view : m_views)
        apply(*view);
    keep();
    Q_EMIT changed(m_percent);
}

void TextSize::larger()
{
    // This finds the first step strictly above the size: 120 gives 125, and at 300 nothing
    // changes.
    const auto next = std::upper_bound(steps().cbegin(), steps().cend(), m_percent);
    if (next != steps().cend())
        setPercent(*next);
}

void TextSize::smaller()
{
    const auto next = std::lower_bound(steps().cbegin(), steps().cend(), m_percent);
    // The step before the first one not below the size is strictly smaller: 120 and 125 both give
    // 110, and at 50 there is none.
    if (next != steps().cbegin())
        setPercent(*std::prev(next));
}

void TextSize::keep() const
{
    const QString path = m_installation.writePath(fileName);
    QString reason;
    // A failed write is only logged, and the size still holds for this run.
    if (!SafeFile().write(path, (kKey + QString::number(m_percent) + QStringLiteral("\r\n")).toLatin1(), &reason))
        qCInfo(lcApp).noquote() << "text size not kept in" << path << "-" << reason;
}

bool TextSize::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const Key key = sizeKey(static_cast<QKeyEvent *>(event));
        if (key == Key::None)
            break;
        // The view takes the keys before any shortcut of the window does.
        event->accept();
        // The override is only accepted, so the key arrives again as a KeyPress; acting on both
        // would step twice per press.
        if (event->type() == QEvent::ShortcutOverride)
            return true;
        if (key == Key::Larger)
            larger();
        else if (key == Key::Smaller)
            smaller();
        else
            reset();
        return true;
    }
    case QEvent::Wheel: {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            break;
        const auto view = std::find_if(m_views.begin(), m_views.end(),
                                       [watched](const auto &v) { return v->area->viewport() == watched; });
        // A wheel delivered anywhere other than a watched viewport is passed on unchanged.
        if (view == m_views.end())
            break;
        // A fine wheel sends parts of a notch: a step per whole notch.
        (*view)->wheel += wheel->angleDelta().y();
        // For example, a delta of 200 gives one larger step and leaves 80, and a later 40 makes a
        // second step.
        while ((*view)->wheel >= kNotch) {
            (*view)->wheel -= kNotch;
            larger();
        }
        while ((*view)->wheel <= -kNotch) {
            (*view)->wheel += kNotch;
            smaller();
        }
        // The wheel is consumed even below a whole notch, so Ctrl+wheel never scrolls the view.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
