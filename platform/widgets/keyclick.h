#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QWidget;

// A key that acts on a control for the keyboard where the control's own keys
// do not: Enter presses a picture button, Space toggles the check box, as on
// every button and check box of the desktop. The control still receives the
// key; the action follows when the key is released on the control it went
// down on, once however long it was held.
class KeyClick : public QObject
{
    Q_OBJECT
public:
    // Lives as long as the control.
    static void attach(QWidget *control, QList<int> keys, std::function<void()> act);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyClick(QWidget *control, QList<int> keys, std::function<void()> act);

    QWidget *m_control;
    QList<int> m_keys;
    std::function<void()> m_act;
    int m_down = 0; // the key that went down on the control, until released
};
