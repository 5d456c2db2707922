#include "Holidays/BoundedJson.h"

namespace VeltraneUI::BoundedJson {

std::optional<nlohmann::json> parse(std::string_view bytes)
{
    if (bytes.size() > maxBytes)
        return std::nullopt;
    try {
        return Platform::parseBoundedJson(bytes);
    } catch (const Platform::JsonTooDeep&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace VeltraneUI::BoundedJson
