/*
 * Gives each title-bar button an accessible push-button face. Its name comes from the button's
 * current strip index unless an accessible name was set, presses are queued as a Click on the
 * button, and the press action lists Space and Return as its keys.
 */
#include "skin/xptopbuttonsaccessible.h"

#include "skin/xptopbuttons.h"

#include <QKeySequence>

xptopbuttonsAccessible::xptopbuttonsAccessible(xptopbuttons *button)
    : PushButtonAccessible(button)
{}

void xptopbuttonsAccessible::install()
{
    PushButtonAccessible::install<xptopbuttons, xptopbuttonsAccessible>();
}

QString xptopbuttonsAccessible::nameOf(int glyph)
{
    // Any index other than the three named, including an unknown one, falls through to the default
    // name.
    switch (glyph) {
    case xptopbuttons::Maximise:
        return QStringLiteral("Развернуть");
    case xptopbuttons::Minimise:
        return QStringLiteral("Свернуть");
    case xptopbuttons::Restore:
        return QStringLiteral("Восстановить");
    default:
        return QStringLiteral("Закрыть");
    }
}

xptopbuttons *xptopbuttonsAccessible::button() const
{
    return static_cast<xptopbuttons *>(widget());
}

QString xptopbuttonsAccessible::text(QAccessible::Text t) const
{
    // A name set on the widget wins; only an empty one falls back to the glyph's name.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return nameOf(button()->stripIndex());
    return QAccessibleWidget::text(t);
}

bool xptopbuttonsAccessible::pressable() const
{
    return widget()->isEnabled();
}

void xptopbuttonsAccessible::clickLater()
{
    // Queued, so the click runs from the event loop after the accessibility request has returned.
    QMetaObject::invokeMethod(button(), &xptopbuttons::Click, Qt::QueuedConnection);
}

QStringList xptopbuttonsAccessible::keyBindingsForAction(const QString &actionName) const
{
    // The keys are spelt as the platform shows them; every other action goes to the base class.
    if (actionName == pressAction())
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText),
                QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
