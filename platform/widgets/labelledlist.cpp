/*
 * Gives LabelledList an accessible interface that wraps Qt's own list interface. The wrapper
 * reports the list's buddy labels as Label relations. When the list has no accessible name, it
 * uses a label's text, without access-key marks, as the name. The first LabelledList constructed
 * installs the factory, once per process. labels() searches the whole window on every call, so the
 * wrapper always reflects the current labels.
 */
#include "platform/widgets/labelledlist.h"

#include "platform/widgets/wrappedaccessible.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>

namespace {

// Example: "Save && &Quit" becomes "Save \x01 &Quit", then "Save \x01 Quit", then "Save & Quit".
QString withoutAccessKeys(QString text)
{
    // "&&" is a literal ampersand; a lone "&" marks the access key.
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

// Qt's own list with the name and the relations the label gives: the rows,
// the selection and the table are Qt's, as before.
class LabelledListAccessible : public WrappedAccessible
{
public:
    LabelledListAccessible(LabelledList *list, QAccessibleInterface *own)
        : WrappedAccessible(own)
        , m_list(list)
    {}

    // m_list is a QPointer, which becomes null when the list is destroyed, so the interface then
    // reports itself invalid.
    bool isValid() const override { return m_list && WrappedAccessible::isValid(); }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = WrappedAccessible::relations(match);
        // Labels are added only when the requested relation mask includes Label.
        if (m_list && (match & QAccessible::Label)) {
            for (QWidget *label : m_list->labels()) {
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label))
                    found.append({iface, QAccessible::Label});
            }
        }
        return found;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_list && m_list->accessibleName().isEmpty()) {
            // Returns on the first label found, in findChildren order. With no labels, the wrapped
            // interface's text is used.
            for (QWidget *label : m_list->labels())
                return withoutAccessKeys(static_cast<QLabel *>(label)->text());
        }
        return WrappedAccessible::text(t);
    }

private:
    QPointer<LabelledList> m_list;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // While WrappedAccessible builds Qt's own interface, this factory declines, so that inner
    // request falls through to Qt's factory instead of back into this one.
    if (WrappedAccessible::isMakingQtsOwn() || className != QLatin1String(LabelledList::staticMetaObject.className()))
        return nullptr;
    auto *list = qobject_cast<LabelledList *>(object);
    // Without an interface from Qt there is nothing to wrap, and null is returned.
    QAccessibleInterface *own = list ? WrappedAccessible::qtsOwn(list) : nullptr;
    return own ? new LabelledListAccessible(list, own) : nullptr;
}

} // namespace

LabelledList::LabelledList(QWidget *parent)
    : QListWidget(parent)
{
    // The lambda runs once, on the first construction, so the factory is installed only once.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QWidget *> LabelledList::labels() const
{
    QList<QWidget *> found;
    // Every label in the window is checked, not only siblings, so a label anywhere in the window
    // can name the list.
    const auto candidates = window()->findChildren<QLabel *>();
    for (QLabel *label : candidates) {
        if (label->buddy() == this)
            found << label;
    }
    return found;
}

void LabelledList::announceName()
{
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // Without the focus, the name change alone is announced.
    if (!hasFocus())
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    const QModelIndex current = currentIndex();
    // The child is the current row. Without a valid current index, the focus event points at the
    // list itself.
    if (current.isValid())
        focused.setChild(current.row());
    QAccessible::updateAccessibility(&focused);
}
