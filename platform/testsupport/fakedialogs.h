#pragma once

#include "platform/widgets/dialogs.h"

#include <QPrinter>
#include <QStringList>
#include <QTest>

#include <functional>

// Answers the dialogs of the windows a test hands it to: records every message
// box and hands out the file names queued by the test (an empty name when none
// is queued). A message box the test did not say it expects fails the test
// with the box's text, where a real one would wait for a click that never comes.
class FakeDialogs final : public Dialogs
{
public:
    struct Message
    {
        QString text;
        Icon icon;
    };

    // The test checks the message boxes shown, through messages or onMessage.
    void expectMessages() { m_messagesExpected = true; }

    void message(QWidget *, const QString &text, Icon icon) override
    {
        if (!m_messagesExpected)
            QTest::qFail(qPrintable(QStringLiteral("unexpected message box: ") + text), __FILE__, __LINE__);
        messages.push_back({text, icon});
        if (onMessage)
            onMessage(text);
    }
    QString openFileName(QWidget *, const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &title, const QString &filter) override
    {
        titles << title;
        filters << filter;
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }

    // Prints to a PDF file at printTo when a test has set one; cancels otherwise.
    bool choosePrinter(QWidget *, QPrinter &printer) override
    {
        ++printDialogs;
        if (printTo.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printTo);
        return true;
    }

    QList<Message> messages;
    QString printTo;
    int printDialogs = 0;
    QStringList fileNames;
    QStringList titles;
    QStringList filters;
    // Runs while the message "is on screen": a test checks the window's state there.
    std::function<void(const QString &)> onMessage;

private:
    bool m_messagesExpected = false;
};
