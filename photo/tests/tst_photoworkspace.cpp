/*
 * Drives a PhotoWorkspace placed on a test window of labels and buttons, with a FakeDialogs whose
 * fileNames the tests fill with the names a file dialog should return and whose titles, filters
 * and messages they read back. init gives each test a new window, workspace, dialogs and temporary
 * folder, and cleanup tears them down. Pictures reach the workspace by opening files, by clicking
 * the photo or its prompt, or by pasting from the clipboard with one button; another button saves
 * a JPEG. The helpers at the top build the raw bytes such pictures arrive as: PNG headers without
 * data, JPEGs carrying an EXIF orientation, and clipboard data that logs where it was decoded.
 */
#include "photo/photoworkspace.h"
#include "photo/tests/testpictures.h"
#include "platform/testsupport/fakedialogs.h"
#include "platform/testsupport/unwritablefolder.h"

#include <QBuffer>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLabel>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMutex>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

#include <memory>
#include <sys/stat.h>
#include <utility>

namespace {

// The CRC-32 that closes every PNG chunk.
quint32 crc32(const QByteArray &bytes)
{
    // Starts from all ones and is inverted at the end, as the PNG chunk check requires; the inner
    // loop takes each byte least significant bit first with the reflected polynomial.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

// A PNG file that names the picture's size in its header chunk and holds no
// picture data: what a reader sees before it decodes anything.
QByteArray pngHead(quint32 width, quint32 height)
{
    char word[4];
    // The eight-byte PNG signature; each chunk after it is a big-endian length, the type, the data
    // and a CRC.
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Appends one chunk to png through the shared word buffer; the CRC covers the type name and
    // the data but not the length.
    const auto chunk = [&](const char *type, const QByteArray &data) {
        qToBigEndian(quint32(data.size()), word);
        png.append(word, 4);
        const QByteArray body = QByteArray(type) + data;
        png.append(body);
        qToBigEndian(crc32(body), word);
        png.append(word, 4);
    };
    QByteArray header;
    qToBigEndian(width, word);
    header.append(word, 4);
    qToBigEndian(height, word);
    header.append(word, 4);
    header.append("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    chunk("IHDR", header);
    // An empty IDAT leaves nothing to decode, so a reader can learn the picture's size only from
    // IHDR.
    chunk("IDAT", QByteArray());
    chunk("IEND", QByteArray());
    return png;
}

// A JPEG whose EXIF block carries the orientation tag (0x0112) with the value given.
QByteArray jpegWithOrientation(const QImage &image, quint16 orientation)
{
    // A little-endian TIFF header; EXIF offsets count from its start, so the directory offset of 8
    // lands just after these four bytes and the offset word.
    QByteArray tiff("II*\0", 4);
    auto le16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    auto le32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    le32(8);      // the first directory follows the header
    le16(1);      // one entry
    le16(0x0112); // orientation
    le16(3);      // SHORT
    le32(1);      // one value
    // A single SHORT fits the entry's four-byte value field, so it is stored inline and padded
    // with a zero half.
    le16(orientation);
    le16(0);
    le32(0); // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    char length[2];
    // The APP1 length counts its own two bytes and the payload, but not the marker.
    qToBigEndian(quint16(payload.size() + 2), length);
    segment.append(length, 2).append(payload);
    QByteArray jpeg = encode(image, "jpeg");
    // The segment goes right after the two-byte start-of-image marker, ahead of everything the
    // encoder wrote.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The first value of the first quantisation table: 16 × the IJG quality scale.
int firstQuantisationValue(const QByteArray &jpeg)
{
    // Finds the first DQT marker; the first table value sits five bytes on, past two marker bytes,
    // a two-byte length and one byte naming precision and table. Returns -1 when there is no DQT.
    const int at = jpeg.indexOf(QByteArray("\xFF\xDB", 2));
    return at < 0 ? -1 : quint8(jpeg.at(at + 5));
}

int ijgFirstValueForQuality(int quality)
{
    // IJG scaling: below 50 the scale is 5000 / quality, otherwise 200 − 2 × quality, applied to a
    // base value of 16. For quality 80 the scale is 40 and (16 × 40 + 50) / 100 gives 6.
    const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
    return std::clamp((16 * scale + 50) / 100, 1, 255);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Marks the running test failed if the file can't be created or not every byte is written.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that can't be opened reads as an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture another program put on the clipboard, as the window system hands
// it over: the bytes the program offers, and Qt's own image format besides,
// which decodes those bytes on whatever thread asks for it. It notes the
// threads that asked for the decoded picture.
class ForeignPicture : public QMimeData
{
public:
    explicit ForeignPicture(QByteArray png)
        : m_png(std::move(png))
    {}
    QStringList formats() const override
    {
        // Qt's image format comes first in the list; the paste test expects only image/png to be
        // asked for all the same.
        return {QStringLiteral("application/x-qt-image"), QStringLiteral("image/bmp"), QStringLiteral("image/png")};
    }
    // Agrees with formats(), so a type missing from the list is never reported present.
    bool hasFormat(const QString &mimeType) const override { return formats().contains(mimeType); }
    QList<QThread *> decodedOn() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_decodedOn;
    }
    // The formats the owner was asked to make, in turn.
    QStringList made() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_made;
    }

protected:
    // Runs on whatever thread asks for data, so both logs are written under the mutex; every
    // request is logged in m_made before it is answered, including ones for types this object
    // doesn't offer.
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_made << mimeType;
        }
        if (mimeType == QLatin1String("image/png"))
            return m_png;
        if (mimeType == QLatin1String("image/bmp")) {
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            // BMP is made on request by decoding the PNG and encoding it again.
            QImage::fromData(m_png, "PNG").save(&buffer, "BMP");
            return bmp;
        }
        // A request for a QImage by type, whatever the MIME name, also decodes and is logged as a
        // decode.
        if (mimeType == QLatin1String("application/x-qt-image") || type.id() == QMetaType::QImage) {
            {
                const QMutexLocker lock(&m_mutex);
                m_decodedOn << QThread::currentThread();
            }
            return QImage::fromData(m_png, "PNG");
        }
        // Any other format gets an invalid QVariant.
        return {};
    }

private:
    QByteArray m_png;
    // Mutable because retrieveData is const yet logs every request.
    mutable QMutex m_mutex;
    mutable QList<QThread *> m_decodedOn;
    mutable QStringList m_made;
};

} // namespace

