#include "Online/AppNotifications.h"

#include "Online/NotificationStrings.h"
#include "Online/OnlineService.h"

#include <Platform/CoordinatedFile.h>
#include <Platform/JsonBounds.h>

#include <QDateTime>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <map>
#include <system_error>

namespace VeltraneUI {

namespace {

using nlohmann::json;

const std::vector<std::string>& builtInTypes()
{
    static const std::vector<std::string> keys{"service", "update", "almanac"};
    return keys;
}

std::optional<bool> fallbackDefault(const std::string& key)
{
    if (key == "service" || key == "update")
        return true;
    if (key == "almanac")
        return false;
    return std::nullopt;
}

// Nothing but white space of any kind (U+3000 and the other wide spaces too).
bool isBlank(std::string_view text)
{
    const QString decoded = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return std::ranges::all_of(decoded, [](QChar c) { return c.isSpace(); });
}

// An internet date-time: date, "T", hours, minutes and seconds, an optional fraction, "Z" or an offset.
bool isInternetDateTime(const QString& text)
{
    static const QRegularExpression shape(
        QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}(\\.[0-9]+)?(Z|[+-][0-9]{2}:[0-9]{2})$"));
    return shape.match(text).hasMatch();
}

std::optional<std::int64_t> parsedInstant(const QString& text)
{
    if (!isInternetDateTime(text))
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    const QString zone = text.right(6);
    const bool zoned = text.endsWith(QLatin1Char('Z')) || zone.startsWith(QLatin1Char('+')) || zone.startsWith(QLatin1Char('-'));
    if (!zoned)
        return std::nullopt;
    return parsed.toMSecsSinceEpoch();
}

} // namespace

AppNotifications::AppNotifications(Platform::Defaults defaults, std::optional<std::filesystem::path> cacheFile,
                                   std::function<double()> now, QObject* parent)
    : QObject(parent),
      m_defaults(std::move(defaults)),
      m_cacheFile(std::move(cacheFile)),
      m_now(std::move(now)),
      m_alive(std::make_shared<bool>(true))
{
    if (const auto stored = m_defaults.dictionary(choicesKey)) {
        std::map<std::string, bool> choices;
        bool whole = true;
        for (const auto& [key, value] : stored->items()) {
            if (!value.is_boolean()) {
                whole = false;
                break;
            }
            choices[key] = value.get<bool>();
        }
        if (whole)
            m_choices = std::move(choices);
    }
    loadCache();
}

AppNotifications::~AppNotifications() = default;

std::filesystem::path AppNotifications::defaultCacheFile()
{
    return Platform::Defaults::groupContainer() / "inbox.json";
}

void AppNotifications::loadCache()
{
    if (!m_cacheFile)
        return;
    std::error_code error;
    const auto size = std::filesystem::file_size(*m_cacheFile, error);
    if (error || size > cacheReadLimit)
        return;
    Platform::CoordinatedFile file(*m_cacheFile);
    file.lockShared();
    Platform::FileContents contents;
    if (file.read(contents) || !contents.exists || contents.bytes.size() > cacheReadLimit)
        return;
    try {
        const json value = Platform::parseBoundedJson(contents.bytes);
        const auto items = value.find("items");
        const auto pending = value.find("pendingRead");
        if (!value.is_object() || items == value.end() || !items->is_array() || pending == value.end() || !pending->is_array())
            return;
        std::vector<InboxItem> loaded;
        for (const json& entry : *items) {
            const auto decoded = DeviceProtocol::decodeInbox(json{{"items", json::array({entry})}, {"unread", 0}, {"now", ""}}.dump());
            if (!decoded || decoded->items.size() != 1)
                return;
            loaded.push_back(decoded->items.front());
        }
        std::set<std::int64_t> pendingRead;
        for (const json& id : *pending) {
            if (!id.is_number_integer())
                return;
            pendingRead.insert(id.get<std::int64_t>());
        }
        std::optional<std::string> since;
        if (const auto found = value.find("since"); found != value.end()) {
            if (!found->is_string())
                return;
            since = found->get<std::string>();
        }
        m_items = std::move(loaded);
        m_pendingRead = std::move(pendingRead);
        m_since = std::move(since);
    } catch (const std::exception&) {
        // An unreadable cache is an empty inbox; the next write replaces it.
    }
}

void AppNotifications::writeCache() const
{
    if (!m_cacheFile)
        return;
    json items = json::array();
    for (const InboxItem& item : m_items)
        items.push_back(json::parse(DeviceProtocol::encode(item)));
    json value{{"items", std::move(items)}, {"pendingRead", json(std::vector<std::int64_t>(m_pendingRead.begin(), m_pendingRead.end()))}};
    if (m_since)
        value["since"] = *m_since;
    if (Platform::CoordinatedFile::makeFolders(m_cacheFile->parent_path()))
        return;
    Platform::CoordinatedFile file(*m_cacheFile);
    if (file.lockExclusive())
        return;
    (void)file.replace(value.dump());
}

void AppNotifications::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    emit changed();
}

