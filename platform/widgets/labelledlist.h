#pragma once

#include <QListWidget>

// A list named by the label whose buddy it is, as Qt names other controls:
// without a name of its own, assistive technology reads the label's text as
// the list's name, and the list and the label point to each other (labelled
// by, label for). Qt's own list reads neither.
class LabelledList : public QListWidget
{
    Q_OBJECT
public:
    explicit LabelledList(QWidget *parent = nullptr);

    // The labels whose buddy the list is.
    QList<QWidget *> labels() const;

    // The label says something new: tells assistive technology that the
    // list's name changed and, while the list has the focus, hands the focus
    // to it anew (to its current entry, or to the list itself without one),
    // so that a screen reader reads the list under its new name.
    void announceName();
};
