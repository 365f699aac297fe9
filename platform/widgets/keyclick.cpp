/*
 * KeyClick watches one control's events. A press of one of its keys is remembered in m_down, and
 * the matching release runs the action; losing focus or being hidden forgets the press. attach
 * makes the filter a QObject child of the control, so it is deleted with the control.
 */
#include "platform/widgets/keyclick.h"

#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

void KeyClick::attach(QWidget *control, QList<int> keys, std::function<void()> act)
{
    // The object is not kept: the control owns it as its parent.
    new KeyClick(control, std::move(keys), std::move(act));
}

KeyClick::KeyClick(QWidget *control, QList<int> keys, std::function<void()> act)
    : QObject(control)
    , m_control(control)
    , m_keys(std::move(keys))
    , m_act(std::move(act))
{
    control->installEventFilter(this);
}

bool KeyClick::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_control)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the plain key: with Ctrl or Alt it is some other command.
        const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        // Auto-repeat presses are ignored, so a held key is recorded once. Shift is allowed and
        // leaves the press plain.
        if (!key->isAutoRepeat() && plain && m_keys.contains(key->key()))
            m_down = key->key();
        break;
    }
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the release of the key recorded here acts. A release whose press went to another
        // control finds m_down at 0 and is ignored.
        if (!key->isAutoRepeat() && m_down != 0 && key->key() == m_down) {
            m_down = 0;
            // On a disabled control the press is forgotten and nothing runs.
            if (m_control->isEnabled())
                m_act();
        }
        break;
    }
    // Forgetting the press here means a release arriving after the focus moved away, or after the
    // control was hidden, does not act.
    case QEvent::FocusOut:
    case QEvent::Hide:
        m_down = 0;
        break;
    default:
        break;
    }
    // Always false, so the control still handles every key itself.
    return false;
}