bool AppNotifications::isOn(const std::string& key) const
{
    if (const auto chosen = m_choices.find(key); chosen != m_choices.end())
        return chosen->second;
    if (const auto server = m_serverPrefs.find(key); server != m_serverPrefs.end())
        return server->second;
    return fallbackDefault(key).value_or(false);
}

std::vector<AppNotifications::TypeRow> AppNotifications::rows(Language language) const
{
    // Types fetched for another language are not shown.
    static const std::vector<NotificationTypeInfo> none;
    const std::vector<NotificationTypeInfo>& server = m_typesLocale == rawValue(language) ? m_serverTypes : none;
    // The built-in keys first, then the service's own, in its order.
    std::vector<std::string> keys = builtInTypes();
    for (const NotificationTypeInfo& type : server)
        if (std::ranges::find(keys, type.key) == keys.end())
            keys.push_back(type.key);
    std::vector<TypeRow> rows;
    for (const std::string& key : keys) {
        const auto entry = std::ranges::find(server, key, &NotificationTypeInfo::key);
        std::optional<std::string> name;
        if (entry != server.end() && !isBlank(entry->name))
            name = entry->name;
        else if (const auto builtIn = NotificationStrings::typeName(key, language))
            name = std::string(*builtIn);
        if (name)
            rows.push_back({key, std::move(*name), isOn(key), false});
    }
    return rows;
}

void AppNotifications::setChoice(const std::string& key, bool on)
{
    m_choices[key] = on;
    json stored = json::object();
    for (const auto& [name, value] : m_choices)
        stored[name] = value;
    (void)m_defaults.setDictionary(choicesKey, stored);
    emit changed();
}

std::vector<InboxItem> AppNotifications::visibleItems() const
{
    std::vector<InboxItem> visible;
    for (const InboxItem& item : m_items)
        if (item.test || isOn(item.type))
            visible.push_back(item);
    return visible;
}

int AppNotifications::unreadCount() const
{
    const auto visible = visibleItems();
    return static_cast<int>(std::ranges::count_if(visible, [](const InboxItem& item) { return !item.read; }));
}

std::optional<InboxItem> AppNotifications::item(std::int64_t nid) const
{
    for (const InboxItem& item : visibleItems())
        if (item.nid == nid)
            return item;
    return std::nullopt;
}

