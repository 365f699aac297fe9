#pragma once

#include "platform/testsupport/quitflag.h"
#include "platform/testsupport/temporaryinstallation.h"

#include <QObject>
#include <QTest>

#include <memory>

// What the main window's tests share: one temporary installation for the
// whole test, and no quit left over from the previous test function's window.
class MainWindowTestCase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
    }
    void init() { clearQuitFlag(); }
    void cleanupTestCase() { m_install.reset(); }

protected:
    std::unique_ptr<TemporaryInstallation> m_install;
};
