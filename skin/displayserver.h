#pragma once

#include <QStringList>

// What kind of X server the program talks to, told by the server itself
// rather than by the environment: a terminal, `env -i` or `sudo` may well
// drop WAYLAND_DISPLAY while the server stays what it is.
class DisplayServer
{
public:
    // Whether an X server with these outputs (their RandR names, which Qt
    // gives its screens) is a Wayland compositor's X server: XWayland names
    // each output it offers XWAYLAND and a number.
    static bool isXWayland(const QStringList &outputNames);
};
