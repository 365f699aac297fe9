/*
 * Checks dropping a file from outside onto the results list, the text view or the browser view. A
 * .txt, .rtf or .htm article opens in the matching view with the places of the state's query
 * marked, and going back restores the list. Any other file brings one message and leaves the list
 * on show. Each test starts from init, which builds the list, both views and the ResultsArea over
 * them on a fresh window, puts the split query into the state in word mode, and hangs an
 * ArticleView on all of it. Cleanup tears the window down and empties the recorded messages. Files
 * are written in CP1251 into one temporary folder that lasts through every test.
 */
#include "platform/testsupport/dragdrop.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/textcodec.h"
#include "platform/widgets/richtextbox.h"
#include "platform/widgets/webbrowser.h"
#include "search/querysplit.h"
#include "search/ui/articleview.h"
#include "search/ui/resultsarea.h"
#include "search/ui/searchstate.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QUrl>

#include <memory>

// Lets the expected view be a column of the data-driven test.
Q_DECLARE_METATYPE(ResultsArea::View)

// An article file dropped on the results list or the article view opens
// there as one chosen from the list would, its found places marked.
class TestArticleDrop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 600);
        auto *w = m_window.get();
        m_list = new QListWidget(w);
        m_list->setGeometry(0, 0, 400, 400);
        m_list->addItems({QStringLiteral("a.txt"), QStringLiteral("b.txt")});
        // Row 1 is made current so that going back can be seen to restore the selection, not just
        // the rows.
        m_list->setCurrentRow(1);
        m_text = new RichTextBox(w);
        m_text->setGeometry(0, 0, 400, 400);
        m_browser = new WebBrowser(w);
        m_browser->setGeometry(0, 0, 400, 400);
        m_bar = new QScrollBar(Qt::Horizontal, w);
        m_busy = new QLabel(w);
        // The list, both views and the scroll bar, then three plain buttons in the places of back,
        // browser back and browser forward.
        m_area = std::make_unique<ResultsArea>(ResultsArea::Controls{
            m_list, m_text, m_browser, m_bar, new QPushButton(w), new QPushButton(w), new QPushButton(w)});
        // Word mode with the query's words in the state; these words are what the view marks in a
        // dropped article.
        m_state.Adv_Mode = true;
        m_state.Words = QuerySplit::Do_S(QStringLiteral("линия жизни"));
        // The data-folders function yields an empty list, so the dropped file is reached by its
        // own path.
        m_view = new ArticleView(
            *m_area, m_busy, m_state, [] { return QStringList(); }, m_dialogs, w);
        m_area->show(ResultsArea::View::List);
        m_window->show();
    }
    void cleanup()
    {
        // The window goes first, deleting the widgets and the view it parents; the area, which
        // points at those widgets, is destroyed after.
        m_window.reset();
        m_area.reset();
        // Replaces the fake so the next test starts with no recorded messages.
        m_dialogs = FakeDialogs();
    }

    void anArticleFileOpensInTheView_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("target");
        QTest::addColumn<ResultsArea::View>("view");
        // The upper-case name checks that the extension is matched without regard to case.
        QTest::newRow("text on the list")
            << QStringLiteral("Моя.txt") << QStringLiteral("list") << ResultsArea::View::TextArticle;
        QTest::newRow("text on the text view")
            << QStringLiteral("МОЯ.TXT") << QStringLiteral("text") << ResultsArea::View::TextArticle;
        QTest::newRow("web page on the browser view")
            << QStringLiteral("страница.htm") << QStringLiteral("browser") << ResultsArea::View::BrowserArticle;
        // An RTF article is shown in the browser view, not the text view.
        QTest::newRow("RTF document on the list")
            << QStringLiteral("документ.rtf") << QStringLiteral("list") << ResultsArea::View::BrowserArticle;
    }
    void anArticleFileOpensInTheView()
    {
        QFETCH(QString, name);
        QFETCH(QString, target);
        QFETCH(ResultsArea::View, view);
        const QString text = QStringLiteral("Здесь линия жизни.");
        const QString path = m_dir.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The RTF row wraps the text in a minimal RTF group that names code page 1251, so both
        // kinds carry the same CP1251 bytes.
        file.write(TextCodec::toCp1251(
            name.endsWith(QLatin1String(".rtf")) ? QStringLiteral("{\\rtf1\\ansi\\ansicpg1251 ") + text + u'}' : text));
        file.close();
        // The area the drop lands on is on show, as it is for the user.
        if (target == QLatin1String("text"))
            m_area->show(ResultsArea::View::TextArticle);
        else if (target == QLatin1String("browser"))
            m_area->show(ResultsArea::View::BrowserArticle);
        // Each target is taken as a QAbstractScrollArea so the drop can land on its viewport, the
        // widget that receives it.
        QAbstractScrollArea *on = target == QLatin1String("list") ? static_cast<QAbstractScrollArea *>(m_list)
            : target == QLatin1String("text")                     ? static_cast<QAbstractScrollArea *>(m_text)
                                                                  : static_cast<QAbstractScrollArea *>(m_browser);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The helper's result is checked true for this accepted drop and false for the web link
        // further down.
        QVERIFY(dragAndDrop(on->viewport(), &data));
        QVERIFY(m_dialogs.messages.isEmpty());
        QCOMPARE(m_area->view(), view);
        if (view == ResultsArea::View::TextArticle) {
            QCOMPARE(m_text->text(), text);
            // «Здесь » is six characters, so the one found place starts at offset 6.
            QCOMPARE(m_view->Jump_Pos(), QList<qint64>{6});
            QTextCursor at(m_text->document());
            // Offset 8 lies inside the found word (offsets 6 to 10), which must be bold and blue.
            at.setPosition(8);
            QVERIFY(at.charFormat().font().bold());
            QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 255));
        } else {
            QVERIFY(m_browser->toPlainText().contains(text));
        }
        // Back leads to the list as it was.
        m_view->Command1_Click();
        QCOMPARE(m_list->count(), 2);
        QCOMPARE(m_list->currentRow(), 1);
    }

    // Any other file is refused with a message naming it; the view stays.
    void anyOtherFileIsRefused()
    {
        // Tells the fake that this test expects a message.
        m_dialogs.expectMessages();
        const QString path = m_dir.filePath(QStringLiteral("ладонь.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QVERIFY(dragAndDrop(m_list->viewport(), &data));
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_dialogs.messages.first().text,
                 QStringLiteral("Файл «ладонь.jpg» не удалось открыть как статью. Перетащите текстовый файл (.txt), "
                                "документ RTF (.rtf) или веб-страницу (.htm)."));
        QCOMPARE(m_area->view(), ResultsArea::View::List);
        // Text, or a link to a page, is not taken at all.
        QMimeData link;
        // A non-local URL, even one ending in .txt, is not accepted, and the message count stays
        // at one.
        link.setUrls({QUrl(QStringLiteral("https://example.org/a.txt"))});
        QVERIFY(!dragAndDrop(m_list->viewport(), &link));
        QCOMPARE(m_dialogs.messages.size(), 1);
    }

private:
    QTemporaryDir m_dir;
    FakeDialogs m_dialogs;
    SearchState m_state;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<ResultsArea> m_area;
    QListWidget *m_list = nullptr;
    RichTextBox *m_text = nullptr;
    WebBrowser *m_browser = nullptr;
    QScrollBar *m_bar = nullptr;
    QLabel *m_busy = nullptr;
    ArticleView *m_view = nullptr;
};

QTEST_MAIN(TestArticleDrop)
#include "tst_articledrop.moc"
