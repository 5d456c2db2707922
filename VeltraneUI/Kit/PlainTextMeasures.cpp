#include "Kit/PlainTextMeasures.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace VeltraneUI::PlainTextMeasures {

namespace {

// What a measure is of: a size hint, a least size, or (none) the heights at widths.
struct Key {
    std::optional<Measure> kind;
    QString text;
    QFont font;
    bool wraps = false;
    Qt::Alignment alignment;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    QMargins contents;
    int margin = 0;
    int indent = 0;
    int frame = 0;
    QSize minimum;
    QSize maximum;
    bool operator==(const Key&) const = default;
};

size_t qHash(const Key& key, size_t seed = 0) noexcept
{
    // The font's size and weight tell most fonts apart; the whole font is compared on a match.
    return qHashMulti(seed, key.text, key.font.pixelSize(), key.font.pointSizeF(), key.font.weight(),
                      key.kind ? static_cast<int>(*key.kind) : -1);
}

// Two generations: when the newer one is full the older one goes, so the texts in use stay and the
// table keeps a bound.
template <typename Value>
class Table {
public:
    // The entry for `key`, made by `make` when neither generation holds it.
    template <typename Make>
    Value& entry(Key key, const Make& make)
    {
        if (const auto found = m_newer.find(key); found != m_newer.end())
            return *found;
        Value value;
        if (const auto found = m_older.constFind(key); found != m_older.cend())
            value = *found;
        else
            value = make();
        constexpr qsizetype generation = 8192;
        if (m_newer.size() >= generation)
            m_older = std::exchange(m_newer, {});
        return *m_newer.insert(std::move(key), std::move(value));
    }

private:
    QHash<Key, Value> m_newer;
    QHash<Key, Value> m_older;
};

// The heights of one label's text measured so far, by width.
using Heights = std::vector<std::pair<int, int>>;

// Wider than any screen, and small enough that QLabel's own sums stay far from overflow.
constexpr int unwrappedWidth = QWIDGETSIZE_MAX / 2;

Key keyOf(const QLabel& label, std::optional<Measure> kind)
{
    return {
        .kind = kind,
        .text = label.text(),
        .font = label.font(),
        .wraps = label.wordWrap(),
        .alignment = label.alignment(),
        .direction = label.layoutDirection(),
        .contents = label.contentsMargins(),
        .margin = label.margin(),
        .indent = label.indent(),
        .frame = label.frameWidth(),
        .minimum = label.minimumSize(),
        .maximum = label.maximumSize(),
    };
}

} // namespace

QSize find(const QLabel& label, Measure kind, const std::function<QSize()>& measure)
{
    if (label.textFormat() != Qt::PlainText)
        return measure();
    // QLabel polishes itself when first asked for its size hints, and its style and palette depend on
    // when that happens; a kept size must not move it.
    label.ensurePolished();
    static Table<QSize> table;
    return table.entry(keyOf(label, kind), measure);
}

int height(const QLabel& label, int width, const std::function<int(int)>& measure)
{
    // QLabel reads a negative width as "find a width yourself", which has no place among the others.
    if (label.textFormat() != Qt::PlainText || width < 0)
        return measure(width);
    static Table<Heights> table;
    const Key key = keyOf(label, std::nullopt);
    const auto make = [&] { return Heights{{unwrappedWidth, measure(unwrappedWidth)}}; };
    const auto byWidth = [](const std::pair<int, int>& known, int w) { return known.first < w; };
    {
        const Heights& heights = table.entry(key, make);
        const auto above = std::lower_bound(heights.begin(), heights.end(), width, byWidth);
        if (above != heights.end() && above->first == width)
            return above->second;
        if (above != heights.end() && above != heights.begin() && std::prev(above)->second == above->second)
            return above->second;
    }
    // Measured before the entry is looked up again: a measure may add to the table and move it.
    const int measured = measure(width);
    Heights& heights = table.entry(key, make);
    const auto at = std::lower_bound(heights.begin(), heights.end(), width, byWidth);
    if (at != heights.end() && at->first == width)
        return measured;
    // A label asked at many widths keeps the latest few.
    constexpr std::size_t kept = 32;
    if (heights.size() >= kept) {
        heights.erase(heights.begin());
        heights.insert(std::lower_bound(heights.begin(), heights.end(), width, byWidth), {width, measured});
    } else {
        heights.insert(at, {width, measured});
    }
    return measured;
}

} // namespace VeltraneUI::PlainTextMeasures