// Each test slot runs between init and cleanup on new objects; each _data slot feeds rows to the
// slot of the same name.
class TestPhotoWorkspace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void openingSizesThePhoto_data();
    void openingSizesThePhoto();
    void portraitIsTallerThanWide();
    void aPictureFarTallerThanWideStaysDrawable();
    void openingReadsEveryCommonFormat_data();
    void openingReadsEveryCommonFormat();
    void exifOrientationIsApplied();
    void clickOnPhotoOrPromptOpens_data();
    void clickOnPhotoOrPromptOpens();
    void cancelledOpenKeepsThePhoto();
    void nonPictureFileChangesNothing();
    void hundredMegapixelPhotoOpens();
    void tooLargeSaysSo();
    void specialFilesRefusedAtOnce_data();
    void specialFilesRefusedAtOnce();
    void pasteTakesABitmap();
    void pasteTakesPngBytes();
    void pasteWithoutPictureChangesNothing();
    void pasteFromAnotherProgramIsDecodedOffTheWindowsThread();
    void saveWritesNaturalSizeAtQuality80();
    void saveWithoutPhotoAsksNothing();
    void cancelledSaveWritesNothing();
    void failedSaveKeepsOldFileAndSaysSo();
    void saveToAFullDiskSaysSo();
    void largePictureWorkKeepsTheWindowAlive();

