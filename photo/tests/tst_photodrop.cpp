/*
 * Drives PhotoWorkspace by dragging onto its labels, building in init the same widgets a window
 * would give it. The tests drop a local picture file, a decoded image and browser PNG bytes onto
 * either the photo or its prompt, and check the placed photo, its size in twips, the prompt and
 * the busy signals. They also check that a dropped non-picture file gets the same message as the
 * open dialog, and that text or a web link is not accepted at all.
 */
#include "photo/photoworkspace.h"
#include "photo/tests/testpictures.h"
#include "platform/testsupport/dragdrop.h"
#include "platform/testsupport/fakedialogs.h"

#include <QApplication>
#include <QBuffer>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// Pictures dropped on the photo: from a file manager, from a browser or
// another program, and what is no picture.
class TestPhotoDrop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_image1 = new QLabel(m_window.get());
        m_image1->setScaledContents(true);
        // The photo's width of 417 pixels is what the twips check below works from.
        m_image1->setGeometry(3, 24, 417, 607);
        m_label3 = new QLabel(QStringLiteral("Нажмите здесь чтобы вставить фотографию руки"), m_window.get());
        m_label3->setGeometry(56, 208, 273, 57);
        m_image2 = new QLabel(m_window.get());
        // The probe label stays hidden, as it is in the window.
        m_image2->hide();
        m_workspace = std::make_unique<PhotoWorkspace>(m_image1, m_label3, m_image2, new QPushButton(m_window.get()),
                                                       new QPushButton(m_window.get()), m_window.get(), m_dialogs);
        m_window->show();
        QVERIFY(m_dir.isValid());
        // An 800 by 600 picture, left half red and right half blue, that the file drops open.
        QVERIFY(twoColour(800, 600).save(m_dir.filePath(QStringLiteral("ладонь.png"))));
    }
    void cleanup()
    {
        // The workspace goes before the window, because the labels it points to belong to the
        // window.
        m_workspace.reset();
        m_window.reset();
        // A fresh fake drops the messages and file names left over from the previous test.
        m_dialogs = FakeDialogs();
    }

    void aDroppedPictureIsThePhoto_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("onThePrompt");
        for (const bool prompt : {false, true}) {
            const char *where = prompt ? "on the prompt" : "on the photo";
            QTest::addRow("a picture file, %s", where) << QStringLiteral("file") << prompt;
            QTest::addRow("an image from a program, %s", where) << QStringLiteral("image") << prompt;
            QTest::addRow("PNG bytes from a browser page, %s", where) << QStringLiteral("browser") << prompt;
        }
    }
    void aDroppedPictureIsThePhoto()
    {
        QFETCH(QString, kind);
        QFETCH(bool, onThePrompt);
        auto *data = new QMimeData;
        if (kind == QLatin1String("file")) {
            data->setUrls({QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("ладонь.png")))});
        } else if (kind == QLatin1String("image")) {
            data->setImageData(twoColour(800, 600));
        } else {
            // A web link that is no local file, so the picture can only come from the PNG bytes
            // next to it.
            data->setUrls({QUrl(QStringLiteral("https://example.org/ladon.png"))});
            data->setData(QStringLiteral("image/png"), encode(twoColour(800, 600), "PNG"));
        }
        // dragAndDrop takes a raw pointer, and the unique_ptr frees the data once the test ends.
        const std::unique_ptr<QMimeData> owned(data);
        QSignalSpy busy(m_workspace.get(), &PhotoWorkspace::busyChanged);
        QVERIFY(dragAndDrop(onThePrompt ? m_label3 : m_image1, data));
        QVERIFY(m_dialogs.messages.isEmpty());
        QCOMPARE(m_workspace->photo().size(), QSize(800, 600));
        // Pixel (10, 10) lies in the red left half, so the picture is the right way round.
        QCOMPARE(m_workspace->photo().pixel(10, 10), qRgb(230, 10, 10));
        // 417 pixels at 15 twips each make 6255, and 600/800 of that is 4691.25.
        QCOMPARE(m_workspace->photoTwips(), QSizeF(6255, 4691.25));
        QVERIFY(m_label3->isHidden());
        // Read on a thread of its own under the busy notice, as an opened or pasted one.
        QCOMPARE(busy.count(), 2);
        QCOMPARE(busy.at(0).at(0).toBool(), true);
        QCOMPARE(busy.at(1).at(0).toBool(), false);
    }

    // A file that is no picture is refused with the open dialog's own words.
    void aDroppedFileThatIsNoPictureIsRefusedAsTheDialogRefusesIt()
    {
        m_dialogs.expectMessages();
        const QString notes = m_dir.filePath(QStringLiteral("заметки.txt"));
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("линия жизни");
        file.close();
        // The open dialog hands back the text file, to record the message it is refused with.
        m_dialogs.fileNames << notes;
        m_workspace->openPhoto();
        QCOMPARE(m_dialogs.messages.size(), 1);
        // The prompt is shown again, so the check at the end proves the drop does not hide it.
        m_label3->show();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(notes)});
        QVERIFY(dragAndDrop(m_image1, &data));
        QCOMPARE(m_dialogs.messages.size(), 2);
        QCOMPARE(m_dialogs.messages.at(1).text, m_dialogs.messages.at(0).text);
        QCOMPARE(m_dialogs.messages.at(1).icon, m_dialogs.messages.at(0).icon);
        QVERIFY(!m_workspace->hasPhoto());
        QVERIFY(!m_label3->isHidden());
    }

    // Text, or a link to a page, is not taken at all.
    void whatHoldsNoPictureIsNotTaken()
    {
        QMimeData text;
        text.setText(QStringLiteral("линия жизни"));
        // dragAndDrop is false when the drop is not accepted.
        QVERIFY(!dragAndDrop(m_image1, &text));
        QMimeData link;
        link.setUrls({QUrl(QStringLiteral("https://example.org/"))});
        QVERIFY(!dragAndDrop(m_label3, &link));
        QVERIFY(m_dialogs.messages.isEmpty());
        QVERIFY(!m_workspace->hasPhoto());
    }

private:
    QTemporaryDir m_dir;
    // Declared before the workspace, so the reference the workspace holds outlives it.
    FakeDialogs m_dialogs;
    std::unique_ptr<QWidget> m_window;
    QLabel *m_image1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_image2 = nullptr;
    std::unique_ptr<PhotoWorkspace> m_workspace;
};

QTEST_MAIN(TestPhotoDrop)
#include "tst_photodrop.moc"
