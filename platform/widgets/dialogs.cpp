/*
 * Implements the Dialogs seam with Qt's modal message box, file dialogs and print dialog, and
 * converts the program's "Description|pattern" filters into Qt's ";;"-separated form. system()
 * hands every caller one shared DesktopDialogs object. Each of its methods blocks until the user
 * closes the dialog.
 */
#include "platform/widgets/dialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>

namespace {

class DesktopDialogs final : public Dialogs
{
public:
    void message(QWidget *parent, const QString &text, Icon icon) override
    {
        QMessageBox box(parent);
        box.setWindowTitle(caption());
        box.setText(text);
        box.setStandardButtons(QMessageBox::Ok);
        // The switch maps each of the five Icon values to the matching QMessageBox icon.
        switch (icon) {
        case Icon::None:
            box.setIcon(QMessageBox::NoIcon);
            break;
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        }
        // exec() blocks in a local event loop until the user presses OK.
        box.exec();
    }

    QString openFileName(QWidget *parent, const QString &title, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, title, QString(), toQtFilter(filter));
    }

    QString saveFileName(QWidget *parent, const QString &title, const QString &filter) override
    {
        // The name is used exactly as chosen: no extension is added.
        return QFileDialog::getSaveFileName(parent, title, QString(), toQtFilter(filter));
    }

    bool choosePrinter(QWidget *parent, QPrinter &printer) override
    {
        QPrintDialog dialog(&printer, parent);
        // False when the user cancels. When the user accepts, the dialog has already written their
        // choices into the printer.
        return dialog.exec() == QDialog::Accepted;
    }
};

} // namespace

Dialogs &Dialogs::system()
{
    // The function-local static is built on the first call, and every later caller gets the same
    // object.
    static DesktopDialogs desktop;
    return desktop;
}

QString Dialogs::toQtFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are taken in pairs, so an odd trailing part is dropped. Example: "*.jpeg|*.jpg" gives
    // description "*.jpeg" and bracketed " (*.jpg)". That is neither equal nor a suffix, so the
    // entry becomes "*.jpeg (*.jpg)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString &description = parts[i];
        QString patterns = parts[i + 1];
        // Qt separates patterns with spaces, so "*.xls;*.xlsx" becomes "*.xls *.xlsx".
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt shows the whole entry and takes its patterns from the last
        // brackets, or from the entry itself when it has none: a pattern the
        // description already shows is not shown again.
        const QString bracketed = QStringLiteral(" (") + patterns + QLatin1Char(')');
        // "Image files (*.*)|*.*" ends with " (*.*)", so the description is kept as it stands.
        if (description == patterns || description.endsWith(bracketed))
            out << description;
        else
            out << description + bracketed;
    }
    // A filter with no "|" yields no pairs and is passed on whole. An empty filter gives an empty
    // result.
    if (out.isEmpty() && !filter.isEmpty())
        out << filter;
    return out.join(QStringLiteral(";;"));
}
