#pragma once

#include <QHash>
#include <QObject>

#include <functional>
#include <memory>

class Dialogs;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPrinter;
class QTextDocument;
class QTextEdit;
class QWidget;

// Printing the document views, the article, the manual and the questionnaire
// result: Ctrl+P on a view, or «Печать…» in its context menu, opens the
// system's print dialog, which also prints to a PDF file. The menu also
// copies and selects, as a reader expects of a text.
class Printing : public QObject
{
    Q_OBJECT
public:
    // The text to print, as it is to be printed.
    using Document = std::function<std::unique_ptr<QTextDocument>()>;

    // dialogs shows the print dialog and says when printing failed.
    explicit Printing(Dialogs &dialogs, QObject *parent = nullptr);
    ~Printing() override;

    // A view printed as it shows its text, or as document makes it.
    void attach(QTextEdit *view, Document document = {});
    void attach(QPlainTextEdit *view);

    // Asks for a printer and prints the view's text; false when nothing was printed.
    bool print(QWidget *view);

    static QString printCommand() { return QStringLiteral("Печать…"); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct View
    {
        std::function<void(QPrinter &)> print;
        std::function<void()> copy;
        std::function<void()> selectAll;
        std::function<bool()> hasSelection;
        bool readOnly = true;
        std::function<QMenu *()> standardMenu;
    };
    template <class TextView>
    static View viewOf(TextView *view);
    void add(QWidget *view, View entry);
    void showMenu(QWidget *view, const QPoint &at);

    Dialogs &m_dialogs;
    QHash<QWidget *, View> m_views;
};
