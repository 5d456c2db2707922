#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CalendarCore {

// An unordered set of activity words as the rule engine carries them: a day's favoured or forbidden
// activities, or the names of its spirits. Iterates in UTF-8 byte order (code-point order).
//
// The words the engine's own tables and rules name are known in advance and held as bits, so the rules'
// set operations are word-sized bit operations and a day's sets allocate nothing; any other word (from a
// caller, or a spelling no table uses) is kept as text beside them. Both parts iterate as one ascending
// sequence, so a set behaves the same whichever part holds a word.
class WordSet {
public:
    using Id = std::uint16_t;
    static constexpr std::size_t knownCapacity = 512;

    // The id of a word the engine knows (ascending ids are ascending text); absent for any other word.
    [[nodiscard]] static std::optional<Id> knownId(std::string_view word) noexcept
    {
        // The look-up answers a plain integer: an optional built in memory and read back whole costs a
        // stalled load on every call, and the rules make hundreds a day.
        const std::uint32_t id = knownIdOrNone(word);
        return id == noId ? std::nullopt : std::optional<Id>(static_cast<Id>(id));
    }
    // The id of a word the engine's own tables name; throws CalendarCoreError (internal inconsistency)
    // for any other word, as a table naming one would be a fault of the tables.
    [[nodiscard]] static Id requireKnownId(std::string_view word);
    // The text of a known id; id < knownCount().
    [[nodiscard]] static const std::string& knownWord(Id id) noexcept
    {
        // Set once the known words are built, which any id given out implies.
        const std::string* const words = s_knownWords.load(std::memory_order_acquire);
        return words != nullptr ? words[id] : knownWordBuilding(id);
    }
    [[nodiscard]] static std::size_t knownCount() noexcept;

    class const_iterator;
    using value_type = std::string;
    using iterator = const_iterator;
    using size_type = std::size_t;

    WordSet() = default;
    WordSet(std::initializer_list<std::string_view> words);
    template <class Iterator>
    WordSet(Iterator first, Iterator last);

    [[nodiscard]] const_iterator begin() const noexcept;
    [[nodiscard]] const_iterator end() const noexcept;
    [[nodiscard]] std::size_t size() const noexcept;
    [[nodiscard]] bool empty() const noexcept { return m_known.none() && m_other.empty(); }

    [[nodiscard]] bool contains(std::string_view word) const noexcept;
    [[nodiscard]] bool contains(Id id) const noexcept { return m_known.test(id); }
    [[nodiscard]] const_iterator find(std::string_view word) const noexcept;

    // Adds the word unless present; the iterator points at the word either way.
    std::pair<const_iterator, bool> insert(std::string_view word);
    std::pair<const_iterator, bool> emplace(std::string_view word);
    const_iterator emplace_hint(const_iterator hint, std::string_view word);
    // Adds the word unless present; true when it was new. Cheaper than insert, which finds a position.
    bool add(std::string_view word);
    // Adds a known word; true when it was new.
    bool insert(Id id) noexcept { return m_known.set(id); }
    template <class Iterator>
    void insert(Iterator first, Iterator last);

    // Removes the word at `position`; returns the position after it.
    const_iterator erase(const_iterator position);
    std::size_t erase(std::string_view word);
    // Removes a known word; true when it was there.
    bool erase(Id id) noexcept { return m_known.reset(id); }
    void clear() noexcept;
    // Removes every word for which pred(word) holds, in one ascending pass.
    template <class Predicate>
    std::size_t eraseIf(Predicate pred);

    // Calls f(id) for every known word held, ascending; words that are not known are skipped.
    template <class Function>
    void forEachKnownId(Function f) const
    {
        for (std::size_t id = m_known.next(0); id != Bits::none_; id = m_known.next(id + 1))
            f(static_cast<Id>(id));
    }

    // Calls f(id) for every known word held by both sets, ascending.
    template <class Function>
    void forEachKnownIdAlsoIn(const WordSet& other, Function f) const
    {
        m_known.forEachCommon(other.m_known, f);
    }

    // Set algebra in place: union, difference, intersection.
    WordSet& operator|=(const WordSet& other);
    WordSet& operator-=(const WordSet& other);
    WordSet& operator&=(const WordSet& other);

    friend bool operator==(const WordSet&, const WordSet&) = default;

    // Byte order of UTF-8 texts (code-point order); inline because the words are a few bytes long and
    // differ early, where a library call costs more than the comparison.
    [[nodiscard]] static constexpr bool before(std::string_view a, std::string_view b) noexcept
    {
        const std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto x = static_cast<unsigned char>(a[i]);
            const auto y = static_cast<unsigned char>(b[i]);
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }

private:
    static constexpr std::uint32_t noId = 0xFFFF'FFFFu;
    [[nodiscard]] static std::uint32_t knownIdOrNone(std::string_view word) noexcept;
    [[nodiscard]] static const std::string& knownWordBuilding(Id id) noexcept;
    static inline std::atomic<const std::string*> s_knownWords{nullptr};

