#include "Stores/RecordFields.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Veltrane {

namespace {

using nlohmann::json;

// The present member, or nullptr for a missing key or null.
const json* member(const json& record, std::string_view key)
{
    const auto found = record.find(key);
    if (found == record.end() || found->is_null())
        return nullptr;
    return &*found;
}

[[noreturn]] void wrongType(std::string_view key, const json& value, const char* expected)
{
    throw std::invalid_argument("\"" + std::string(key) + "\" is " + value.type_name() + ", expected " + expected);
}

// The present member of JSON kind `is`, as T.
template <class T>
std::optional<T> typed(const json& record, std::string_view key, bool (json::*is)() const noexcept,
                       const char* expected)
{
    const json* value = member(record, key);
    if (!value)
        return std::nullopt;
    if (!(value->*is)())
        wrongType(key, *value, expected);
    return value->get<T>();
}

bool isHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

const json& RecordFields::object(const json& record)
{
    if (!record.is_object())
        throw std::invalid_argument(std::string("the record is ") + record.type_name() + ", expected an object");
    return record;
}

std::optional<std::string> RecordFields::text(const json& record, std::string_view key)
{
    return typed<std::string>(record, key, &json::is_string, "a string");
}

std::optional<bool> RecordFields::boolean(const json& record, std::string_view key)
{
    return typed<bool>(record, key, &json::is_boolean, "a boolean");
}

std::optional<std::int64_t> RecordFields::integer(const json& record, std::string_view key)
{
    const json* value = member(record, key);
    if (!value)
        return std::nullopt;
    if (value->is_number_unsigned()) {
        if (value->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            wrongType(key, *value, "a 64-bit integer");
        return static_cast<std::int64_t>(value->get<std::uint64_t>());
    }
    if (!value->is_number_integer())
        wrongType(key, *value, "an integer");
    return value->get<std::int64_t>();
}

std::optional<double> RecordFields::number(const json& record, std::string_view key)
{
    return typed<double>(record, key, &json::is_number, "a number");
}

std::optional<ReferenceTime::Seconds> RecordFields::instant(const json& record, std::string_view key)
{
    return number(record, key);
}

std::optional<QUuid> RecordFields::uuid(const json& record, std::string_view key)
{
    const auto textValue = text(record, key);
    if (!textValue)
        return std::nullopt;
    const auto id = parsedUuid(*textValue);
    if (!id)
        throw std::invalid_argument("\"" + std::string(key) + "\" is not a UUID");
    return id;
}

QUuid RecordFields::requiredUuid(const json& record, std::string_view key)
{
    const auto id = uuid(record, key);
    if (!id)
        throw std::invalid_argument("\"" + std::string(key) + "\" is missing");
    return *id;
}

std::string RecordFields::requiredText(const json& record, std::string_view key)
{
    auto value = text(record, key);
    if (!value)
        throw std::invalid_argument("\"" + std::string(key) + "\" is missing");
    return std::move(*value);
}

std::optional<QUuid> RecordFields::parsedUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? text[i] != '-' : !isHex(text[i]))
            return std::nullopt;
    }
    return QUuid::fromString(QLatin1StringView(text.data(), static_cast<qsizetype>(text.size())));
}

std::string RecordFields::uuidText(const QUuid& id)
{
    return id.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

} // namespace Veltrane
