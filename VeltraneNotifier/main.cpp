#include "Notifier.h"
#include "NotifierClock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>

namespace {

// The app beside this program when it is there (an installed or a built tree), else by name.
QString appProgram()
{
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/veltrane"));
    return beside.isExecutable() ? beside.absoluteFilePath() : QStringLiteral("veltrane");
}

// The app's executable as its process shows it, for telling its calls from other programs'.
// VELTRANE_APP_EXECUTABLE names another one (a test program standing in for the app); whoever sets
// the agent's environment can start an agent of their own anyway.
std::filesystem::path appExecutable(const QString& app)
{
    const QString named = qEnvironmentVariable("VELTRANE_APP_EXECUTABLE");
    const QString program = named.isEmpty() ? app : named;
    const QString found = QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
    const QString canonical = found.isEmpty() ? QString() : QFileInfo(found).canonicalFilePath();
    return canonical.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // A blocking call caught by the end of the bus reaches the bus library as a null call, which it
    // treats as a fatal fault and aborts; as a warning, the call fails and the lost bus ends the agent
    // cleanly instead.
    qputenv("DBUS_FATAL_WARNINGS", "0");
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltrane-notifier"));

    const VeltraneNotifier::SystemNotifierClock clock;
    const QString program = appProgram();
    VeltraneNotifier::Notifier notifier({
        .sessionBus = QDBusConnection::sessionBus(),
        .systemBusAddress = {},
        .storeFile = VeltraneNotifier::PendingStore::defaultFile(),
        .clock = &clock,
        .appProgram = program,
        .launcher = {},
        .appExecutable = appExecutable(program),
        // The session is over: the next session starts its own agent. Everything is on disk; ending at
        // once also spares tearing down objects tied to the ended connection, which the bus library
        // answers with an abort.
        .busLost = [] { std::_Exit(0); },
    });
    // One agent per user: a second start leaves the running one in charge.
    if (!notifier.publish())
        return 0;
    return QCoreApplication::exec();
}
