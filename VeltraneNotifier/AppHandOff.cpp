#include "AppHandOff.h"

#include "Foundation/DeepLink.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>

namespace VeltraneNotifier {

namespace {


bool startDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace

AppHandOff::AppHandOff(QDBusConnection connection, QString appProgram, Launcher launcher)
    : m_connection(std::move(connection)),
      m_appProgram(std::move(appProgram)),
      m_launcher(launcher ? std::move(launcher) : Launcher(startDetached))
{
}

QString AppHandOff::linkArgument(const nlohmann::json& userInfo)
{
    const auto text = userInfo.is_object() ? userInfo.find(std::string(VeltraneUI::DeepLink::userInfoKey)) : userInfo.end();
    if (!userInfo.is_object() || text == userInfo.end() || !text->is_string())
        return {};
    const auto link = VeltraneUI::DeepLink::parse(text->get<std::string>());
    return link ? QString::fromStdString(link->url()) : QString();
}

void AppHandOff::activated(const Platform::NotificationResponse& response)
{
    sendToApp(QStringLiteral("Activate"), response, [this, link = linkArgument(response.userInfo)] {
        // "--" ends the options, so no link text can ever be read as one.
        m_launcher(m_appProgram, link.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--"), link});
    });
}

void AppHandOff::presented(const Platform::NotificationResponse& response)
{
    sendToApp(QStringLiteral("WillPresent"), response, {});
}

void AppHandOff::sendToApp(const QString& method, const Platform::NotificationResponse& response,
                           std::function<void()> whenNotRunning)
{
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromUtf8(Platform::NotifierBus::appService),
                                                       QString::fromUtf8(Platform::NotifierBus::appPath),
                                                       QString::fromUtf8(Platform::NotifierBus::appInterface), method);
    call.setAutoStartService(false);   // the app is started below, with its link, or not at all
    call << QString::fromStdString(response.identifier)
         << QString::fromStdString(response.userInfo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call), &m_context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_context,
                     [watcher, whenNotRunning = std::move(whenNotRunning)] {
                         watcher->deleteLater();
                         if (watcher->reply().type() != QDBusMessage::ReplyMessage && whenNotRunning)
                             whenNotRunning();
                     });
}

} // namespace VeltraneNotifier
