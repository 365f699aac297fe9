#include "platform/widgets/wrappedaccessible.h"

namespace {
bool makingQtsOwn = false;
} // namespace

QAccessibleInterface *WrappedAccessible::qtsOwn(QObject *object)
{
    // Asked while no factory of ours answers, Qt goes on up the object's
    // classes to its own. The interface it makes is cached for the object
    // until the wrapper that holds it takes its place there.
    makingQtsOwn = true;
    QAccessibleInterface *own = QAccessible::queryAccessibleInterface(object);
    makingQtsOwn = false;
    return own;
}

bool WrappedAccessible::isMakingQtsOwn()
{
    return makingQtsOwn;
}

WrappedAccessible::WrappedAccessible(QAccessibleInterface *own)
    : m_own(own)
    , m_ownId(QAccessible::uniqueId(own))
{}

WrappedAccessible::~WrappedAccessible()
{
    // Qt's interface goes with the wrapper, unless the cache, ending, deleted
    // it first.
    QAccessible::deleteAccessibleInterface(m_ownId);
}
