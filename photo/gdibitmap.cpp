/*
 * Builds the three kinds of GdiBitmap. A section lives in zeroed heap memory with bottom-up rows,
 * and a compatible surface is a black QImage. A picture's bitmap reads the picture's own QImage
 * pixels until something writes to it. Writers reach pixels through bits() or the non-const
 * scanLine, and both detach a shared picture first, while the const scanLine and toImage read in
 * place. scanLine hides the row order, so fillFrom and toImage work top-down for every kind.
 */
#include "photo/gdibitmap.h"

#include <QPainter>
#include <QtEndian>

#include <cstdlib>
#include <cstring>

GdiBitmap::~GdiBitmap() = default;

std::unique_ptr<GdiBitmap> GdiBitmap::createDibSection(int width, int height, int pitch)
{
    // The pitch must at least hold three bytes for every pixel.
    if (width <= 0 || height <= 0 || pitch < qint64(width) * 3)
        return nullptr;
    std::unique_ptr<GdiBitmap> bitmap(new GdiBitmap);
    // Zeroed by the system where it hands out fresh pages: a large section is
    // not written over once more before the picture is.
    bitmap->m_section.reset(static_cast<uint8_t *>(std::calloc(size_t(pitch), size_t(height))));
    if (!bitmap->m_section)
        return nullptr;
    bitmap->m_width = width;
    bitmap->m_height = height;
    bitmap->m_pitch = pitch;
    bitmap->m_bottomUp = true;
    bitmap->m_bits = bitmap->m_section.get();
    return bitmap;
}

std::unique_ptr<GdiBitmap> GdiBitmap::createCompatible(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, QImage::Format_BGR888);
    if (image.isNull())
        return nullptr;
    // Format_BGR888 keeps the bytes in the same blue, green, red order as a section's.
    image.fill(Qt::black);
    std::unique_ptr<GdiBitmap> bitmap(new GdiBitmap);
    bitmap->m_width = width;
    bitmap->m_height = height;
    bitmap->m_pitch = image.bytesPerLine();
    bitmap->m_image = std::move(image);
    bitmap->m_bits = bitmap->m_image.bits();
    return bitmap;
}

std::unique_ptr<GdiBitmap> GdiBitmap::fromPicture(const QImage &picture)
{
    if (picture.isNull())
        return nullptr;
    QImage image;
    if (picture.hasAlphaChannel()) {
        image = QImage(picture.size(), QImage::Format_BGR888);
        if (image.isNull())
            return nullptr;
        // Transparent pixels show the white beneath once painted over it.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, picture);
    } else {
        image = picture.convertToFormat(QImage::Format_BGR888);
        if (image.isNull())
            return nullptr;
    }
    std::unique_ptr<GdiBitmap> bitmap(new GdiBitmap);
    bitmap->m_width = image.width();
    bitmap->m_height = image.height();
    bitmap->m_pitch = image.bytesPerLine();
    bitmap->m_image = std::move(image);
    // Read from where the picture keeps them: a photo of a hundred
    // megapixels is not copied whole only to be read once.
    bitmap->m_bits = const_cast<uint8_t *>(bitmap->m_image.constBits());
    // Marks the pixels as the picture's, so detach gives this bitmap its own copy before any
    // write.
    bitmap->m_shared = true;
    return bitmap;
}

void GdiBitmap::FreeBytes::operator()(uint8_t *bytes) const
{
    // Matches the calloc in createDibSection.
    std::free(bytes);
}

bool GdiBitmap::fillFrom(const QImage &picture)
{
    if (picture.width() != m_width || picture.height() != m_height)
        return false;
    const QImage::Format format = picture.format();
    if (format != QImage::Format_BGR888 && format != QImage::Format_RGB32)
        return false;
    const size_t rowBytes = size_t(m_width) * 3;
    for (int y = 0; y < m_height; ++y) {
        // scanLine counts from the top, so a bottom-up section gets the picture's first row in its
        // last stored row.
        uint8_t *to = scanLine(y);
        const uchar *from = picture.constScanLine(y);
        if (format == QImage::Format_BGR888) {
            std::memcpy(to, from, rowBytes);
            continue;
        }
        // 0xffRRGGBB kept little-endian is blue, green, red and a byte to
        // drop: each pixel is stored whole and the next one overwrites its
        // fourth byte; the last pixel stores three.
        const auto *pixels = reinterpret_cast<const quint32 *>(from);
        // Width 2: pixel 0 writes bytes 0 to 3, and pixel 1 overwrites byte 3 and ends at byte 5,
        // never past the row.
        const int last = m_width - 1;
        for (int x = 0; x < last; ++x) {
            const quint32 bgrx = qToLittleEndian(pixels[x]);
            std::memcpy(to + 3 * x, &bgrx, 4);
        }
        const quint32 bgrx = qToLittleEndian(pixels[last]);
        std::memcpy(to + 3 * last, &bgrx, 3);
    }
    return true;
}

void GdiBitmap::detach()
{
    if (m_shared) {
        m_bits = m_image.bits();
        m_shared = false;
    }
}

GdiBitmap *GdiBitmap::stock()
{
    // Made on first use and kept for the life of the program.
    static const std::unique_ptr<GdiBitmap> bitmap = createCompatible(1, 1);
    return bitmap.get();
}

uint8_t *GdiBitmap::scanLine(int y)
{
    detach();
    // Height 4, bottom-up: y = 0 is stored row 3.
    const int row = m_bottomUp ? m_height - 1 - y : y;
    return m_bits + row * m_pitch;
}

const uint8_t *GdiBitmap::scanLine(int y) const
{
    const int row = m_bottomUp ? m_height - 1 - y : y;
    return m_bits + row * m_pitch;
}

QImage GdiBitmap::toImage() const
{
    QImage image(m_width, m_height, QImage::Format_BGR888);
    if (image.isNull())
        return image;
    // Rows are read through the const scanLine, which does not detach, and only width × 3 bytes of
    // each, so padding is dropped.
    for (int y = 0; y < m_height; ++y)
        std::copy_n(scanLine(y), size_t(m_width) * 3, image.scanLine(y));
    return image;
}
