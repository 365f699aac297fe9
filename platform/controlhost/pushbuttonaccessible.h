#pragma once

#include <QAccessibleWidget>

// What assistive technology sees of one of our own push buttons: a push
// button with a press action. The button's kind says how it clicks and its
// own texts; this class makes each kind answer in place of Qt's interface.
class PushButtonAccessible : public QAccessibleWidget
{
public:
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

    // Makes every Button answer through Interface; once is enough, more are harmless.
    template <typename Button, typename Interface>
    static void install()
    {
        static const bool installed = [] {
            QAccessible::installFactory([](const QString &className, QObject *object) -> QAccessibleInterface * {
                if (className == QLatin1String(Button::staticMetaObject.className()))
                    if (auto *button = qobject_cast<Button *>(object))
                        return new Interface(button);
                return nullptr;
            });
            return true;
        }();
        Q_UNUSED(installed);
    }

protected:
    explicit PushButtonAccessible(QWidget *button);

    // Whether the press action is offered and carried out.
    virtual bool pressable() const { return true; }
    // Clicks the button after the reply to assistive technology, as Qt's own
    // buttons do: a click that opens a dialog would hold the reply back.
    virtual void clickLater() = 0;
};
