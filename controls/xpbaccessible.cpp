/*
 * Shows assistive technology a picture button's name, accelerator, pressed state and key bindings,
 * reading each from the XpB it wraps. install registers the class for every XpB through
 * PushButtonAccessible's template. The press action goes through clickLater, which queues the
 * click.
 */
#include "controls/xpbaccessible.h"

#include "controls/accesskey.h"
#include "controls/xpb.h"

#include <QKeySequence>

XpBAccessible::XpBAccessible(XpB *button)
    : PushButtonAccessible(button)
{}

void XpBAccessible::install()
{
    PushButtonAccessible::install<XpB, XpBAccessible>();
}

XpB *XpBAccessible::button() const
{
    return static_cast<XpB *>(widget());
}

QString XpBAccessible::text(QAccessible::Text t) const
{
    // A name the window set comes first. Otherwise the caption is passed through
    // AccessKey::plainText and trimmed, so "  Обновить" gives "Обновить".
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        if (!name.isEmpty())
            return name;
        return AccessKey::plainText(button()->caption()).trimmed();
    }
    // Alt with the upper-cased access key, so 'o' gives Alt+O, written in the platform's own form.
    if (t == QAccessible::Accelerator && !button()->accessKey().isNull())
        return QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(button()->accessKey().toUpper().unicode())))
            .toString(QKeySequence::NativeText);
    return QAccessibleWidget::text(t);
}

QAccessible::State XpBAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // Any nonzero pressed value counts as pressed.
    s.pressed = button()->state().pressed != 0;
    return s;
}

void XpBAccessible::clickLater()
{
    // Queued, so the click runs from the event loop after the accessibility call has returned.
    QMetaObject::invokeMethod(button(), &XpB::click, Qt::QueuedConnection);
}

QStringList XpBAccessible::keyBindingsForAction(const QString &actionName) const
{
    if (actionName == pressAction()) {
        // Space is always listed first; the accelerator follows only when there is one.
        QStringList keys{QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
        const QString accelerator = text(QAccessible::Accelerator);
        if (!accelerator.isEmpty())
            keys << accelerator;
        return keys;
    }
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
