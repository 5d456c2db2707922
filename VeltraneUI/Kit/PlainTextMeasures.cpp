#include "Kit/PlainTextMeasures.h"

#include <QFont>
#include <QHash>
#include <QLabel>
#include <QMargins>
#include <QString>

#include <utility>

namespace VeltraneUI::PlainTextMeasures {

namespace {

struct Key {
    Measure kind = Measure::heightForWidth;
    int width = 0;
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
    return qHashMulti(seed, key.text, key.font, key.width, static_cast<int>(key.kind));
}

// Two generations: when the newer one is full the older one goes, so the texts in use stay and the
// table keeps a bound.
class Table {
public:
    QSize find(Key key, const std::function<QSize()>& measure)
    {
        if (const auto found = m_newer.constFind(key); found != m_newer.cend())
            return *found;
        QSize size;
        if (const auto found = m_older.constFind(key); found != m_older.cend())
            size = *found;
        else
            size = measure();
        constexpr qsizetype generation = 8192;
        if (m_newer.size() >= generation)
            m_older = std::exchange(m_newer, {});
        m_newer.insert(std::move(key), size);
        return size;
    }

private:
    QHash<Key, QSize> m_newer;
    QHash<Key, QSize> m_older;
};

} // namespace

QSize find(const QLabel& label, Measure kind, int width, const std::function<QSize()>& measure)
{
    if (label.textFormat() != Qt::PlainText)
        return measure();
    // QLabel polishes itself when first asked for its size hints, and its style and palette depend on
    // when that happens; a kept size must not move it.
    if (kind != Measure::heightForWidth)
        label.ensurePolished();
    static Table table;
    return table.find(
        {
            .kind = kind,
            .width = kind == Measure::heightForWidth ? width : 0,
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
        },
        measure);
}

} // namespace VeltraneUI::PlainTextMeasures
