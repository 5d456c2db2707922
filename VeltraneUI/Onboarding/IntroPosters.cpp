#include "Onboarding/IntroPosters.h"

#include "Foundation/LocalizedText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace VeltraneUI {

namespace {

// An entry has text when something other than white space and line breaks is left.
bool posterTextPresent(const std::map<std::string, std::string>& texts, std::string_view code)
{
    const auto found = texts.find(std::string(code));
    return found != texts.end() && found->second.find_first_not_of(" \t\r\n\v\f") != std::string::npos;
}

// The language's own code, and for Hong Kong the Traditional Chinese one.
std::array<std::string_view, 2> ownCodes(Language language)
{
    return {rawValue(language), language == Language::zhHK ? std::string_view("zh-Hant") : std::string_view()};
}

std::string textIn(const std::map<std::string, std::string>& texts, Language language)
{
    // A blank text of the language gives way to the next one; English is taken even when blank.
    for (std::string_view code : ownCodes(language)) {
        if (!code.empty() && posterTextPresent(texts, code))
            return texts.at(std::string(code));
    }
    if (const auto english = texts.find("en"); english != texts.end())
        return english->second;
    return {};
}

bool hasOwnText(const std::map<std::string, std::string>& texts, Language language)
{
    return std::ranges::any_of(ownCodes(language),
                               [&](std::string_view code) { return !code.empty() && posterTextPresent(texts, code); });
}

struct BundledPoster {
    std::string_view visual;
    LocalizedText title;
    LocalizedText body;
};

constexpr std::array bundledPosters{
    BundledPoster{"value1",
                  {.zhHant = "無廣告・無追蹤・不登入也能用", .zhHans = "无广告・无追踪・不登录也能用",
                   .en = "No ads. No tracking. No sign-in needed.", .ja = "広告なし・追跡なし・ログイン不要",
                   .ko = "광고 없음 · 추적 없음 · 로그인 없이 사용"},
                  {.zhHant = "不插廣告，不追蹤你；不登入也能使用全部功能。",
                   .zhHans = "不插广告，不追踪你；不登录也能使用全部功能。",
                   .en = "No advertising, no tracking, and every feature works without signing in.",
                   .ja = "広告を表示せず、あなたを追跡しません。ログインしなくてもすべての機能を使えます。",
                   .ko = "광고를 넣지 않고, 추적하지 않으며, 로그인하지 않아도 모든 기능을 쓸 수 있습니다."}},
    BundledPoster{"value2",
                  {.zhHant = "離線可用", .zhHans = "离线可用", .en = "Works offline", .ja = "オフラインで使える",
                   .ko = "오프라인 사용 가능"},
                  {.zhHant = "農曆、節氣、宜忌、天象都在本機算。首屏永不等待網路，飛航模式下功能完全一樣。",
                   .zhHans = "农历、节气、宜忌、天象都在本机算。首屏永不等待网络，飞行模式下功能完全一样。",
                   .en = "The lunar calendar, solar terms, almanac notes and sky data are all computed on your "
                         "device. The first screen never waits for the network, and everything behaves the same in "
                         "airplane mode.",
                   .ja = "旧暦、二十四節気、宜忌、天象はすべて端末内で計算します。最初の画面がネットワークを待つことはなく、"
                         "機内モードでもすべての機能が同じように動きます。",
                   .ko = "음력, 절기, 의기(宜忌), 해와 달 정보는 모두 기기에서 계산합니다. 첫 화면은 네트워크를 기다리지 "
                         "않으며, 비행기 모드에서도 모든 기능이 똑같이 작동합니다."}},
};

nlohmann::json encodedTexts(const std::map<std::string, std::string>& texts)
{
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [code, text] : texts)
        object[code] = text;
    return object;
}

std::optional<std::map<std::string, std::string>> decodedTexts(const nlohmann::json& object)
{
    if (!object.is_object())
        return std::nullopt;
    std::map<std::string, std::string> texts;
    for (const auto& [code, text] : object.items()) {
        if (!text.is_string())
            return std::nullopt;
        texts[code] = text.get<std::string>();
    }
    return texts;
}

std::optional<nlohmann::json> parsedObject(std::string_view json)
{
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded() || !value.is_object())
        return std::nullopt;
    return value;
}

bool hasInteger(const nlohmann::json& object, const char* name)
{
    return object.contains(name) && object[name].is_number_integer();
}

bool hasString(const nlohmann::json& object, const char* name)
{
    return object.contains(name) && object[name].is_string();
}

} // namespace

std::string IntroPoster::titleIn(Language language) const { return textIn(title, language); }
std::string IntroPoster::bodyIn(Language language) const { return textIn(body, language); }

int IntroPoster::artworkIndex() const noexcept
{
    if (visual == "value1")
        return 1;
    if (visual == "value2")
        return 2;
    return 3;
}

