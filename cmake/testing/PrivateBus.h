#pragma once

#include <QByteArray>
#include <QString>

namespace VeltraneTesting {

// The configuration of every private session bus a test starts: it listens in `folder`, lets anyone
// own any name and talk to anyone, and names no service folder, so the bus starts none of the
// machine's services (an installed desktop portal, a keyring, a notification server) and only what
// the test puts on it answers.
inline QByteArray privateBusConfig(const QString& folder)
{
    return QStringLiteral(
               "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
               " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
               "<busconfig>\n"
               "  <type>session</type>\n"
               "  <listen>unix:dir=%1</listen>\n"
               "  <auth>EXTERNAL</auth>\n"
               "  <policy context=\"default\">\n"
               "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
               "    <allow eavesdrop=\"true\"/>\n"
               "    <allow own=\"*\"/>\n"
               "  </policy>\n"
               "</busconfig>\n")
        .arg(folder)
        .toUtf8();
}

} // namespace VeltraneTesting
