#include "platform/widgets/programstyle.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace {

// The first device pixel a place touches, and the one past the last; the
// small margin keeps a place that only grazes a pixel out of it.
int firstTouched(qreal device)
{
    return int(std::floor(device + 0.01));
}

int pastTouched(qreal device)
{
    return int(std::ceil(device - 0.01));
}

} // namespace

ProgramStyle::ProgramStyle(const QString &baseStyle)
    : QProxyStyle(baseStyle)
{}

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                 const QWidget *widget) const
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const QTransform toDevice = painter->deviceTransform();
    if (element != PE_Frame || !qobject_cast<const QAbstractScrollArea *>(widget) || ratio == 1.0
        || !toDevice.isScaling() || toDevice.isRotating() || option->rect.width() < 3 || option->rect.height() < 3) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The colours of the four sides as the style draws them at one pixel a
    // unit: on a frame of 5 x 5, the middle of each side.
    QStyleOption small(*option);
    small.rect = QRect(0, 0, 5, 5);
    QImage sample(5, 5, QImage::Format_ARGB32_Premultiplied);
    sample.fill(Qt::transparent);
    {
        QPainter p(&sample);
        QProxyStyle::drawPrimitive(element, &small, &p, widget);
    }
    const QColor top = QColor::fromRgba(sample.pixel(2, 0));
    const QColor bottom = QColor::fromRgba(sample.pixel(2, 4));
    const QColor left = QColor::fromRgba(sample.pixel(0, 2));
    const QColor right = QColor::fromRgba(sample.pixel(4, 2));

    // Each side's line is the frame's outermost pixel of the design, over
    // every device pixel that pixel touches.
    const QRectF outer = toDevice.mapRect(QRectF(option->rect));
    const qreal sx = toDevice.m11();
    const qreal sy = toDevice.m22();
    const int x0 = firstTouched(outer.left());
    const int y0 = firstTouched(outer.top());
    const int x1 = pastTouched(outer.right());
    const int y1 = pastTouched(outer.bottom());
    const int topWidth = pastTouched(outer.top() + sy) - y0;
    const int bottomWidth = y1 - firstTouched(outer.bottom() - sy);
    const int leftWidth = pastTouched(outer.left() + sx) - x0;
    const int rightWidth = x1 - firstTouched(outer.right() - sx);

    painter->save();
    // Drawn in the device's own pixels.
    painter->setWorldTransform(toDevice.inverted() * painter->worldTransform());
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->fillRect(QRect(x0, y0, x1 - x0, topWidth), top);
    painter->fillRect(QRect(x0, y1 - bottomWidth, x1 - x0, bottomWidth), bottom);
    painter->fillRect(QRect(x0, y0 + topWidth, leftWidth, y1 - y0 - topWidth - bottomWidth), left);
    painter->fillRect(QRect(x1 - rightWidth, y0 + topWidth, rightWidth, y1 - y0 - topWidth - bottomWidth), right);
    painter->restore();
}
