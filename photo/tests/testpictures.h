#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

// Pictures the photo tests make: left half red, right half blue, so that
// orientation and scaling show.
inline QImage twoColour(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? qRgb(230, 10, 10) : qRgb(10, 10, 230));
    return image;
}

// The picture as a file of that format would hold it.
inline QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}
