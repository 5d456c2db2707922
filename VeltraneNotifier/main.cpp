#include "Notifier.h"
#include "NotifierClock.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QFileInfo>

namespace {

// The app beside this program when it is there (an installed or a built tree), else by name.
QString appProgram()
{
    const QFileInfo beside(QCoreApplication::applicationDirPath() + QStringLiteral("/veltrane"));
    return beside.isExecutable() ? beside.absoluteFilePath() : QStringLiteral("veltrane");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veltrane-notifier"));

    const VeltraneNotifier::SystemNotifierClock clock;
    VeltraneNotifier::Notifier notifier({
        .sessionBus = QDBusConnection::sessionBus(),
        .clock = &clock,
        .appProgram = appProgram(),
        .launcher = {},
    });
    // One agent per user: a second start leaves the running one in charge.
    if (!notifier.publish())
        return 0;
    return QCoreApplication::exec();
}