private:
    void open(const QString &path);

    // The window owns the labels and buttons as its children; the workspace gets raw pointers to
    // them.
    std::unique_ptr<QWidget> m_window;
    QLabel *m_image1 = nullptr;
    QLabel *m_label3 = nullptr;
    QLabel *m_image2 = nullptr;
    QPushButton *m_command3 = nullptr;
    QPushButton *m_command6 = nullptr;
    std::unique_ptr<PhotoWorkspace> m_workspace;
    std::unique_ptr<FakeDialogs> m_dialogs;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestPhotoWorkspace::init()
{
    m_dialogs = std::make_unique<FakeDialogs>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 700);
    m_image1 = new QLabel(m_window.get());
    m_image1->setScaledContents(true);
    // 417 pixels at 15 twips a pixel is the 6255-twip width the tests expect every photo to take.
    m_image1->setGeometry(3, 24, 417, 607);
    m_label3 = new QLabel(QStringLiteral("Нажмите здесь чтобы вставить фотографию руки"), m_window.get());
    m_label3->setGeometry(56, 208, 273, 57);
    m_image2 = new QLabel(m_window.get());
    m_image2->hide();
    m_command3 = new QPushButton(m_window.get());
    m_command6 = new QPushButton(m_window.get());
    m_workspace = std::make_unique<PhotoWorkspace>(m_image1, m_label3, m_image2, m_command3, m_command6, m_window.get(),
                                                   *m_dialogs);
    // Shown so that mouse clicks and grabs reach a visible window.
    m_window->show();
}

void TestPhotoWorkspace::cleanup()
{
    // The workspace goes first because it holds pointers into the window and the dialogs it was
    // given; the window then deletes its child widgets.
    m_workspace.reset();
    m_window.reset();
    m_dialogs.reset();
    m_dir.reset();
}

void TestPhotoWorkspace::open(const QString &path)
{
    // The added name is what the open dialog returns; an empty name is how the tests cancel it.
    m_dialogs->fileNames << path;
    m_workspace->openPhoto();
}

void TestPhotoWorkspace::openingSizesThePhoto_data()
{
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSizeF>("twips");
    // Height follows the aspect ratio at a fixed width of 6255 twips: 6255 × 600 / 800 = 4691.25,
    // and for 1000 × 1 it is 6.255.
    QTest::newRow("800 × 600") << QSize(800, 600) << QSizeF(6255, 4691.25);
    QTest::newRow("square") << QSize(50, 50) << QSizeF(6255, 6255);
    QTest::newRow("1000 × 1") << QSize(1000, 1) << QSizeF(6255, 6.255);
}

void TestPhotoWorkspace::openingSizesThePhoto()
{
    QFETCH(QSize, natural);
    QFETCH(QSizeF, twips);
    const QString path = m_dir->filePath(QStringLiteral("palm.png"));
    QVERIFY(twoColour(natural.width(), natural.height()).save(path));
    open(path);
    QCOMPARE(m_dialogs->titles, QStringList{QStringLiteral("Open Image")});
    QCOMPARE(m_dialogs->filters, QStringList{QStringLiteral("Image files (*.*)|*.*")});
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_workspace->photoTwips(), twips);
    // The label gets twips / 15 pixels each way: 6255 / 15 = 417, and 4691.25 / 15 = 312.75, which
    // rounds to 313.
    QCOMPARE(m_image1->size(), QSize(qRound(twips.width() / 15), int(std::nearbyint(twips.height() / 15))));
    // The hidden second label holds the photo at its natural size.
    QCOMPARE(m_image2->size(), natural);
    QVERIFY(m_label3->isHidden());
    QCOMPARE(m_workspace->photo().size(), natural);
}

void TestPhotoWorkspace::portraitIsTallerThanWide()
{
    const QString path = m_dir->filePath(QStringLiteral("palm.jpg"));
    QVERIFY(twoColour(600, 800).save(path));
    open(path);
    QCOMPARE(m_workspace->photoTwips().width(), 6255.0);
    // 6255 × 800 / 600 gives 8340 twips tall.
    QVERIFY(m_workspace->photoTwips().height() > m_workspace->photoTwips().width());
    QVERIFY(m_image1->height() > m_image1->width());
}

void TestPhotoWorkspace::aPictureFarTallerThanWideStaysDrawable()
{
    const QString path = m_dir->filePath(QStringLiteral("strip.png"));
    QVERIFY(twoColour(4, 4000).save(path));
    open(path);
    // 6255 × 4000 / 4 is 6 255 000 twips, or 417 000 pixels, yet the label is expected at 32767
    // pixels tall and still able to paint its top rows.
    QCOMPARE(m_workspace->photoTwips(), QSizeF(6255, 6255000));
    QCOMPARE(m_image1->width(), 417);
    QCOMPARE(m_image1->height(), 32767);
    QVERIFY(!m_image1->grab(QRect(0, 0, 417, 100)).isNull());
}

