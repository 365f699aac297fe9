#include "platform/widgets/labelledlist.h"

#include <QAccessible>
#include <QLabel>
#include <QPointer>

namespace {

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
class LabelledListAccessible : public QAccessibleInterface
{
public:
    LabelledListAccessible(LabelledList *list, QAccessibleInterface *own)
        : m_list(list)
        , m_own(own)
        , m_ownId(QAccessible::uniqueId(own))
    {}
    ~LabelledListAccessible() override
    {
        // Qt's interface was made for the list before this one took its
        // place in the cache; it goes with it, unless the cache, ending,
        // deleted it first.
        QAccessible::deleteAccessibleInterface(m_ownId);
    }

    bool isValid() const override { return m_list && m_own->isValid(); }
    QObject *object() const override { return m_list; }
    QWindow *window() const override { return m_own->window(); }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        auto found = m_own->relations(match);
        if (m_list && (match & QAccessible::Label)) {
            for (QWidget *label : m_list->labels()) {
                if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label))
                    found.append({iface, QAccessible::Label});
            }
        }
        return found;
    }
    QAccessibleInterface *focusChild() const override { return m_own->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_own->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_own->parent(); }
    QAccessibleInterface *child(int index) const override { return m_own->child(index); }
    int childCount() const override { return m_own->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_own->indexOfChild(child); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && m_list && m_list->accessibleName().isEmpty()) {
            for (QWidget *label : m_list->labels())
                return withoutAccessKeys(static_cast<QLabel *>(label)->text());
        }
        return m_own->text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override { m_own->setText(t, text); }
    QRect rect() const override { return m_own->rect(); }
    QAccessible::Role role() const override { return m_own->role(); }
    QAccessible::State state() const override { return m_own->state(); }
    QColor foregroundColor() const override { return m_own->foregroundColor(); }
    QColor backgroundColor() const override { return m_own->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return m_own->interface_cast(type); }

private:
    QPointer<LabelledList> m_list;
    QAccessibleInterface *m_own;
    QAccessible::Id m_ownId;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Asked again for the same list while Qt's interface is made for it.
    static bool makingQtsOwn = false;
    if (makingQtsOwn || className != QLatin1String(LabelledList::staticMetaObject.className()))
        return nullptr;
    auto *list = qobject_cast<LabelledList *>(object);
    if (!list)
        return nullptr;
    makingQtsOwn = true;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(list);
    makingQtsOwn = false;
    return own ? new LabelledListAccessible(list, own) : nullptr;
}

} // namespace

LabelledList::LabelledList(QWidget *parent)
    : QListWidget(parent)
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    Q_UNUSED(installed);
}

QList<QWidget *> LabelledList::labels() const
{
    QList<QWidget *> found;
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
    if (!hasFocus())
        return;
    QAccessibleEvent focused(this, QAccessible::Focus);
    const QModelIndex current = currentIndex();
    if (current.isValid())
        focused.setChild(current.row());
    QAccessible::updateAccessibility(&focused);
}
