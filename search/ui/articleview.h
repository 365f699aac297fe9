#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include <functional>

class Dialogs;
class QLabel;
class ResultsArea;
struct SearchState;

// Opens a listed article in place of the results list: a plain-text article in
// the text view with every found place bold blue and the jump bar over the
// places, any other in the browser view with back and forward.
class ArticleView : public QObject
{
    Q_OBJECT
public:
    // results: the list and the article controls; busy: the busy notice;
    // dialogs: what refuses a dropped file that is no article.
    ArticleView(ResultsArea &results, QLabel *busy, const SearchState &state, std::function<QStringList()> dataFolders,
                Dialogs &dialogs, QObject *parent = nullptr);

    // The click on the results list List1: opens the selected article.
    void open();
    // An article file from anywhere, opened as one from the list: what a
    // file dropped on the list or the article view opens.
    void openFile(const QString &path);
    // What may be dropped there: a text file, an RTF document or a web page.
    static bool isArticleFile(const QString &name);
    // The back button Command1: back to the results list.
    void Command1_Click();

    // The found places of the article on show, as 0-based offsets; the jump
    // bar HS1 goes from one to the next.
    const QList<qint64> &Jump_Pos() const { return m_jumpPos; }

    // F3 and Shift+F3: the next and the previous found place, in a text
    // article through the jump bar, in a web page by the caret.
    void nextPlace();
    void previousPlace();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // notice: what the busy notice said before, said again once the article is open.
    void openArticle(const QString &name, const QString &path, const QString &notice);
    void jumpTo(int value);
    // The found places of the page the browser view shows, in its text.
    void findPagePlaces();
    void caretToPagePlace(int index);

    ResultsArea &m_results;
    QLabel *m_busy;
    const SearchState &m_state;
    std::function<QStringList()> m_dataFolders;
    Dialogs &m_dialogs;
    QList<qint64> m_jumpPos;
    QList<qint64> m_pagePlaces;
    int m_pagePlace = -1;
};
