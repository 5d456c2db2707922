#pragma once

// moc cannot parse the C++20 library headers these pull in; it needs none of their types.
#ifndef Q_MOC_RUN
#include "Holidays/HolidayCache.h"
#include "Holidays/HolidayCalendar.h"
#include "Holidays/HolidayData.h"

#include <Platform/Defaults.h>
#endif

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace VeltraneUI {

// What a holiday download brings back: a document that HolidayData::decode accepted, with the
// exact bytes it was decoded from and the answer's ETag, or word that the document behind the ETag
// sent is still current. A failed download is no result at all.
struct HolidayFetchResult {
    enum class Case { data, notModified };

    Case which = Case::notModified;
    std::optional<HolidayData> document;   // present exactly for `data`
    std::string bytes;
    std::optional<std::string> etag;

    [[nodiscard]] static HolidayFetchResult data(HolidayData document, std::string bytes, std::optional<std::string> etag)
    {
        return {Case::data, std::move(document), std::move(bytes), std::move(etag)};
    }
    [[nodiscard]] static HolidayFetchResult notModified() { return {}; }
};

// Owns the holiday calendar every holiday-aware view reads: at start the cached download when it
// is valid and newer than the carried document, later a newer download, checked for at most once a
// day. Main thread only.
class HolidayStore : public QObject {
    Q_OBJECT
public:
    // Hands the outcome of one download back; may be called from any thread, at most once.
    using FetchDone = std::function<void(std::optional<HolidayFetchResult>)>;
    // Starts one download, sending `etag` for a conditional request when there is one.
    using Fetch = std::function<void(std::optional<std::string> etag, FetchDone done)>;

    static constexpr double checkIntervalSeconds = 86400;

    // Picks the start document as HolidayCache::choose does (deleting a bad cached file). The
    // defaults are not read here.
    HolidayStore(HolidayCache cache, Platform::Defaults defaults, HolidayData bundled, QObject* parent = nullptr);
    ~HolidayStore() override;

    [[nodiscard]] const HolidayCalendar& calendar() const noexcept { return m_calendar; }
    [[nodiscard]] const HolidayCache& cache() const noexcept { return m_cache; }
    [[nodiscard]] const HolidayData& bundled() const noexcept { return m_bundled; }
    [[nodiscard]] bool isRefreshing() const noexcept { return m_inFlight; }

    // One guarded attempt: nothing when downloads are not allowed, onboarding is not finished, an
    // attempt is under way, or the last successful check lies less than a day before `nowSeconds`
    // (seconds since 2001-01-01 00:00 UTC; a check dated after `nowSeconds` counts as due).
    // Otherwise calls `fetch` once and handles its result when it arrives.
    void refresh(bool enabled, bool onboarded, double nowSeconds, const Fetch& fetch);

signals:
    // The calendar was replaced by a newer document.
    void calendarChanged();
    // An attempt that called its fetch has handled the result.
    void refreshFinished();

private:
    void finish(double nowSeconds, std::optional<HolidayFetchResult> result);
    [[nodiscard]] bool checkedRecently(double nowSeconds) const;

    HolidayCache m_cache;
    Platform::Defaults m_defaults;
    HolidayData m_bundled;
    HolidayCalendar m_calendar;
    bool m_inFlight = false;
};

} // namespace VeltraneUI