IntroPosterSet IntroPosterSet::fromResponse(const SingleLanguageResponse& response)
{
    std::vector<SingleLanguageResponse::Poster> sorted = response.posters;
    std::ranges::stable_sort(sorted, {}, &SingleLanguageResponse::Poster::position);
    IntroPosterSet set{.version = response.version, .posters = {}};
    for (const auto& poster : sorted)
        set.posters.push_back({poster.visual, {{response.lang, poster.title}}, {{response.lang, poster.body}}});
    return set;
}

const IntroPosterSet& IntroPosterSet::bundled()
{
    static const IntroPosterSet set = [] {
        IntroPosterSet built{.version = 1, .posters = {}};
        for (const BundledPoster& poster : bundledPosters) {
            IntroPoster made{.visual = std::string(poster.visual), .title = {}, .body = {}};
            for (const Language language : CalendarCore::EnumTraits<Language>::allCases) {
                made.title[std::string(rawValue(language))] = std::string(poster.title(language));
                made.body[std::string(rawValue(language))] = std::string(poster.body(language));
            }
            built.posters.push_back(std::move(made));
        }
        return built;
    }();
    return set;
}

bool IntroPosterSet::isUsable(Language language) const
{
    if (posters.size() < minimumCount || posters.size() > maximumCount)
        return false;
    return std::ranges::all_of(posters, [&](const IntroPoster& poster) {
        return hasOwnText(poster.title, language) && hasOwnText(poster.body, language);
    });
}

std::string encodedPosterSet(const IntroPosterSet& set)
{
    nlohmann::json posters = nlohmann::json::array();
    for (const IntroPoster& poster : set.posters)
        posters.push_back({{"visual", poster.visual}, {"title", encodedTexts(poster.title)}, {"body", encodedTexts(poster.body)}});
    return nlohmann::json{{"version", set.version}, {"posters", posters}}.dump();
}

std::optional<IntroPosterSet> decodedPosterSet(std::string_view json)
{
    const auto object = parsedObject(json);
    if (!object || !hasInteger(*object, "version") || !object->contains("posters") || !(*object)["posters"].is_array())
        return std::nullopt;
    IntroPosterSet set{.version = (*object)["version"].get<std::int64_t>(), .posters = {}};
    for (const nlohmann::json& poster : (*object)["posters"]) {
        if (!poster.is_object() || !hasString(poster, "visual") || !poster.contains("title") || !poster.contains("body"))
            return std::nullopt;
        auto title = decodedTexts(poster["title"]);
        auto body = decodedTexts(poster["body"]);
        if (!title || !body)
            return std::nullopt;
        set.posters.push_back({poster["visual"].get<std::string>(), std::move(*title), std::move(*body)});
    }
    return set;
}

std::optional<IntroPosterSet::SingleLanguageResponse> decodedPosterResponse(std::string_view json)
{
    const auto object = parsedObject(json);
    if (!object || !hasInteger(*object, "version") || !hasString(*object, "lang") || !object->contains("posters")
        || !(*object)["posters"].is_array())
        return std::nullopt;
    IntroPosterSet::SingleLanguageResponse response{.version = (*object)["version"].get<std::int64_t>(),
                                                    .lang = (*object)["lang"].get<std::string>(), .posters = {}};
    for (const nlohmann::json& poster : (*object)["posters"]) {
        if (!poster.is_object() || !hasInteger(poster, "position") || !hasString(poster, "visual")
            || !hasString(poster, "title") || !hasString(poster, "body"))
            return std::nullopt;
        response.posters.push_back({poster["position"].get<std::int64_t>(), poster["visual"].get<std::string>(),
                                    poster["title"].get<std::string>(), poster["body"].get<std::string>()});
    }
    return response;
}

std::optional<IntroPosterSet> IntroPosterCache::load() const
{
    const auto stored = m_defaults.data(key);
    if (!stored || stored->size() > sizeLimitBytes)
        return std::nullopt;
    return decodedPosterSet(std::string_view(reinterpret_cast<const char*>(stored->data()), stored->size()));
}

bool IntroPosterCache::save(const IntroPosterSet& set)
{
    const std::string json = encodedPosterSet(set);
    if (json.size() > sizeLimitBytes)
        return false;
    return !m_defaults.setData(key, Platform::Defaults::Data(json.begin(), json.end()));
}

IntroPosterSet IntroPosterCache::display(Language language, const IntroPosterSet& bundled) const
{
    const auto cached = load();
    if (cached && cached->version > bundled.version && cached->isUsable(language))
        return *cached;
    return bundled;
}

IntroPosterSet IntroPosterCache::refresh(const std::optional<IntroPosterSet>& fetched, Language language,
                                         const IntroPosterSet& bundled)
{
    if (fetched && fetched->isUsable(language)) {
        const auto cached = load();
        if (!cached || fetched->version >= cached->version)
            (void)save(*fetched);
    }
    return display(language, bundled);
}

} // namespace VeltraneUI
