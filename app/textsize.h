#pragma once

#include "platform/installation.h"

#include <QList>
#include <QObject>

#include <memory>

class QAbstractScrollArea;
class QImage;
class QPaintDevice;
class QPlainTextEdit;
class QTextDocument;
class QTextEdit;

// The size of the text in the document views (the article, the manual, the
// news), for people who read better large: Ctrl+plus, Ctrl+minus, Ctrl+0 and
// Ctrl+wheel over a view make it larger, smaller and as designed. One size for
// every view, kept for the next start beside the first-start marker.
//
// A view's text is laid out for a device of proportionally more dots per
// inch, so every size in it grows alike, those of the found places and of
// the manual's headings too, and the text's positions do not change.
class TextSize : public QObject
{
    Q_OBJECT
public:
    static constexpr QLatin1String fileName{"textsize.ini"};
    static constexpr int kDefault = 100;
    // The sizes the keys step through, in per cent of the design's.
    static const QList<int> &steps();

    // Reads the size kept by the installation's last run.
    explicit TextSize(Installation installation, QObject *parent = nullptr);
    ~TextSize() override;

    void attach(QTextEdit *view);
    void attach(QPlainTextEdit *view);

    int percent() const { return m_percent; }
    // Sets the size, shows it in every view and keeps it.
    void setPercent(int percent);
    void larger();
    void smaller();
    void reset() { setPercent(kDefault); }

Q_SIGNALS:
    void changed(int percent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct View;
    void attachView(QAbstractScrollArea *view, QTextDocument *document);
    void apply(View &view);
    void keep() const;

    Installation m_installation;
    int m_percent = kDefault;
    std::vector<std::unique_ptr<View>> m_views;
};
