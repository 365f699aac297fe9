#pragma once

#include <QProxyStyle>

// The platform's style, with the frames of lists and text boxes (scroll areas) drawn in whole
// device pixels on a scaled screen. A one-pixel frame line drawn as the style
// draws it is one device pixel at scale 2, and at 1.5 it falls half-way into a
// device pixel that the box's contents or its neighbour's clip take, so two
// boxes one pixel apart merge. Here each line covers every device pixel its
// pixel of the design touches: at whole-number scales exactly the scale, at
// fractional ones never less than one.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Over the style of that name (QStyle::name()); the desktop's without one.
    explicit ProgramStyle(const QString &baseStyle = QString());

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
