/*
 * Drives one TextSize attached to a RichTextBox and a QPlainTextEdit side by side, and checks what
 * each size change shows. init builds a new temporary installation, window and views before each
 * test run, and cleanup removes them, so no size or kept file carries over between runs. Key
 * clicks and wheel turns go to the widgets as a user's would. The checks read the percent, line
 * heights from cursor rectangles, and the file the size is kept in.
 */
#include "app/textsize.h"
#include "platform/testsupport/temporaryinstallation.h"
#include "platform/widgets/richtextbox.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {

// A wheel turned over the view with the given keys held.
void turnWheel(QAbstractScrollArea *view, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at = view->viewport()->rect().center();
    // Positive deltas turn away from the reader, and 120 is one notch.
    QWheelEvent event(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    // The event goes to the viewport rather than the view, because TextSize finds a wheel's view
    // by comparing each viewport with the watched object.
    QApplication::sendEvent(view->viewport(), &event);
}

// The height of the character at a text offset, as laid out.
int heightAt(RichTextBox &box, int offset)
{
    QTextCursor at(box.document());
    // The +1 is needed because a cursor's rectangle and char format belong to the character before
    // its position.
    at.setPosition(box.toDocumentPosition(offset) + 1);
    return box.cursorRect(at).height();
}

QString longText()
{
    QString text;
    // Two hundred lines are far more than a 300-pixel view shows, so scrolling and the far-place
    // checks have room to move.
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Строка %1 статьи о линии жизни.\r\n").arg(i);
    return text;
}

} // namespace

