/*
 * Lists the press action ahead of Qt's own actions and carries it out through clickLater, both
 * only while pressable() holds; other action names go to QAccessibleWidget.
 */
#include "platform/controlhost/pushbuttonaccessible.h"

PushButtonAccessible::PushButtonAccessible(QWidget *button)
    : QAccessibleWidget(button, QAccessible::Button)
{}

QStringList PushButtonAccessible::actionNames() const
{
    QStringList names;
    if (pressable())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void PushButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (pressable())
            clickLater();
    } else {
        QAccessibleWidget::doAction(actionName);
    }
}