    // A fixed set of small integers.
    class Bits {
    public:
        static constexpr std::size_t none_ = knownCapacity;

        [[nodiscard]] bool test(std::size_t id) const noexcept
        {
            return id < knownCapacity && (m_words[id / 64] >> (id % 64) & 1u) != 0;
        }
        bool set(std::size_t id) noexcept
        {
            if (id >= knownCapacity)
                return false;
            const std::uint64_t bit = std::uint64_t{1} << (id % 64);
            std::uint64_t& word = m_words[id / 64];
            const bool added = (word & bit) == 0;
            word |= bit;
            return added;
        }
        bool reset(std::size_t id) noexcept
        {
            if (id >= knownCapacity)
                return false;
            const std::uint64_t bit = std::uint64_t{1} << (id % 64);
            std::uint64_t& word = m_words[id / 64];
            const bool removed = (word & bit) != 0;
            word &= ~bit;
            return removed;
        }
        // The first member >= from; none_ when there is none.
        [[nodiscard]] std::size_t next(std::size_t from) const noexcept
        {
            for (std::size_t w = from / 64; w < m_words.size(); ++w) {
                std::uint64_t word = m_words[w];
                if (w == from / 64)
                    word &= ~std::uint64_t{0} << (from % 64);
                if (word != 0)
                    return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
            }
            return none_;
        }
        [[nodiscard]] std::size_t count() const noexcept
        {
            std::size_t n = 0;
            for (const std::uint64_t word : m_words)
                n += static_cast<std::size_t>(std::popcount(word));
            return n;
        }
        [[nodiscard]] bool none() const noexcept
        {
            for (const std::uint64_t word : m_words) {
                if (word != 0)
                    return false;
            }
            return true;
        }
        void clear() noexcept { m_words = {}; }
        void unite(const Bits& other) noexcept
        {
            for (std::size_t w = 0; w < m_words.size(); ++w)
                m_words[w] |= other.m_words[w];
        }
        void subtract(const Bits& other) noexcept
        {
            for (std::size_t w = 0; w < m_words.size(); ++w)
                m_words[w] &= ~other.m_words[w];
        }
        template <class Function>
        void forEachCommon(const Bits& other, Function f) const
        {
            for (std::size_t w = 0; w < m_words.size(); ++w) {
                for (std::uint64_t both = m_words[w] & other.m_words[w]; both != 0; both &= both - 1)
                    f(static_cast<Id>(w * 64 + static_cast<std::size_t>(std::countr_zero(both))));
            }
        }
        void intersect(const Bits& other) noexcept
        {
            for (std::size_t w = 0; w < m_words.size(); ++w)
                m_words[w] &= other.m_words[w];
        }
        friend bool operator==(const Bits&, const Bits&) = default;

    private:
        std::array<std::uint64_t, knownCapacity / 64> m_words{};
    };

    // Where an iterator at `word` stands in the known part: the first member not before it.
    [[nodiscard]] std::size_t knownFrom(std::string_view word) const noexcept;
    // The place of the first other word not before `word`.
    [[nodiscard]] std::size_t otherFrom(std::string_view word) const noexcept;
    void uniteOther(const WordSet& other);

    Bits m_known;
    std::vector<std::string> m_other;   // ascending, distinct, none of them known
};

// Walks both parts as one ascending sequence.
class WordSet::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = const std::string*;
    using reference = const std::string&;

    const_iterator() = default;

    reference operator*() const noexcept { return onOther() ? m_set->m_other[m_other] : knownWord(static_cast<Id>(m_known)); }
    pointer operator->() const noexcept { return &**this; }
    const_iterator& operator++() noexcept
    {
        if (onOther())
            ++m_other;
        else
            m_known = m_set->m_known.next(m_known + 1);
        return *this;
    }
    const_iterator operator++(int) noexcept
    {
        const_iterator before = *this;
        ++*this;
        return before;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept
    {
        return a.m_known == b.m_known && a.m_other == b.m_other;
    }

private:
    friend class WordSet;
    const_iterator(const WordSet* set, std::size_t known, std::size_t other) noexcept
        : m_set(set), m_known(known), m_other(other)
    {
    }
    [[nodiscard]] bool onOther() const noexcept
    {
        if (m_other == m_set->m_other.size())
            return false;
        return m_known == Bits::none_ || before(m_set->m_other[m_other], knownWord(static_cast<Id>(m_known)));
    }

    const WordSet* m_set = nullptr;
    std::size_t m_known = Bits::none_;   // the next known member, or none_
    std::size_t m_other = 0;             // the next other word
};

