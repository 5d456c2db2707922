#include "OnlineTasks/OnlineTasks.h"

#include "OnlineTasks/DeviceDescription.h"
#include "Shell/NetworkMonitor.h"
#include "Shell/RootController.h"
#include "Stores/CurrentZone.h"

#include "Holidays/HolidayStore.h"
#include "OnlineViews/OnlineNoticeSheet.h"

#include <QGuiApplication>
#include <QLocale>
#include <QTimer>

#include <algorithm>
#include <cctype>

namespace Veltrane {

namespace {

std::string lowercase(std::string_view text)
{
    std::string out(text);
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

} // namespace

OnlineTasks::OnlineTasks(RootController& root, OnlineSetup setup, QObject* parent)
    : QObject(parent), m_root(root), m_setup(std::move(setup)),
      m_transport(std::make_unique<Platform::NetworkHttpTransport>())
{
    if (!m_setup.credentials)
        m_ownCredentials = std::make_unique<VeltraneUI::SecretCredentialStore>(VeltraneUI::OnlineService::credentialService);
    VeltraneUI::DeviceCredentialStore& credentials = m_setup.credentials ? *m_setup.credentials : *m_ownCredentials;
    const auto clock = [this] { return m_root.now(); };
    m_service = new VeltraneUI::OnlineService(
        m_setup.baseURL.empty() ? VeltraneUI::OnlineService::productionBaseURL() : m_setup.baseURL, *m_transport,
        credentials, m_root.standardDefaults(), clock, this);
    m_inbox = new VeltraneUI::AppNotifications(
        m_root.standardDefaults(),
        m_setup.inboxCacheFile ? *m_setup.inboxCacheFile : VeltraneUI::AppNotifications::defaultCacheFile(), clock, this);
    m_choice = m_root.settings().onlineService();
    for (auto signal : {&VeltraneUI::OnlineService::displayCodeChanged, &VeltraneUI::OnlineService::stateChanged})
        connect(m_service, signal, this, &OnlineTasks::changed);
    connect(m_inbox, &VeltraneUI::AppNotifications::changed, this, &OnlineTasks::changed);
    connect(&m_root.settings(), &SettingsStore::onlineServiceChanged, this, &OnlineTasks::onlineChoiceChanged);
    connect(&m_root.settings(), &SettingsStore::didFinishOnboardingChanged, this, &OnlineTasks::followNotice);
    connect(&m_root.network(), &NetworkMonitor::availableChanged, this, [this] {
        if (m_root.network().available() == true)
            refreshOnline(false);
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                refreshOnline(false);
        });
    // The keyring is asked only once the user has said yes: nobody else needs the code.
    if (onlineOn())
        m_service->start();
    // The launch refresh, once the window is up.
    QTimer::singleShot(0, this, [this] { refreshOnline(false); });
}

OnlineTasks::~OnlineTasks()
{
    delete m_notice;
}

bool OnlineTasks::onlineOn() const
{
    return m_root.settings().onlineService() == VeltraneUI::OnlineServiceChoice::on;
}

VeltraneUI::DeviceInfoPayload OnlineTasks::deviceInfo() const
{
    const SettingsStore& settings = m_root.settings();
    static const std::string osVersion = DeviceDescription::currentOSVersion();
    return {.platform = "linux",
            .appVersion = VELTRANE_SHORT_VERSION,
            .appBuild = VELTRANE_BUILD_NUMBER,
            .osVersion = osVersion,
            .model = DeviceDescription::currentModel(),
            .locale = std::string(VeltraneUI::rawValue(settings.language())),
            .appRegion = lowercase(VeltraneUI::rawValue(settings.regionCode())),
            .tz = currentZoneID(),
            .theme = settings.themeKey(),
            .pushAuthorized = m_setup.notificationsAllowed && m_setup.notificationsAllowed()};
}

void OnlineTasks::enqueue(Task task)
{
    m_tasks.push_back(std::move(task));
    if (!m_running)
        runNext();
}

void OnlineTasks::runNext()
{
    if (m_tasks.empty()) {
        m_running = false;
        emit idle();
        return;
    }
    m_running = true;
    Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    auto finished = std::make_shared<bool>(false);
    task([this, guard = QPointer<OnlineTasks>(this), finished] {
        if (!guard || *finished)
            return;
        *finished = true;
        // Later, so a task's last step never runs the next one inside itself.
        QTimer::singleShot(0, this, [this] { runNext(); });
    });
}

void OnlineTasks::refreshOnline(bool force, std::function<void()> done)
{
    enqueue([this, force, done = std::move(done)](std::function<void()> next) {
        const bool on = onlineOn();
        const auto finish = [next, done] {
            if (done)
                done();
            next();
        };
        // Described only when it is sent: a sync while off only settles an owed deletion.
        m_service->sync(on, on ? deviceInfo() : VeltraneUI::DeviceInfoPayload{}, force, [this, on, finish] {
            const auto holidays = [this, finish] { downloadHolidays(finish); };
            if (!on || !onlineOn()) {
                holidays();
                return;
            }
            m_inbox->upload(*m_service, true, deviceInfo().pushAuthorized, [this, holidays] {
                m_inbox->refresh(*m_service, onlineOn(), m_root.settings().language(), false, holidays);
            });
        });
    });
}

VeltraneUI::IntroPosterFetch OnlineTasks::posterFetch()
{
    return [tasks = QPointer<OnlineTasks>(this)](VeltraneUI::Language language,
                                                 std::function<void(std::optional<VeltraneUI::IntroPosterSet>)> done) {
        if (!tasks) {
            done(std::nullopt);
            return;
        }
        tasks->m_service->fetchIntroPosters(
            tasks->onlineOn(), VeltraneUI::rawValue(language), [language, done](std::optional<std::string> body) {
                const auto response = body ? VeltraneUI::decodedPosterResponse(*body) : std::nullopt;
                if (!response) {
                    done(std::nullopt);
                    return;
                }
                VeltraneUI::IntroPosterSet set = VeltraneUI::IntroPosterSet::fromResponse(*response);
                if (set.isUsable(language))
                    done(std::move(set));
                else
                    done(std::nullopt);
            });
    };
}

void OnlineTasks::downloadHolidays(std::function<void()> done)
{
    // Asked again here: the user may have switched the service off while the refresh ran.
    const bool on = onlineOn();
    auto fetched = std::make_shared<bool>(false);
    const VeltraneUI::HolidayStore::Fetch fetch = [this, on, fetched](std::optional<std::string> etag,
                                                                       VeltraneUI::HolidayStore::FetchDone answer) {
        *fetched = true;
        m_service->fetchHolidays(on, etag, static_cast<int>(VeltraneUI::HolidayData::supportedSchema),
                                 [answer](std::optional<VeltraneUI::HolidayDownload> download) {
                                     if (!download) {
                                         answer(std::nullopt);
                                     } else if (download->notModified) {
                                         answer(VeltraneUI::HolidayFetchResult::notModified());
                                     } else if (auto document = VeltraneUI::HolidayData::decode(download->bytes)) {
                                         answer(VeltraneUI::HolidayFetchResult::data(std::move(*document), std::move(download->bytes),
                                                                                     std::move(download->etag)));
                                     } else {
                                         answer(std::nullopt);
                                     }
                                 });
    };
    VeltraneUI::HolidayStore& holidays = m_root.holidays();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(&holidays, &VeltraneUI::HolidayStore::refreshFinished, this, [connection, done] {
        QObject::disconnect(*connection);
        done();
    });
    holidays.refresh(on, m_root.settings().didFinishOnboarding(), m_root.now(), fetch);
    if (!*fetched) {
        QObject::disconnect(*connection);
        done();
    }
}

void OnlineTasks::refreshInbox(bool force, std::function<void()> done)
{
    enqueue([this, force, done = std::move(done)](std::function<void()> next) {
        m_inbox->refresh(*m_service, onlineOn(), m_root.settings().language(), force, [next, done] {
            if (done)
                done();
            next();
        });
    });
}

void OnlineTasks::markRead(const VeltraneUI::InboxItem& item)
{
    m_inbox->markRead(item, *m_service, onlineOn());
}

void OnlineTasks::setTypeChoice(const std::string& key, bool on)
{
    m_inbox->setChoice(key, on);
    enqueue([this](std::function<void()> next) {
        m_inbox->upload(*m_service, onlineOn(), deviceInfo().pushAuthorized, next);
    });
}

std::optional<VeltraneUI::DeepLink> OnlineTasks::link(const VeltraneUI::InboxItem& item)
{
    if (!item.link)
        return std::nullopt;
    const auto colon = item.link->find(':');
    if (colon == std::string::npos || lowercase(item.link->substr(0, colon)) != "veltrane")
        return std::nullopt;
    return VeltraneUI::DeepLink::parse("veltrane" + item.link->substr(colon));
}

void OnlineTasks::onlineChoiceChanged()
{
    const auto choice = m_root.settings().onlineService();
    if (choice == m_choice)
        return;
    m_choice = choice;
    followNotice();
    if (choice == VeltraneUI::OnlineServiceChoice::on) {
        m_service->start();
        refreshOnline(true);
        return;
    }
    if (choice == VeltraneUI::OnlineServiceChoice::off) {
        // Cleared at once, so a reply still travelling finds nothing to fill; the deletion waits its turn.
        m_inbox->clearForOnlineOff();
        enqueue([this](std::function<void()> next) { m_service->disable(next); });
    }
    emit changed();
}

void OnlineTasks::presentNoticeOver(QWidget* window, VeltraneUI::PageContext& context)
{
    m_noticeWindow = window;
    m_noticeContext = &context;
    followNotice();
}

void OnlineTasks::followNotice()
{
    const bool due = m_setup.presentsNotice && m_noticeWindow && m_root.settings().didFinishOnboarding()
                     && !m_root.settings().onlineService();
    if (due && !m_notice) {
        const QString region = QLocale::system().territory() == QLocale::AnyTerritory
                                   ? QString()
                                   : QLocale::territoryToCode(QLocale::system().territory());
        const bool defaultsOn = VeltraneUI::OnlinePolicy::defaultsOn(
            region.isEmpty() ? std::nullopt : std::optional<std::string>(region.toStdString()),
            std::string(VeltraneUI::rawValue(m_root.settings().regionCode())));
        m_notice = new VeltraneUI::OnlineNoticeSheet(*m_noticeContext, defaultsOn, [this](VeltraneUI::OnlineServiceChoice choice) {
            m_root.settings().setOnlineService(choice);
        }, m_noticeWindow);
        m_notice->setWindowModality(Qt::WindowModal);
        m_notice->show();
    } else if (!due && m_notice) {
        VeltraneUI::OnlineNoticeSheet* notice = std::exchange(m_notice, nullptr);
        notice->hide();
        notice->deleteLater();
    }
}

} // namespace Veltrane