void TestPhotoWorkspace::openingReadsEveryCommonFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    for (const char *format : {"bmp", "jpeg", "png", "gif", "webp", "tiff"})
        QTest::newRow(format) << QByteArray(format);
}

void TestPhotoWorkspace::openingReadsEveryCommonFormat()
{
    QFETCH(QByteArray, format);
    // The extension is left off: the content decides, as with a camera's odd names.
    const QString path = m_dir->filePath(QStringLiteral("photo"));
    // Formats the installed image plugins can write are made on the spot; the rest are copied from
    // fixture files.
    if (QImageWriter::supportedImageFormats().contains(format)) {
        writeFile(path, encode(twoColour(40, 30), format.constData()));
    } else {
        // Qt reads GIF but does not write it: a fixture made elsewhere.
        const QString fixture = QStringLiteral(PALMORA_TEST_DATA_DIR "/twocolour.") + QString::fromLatin1(format);
        QVERIFY2(QFile::copy(fixture, path), qPrintable(fixture));
    }
    open(path);
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_workspace->photo().size(), QSize(40, 30));
}

void TestPhotoWorkspace::exifOrientationIsApplied()
{
    // Stored 80 × 40, red on the left; orientation 6 turns it a quarter clockwise.
    const QString path = m_dir->filePath(QStringLiteral("phone.jpg"));
    writeFile(path, jpegWithOrientation(twoColour(80, 40), 6));
    open(path);
    const QImage photo = m_workspace->photo();
    // The size swaps only if the orientation tag is read; without it the photo would stay 80 × 40.
    QCOMPARE(photo.size(), QSize(40, 80));
    QVERIFY(m_workspace->photoTwips().height() > m_workspace->photoTwips().width());
    const QRgb top = photo.pixel(20, 5), bottom = photo.pixel(20, 75);
    QVERIFY(qRed(top) > 150 && qBlue(top) < 100);
    QVERIFY(qBlue(bottom) > 150 && qRed(bottom) < 100);
}

void TestPhotoWorkspace::clickOnPhotoOrPromptOpens_data()
{
    QTest::addColumn<bool>("onPrompt");
    QTest::newRow("Image1 (the photo)") << false;
    QTest::newRow("Label3 (the photo prompt)") << true;
}

void TestPhotoWorkspace::clickOnPhotoOrPromptOpens()
{
    QFETCH(bool, onPrompt);
    const QString path = m_dir->filePath(QStringLiteral("palm.bmp"));
    QVERIFY(twoColour(30, 20).save(path));
    m_dialogs->fileNames << path;
    // Either widget opens the dialog on a left click; the cast gives both branches of the
    // conditional one type.
    QTest::mouseClick(onPrompt ? static_cast<QWidget *>(m_label3) : m_image1, Qt::LeftButton);
    QCOMPARE(m_dialogs->titles, QStringList{QStringLiteral("Open Image")});
    QVERIFY(m_workspace->hasPhoto());
    QVERIFY(m_label3->isHidden());
}

void TestPhotoWorkspace::cancelledOpenKeepsThePhoto()
{
    const QString path = m_dir->filePath(QStringLiteral("palm.png"));
    QVERIFY(twoColour(800, 600).save(path));
    open(path);
    // The empty name cancels the second open; size, twips and prompt must stay as the first open
    // left them.
    open(QString());
    QCOMPARE(m_workspace->photo().size(), QSize(800, 600));
    QCOMPARE(m_workspace->photoTwips(), QSizeF(6255, 4691.25));
    QVERIFY(m_dialogs->messages.isEmpty());
}

