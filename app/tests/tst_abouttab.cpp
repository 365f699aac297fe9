/*
 * Tests the about tab and the manual box of the main window. Each test builds Form1 on the running
 * program's installation with fake dialogs and finds controls by their object names. UrlRecorder
 * is set in init as the handler of http addresses, so a click on the link is recorded instead of
 * opening a browser, and cleanup removes the handler again. The checks cover the picture's size
 * and content, the two credit lines, which clicks open the address, and the sample manual's
 * topics, line ends and formatting.
 */
#include "app/abouttab.h"
#include "app/form1.h"
#include "app/tests/testcollaborators.h"
#include "platform/testsupport/namedcontrol.h"
#include "platform/widgets/richtextbox.h"

#include <QDesktopServices>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

// Stands in for the desktop's browser.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // Every address handed over, in order; cleared in init, so each test sees only its own.
    QList<QUrl> opened;
public Q_SLOTS:
    // QDesktopServices invokes it by name, so it has to stay a slot.
    void open(const QUrl &url) { opened << url; }
};

class TestAboutTab : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_recorder, "open");
        m_recorder.opened.clear();
    }
    void cleanup() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    void showsItsPictureAtItsNaturalSize()
    {
        FakeDialogs dialogs;
        Form1 window(Installation::ofRunningProgram(), testCollaborators(dialogs));
        const QPixmap picture = namedControl<QLabel>(window, "Image3")->pixmap();
        // The expected size is that of the picture shown unscaled.
        QCOMPARE(picture.size(), QSize(567, 425));
        // Drawn, not blank: the corners and the palm differ.
        const QImage image = picture.toImage();
        QVERIFY(image.pixelColor(10, 10) != image.pixelColor(270, 300));
    }

    void creditsNameIdeaAndDeveloperWithNicknames()
    {
        FakeDialogs dialogs;
        Form1 window(Installation::ofRunningProgram(), testCollaborators(dialogs));
        const QString credits = namedControl<QLabel>(window, "Label8")->text();
        const QStringList lines = credits.split(u'\n');
        // Exactly two lines, and each must hold a bracketed part that ends it.
        QCOMPARE(lines.size(), 2);
        for (const QString &line : lines)
            QVERIFY2(line.contains(u'(') && line.endsWith(u')'), qPrintable(line));
    }

    void linkClickOpensTheClubsAddress()
    {
        FakeDialogs dialogs;
        Form1 window(Installation::ofRunningProgram(), testCollaborators(dialogs));
        QTest::mouseClick(namedControl<QLabel>(window, "Label9"), Qt::LeftButton);
        // The whole list is compared, so a second opening or a wrong address fails too.
        QCOMPARE(m_recorder.opened, QList<QUrl>{QUrl(QString::fromLatin1(AboutTab::clubAddress))});
    }

    void otherButtonsDoNotOpenIt()
    {
        FakeDialogs dialogs;
        Form1 window(Installation::ofRunningProgram(), testCollaborators(dialogs));
        // Neither a right click on the link nor a left click on the credits label may open
        // anything.
        QTest::mouseClick(namedControl<QLabel>(window, "Label9"), Qt::RightButton);
        QTest::mouseClick(namedControl<QLabel>(window, "Label8"), Qt::LeftButton);
        QVERIFY(m_recorder.opened.isEmpty());
    }

    void sampleManualLoadsWithItsFormatting()
    {
        FakeDialogs dialogs;
        Form1 window(Installation::ofRunningProgram(), testCollaborators(dialogs));
        QVERIFY(namedControl<RichTextBox>(window, "RichTextBox2")
                    ->loadFile(QStringLiteral(PALMORA_SAMPLE_DIR "/инструкция.rtf")));
        const QString text = namedControl<RichTextBox>(window, "RichTextBox2")->text();
        for (const char *topic : {"Поиск по словам", "Интервал поиска", "Поиск по фразе", "«!»", "Список результатов",
                                  "полоса перехода", "Фотография ладони", "Анкетирование", "Новости"})
            QVERIFY2(text.contains(QString::fromUtf8(topic), Qt::CaseInsensitive), topic);
        // The text is expected to come back with CR LF line ends.
        QVERIFY(text.contains(QStringLiteral("\r\n")));

        QTextDocument *document = namedControl<RichTextBox>(window, "RichTextBox2")->document();
        const QTextCursor heading = document->find(QStringLiteral("Поиск по фразе"));
        QVERIFY(!heading.isNull());
        QTextCursor inside(document);
        // One past the start, because the format at a position is that of the character before it;
        // this reads the heading's own first character.
        inside.setPosition(heading.selectionStart() + 1);
        QVERIFY(inside.charFormat().font().bold());
        QVERIFY(inside.charFormat().fontPointSize() > 12);
        // The first block's alignment is masked to its horizontal part, so vertical flags do not
        // matter.
        QCOMPARE(document->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }

private:
    UrlRecorder m_recorder;
};

QTEST_MAIN(TestAboutTab)
#include "tst_abouttab.moc"
