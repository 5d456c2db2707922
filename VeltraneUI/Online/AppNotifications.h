#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/Language.h"
#include "Online/DeviceProtocol.h"

#include <Platform/Defaults.h>
#endif

#include <QObject>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VeltraneUI {

class OnlineService;

// Everything the app knows of the service's notices on this device: the inbox, the notice types the
// service offers, the user's per-type choices and the read marks the service has yet to hear of. A
// cache file (0600) shows the inbox at once after a restart. It talks to the service only through
// OnlineService. Main thread.
class AppNotifications : public QObject {
    Q_OBJECT
public:
    struct TypeRow {
        std::string key;
        std::string name;
        bool isOn = false;
        bool isMarketing = false;
        friend bool operator==(const TypeRow&, const TypeRow&) = default;
    };

    static constexpr double refreshIntervalSeconds = 900;
    static constexpr std::size_t cacheLimit = 200;
    // A cache file larger than this is not read: it cannot be one of ours.
    static constexpr std::uintmax_t cacheReadLimit = 2 * 1024 * 1024;
    static constexpr std::string_view choicesKey = "notify.choices";
    static constexpr std::string_view pushKey = "notify.push";
    static constexpr std::string_view uploadedKey = "notify.uploaded";
    static constexpr std::string_view uploadedTokenKey = "notify.uploadedToken";

    // `now` gives seconds since 2001-01-01 00:00 UTC; no cache file: nothing is read or written.
    AppNotifications(Platform::Defaults defaults, std::optional<std::filesystem::path> cacheFile,
                     std::function<double()> now, QObject* parent = nullptr);
    ~AppNotifications() override;

    // Application data folder/inbox.json.
    [[nodiscard]] static std::filesystem::path defaultCacheFile();

    [[nodiscard]] const std::vector<InboxItem>& items() const noexcept { return m_items; }
    [[nodiscard]] const std::vector<NotificationTypeInfo>& serverTypes() const noexcept { return m_serverTypes; }
    [[nodiscard]] const std::map<std::string, bool>& choices() const noexcept { return m_choices; }
    [[nodiscard]] const std::optional<std::string>& since() const noexcept { return m_since; }
    [[nodiscard]] const std::set<std::int64_t>& pendingRead() const noexcept { return m_pendingRead; }
    [[nodiscard]] bool loading() const noexcept { return m_loading; }

    [[nodiscard]] bool isOn(const std::string& key) const;
    [[nodiscard]] std::vector<TypeRow> rows(Language language) const;
    void setChoice(const std::string& key, bool on);

    [[nodiscard]] std::vector<InboxItem> visibleItems() const;
    [[nodiscard]] int unreadCount() const;
    [[nodiscard]] std::optional<InboxItem> item(std::int64_t nid) const;

    // Sends the choices when they changed since the last upload the service accepted.
    void upload(OnlineService& online, bool enabled, bool systemAuthorized, std::function<void()> done = {});
    // Sends pending read marks, fetches the types and the new messages, merges and saves. Unforced, at
    // most every 900 s.
    void refresh(OnlineService& online, bool enabled, Language language, bool force, std::function<void()> done = {});
    void markRead(const InboxItem& item, OnlineService& online, bool enabled, std::function<void()> done = {});
    // The online service was switched off: everything from the service goes, the cache file too; the
    // user's choices stay. Answers still travelling are dropped when they arrive.
    void clearForOnlineOff();

    // The instant of a message's time stamp (seconds since 1970), none when it cannot be read.
    [[nodiscard]] static std::optional<std::int64_t> date(std::string_view at);
    [[nodiscard]] static std::vector<InboxItem> merged(std::vector<InboxItem> current, const std::vector<InboxItem>& incoming,
                                                       const std::set<std::int64_t>& pendingRead);

signals:
    void changed();

private:
    void loadCache();
    void writeCache() const;
    void setLoading(bool loading);

    Platform::Defaults m_defaults;
    std::optional<std::filesystem::path> m_cacheFile;
    std::function<double()> m_now;
    std::vector<InboxItem> m_items;
    std::vector<NotificationTypeInfo> m_serverTypes;
    std::optional<std::string> m_typesLocale;
    std::map<std::string, bool> m_choices;
    std::map<std::string, bool> m_serverPrefs;
    std::optional<std::string> m_since;
    std::set<std::int64_t> m_pendingRead;
    std::optional<double> m_lastRefresh;
    bool m_loading = false;
    // Raised by clearForOnlineOff(): answers of an earlier generation are dropped.
    std::uint64_t m_generation = 0;
    std::shared_ptr<bool> m_alive;
};

} // namespace VeltraneUI
