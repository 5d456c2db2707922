#pragma once

#include "testing/TestSandbox.h"

#include <QByteArray>
#include <QSize>

#include <fstream>
#include <string>

namespace VeltraneTesting {

// The screen widget tests draw on. The offscreen platform's own is 800 by 800: too small for the
// window's first size, which a screen without room for it shrinks.
inline constexpr QSize roomyScreen{1920, 1200};

// Qt's offscreen platform with one screen of `size` (its available area the whole screen), its windows
// framed or not, unless the environment names another platform. Call it before the QApplication is made.
inline void useOffscreenScreen(QSize size = roomyScreen, bool framed = true)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && platform != "offscreen")
        return;
    const std::filesystem::path file = sandboxRoot() / "offscreen-screen.json";
    std::ofstream(file) << "{\"windowFrameMargins\": " << (framed ? "true" : "false") << ", \"screens\": [{\"x\": 0, \"y\": 0, "
                        << "\"width\": " << size.width() << ", \"height\": " << size.height() << "}]}\n";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(file.string()));
}

} // namespace VeltraneTesting
