#pragma once

#include "platform/controlhost/pushbuttonaccessible.h"

class xptopbuttons;

// What assistive technology sees of a title-bar button: a push button named
// by what its glyph does, with a press action that clicks it while enabled.
class xptopbuttonsAccessible : public PushButtonAccessible
{
public:
    explicit xptopbuttonsAccessible(xptopbuttons *button);

    // Makes every title-bar button answer through this class; safe to call often.
    static void install();

    // «Закрыть», «Развернуть», «Свернуть», «Восстановить» by the glyph on show.
    static QString nameOf(int glyph);

    QString text(QAccessible::Text t) const override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

protected:
    // A disabled button offers no press.
    bool pressable() const override;
    void clickLater() override;

private:
    xptopbuttons *button() const;
};
