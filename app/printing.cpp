/*
 * Keeps a table from each attached text view to a View entry of closures that print, copy, select
 * and report a selection, built by viewOf from the view's own calls. A rich view given a Document
 * prints that document instead. add makes this object the view's event filter and takes over its
 * context menu, so Ctrl+P reaches print through eventFilter and a right click reaches showMenu; a
 * destroyed view drops its entry. print asks the Dialogs collaborator for a printer, runs the
 * entry's print closure and reports a failed print or file write through the same collaborator.
 */
#include "app/printing.h"

#include "app/applog.h"
#include "platform/widgets/dialogs.h"

#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextDocument>
#include <QTextEdit>

Printing::Printing(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{}

Printing::~Printing() = default;

// What the two kinds of text view share: the same calls under the same names.
template <class TextView>
Printing::View Printing::viewOf(TextView *view)
{
    View entry;
    entry.print = [view](QPrinter &printer) { view->print(&printer); };
    entry.copy = [view] { view->copy(); };
    entry.selectAll = [view] { view->selectAll(); };
    entry.hasSelection = [view] { return view->textCursor().hasSelection(); };
    // readOnly is read once, at attach, so a view made editable later keeps the menu kind chosen
    // then.
    entry.readOnly = view->isReadOnly();
    entry.standardMenu = [view] { return view->createStandardContextMenu(); };
    return entry;
}

void Printing::attach(QTextEdit *view, Document document)
{
    View entry = viewOf(view);
    // document is called at each print, so the printed text is made afresh every time; without one
    // the view prints what it shows.
    if (document)
        entry.print = [document](QPrinter &printer) { document()->print(&printer); };
    add(view, std::move(entry));
}

void Printing::attach(QPlainTextEdit *view)
{
    add(view, viewOf(view));
}

void Printing::add(QWidget *view, View entry)
{
    // The key is the widget pointer, so print, the menu and the filter find the entry from the
    // view alone.
    m_views.insert(view, std::move(entry));
    view->installEventFilter(this);
    // The custom policy stops Qt showing the view's own menu, so the request signal comes here
    // instead.
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint &at) { showMenu(view, at); });
    // Removing the entry on destruction keeps a later widget at the same address from finding a
    // stale entry.
    connect(view, &QObject::destroyed, this, [this, view] { m_views.remove(view); });
}

bool Printing::print(QWidget *view)
{
    // A view that was never attached prints nothing and gives false, with no dialog.
    const auto found = m_views.constFind(view);
    if (found == m_views.cend())
        return false;
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Пальмора"));
    // A cancelled dialog is not a failure to report: it gives false with no message.
    if (!m_dialogs.choosePrinter(view->window(), printer))
        return false;
    found->print(printer);
    // A failure shows only afterwards, in the printer's state; outputFileName is set when the
    // dialog chose a file, such as a PDF, so an empty one means a real printer was the target.
    if (printer.printerState() == QPrinter::Error) {
        const QString where = printer.outputFileName();
        qCInfo(lcApp).noquote() << "not printed" << (where.isEmpty() ? printer.printerName() : where);
        m_dialogs.message(
            view->window(),
            where.isEmpty()
                ? QStringLiteral("Не удалось напечатать: принтер «%1» недоступен.").arg(printer.printerName())
                : QStringLiteral("Не удалось записать файл «%1»: проверьте, что папка существует и в неё "
                                 "можно писать.")
                      .arg(where),
            Dialogs::Icon::Warning);
        return false;
    }
    return true;
}

void Printing::showMenu(QWidget *view, const QPoint &at)
{
    const View &entry = m_views.value(view);
    // A text the user types in keeps its own menu of editing, with printing first.
    QMenu *menu = entry.readOnly ? new QMenu(view) : entry.standardMenu();
    // Each request makes a new menu, and it is freed once it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // value(0) is null on an empty menu, and insertAction with null appends, so print comes first
    // either way.
    QAction *first = menu->actions().value(0);
    auto *print = new QAction(printCommand(), menu);
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, [this, view] { this->print(view); });
    menu->insertAction(first, print);
    if (entry.readOnly) {
        menu->addSeparator();
        QAction *copy = menu->addAction(QStringLiteral("Копировать"), entry.copy);
        copy->setShortcut(QKeySequence::Copy);
        // Copy is enabled by the selection at the moment the menu opens.
        copy->setEnabled(entry.hasSelection());
        QAction *all = menu->addAction(QStringLiteral("Выделить всё"), entry.selectAll);
        all->setShortcut(QKeySequence::SelectAll);
    } else if (first) {
        menu->insertSeparator(first);
    }
    menu->popup(view->mapToGlobal(at));
}

bool Printing::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride is accepted as well, so that Ctrl+P is not taken by a shortcut elsewhere in
    // the window before it reaches the view; only the key press prints, so one press prints once.
    if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Print)) {
            key->accept();
            if (event->type() == QEvent::KeyPress)
                print(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
