#include "search/ui/resultsarea.h"

#include "platform/widgets/richtextbox.h"
#include "platform/widgets/webbrowser.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>

#include <initializer_list>

void ResultsArea::show(View view)
{
    // A hidden list keeps no current entry, which assistive technology would
    // report focused; it comes back when the list does.
    QItemSelectionModel *selection = c.List1->selectionModel();
    if (view != View::List && m_view == View::List) {
        m_listRow = c.List1->currentRow();
        selection->clearCurrentIndex();
    }
    m_view = view;
    const bool list = view == View::List;
    const bool text = view == View::TextArticle;
    const bool browser = view == View::BrowserArticle;
    const std::initializer_list<std::pair<QWidget *, bool>> shown = {
        {c.List1, list},       {c.RichTextBox1, text}, {c.HS1, text},       {c.WebBrowser1, browser},
        {c.Command4, browser}, {c.Command5, browser},  {c.Command1, !list},
    };
    // The focus on a control that goes moves straight to what the view shows
    // (the list or the article): that shows first and takes the focus, then
    // the rest changes, all before anything is drawn. Through the next control
    // in the Tab order, a screen reader would read that one on the way.
    QWidget *focus = QApplication::focusWidget();
    bool focusGoes = false;
    for (const auto &[control, visible] : shown)
        focusGoes = focusGoes || (!visible && focus && (focus == control || control->isAncestorOf(focus)));
    if (focusGoes) {
        QWidget *main = list ? static_cast<QWidget *>(c.List1)
            : text           ? static_cast<QWidget *>(c.RichTextBox1)
                             : static_cast<QWidget *>(c.WebBrowser1);
        main->show();
        if (list) {
            // Quietly: the entry is announced once, with the list's focus.
            {
                const QSignalBlocker quiet(c.List1->selectionModel());
                restoreListRow();
            }
            c.List1->viewport()->update();
            focusList();
        } else {
            main->setFocus();
        }
    }
    // Hidden first: a control that shows never overlaps one about to go.
    for (const auto &[control, visible] : shown) {
        if (!visible)
            control->hide();
    }
    for (const auto &[control, visible] : shown) {
        if (visible)
            control->show();
    }
    if (list)
        restoreListRow();
}

void ResultsArea::restoreListRow()
{
    if (m_listRow >= 0 && m_listRow < c.List1->count())
        c.List1->selectionModel()->setCurrentIndex(c.List1->model()->index(m_listRow, 0),
                                                   QItemSelectionModel::NoUpdate);
    m_listRow = -1;
}

void ResultsArea::focusList()
{
    QListWidget *list = c.List1;
    list->setFocus();
    // Qt tells assistive technology of the list alone; a screen reader should
    // read the entry the user goes on from.
    const QModelIndex current = list->currentIndex();
    if (list->hasFocus() && current.isValid()) {
        QAccessibleEvent event(list, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}