class TestTextSize : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_install = std::make_unique<TemporaryInstallation>();
        QVERIFY(m_install->isValid());
        m_window = std::make_unique<QWidget>();
        m_window->resize(600, 400);
        m_article = new RichTextBox(m_window.get());
        m_article->setGeometry(0, 0, 300, 300);
        m_article->setText(longText());
        m_news = new QPlainTextEdit(m_window.get());
        m_news->setGeometry(300, 0, 300, 300);
        m_news->setReadOnly(true);
        m_news->setPlainText(longText());
        // Both views already hold their text when attached, and attach applies a kept size at once
        // unless it is 100.
        m_size = std::make_unique<TextSize>(m_install->installation());
        m_size->attach(m_article);
        m_size->attach(m_news);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // TextSize goes first, while the views it filters still exist, and the installation goes
        // last.
        m_size.reset();
        m_window.reset();
        m_install.reset();
    }

    // Keys on a view and the wheel over it step through the sizes, for every
    // view at once; a wheel without Ctrl scrolls as before.
    void keysAndTheWheelStepTheSize_data()
    {
        // Each character of input is one action from the switch below, and percent is the size
        // expected afterwards. From 100 the neighbouring steps are 90 and 110, then 125, so "++"
        // gives 125 and two notches down give 80.
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("percent");
        QTest::newRow("Ctrl+plus") << QStringLiteral("+") << 110;
        QTest::newRow("Ctrl+= (plus without Shift)") << QStringLiteral("=") << 110;
        QTest::newRow("twice larger") << QStringLiteral("++") << 125;
        QTest::newRow("Ctrl+minus") << QStringLiteral("-") << 90;
        QTest::newRow("Ctrl+0 goes back to the design") << QStringLiteral("+++0") << 100;
        // Twenty steps overshoot either end of the list, so these two rows check that stepping
        // stops at 300 and at 50.
        QTest::newRow("no larger than the largest") << QStringLiteral("+").repeated(20) << 300;
        QTest::newRow("no smaller than the smallest") << QStringLiteral("-").repeated(20) << 50;
        QTest::newRow("a notch of the wheel") << QStringLiteral("w") << 110;
        QTest::newRow("two notches back") << QStringLiteral("vv") << 80;
        // Two half notches of 60 add up in the view's wheel counter to one notch of 120, hence one
        // step.
        QTest::newRow("half notches add up") << QStringLiteral("hh") << 110;
        QTest::newRow("a wheel without Ctrl scrolls") << QStringLiteral("s") << 100;
    }
    void keysAndTheWheelStepTheSize()
    {
        QFETCH(QString, input);
        QFETCH(int, percent);
        // Focus stays on the article, yet minus and zero go to the news view, because one size
        // serves both.
        m_article->setFocus();
        for (const QChar c : input) {
            switch (c.unicode()) {
            case u'+':
                // Shift is held as on layouts that put plus on a shifted key, and sizeKey ignores
                // Shift.
                QTest::keyClick(m_article, Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier);
                break;
            case u'=':
                QTest::keyClick(m_article, Qt::Key_Equal, Qt::ControlModifier);
                break;
            case u'-':
                QTest::keyClick(m_news, Qt::Key_Minus, Qt::ControlModifier);
                break;
            case u'0':
                QTest::keyClick(m_news, Qt::Key_0, Qt::ControlModifier);
                break;
            case u'w':
                turnWheel(m_article, 120, Qt::ControlModifier);
                break;
            case u'v':
                turnWheel(m_news, -120, Qt::ControlModifier);
                break;
            case u'h':
                turnWheel(m_article, 60, Qt::ControlModifier);
                break;
            case u's':
                turnWheel(m_article, -120, Qt::NoModifier);
                // Without Ctrl the filter passes the wheel on, so the article scrolls down from
                // the top.
                QVERIFY(m_article->verticalScrollBar()->value() > 0);
                break;
            }
        }
        QCOMPARE(m_size->percent(), percent);
        // Both views show it: the line is as much taller as the size says.
        QCOMPARE(m_article->font().pointSizeF(), m_news->font().pointSizeF());
        const int designLine = QFontMetrics(m_article->font()).height();
        // The allowance in pixels grows with the size as 2 + percent / 50 in whole numbers: 3 at
        // 50%, 4 at 100% and 125%, 8 at 300%. designLine comes from the widget's font, which
        // TextSize never changes.
        QVERIFY2(qAbs(m_article->cursorRect().height() - designLine * percent / 100.0) <= 2 + percent / 50,
                 qPrintable(QString::number(m_article->cursorRect().height())));
        QVERIFY(qAbs(m_news->cursorRect().height() - designLine * percent / 100.0) <= 2 + percent / 50);
    }

    // Every size in the text grows alike, a found place's too, and the text
    // and its positions stay as they were.
    void foundPlacesGrowWithTheText()
    {
        m_article->setSelStart(10);
        m_article->setSelLength(6);
        // Offsets 10 to 15 become a found place, so offset 12 lies inside it and offset 0 outside.
        m_article->setSelFormat(QColor(0, 0, 255), 10, true, false);
        const QString text = m_article->text();
        const int plain = heightAt(*m_article, 0);
        const int found = heightAt(*m_article, 12);
        m_size->setPercent(200);
        // The size works through the layout's paint device, so the text itself stays identical.
        QCOMPARE(m_article->text(), text);
        // Twice the size, give or take the font's own rounding at each size.
        for (const auto &[offset, before] : {std::pair{0, plain}, std::pair{12, found}}) {
            const int after = heightAt(*m_article, offset);
            QVERIFY2(after >= 1.8 * before && after <= 2.4 * before,
                     qPrintable(QStringLiteral("%1 -> %2").arg(before).arg(after)));
        }
        QTextCursor at(m_article->document());
        at.setPosition(m_article->toDocumentPosition(12) + 1);
        // The found place keeps its own bold, blue format through the relayout.
        QVERIFY(at.charFormat().font().bold());
        QCOMPARE(at.charFormat().foreground().color(), QColor(0, 0, 255));
        // A place far down is brought into sight as at the design's size.
        const int far = int(text.indexOf(QStringLiteral("Строка 180")));
        m_article->setSelStart(far);
        m_article->setSelLength(0);
        // Pending events are processed so the box can scroll the new caret into view before the
        // check.
        QCoreApplication::processEvents();
        QCOMPARE(m_article->textCursor().position(), m_article->toDocumentPosition(far));
        QVERIFY(m_article->viewport()->rect().contains(m_article->cursorRect()));
        // Growing keeps the place the reader was at in sight.
        m_size->setPercent(300);
        QVERIFY(m_article->viewport()->rect().contains(m_article->cursorRect()));
    }

    // The size is kept beside the first-start marker: beside a copy of the
    // program the user may write, in the user's data folder otherwise.
    void theSizeIsKeptForTheNextStart_data()
    {
        QTest::addColumn<bool>("besideTheProgram");
        QTest::newRow("beside the program") << true;
        QTest::newRow("in the user's data folder") << false;
    }
    void theSizeIsKeptForTheNextStart()
    {
        QFETCH(bool, besideTheProgram);
        const Installation installation = m_install->installation(
            besideTheProgram ? Installation::ProgramFolderWrites::Always : Installation::ProgramFolderWrites::Never);
        {
            // A separate TextSize ended by this scope plays a program run that closes before the
            // next one starts.
            TextSize size(installation);
            QSignalSpy changed(&size, &TextSize::changed);
            size.larger();
            size.larger();
            // The size goes 100, 110, 125 and emits one changed signal per step; each step also
            // writes the file.
            QCOMPARE(changed.count(), 2);
        }
        const QString kept = (besideTheProgram ? m_install->program.path() : m_install->fallback.path())
            + QLatin1Char('/') + TextSize::fileName;
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("TextSize=125\r\n"));
        // Only the folder the installation writes to receives the file.
        QVERIFY(!QFile::exists((besideTheProgram ? m_install->fallback.path() : m_install->program.path())
                               + QLatin1Char('/') + TextSize::fileName));

        // The next start shows the text at that size from the first.
        TextSize next(installation);
        QCOMPARE(next.percent(), 125);
        RichTextBox box(m_window.get());
        box.setGeometry(0, 0, 300, 300);
        box.setText(longText());
        box.show();
        // The design height is taken before attaching, and attach applies 125 at once because it
        // is not the default.
        const int design = box.cursorRect().height();
        next.attach(&box);
        // The factor of 1.2, a little under 1.25, leaves room for font rounding.
        QVERIFY2(box.cursorRect().height() >= design * 1.2, qPrintable(QString::number(box.cursorRect().height())));
    }

    void aDamagedFileGivesTheDesignsSize_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        // UTF-8 letters read as Latin-1 are no number, so the parse fails.
        QTest::newRow("not a number") << QByteArray("TextSize=большой\r\n");
        QTest::newRow("another key") << QByteArray("Size=150\r\n");
        QTest::newRow("too large") << QByteArray("TextSize=5000\r\n");
    }
    void aDamagedFileGivesTheDesignsSize()
    {
        QFETCH(QByteArray, content);
        QFile file(m_install->program.filePath(TextSize::fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        const int percent = TextSize(m_install->installation(Installation::ProgramFolderWrites::Always)).percent();
        // Every damaged row must give 100, except the out-of-range number, which is read and
        // clamped to the largest step, 300.
        QCOMPARE(percent, content.contains("5000") ? TextSize::steps().last() : TextSize::kDefault);
    }

private:
    std::unique_ptr<TemporaryInstallation> m_install;
    std::unique_ptr<QWidget> m_window;
    // The two views are children of m_window and are deleted with it, so these pointers do not own
    // them.
    RichTextBox *m_article = nullptr;
    QPlainTextEdit *m_news = nullptr;
    std::unique_ptr<TextSize> m_size;
};

QTEST_MAIN(TestTextSize)
#include "tst_textsize.moc"
