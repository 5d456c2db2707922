#include "CalendarCore/WordSet.h"

#include "CalendarCore/AlmanacGrading.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/ExtraSpirits.h"
#include "MonthSpiritsAuspicious.h"
#include "MonthSpiritsInauspicious.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "CalendarCore/SpiritThings.h"
#include "CalendarCore/YongshiVocabulary.h"

#include <algorithm>
#include <cstring>

namespace CalendarCore {

namespace {

// Words the rules name that no table lists: spirits placed by the assembly and the day-cycle marks,
// placeholders, and the spellings of the compatibility trigger key.
constexpr std::string_view ruleWords[]{
    "諸事不宜", "諸事不忌", "歲德",     "歲德合", "歲破",   "伏兵",     "大禍",     "土王用事", "月忌",
    "月忌日",   "楊公忌",   "四離",     "四絕",   "鳳凰日", "麒麟日",   "三娘煞",   "五離",     "八風",
    "觸水龍",   "四廢",     "四耗",     "四忌",   "四窮",   "地轉",     "天轉",     "復日",     "重日",
    "求福",     "祈嗣",     "營建宮室", "開倉庫", "築提",   "納采問名", "補垣塞穴", "開渠穿井", "詔命公卿",
    "出貨財",
};

struct Known {
    std::vector<std::string> words;   // ascending, distinct
    std::vector<std::string_view> views;   // of `words`, read by the look-up
    // Open addressing over a hash of the text; a slot holds id + 1, 0 when empty.
    static constexpr std::size_t slotCount = 2048;
    std::array<std::uint16_t, slotCount> slots{};

    // The words are short UTF-8 texts (one to five CJK characters, 3 ... 15 bytes): two overlapping loads
    // cover the text, so hashing and comparing cost a few instructions rather than a loop.
    static std::uint64_t load8(const char* p) noexcept
    {
        std::uint64_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static std::uint32_t load4(const char* p) noexcept
    {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    static std::size_t hash(std::string_view word) noexcept
    {
        const std::size_t n = word.size();
        std::uint64_t h = n;
        if (n >= 8) {
            h ^= load8(word.data()) * 0x9E3779B97F4A7C15ull;
            h ^= load8(word.data() + n - 8) * 0xC2B2AE3D27D4EB4Full;
        } else if (n >= 4) {
            h ^= (std::uint64_t{load4(word.data())} << 32 | load4(word.data() + n - 4)) * 0x9E3779B97F4A7C15ull;
        } else {
            for (const char c : word)
                h = (h << 8 | static_cast<unsigned char>(c)) * 0x9E3779B97F4A7C15ull;
        }
        return static_cast<std::size_t>((h ^ h >> 29) * 0xBF58476D1CE4E5B9ull >> 40);
    }
    static bool same(std::string_view a, std::string_view b) noexcept
    {
        const std::size_t n = a.size();
        if (n != b.size())
            return false;
        if (n >= 8 && n <= 16)
            return load8(a.data()) == load8(b.data()) && load8(a.data() + n - 8) == load8(b.data() + n - 8);
        if (n >= 4 && n < 8)
            return load4(a.data()) == load4(b.data()) && load4(a.data() + n - 4) == load4(b.data() + n - 4);
        return a == b;
    }
};

const Known& known()
{
    static const Known table = [] {
        Known built;
        const auto add = [&](std::string_view word) { built.words.emplace_back(word); };
        for (const SpiritThings::Table* things :
             {&SpiritThings::bySpirit(), &SpiritThings::byOfficer(), &SpiritThings::byDayPillarChar()}) {
            for (const auto& [name, entry] : *things) {
                add(name);
                std::ranges::for_each(entry.auspicious, add);
                std::ranges::for_each(entry.inauspicious, add);
            }
        }
        for (const YongshiVocabulary::Term& term : YongshiVocabulary::terms)
            add(term.zhHant);
        std::ranges::for_each(MonthSpiritsAuspicious::spiritNames, add);
        std::ranges::for_each(MonthSpiritsInauspicious::spiritNames, add);
        std::ranges::for_each(ExtraSpirits::allNames, add);
        std::ranges::for_each(ruleWords, add);
        for (const AlmanacGrading::GradingEntry& entry : AlmanacGrading::gradingTable) {
            add(entry.key);
            for (const std::string_view companion : entry.companions) {
                if (!companion.empty())
                    add(companion);
            }
        }
        std::ranges::sort(built.words, WordSet::before);
        built.words.erase(std::unique(built.words.begin(), built.words.end()), built.words.end());
        if (built.words.size() > WordSet::knownCapacity || built.words.size() * 2 > Known::slotCount)
            throw CalendarCoreError::internalInconsistency("more known words than a word set holds");
        built.views.assign(built.words.begin(), built.words.end());
        for (std::size_t id = 0; id < built.words.size(); ++id) {
            std::size_t slot = Known::hash(built.words[id]) % Known::slotCount;
            while (built.slots[slot] != 0)
                slot = (slot + 1) % Known::slotCount;
            built.slots[slot] = static_cast<std::uint16_t>(id + 1);
        }
        return built;
    }();
    return table;
}

} // namespace

std::uint32_t WordSet::knownIdOrNone(std::string_view word) noexcept
{
    // Every id is given out here, so the words are published for knownWord before the first one.
    static const Known& table = []() -> const Known& {
        const Known& built = known();
        s_knownWords.store(built.words.data(), std::memory_order_release);
        return built;
    }();
    for (std::size_t slot = Known::hash(word) % Known::slotCount;; slot = (slot + 1) % Known::slotCount) {
        const std::uint16_t held = table.slots[slot];
        if (held == 0)
            return noId;
        if (Known::same(table.views[held - 1u], word))
            return held - 1u;
    }
}

WordSet::Id WordSet::requireKnownId(std::string_view word)
{
    const auto id = knownId(word);
    if (!id)
        throw CalendarCoreError::internalInconsistency("a table names a word outside the known words: " + std::string(word));
    return *id;
}

const std::string& WordSet::knownWordBuilding(Id id) noexcept
{
    return known().words[id];
}

std::size_t WordSet::knownCount() noexcept
{
    return known().words.size();
}

std::size_t WordSet::knownFrom(std::string_view word) const noexcept
{
    const auto& words = known().words;
    const auto at = std::ranges::lower_bound(words, word, before, [](const std::string& w) { return std::string_view(w); });
    return m_known.next(static_cast<std::size_t>(at - words.begin()));
}

std::size_t WordSet::otherFrom(std::string_view word) const noexcept
{
    const auto at = std::ranges::lower_bound(m_other, word, before, [](const std::string& w) { return std::string_view(w); });
    return static_cast<std::size_t>(at - m_other.begin());
}

void WordSet::uniteOther(const WordSet& other)
{
    for (const std::string& word : other.m_other)
        insert(word);
}

WordSet& WordSet::operator-=(const WordSet& other)
{
    m_known.subtract(other.m_known);
    if (!other.m_other.empty())
        std::erase_if(m_other, [&](const std::string& word) { return other.contains(word); });
    return *this;
}

WordSet& WordSet::operator&=(const WordSet& other)
{
    m_known.intersect(other.m_known);
    std::erase_if(m_other, [&](const std::string& word) { return !other.contains(word); });
    return *this;
}

} // namespace CalendarCore