void TestPhotoWorkspace::nonPictureFileChangesNothing()
{
    m_dialogs->expectMessages();
    const QString notes = m_dir->filePath(QStringLiteral("notes.jpg"));
    // Text saved under a picture's extension: the content, not the name, must decide, and the
    // message must name the file.
    writeFile(notes, "линия жизни, линия сердца");
    open(notes);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY(m_dialogs->messages.first().text.contains(QStringLiteral("notes.jpg")));
    QVERIFY(!m_workspace->hasPhoto());
    QVERIFY(!m_label3->isHidden());

    const QString path = m_dir->filePath(QStringLiteral("palm.png"));
    QVERIFY(twoColour(800, 600).save(path));
    open(path);
    // A failed open after a good one keeps the earlier photo and adds a second message.
    open(notes);
    QCOMPARE(m_dialogs->messages.size(), 2);
    QCOMPARE(m_workspace->photo().size(), QSize(800, 600));
    QCOMPARE(m_workspace->photoTwips(), QSizeF(6255, 4691.25));
    QVERIFY(m_label3->isHidden());
}

// Today's phone cameras take photos of 50 to 108 megapixels.
void TestPhotoWorkspace::hundredMegapixelPhotoOpens()
{
    const QString path = m_dir->filePath(QStringLiteral("phone.jpg"));
    {
        // 10000 × 10000 is 100 megapixels; quality 10 on a flat fill keeps the file small.
        QImage photo(10000, 10000, QImage::Format_RGB32);
        photo.fill(qRgb(200, 150, 120));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(10);
        QVERIFY(writer.write(photo));
    }
    open(path);
    QVERIFY2(m_dialogs->messages.isEmpty(), qPrintable(m_dialogs->messages.value(0).text));
    QCOMPARE(m_workspace->photo().size(), QSize(10000, 10000));
    // A square photo at 6255 twips each way gives 417 × 417 pixels.
    QCOMPARE(m_image1->size(), QSize(417, 417));
    // Shown from a copy of the size it is shown at.
    QCOMPARE(m_image1->pixmap().size(), QSize(417, 417));
}

void TestPhotoWorkspace::tooLargeSaysSo()
{
    m_dialogs->expectMessages();
    const QString path = m_dir->filePath(QStringLiteral("panorama.png"));
    // 40000 × 5000 is 200 000 000 pixels, over the 128 megapixels the message quotes; the file
    // holds no picture data, so the refusal must come from the size in the header.
    writeFile(path, pngHead(40000, 5000));
    open(path);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text,
             QStringLiteral("Фотография «panorama.png» слишком велика: 40000 × 5000 точек (200 мегапикселей). "
                            "Программа открывает фотографии до 128 мегапикселей; уменьшите её и откройте снова."));
    QVERIFY(!m_workspace->hasPhoto());
    QVERIFY(!m_label3->isHidden());
}

// Nothing to read a picture from: refused at once, never waited on.
void TestPhotoWorkspace::specialFilesRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << QStringLiteral("fifo");
    QTest::newRow("folder") << QStringLiteral("folder");
    QTest::newRow("device") << QStringLiteral("device");
}

void TestPhotoWorkspace::specialFilesRefusedAtOnce()
{
    m_dialogs->expectMessages();
    QFETCH(QString, kind);
    QString path = m_dir->filePath(QStringLiteral("palm.jpg"));
    // The FIFO and the folder take the picture's name in the temporary folder; the device is
    // /dev/zero, so the message names it "zero".
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("palm.jpg")));
    else
        path = QStringLiteral("/dev/zero");
    open(path);
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages[0].text,
             QStringLiteral("«%1» — не файл с данными, а папка, канал или устройство. Выберите файл с фотографией.")
                 .arg(QFileInfo(path).fileName()));
    QVERIFY(!m_workspace->hasPhoto());
}

void TestPhotoWorkspace::pasteTakesABitmap()
{
    // A 600 × 800 QImage on the clipboard gives 6255 × 8340 twips, as a file would.
    QGuiApplication::clipboard()->setImage(twoColour(600, 800));
    m_command3->click();
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_workspace->photo().size(), QSize(600, 800));
    QCOMPARE(m_workspace->photoTwips(), QSizeF(6255, 8340));
    QVERIFY(m_label3->isHidden());
}

void TestPhotoWorkspace::pasteTakesPngBytes()
{
    auto *data = new QMimeData;
    // HTML is offered beside the PNG bytes; the paste must take its picture from image/png.
    data->setData(QStringLiteral("text/html"), "<img src=\"palm.png\">");
    data->setData(QStringLiteral("image/png"), encode(twoColour(800, 600), "png"));
    QGuiApplication::clipboard()->setMimeData(data);
    m_command3->click();
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(m_workspace->photo().size(), QSize(800, 600));
    QCOMPARE(qRed(m_workspace->photo().pixel(0, 0)), 230);
}

