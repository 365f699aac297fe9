#pragma once

#include "platform/controlhost/pushbuttonaccessible.h"

class XpB;

// What assistive technology sees of a picture button: a push button named by
// its caption (or, where it has none, by the accessible name its window gives
// it), pressed while it is down, with a press action that clicks it.
class XpBAccessible : public PushButtonAccessible
{
public:
    explicit XpBAccessible(XpB *button);

    // Makes every picture button answer through this class; once is enough.
    static void install();

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    void clickLater() override;

private:
    XpB *button() const;
};
