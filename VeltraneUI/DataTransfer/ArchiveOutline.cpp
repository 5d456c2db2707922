#include "DataTransfer/ArchiveOutline.h"

#include <Platform/JsonBounds.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <string>

namespace VeltraneUI {

namespace {

// Sees the parser's events one by one and keeps only counts: memory stays flat however many
// records a file holds.
class OutlineReader final : public nlohmann::json_sax<nlohmann::json> {
public:
    ArchiveOutline outline;
    bool isObject = false;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t value) override
    {
        if (atTop() && m_key == "formatVersion")
            outline.formatVersion = value;
        return scalar();
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        if (atTop() && m_key == "formatVersion" && value <= static_cast<number_unsigned_t>(std::numeric_limits<std::int64_t>::max()))
            outline.formatVersion = static_cast<std::int64_t>(value);
        return scalar();
    }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool string(string_t&) override
    {
        if (atTop() && m_key == "exportedAt")
            outline.exportedAtIsText = true;
        return scalar();
    }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(false); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }
    bool key(string_t& name) override
    {
        if (m_depth == 1) {
            m_key = name;
            // A repeated key replaces the earlier value, as the full reader takes it.
            if (m_key == "events" || m_key == "reminders" || m_key == "formatVersion" || m_key == "exportedAt")
                forget(m_key);
        }
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    [[nodiscard]] bool atTop() const noexcept { return m_depth == 1; }

    void forget(const std::string& name)
    {
        if (name == "events") {
            outline.records -= m_events;
            m_events = 0;
            outline.eventsIsList = false;
        } else if (name == "reminders") {
            outline.records -= m_reminders;
            m_reminders = 0;
            outline.remindersIsList = false;
        } else if (name == "formatVersion") {
            outline.formatVersion.reset();
        } else {
            outline.exportedAtIsText = false;
        }
    }

    void countElement()
    {
        if (m_depth != 2 || !m_inList)
            return;
        ++outline.records;
        ++(m_key == "events" ? m_events : m_reminders);
    }

    bool scalar()
    {
        countElement();
        return true;
    }

    bool open(bool array)
    {
        countElement();
        if (m_depth == 0)
            isObject = !array;
        if (m_depth == 1 && array && (m_key == "events" || m_key == "reminders")) {
            m_inList = true;
            (m_key == "events" ? outline.eventsIsList : outline.remindersIsList) = true;
        }
        return ++m_depth <= Platform::jsonDepthLimit;
    }

    bool close()
    {
        if (--m_depth == 1)
            m_inList = false;
        return true;
    }

    std::size_t m_depth = 0;
    std::string m_key;   // the current key of the top-level object
    bool m_inList = false;
    std::int64_t m_events = 0;
    std::int64_t m_reminders = 0;
};

} // namespace

std::optional<ArchiveOutline> ArchiveOutline::read(std::string_view bytes)
{
    OutlineReader reader;
    try {
        if (!nlohmann::json::sax_parse(bytes.begin(), bytes.end(), &reader) || !reader.isObject)
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return reader.outline;
}

} // namespace VeltraneUI
