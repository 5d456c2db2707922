#include "Holidays/HolidayStore.h"

#include <QMetaObject>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace VeltraneUI {

namespace {

// An ETag goes back into a request header, so only printable ASCII is kept (no CR or LF).
bool isStorableEtag(std::string_view etag)
{
    return !etag.empty() && std::ranges::all_of(etag, [](char c) { return c >= 0x20 && c <= 0x7E; });
}

} // namespace

HolidayStore::HolidayStore(HolidayCache cache, Platform::Defaults defaults, HolidayData bundled, QObject* parent)
    : QObject(parent),
      m_cache(std::move(cache)),
      m_defaults(std::move(defaults)),
      m_bundled(std::move(bundled)),
      m_calendar(m_cache.choose(m_bundled))
{
}

HolidayStore::~HolidayStore() = default;

bool HolidayStore::checkedRecently(double nowSeconds) const
{
    const std::optional<double> last = m_defaults.real(HolidayCache::lastCheckKey);
    if (!last || !std::isfinite(*last))
        return false;
    const double elapsed = nowSeconds - *last;
    // A check dated in the future is a clock that was once set forward; it must not hold updates back.
    return elapsed >= 0 && elapsed < checkIntervalSeconds;
}

void HolidayStore::refresh(bool enabled, bool onboarded, double nowSeconds, const Fetch& fetch)
{
    if (!enabled || !onboarded || m_inFlight || !fetch)
        return;
    if (checkedRecently(nowSeconds))
        return;
    m_inFlight = true;
    std::optional<std::string> etag;
    if (m_calendar.version() > m_bundled.version)
        etag = m_defaults.string(HolidayCache::etagKey);

    // The result is handled on this object's thread whatever thread the fetch answers on; it is
    // dropped when the store is gone by then.
    QPointer<HolidayStore> self(this);
    fetch(std::move(etag), [self, nowSeconds](std::optional<HolidayFetchResult> result) {
        HolidayStore* const store = self.data();
        if (!store)
            return;
        QMetaObject::invokeMethod(
            store,
            [self, nowSeconds, result = std::move(result)]() mutable {
                if (self)
                    self->finish(nowSeconds, std::move(result));
            },
            Qt::QueuedConnection);
    });
}

void HolidayStore::finish(double nowSeconds, std::optional<HolidayFetchResult> result)
{
    if (result) {
        m_defaults.setReal(HolidayCache::lastCheckKey, nowSeconds);
        if (result->which == HolidayFetchResult::Case::data && result->document
            && result->document->version > m_calendar.version()) {
            // The ETag names the saved file: it changes only once the file is safely in place, so a
            // failed save leaves the old ETag and the next check downloads the document again.
            if (m_cache.save(result->bytes)) {
                if (result->etag && isStorableEtag(*result->etag))
                    m_defaults.setString(HolidayCache::etagKey, *result->etag);
                else
                    m_defaults.remove(HolidayCache::etagKey);
            }
            m_calendar = HolidayCalendar(*result->document);
            m_inFlight = false;
            emit calendarChanged();
            emit refreshFinished();
            return;
        }
    }
    m_inFlight = false;
    emit refreshFinished();
}

} // namespace VeltraneUI
