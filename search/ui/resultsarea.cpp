#include "search/ui/resultsarea.h"

#include "platform/widgets/richtextbox.h"
#include "platform/widgets/webbrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QScrollBar>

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
    // (the list or the article), rather than through the next control in the
    // Tab order, which a screen reader would read on the way.
    QWidget *focus = QApplication::focusWidget();
    bool focusGoes = false;
    for (const auto &[control, visible] : shown)
        focusGoes = focusGoes || (!visible && focus && (focus == control || control->isAncestorOf(focus)));
    if (focusGoes)
        focus->clearFocus();
    // Hidden first: a control that shows never overlaps one about to go.
    for (const auto &[control, visible] : shown) {
        if (!visible)
            control->hide();
    }
    for (const auto &[control, visible] : shown) {
        if (visible)
            control->show();
    }
    if (focusGoes) {
        QWidget *main = list ? static_cast<QWidget *>(c.List1)
            : text           ? static_cast<QWidget *>(c.RichTextBox1)
                             : static_cast<QWidget *>(c.WebBrowser1);
        main->setFocus();
    }
    if (view == View::List) {
        // After the focus: the entry becomes current in the focused list, and
        // a screen reader reads it, not the list alone.
        if (m_listRow >= 0 && m_listRow < c.List1->count())
            selection->setCurrentIndex(c.List1->model()->index(m_listRow, 0), QItemSelectionModel::NoUpdate);
        m_listRow = -1;
    }
}