void AppNotifications::upload(OnlineService& online, bool enabled, bool systemAuthorized, std::function<void()> done)
{
    (void)systemAuthorized;   // no push token exists on this desktop, so it never decides the token
    const auto finish = [done] {
        if (done)
            done();
    };
    const bool uploadedToken = m_defaults.boolean(uploadedTokenKey).value_or(false);
    if (!enabled || (m_choices.empty() && !uploadedToken)) {
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    NotificationPrefsPayload payload;
    std::string tokenPart = "-";
    if (uploadedToken) {
        payload.token = "";
        tokenPart.clear();
    }
    std::string choicesPart;
    for (const auto& [key, on] : m_choices)
        choicesPart += (choicesPart.empty() ? "" : ",") + key + "=" + (on ? "true" : "false");
    const std::string fingerprint = tokenPart + "|" + payload.apnsEnv + "|" + choicesPart;
    if (m_defaults.string(uploadedKey) == fingerprint) {
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    payload.prefs = m_choices;
    online.putNotificationPrefs(true, payload,
                                [this, weak = std::weak_ptr<bool>(m_alive), generation = m_generation, fingerprint,
                                 finish](const std::optional<NotificationPrefsResult>& result) {
                                    if (weak.lock() && result && generation == m_generation) {
                                        m_serverPrefs = result->prefs;
                                        (void)m_defaults.setString(uploadedKey, fingerprint);
                                        (void)m_defaults.setBoolean(uploadedTokenKey, result->push);
                                        emit changed();
                                    }
                                    finish();
                                });
}

void AppNotifications::refresh(OnlineService& online, bool enabled, Language language, bool force, std::function<void()> done)
{
    const auto finish = [done] {
        if (done)
            done();
    };
    const double now = m_now();
    if (!enabled || (!force && m_lastRefresh && now - *m_lastRefresh < refreshIntervalSeconds)) {
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    m_lastRefresh = now;
    setLoading(true);
    const std::uint64_t generation = m_generation;
    const std::weak_ptr<bool> weak = m_alive;
    const auto current = [this, weak, generation] { return weak.lock() && generation == m_generation; };
    auto fetchInbox = [this, &online, current, finish] {
        online.fetchInbox(true, m_since, [this, current, finish](const std::optional<InboxResponse>& response) {
            if (current()) {
                if (response) {
                    m_items = merged(std::move(m_items), response->items, m_pendingRead);
                    m_since = response->now;
                    writeCache();
                    emit changed();
                }
                setLoading(false);
            }
            finish();
        });
    };
    auto fetchTypes = [this, &online, current, language, fetchInbox, finish] {
        online.fetchNotificationTypes(
            true, std::string(rawValue(language)),
            [this, current, language, fetchInbox, finish](const std::optional<std::vector<NotificationTypeInfo>>& types) {
                if (!current()) {
                    finish();
                    return;
                }
                if (types) {
                    m_serverTypes = *types;
                    m_typesLocale = std::string(rawValue(language));
                    for (const NotificationTypeInfo& type : *types)
                        m_serverPrefs[type.key] = type.enabled;
                    emit changed();
                }
                fetchInbox();
            });
    };
    if (m_pendingRead.empty()) {
        fetchTypes();
        return;
    }
    const std::vector<std::int64_t> ids(m_pendingRead.begin(), m_pendingRead.end());
    online.markInboxRead(true, ids, [this, current, ids, fetchTypes, finish](bool confirmed) {
        if (!current()) {
            finish();
            return;
        }
        if (confirmed)
            for (const std::int64_t id : ids)
                m_pendingRead.erase(id);
        fetchTypes();
    });
}

void AppNotifications::markRead(const InboxItem& message, OnlineService& online, bool enabled, std::function<void()> done)
{
    const auto finish = [done] {
        if (done)
            done();
    };
    const auto found = std::ranges::find_if(m_items, [&](const InboxItem& item) { return item.id == message.id; });
    if (found == m_items.end() || found->read) {
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    found->read = true;
    m_pendingRead.insert(message.id);
    writeCache();
    emit changed();
    if (!enabled) {
        QMetaObject::invokeMethod(this, finish, Qt::QueuedConnection);
        return;
    }
    const std::vector<std::int64_t> ids(m_pendingRead.begin(), m_pendingRead.end());
    online.markInboxRead(true, ids, [this, weak = std::weak_ptr<bool>(m_alive), generation = m_generation, ids, finish](bool confirmed) {
        if (weak.lock() && confirmed && generation == m_generation) {
            for (const std::int64_t id : ids)
                m_pendingRead.erase(id);
            writeCache();
        }
        finish();
    });
}

void AppNotifications::clearForOnlineOff()
{
    ++m_generation;
    m_items.clear();
    m_serverTypes.clear();
    m_typesLocale.reset();
    m_serverPrefs.clear();
    m_since.reset();
    m_pendingRead.clear();
    m_lastRefresh.reset();
    m_loading = false;
    (void)m_defaults.remove(uploadedKey);
    (void)m_defaults.remove(uploadedTokenKey);
    if (m_cacheFile) {
        std::error_code ignored;
        std::filesystem::remove(*m_cacheFile, ignored);
    }
    emit changed();
}

std::optional<std::int64_t> AppNotifications::date(std::string_view at)
{
    const QString text = QString::fromUtf8(at.data(), static_cast<qsizetype>(at.size()));
    if (const auto parsed = parsedInstant(text))
        return parsed;
    // Fractions finer than milliseconds: read to the millisecond.
    static const QRegularExpression fraction(QStringLiteral("\\.\\d+"));
    const QRegularExpressionMatch match = fraction.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString shortened = text;
    shortened.replace(match.capturedStart(), match.capturedLength(), match.captured().left(4));
    return parsedInstant(shortened);
}

std::vector<InboxItem> AppNotifications::merged(std::vector<InboxItem> current, const std::vector<InboxItem>& incoming,
                                                const std::set<std::int64_t>& pendingRead)
{
    std::map<std::int64_t, InboxItem> byID;
    for (InboxItem& item : current)
        byID.try_emplace(item.id, std::move(item));
    for (const InboxItem& item : incoming) {
        InboxItem next = item;
        const auto known = byID.find(item.id);
        // A read mark made here is never undone by the service.
        next.read = item.read || pendingRead.contains(item.id) || (known != byID.end() && known->second.read);
        byID.insert_or_assign(item.id, std::move(next));
    }
    std::vector<std::pair<std::int64_t, InboxItem>> dated;
    for (auto& [id, item] : byID)
        dated.emplace_back(date(item.at).value_or(INT64_MIN), std::move(item));
    std::ranges::sort(dated, [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first > b.first;
        return a.second.id > b.second.id;
    });
    std::vector<InboxItem> out;
    for (auto& [when, item] : dated) {
        if (out.size() == cacheLimit)
            break;
        out.push_back(std::move(item));
    }
    return out;
}

} // namespace VeltraneUI
