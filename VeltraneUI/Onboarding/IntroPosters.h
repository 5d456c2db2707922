#pragma once

#include "Foundation/Language.h"

#include <Platform/Defaults.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI {

// One page of the feature tour: an artwork named by `visual`, and its title and body per language code.
struct IntroPoster {
    std::string visual;
    std::map<std::string, std::string> title;
    std::map<std::string, std::string> body;

    // The language's own text, else (for Hong Kong) the Traditional Chinese one, else English, else "".
    [[nodiscard]] std::string titleIn(Language language) const;
    [[nodiscard]] std::string bodyIn(Language language) const;
    // 1 for "value1", 2 for "value2", 3 (the card with a check mark) for anything else.
    [[nodiscard]] int artworkIndex() const noexcept;

    friend bool operator==(const IntroPoster&, const IntroPoster&) = default;
};

// A versioned set of posters; a larger version is newer.
struct IntroPosterSet {
    static constexpr std::size_t minimumCount = 1;
    static constexpr std::size_t maximumCount = 5;

    std::int64_t version = 0;
    std::vector<IntroPoster> posters;

    // The download of one language: posters in any order with a sort position.
    struct SingleLanguageResponse {
        struct Poster {
            std::int64_t position = 0;
            std::string visual;
            std::string title;
            std::string body;
        };
        std::int64_t version = 0;
        std::string lang;
        std::vector<Poster> posters;
    };

    // The posters sorted by position (equal positions keep their order), texts under the response's code.
    [[nodiscard]] static IntroPosterSet fromResponse(const SingleLanguageResponse& response);
    // The set the program carries, in every interface language; built once.
    [[nodiscard]] static const IntroPosterSet& bundled();

    // 1 to 5 posters, each with a title and a body that are not blank in the language's own code
    // (for Hong Kong also under "zh-Hant"). English does not stand in.
    [[nodiscard]] bool isUsable(Language language) const;

    friend bool operator==(const IntroPosterSet&, const IntroPosterSet&) = default;
};

// JSON forms: the cache's compact form, and the download's single-language form. Decoding fails (none)
// on a missing key or a value of the wrong type.
[[nodiscard]] std::string encodedPosterSet(const IntroPosterSet& set);
[[nodiscard]] std::optional<IntroPosterSet> decodedPosterSet(std::string_view json);
[[nodiscard]] std::optional<IntroPosterSet::SingleLanguageResponse> decodedPosterResponse(std::string_view json);

// The last usable downloaded poster set, kept as a data value in the user defaults.
class IntroPosterCache {
public:
    static constexpr std::string_view key = "intro.posters.cache";
    // Five posters in six languages fit many times over; anything larger is not a poster set.
    static constexpr std::size_t sizeLimitBytes = 64 * 1024;

    explicit IntroPosterCache(Platform::Defaults defaults) : m_defaults(std::move(defaults)) {}

    // The stored set; none when there is none, it is larger than the limit or it does not decode.
    // The stored value is left as it is.
    [[nodiscard]] std::optional<IntroPosterSet> load() const;
    // Stores the set in place of any earlier one; false when it could not be stored (too large, or the
    // write failed), leaving the earlier one.
    bool save(const IntroPosterSet& set);
    // The cached set when it is newer than `bundled` and usable in `language`; else `bundled`.
    [[nodiscard]] IntroPosterSet display(Language language, const IntroPosterSet& bundled) const;

    // What the tour does with a fresh download: a set unusable in `language` or older than the cached
    // one is dropped; otherwise it is stored. Returns the set to show afterwards.
    IntroPosterSet refresh(const std::optional<IntroPosterSet>& fetched, Language language, const IntroPosterSet& bundled);

private:
    Platform::Defaults m_defaults;
};

// Asks the online service for the poster set of a language and calls back with it, or with none when
// the service is off, the download failed or the answer was unusable. Empty: no refresh.
using IntroPosterFetch = std::function<void(Language language, std::function<void(std::optional<IntroPosterSet>)> done)>;

} // namespace VeltraneUI
