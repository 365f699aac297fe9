#pragma once

#include <QAccessible>

// Qt's own interface for a control with some of what it reports changed:
// whatever a subclass does not answer, Qt's interface answers as before.
class WrappedAccessible : public QAccessibleInterface
{
public:
    // Qt's interface for the object, made as Qt makes it when no factory of
    // ours knows its class. A factory of ours answers nothing while
    // isMakingQtsOwn() is true.
    static QAccessibleInterface *qtsOwn(QObject *object);
    static bool isMakingQtsOwn();

    explicit WrappedAccessible(QAccessibleInterface *own);
    ~WrappedAccessible() override;

    bool isValid() const override { return m_own->isValid(); }
    QObject *object() const override { return m_own->object(); }
    QWindow *window() const override { return m_own->window(); }
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_own->relations(match);
    }
    QAccessibleInterface *focusChild() const override { return m_own->focusChild(); }
    QAccessibleInterface *childAt(int x, int y) const override { return m_own->childAt(x, y); }
    QAccessibleInterface *parent() const override { return m_own->parent(); }
    QAccessibleInterface *child(int index) const override { return m_own->child(index); }
    int childCount() const override { return m_own->childCount(); }
    int indexOfChild(const QAccessibleInterface *child) const override { return m_own->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return m_own->text(t); }
    void setText(QAccessible::Text t, const QString &text) override { m_own->setText(t, text); }
    QRect rect() const override { return m_own->rect(); }
    QAccessible::Role role() const override { return m_own->role(); }
    QAccessible::State state() const override { return m_own->state(); }
    QColor foregroundColor() const override { return m_own->foregroundColor(); }
    QColor backgroundColor() const override { return m_own->backgroundColor(); }
    void *interface_cast(QAccessible::InterfaceType type) override { return m_own->interface_cast(type); }

protected:
    QAccessibleInterface *own() const { return m_own; }

private:
    QAccessibleInterface *m_own;
    QAccessible::Id m_ownId;
};
