#pragma once

#include "Stores/ReferenceTime.h"

#include <QUuid>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Reading and writing the fields of stored records. Reading is lenient about absence and strict about
// form: a missing key and null are absent, a present value of another JSON type throws
// std::invalid_argument naming the key, which makes the whole file unreadable rather than letting a
// write-back lose the value.
namespace Veltrane::RecordFields {

// The record object itself; throws when the record is not a JSON object.
const nlohmann::json& object(const nlohmann::json& record);

[[nodiscard]] std::optional<std::string> text(const nlohmann::json& record, std::string_view key);
[[nodiscard]] std::optional<bool> boolean(const nlohmann::json& record, std::string_view key);
// A JSON integer that fits 64 signed bits.
[[nodiscard]] std::optional<std::int64_t> integer(const nlohmann::json& record, std::string_view key);
// Any JSON number.
[[nodiscard]] std::optional<double> number(const nlohmann::json& record, std::string_view key);
[[nodiscard]] std::optional<ReferenceTime::Seconds> instant(const nlohmann::json& record, std::string_view key);
// A UUID in the hyphenated 36-character form, hexadecimal digits in either case.
[[nodiscard]] std::optional<QUuid> uuid(const nlohmann::json& record, std::string_view key);
// Throws when the key is absent or null.
[[nodiscard]] QUuid requiredUuid(const nlohmann::json& record, std::string_view key);
[[nodiscard]] std::string requiredText(const nlohmann::json& record, std::string_view key);

[[nodiscard]] std::optional<QUuid> parsedUuid(std::string_view text);
// Upper case with hyphens, as stored.
[[nodiscard]] std::string uuidText(const QUuid& id);

// Sets `key` only when the value is present: absent optionals are left out of the record.
template <class T>
void setOptional(nlohmann::json& record, const char* key, const std::optional<T>& value)
{
    if (value)
        record[key] = *value;
}

} // namespace Veltrane::RecordFields
