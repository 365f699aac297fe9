#pragma once

#include "app/collaborators.h"

#include <functional>

class Form3;

// The whole run of the program from its command line: the help or the
// version, or else the application with its splash and main window until the
// user ends it. Returns the exit status.
class Program
{
public:
    // watchSplash, when given, sees the splash before it starts.
    static int run(int argc, char *argv[], const Collaborators &collaborators,
                   const std::function<void(Form3 &splash)> &watchSplash = {});
};
