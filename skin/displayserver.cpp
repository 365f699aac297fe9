/*
 * Tells XWayland apart from other X servers by whether any output name is XWAYLAND followed by one
 * or more digits.
 */
#include "skin/displayserver.h"

#include <QRegularExpression>

#include <algorithm>

bool DisplayServer::isXWayland(const QStringList &outputNames)
{
    static const QRegularExpression xwaylandOutput(QStringLiteral("^XWAYLAND\\d+$"));
    return std::any_of(outputNames.cbegin(), outputNames.cend(),
                       [](const QString &name) { return xwaylandOutput.match(name).hasMatch(); });
}