void TestPhotoWorkspace::pasteWithoutPictureChangesNothing()
{
    m_dialogs->expectMessages();
    // Text alone is no picture: one message and no photo.
    QGuiApplication::clipboard()->setText(QStringLiteral("не картинка"));
    m_command3->click();
    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY(!m_workspace->hasPhoto());
    QVERIFY(!m_label3->isHidden());

    QGuiApplication::clipboard()->setImage(twoColour(800, 600));
    m_command3->click();
    // After a good paste, an emptied clipboard gives a second message and keeps the photo.
    QGuiApplication::clipboard()->clear();
    m_command3->click();
    QCOMPARE(m_dialogs->messages.size(), 2);
    QCOMPARE(m_workspace->photo().size(), QSize(800, 600));
    QVERIFY(m_label3->isHidden());
}

// Another program's picture is decoded on the worker, at every paste: the
// window's thread only takes the bytes the program offers in its best format,
// even though Qt lists its own image format for the picture too.
void TestPhotoWorkspace::pasteFromAnotherProgramIsDecodedOffTheWindowsThread()
{
    // The clipboard takes ownership of data; the test keeps the raw pointer only to read its logs.
    auto *data = new ForeignPicture(encode(twoColour(1200, 900), "png"));
    QGuiApplication::clipboard()->setMimeData(data);
    // The test is about data this process does not own, so it checks the clipboard reports it that
    // way.
    QVERIFY(!QGuiApplication::clipboard()->ownsClipboard());
    for (int paste = 1; paste <= 2; ++paste) {
        m_command3->click();
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(m_workspace->photo().size(), QSize(1200, 900));
        QCOMPARE(qRed(m_workspace->photo().pixel(0, 0)), 230);
        // decodedOn lists only QImage decodes; the thread running the test is the window's thread.
        QVERIFY2(!data->decodedOn().contains(QThread::currentThread()),
                 qPrintable(QStringLiteral("paste %1 decoded the picture on the window's thread").arg(paste)));
    }
    // Each paste has the owner make one format, the best, and no other.
    QCOMPARE(data->made(), QStringList(2, QStringLiteral("image/png")));
}

void TestPhotoWorkspace::saveWritesNaturalSizeAtQuality80()
{
    QGuiApplication::clipboard()->setImage(twoColour(320, 200));
    m_command3->click();
    // A name with no extension: the entry list proves it is written as given, with no extension
    // added and no other file left beside it.
    const QString path = m_dir->filePath(QStringLiteral("palm"));
    m_dialogs->fileNames << path;
    m_command6->click();
    QCOMPARE(m_dialogs->titles, QStringList{QStringLiteral("Save Image")});
    QCOMPARE(m_dialogs->filters, QStringList{QStringLiteral("*.jpeg|*.jpg")});
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("palm")});
    const QByteArray jpeg = readAll(path);
    QCOMPARE(QImage::fromData(jpeg, "JPEG").size(), QSize(320, 200));
    // The first quantisation value shows the quality used: 6 for quality 80.
    QCOMPARE(firstQuantisationValue(jpeg), ijgFirstValueForQuality(80));
}

