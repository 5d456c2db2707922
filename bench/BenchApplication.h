#pragma once

#include <QCoreApplication>

// The one event loop of a bench program whose stores, threads and replies post to the main thread:
// made at the first call, for the whole run.
inline QCoreApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}
