#include "Holidays/BoundedJson.h"

namespace VeltraneUI::BoundedJson {

namespace {

struct TooDeep {};

} // namespace

std::optional<nlohmann::json> parse(std::string_view bytes)
{
    if (bytes.size() > maxBytes)
        return std::nullopt;
    // The callback sees every opening bracket with the depth it opens; stopping there keeps the
    // parser from ever building a deeper value.
    const nlohmann::json::parser_callback_t limitDepth = [](int depth, nlohmann::json::parse_event_t event,
                                                            nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start
             || event == nlohmann::json::parse_event_t::array_start)
            && depth >= maxDepth)
            throw TooDeep{};
        return true;
    };
    try {
        return nlohmann::json::parse(bytes.begin(), bytes.end(), limitDepth);
    } catch (const TooDeep&) {
        return std::nullopt;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

} // namespace VeltraneUI::BoundedJson