void TestPhotoWorkspace::saveWithoutPhotoAsksNothing()
{
    m_dialogs->expectMessages();
    m_dialogs->fileNames << m_dir->filePath(QStringLiteral("palm.jpg"));
    // With no photo, the save button gives one message and opens no dialog, so the queued name
    // goes unused.
    m_command6->click();
    QCOMPARE(m_dialogs->messages.size(), 1);
    QVERIFY(m_dialogs->titles.isEmpty());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestPhotoWorkspace::cancelledSaveWritesNothing()
{
    QGuiApplication::clipboard()->setImage(twoColour(32, 20));
    m_command3->click();
    // No name is queued for the save dialog; the test expects the dialog titled and no file
    // written.
    m_command6->click();
    QCOMPARE(m_dialogs->titles, QStringList{QStringLiteral("Save Image")});
    QVERIFY(m_dialogs->messages.isEmpty());
    QVERIFY(QDir(m_dir->path()).entryList(QDir::Files).isEmpty());
}

void TestPhotoWorkspace::failedSaveKeepsOldFileAndSaysSo()
{
    m_dialogs->expectMessages();
    const QString folder = m_dir->filePath(QStringLiteral("photos"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/palm.jpg");
    const QByteArray old("the user's old picture");
    writeFile(path, old);
    // Neither a temporary file beside it nor a write in place is allowed.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QGuiApplication::clipboard()->setImage(twoColour(32, 20));
    m_command3->click();
    m_dialogs->fileNames << path;
    // The reason is logged too, for whoever turns the photo log on.
    QLoggingCategory::setFilterRules(QStringLiteral("palmora.photo.info=true"));
    QTest::ignoreMessage(
        QtInfoMsg,
        QStringLiteral("photo not saved to %1 - Файл «%1» доступен только для чтения.").arg(path).toUtf8().constData());
    {
        UnwritableFolder unwritable(folder);
        // The save is only refused if the folder really can't be written, so the test checks that
        // first.
        QVERIFY(unwritable.isEffective());
        m_command6->click();
    }
    // Clears the rules so later tests log as before.
    QLoggingCategory::setFilterRules(QString());
    QCOMPARE(m_dialogs->messages.size(), 1);
    // The export's own words, and the reason beneath them.
    QCOMPARE(m_dialogs->messages.first().text,
             QStringLiteral("Failed to save picture.\n\nФайл «%1» доступен только для чтения.")
                 .arg(QDir::toNativeSeparators(path)));
    QCOMPARE(readAll(path), old);
}

void TestPhotoWorkspace::saveToAFullDiskSaysSo()
{
    m_dialogs->expectMessages();
    // /dev/full opens for writing but every write fails for lack of space; where it can't be
    // opened for writing the test is skipped.
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("/dev/full cannot be written here");
    QGuiApplication::clipboard()->setImage(twoColour(32, 20));
    m_command3->click();
    m_dialogs->fileNames << QStringLiteral("/dev/full");
    m_command6->click();
    QCOMPARE(m_dialogs->messages.size(), 1);
    QCOMPARE(m_dialogs->messages.first().text,
             QStringLiteral("Failed to save picture.\n\nНа диске не хватает места для файла «/dev/full»."));
}

// The window keeps painting while a large picture is read and saved, and the
// user is shown that the program is busy.
void TestPhotoWorkspace::largePictureWorkKeepsTheWindowAlive()
{
    const QString path = m_dir->filePath(QStringLiteral("large.png"));
    {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(qRgb(200, 150, 120));
        QVERIFY(photo.save(path));
    }
    QList<bool> busy;
    // Records each busy change; when busy turns on, the override cursor must already be the wait
    // cursor.
    connect(m_workspace.get(), &PhotoWorkspace::busyChanged, this, [&](bool on) {
        busy << on;
        if (on)
            QCOMPARE(QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : Qt::ArrowCursor,
                     Qt::WaitCursor);
    });
    int ticks = 0;
    QTimer timer;
    connect(&timer, &QTimer::timeout, this, [&] { ++ticks; });
    // The timer ticks only if the event loop runs during open and save, which the test calls
    // without returning to a loop.
    timer.start(10);
    open(path);
    m_dialogs->fileNames << m_dir->filePath(QStringLiteral("large.jpg"));
    m_command6->click();
    timer.stop();
    QVERIFY(m_dialogs->messages.isEmpty());
    // One on/off pair for the open and one for the save, with the override cursor cleared
    // afterwards.
    QCOMPARE(busy, (QList<bool>{true, false, true, false}));
    QVERIFY(!QGuiApplication::overrideCursor());
    // The event loop ran while the work went on.
    QVERIFY(ticks > 0);
    // The 4000 × 3000 picture is saved at its natural size.
    QCOMPARE(QImage(m_dir->filePath(QStringLiteral("large.jpg"))).size(), QSize(4000, 3000));
}

// Creates the application the widgets and clipboard need, then runs every test slot.
QTEST_MAIN(TestPhotoWorkspace)
#include "tst_photoworkspace.moc"
