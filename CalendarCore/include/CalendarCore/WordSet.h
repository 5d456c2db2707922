#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CalendarCore {

// An unordered set of activity words as the rule engine carries them: a day's favoured or forbidden
// activities, or the names of its spirits. Kept as one ascending vector (UTF-8 byte order, which is
// code-point order) so a day's sets cost one allocation each rather than one per word.
class WordSet {
public:
    using value_type = std::string;
    using const_iterator = std::vector<std::string>::const_iterator;
    using iterator = const_iterator;

    WordSet() = default;
    WordSet(std::initializer_list<std::string_view> words);
    template <class Iterator>
    WordSet(Iterator first, Iterator last);

    [[nodiscard]] const_iterator begin() const noexcept { return m_words.begin(); }
    [[nodiscard]] const_iterator end() const noexcept { return m_words.end(); }
    [[nodiscard]] std::size_t size() const noexcept { return m_words.size(); }
    [[nodiscard]] bool empty() const noexcept { return m_words.empty(); }

    [[nodiscard]] bool contains(std::string_view word) const noexcept;
    [[nodiscard]] const_iterator find(std::string_view word) const noexcept;

    // Adds the word unless present; the iterator points at the word either way.
    std::pair<const_iterator, bool> insert(std::string_view word);
    std::pair<const_iterator, bool> emplace(std::string_view word) { return insert(word); }
    // Cheap when the word sorts after every word held (the hint is not needed otherwise).
    const_iterator emplace_hint(const_iterator hint, std::string_view word);
    template <class Iterator>
    void insert(Iterator first, Iterator last);

    const_iterator erase(const_iterator position) { return m_words.erase(position); }
    std::size_t erase(std::string_view word);
    void clear() noexcept { m_words.clear(); }
    void reserve(std::size_t count) { m_words.reserve(count); }
    // Removes every word for which pred(word) holds, in one pass.
    template <class Predicate>
    std::size_t eraseIf(Predicate pred)
    {
        return std::erase_if(m_words, pred);
    }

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
    [[nodiscard]] std::vector<std::string>::const_iterator lowerBound(std::string_view word) const noexcept
    {
        return std::lower_bound(m_words.begin(), m_words.end(), word,
                                [](const std::string& held, std::string_view w) { return before(held, w); });
    }

    std::vector<std::string> m_words;   // ascending, distinct
};

static_assert(WordSet::before("嫁娶", "安葬") && !WordSet::before("安葬", "嫁娶") && WordSet::before("a", "ab"));

// Implementation

inline WordSet::WordSet(std::initializer_list<std::string_view> words)
{
    m_words.reserve(words.size());
    for (const std::string_view word : words)
        insert(word);
}

template <class Iterator>
WordSet::WordSet(Iterator first, Iterator last)
{
    insert(first, last);
}

inline WordSet::const_iterator WordSet::find(std::string_view word) const noexcept
{
    const auto found = lowerBound(word);   // not before `word`: equal unless `word` sorts first
    return found != m_words.end() && !before(word, *found) ? found : m_words.end();
}

inline bool WordSet::contains(std::string_view word) const noexcept
{
    return find(word) != m_words.end();
}

inline std::pair<WordSet::const_iterator, bool> WordSet::insert(std::string_view word)
{
    if (m_words.empty() || before(m_words.back(), word)) {
        m_words.emplace_back(word);
        return {std::prev(m_words.end()), true};
    }
    const auto found = lowerBound(word);
    if (found != m_words.end() && !before(word, *found))
        return {found, false};
    return {m_words.emplace(found, word), true};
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

inline std::size_t WordSet::erase(std::string_view word)
{
    const auto found = find(word);
    if (found == m_words.end())
        return 0;
    m_words.erase(found);
    return 1;
}

} // namespace CalendarCore