static_assert(std::forward_iterator<WordSet::const_iterator>);
static_assert(WordSet::before("嫁娶", "安葬") && !WordSet::before("安葬", "嫁娶") && WordSet::before("a", "ab"));

// Implementation

inline WordSet::WordSet(std::initializer_list<std::string_view> words)
{
    for (const std::string_view word : words)
        insert(word);
}

template <class Iterator>
WordSet::WordSet(Iterator first, Iterator last)
{
    insert(first, last);
}

inline WordSet::const_iterator WordSet::begin() const noexcept
{
    return {this, m_known.next(0), 0};
}

inline WordSet::const_iterator WordSet::end() const noexcept
{
    return {this, Bits::none_, m_other.size()};
}

// Inline: the seeding unites some dozens of known-word sets a day.
inline WordSet& WordSet::operator|=(const WordSet& other)
{
    m_known.unite(other.m_known);
    if (!other.m_other.empty())
        uniteOther(other);
    return *this;
}

inline std::size_t WordSet::size() const noexcept
{
    return m_known.count() + m_other.size();
}

inline bool WordSet::contains(std::string_view word) const noexcept
{
    if (const auto id = knownId(word))
        return m_known.test(*id);
    const std::size_t at = otherFrom(word);
    return at < m_other.size() && m_other[at] == word;
}

inline WordSet::const_iterator WordSet::find(std::string_view word) const noexcept
{
    if (const auto id = knownId(word))
        return m_known.test(*id) ? const_iterator{this, *id, otherFrom(word)} : end();
    const std::size_t at = otherFrom(word);
    if (at < m_other.size() && m_other[at] == word)
        return {this, knownFrom(word), at};
    return end();
}

inline std::pair<WordSet::const_iterator, bool> WordSet::insert(std::string_view word)
{
    if (const auto id = knownId(word)) {
        const bool added = m_known.set(*id);
        return {const_iterator{this, *id, otherFrom(word)}, added};
    }
    const std::size_t at = otherFrom(word);
    const bool added = at == m_other.size() || m_other[at] != word;
    if (added)
        m_other.emplace(m_other.begin() + static_cast<std::ptrdiff_t>(at), word);
    return {const_iterator{this, knownFrom(word), at}, added};
}

inline std::pair<WordSet::const_iterator, bool> WordSet::emplace(std::string_view word)
{
    return insert(word);
}

inline WordSet::const_iterator WordSet::emplace_hint(const_iterator, std::string_view word)
{
    return insert(word).first;
}

template <class Iterator>
void WordSet::insert(Iterator first, Iterator last)
{
    for (; first != last; ++first)
        insert(std::string_view(*first));
}

inline WordSet::const_iterator WordSet::erase(const_iterator position)
{
    if (position.onOther()) {
        m_other.erase(m_other.begin() + static_cast<std::ptrdiff_t>(position.m_other));
        return {this, position.m_known, position.m_other};
    }
    m_known.reset(position.m_known);
    return {this, m_known.next(position.m_known + 1), position.m_other};
}

inline bool WordSet::add(std::string_view word)
{
    if (const auto id = knownId(word))
        return m_known.set(*id);
    return insert(word).second;
}

inline std::size_t WordSet::erase(std::string_view word)
{
    if (const auto id = knownId(word))
        return m_known.reset(*id) ? 1 : 0;
    const std::size_t at = otherFrom(word);
    if (at == m_other.size() || m_other[at] != word)
        return 0;
    m_other.erase(m_other.begin() + static_cast<std::ptrdiff_t>(at));
    return 1;
}

inline void WordSet::clear() noexcept
{
    m_known.clear();
    m_other.clear();
}

template <class Predicate>
std::size_t WordSet::eraseIf(Predicate pred)
{
    std::size_t removed = 0;
    std::size_t read = 0;
    std::size_t kept = 0;
    // Other words before `limit` (all that remain when it is null), in order.
    const auto otherUpTo = [&](const std::string* limit) {
        for (; read < m_other.size() && (limit == nullptr || before(m_other[read], *limit)); ++read) {
            if (pred(std::as_const(m_other[read]))) {
                ++removed;
                continue;
            }
            if (kept != read)
                m_other[kept] = std::move(m_other[read]);
            ++kept;
        }
    };
    for (std::size_t id = m_known.next(0); id != Bits::none_; id = m_known.next(id + 1)) {
        const std::string& word = knownWord(static_cast<Id>(id));
        otherUpTo(&word);
        if (pred(word)) {
            m_known.reset(id);
            ++removed;
        }
    }
    otherUpTo(nullptr);
    m_other.resize(kept);
    return removed;
}

} // namespace CalendarCore
