#pragma once

#include <QWidget>

#include <cstddef>
#include <optional>
#include <vector>

class QAbstractButton;
class QButtonGroup;

namespace VeltraneUI {

// Exclusive checkable push buttons side by side, the desktop's stand-in for a segmented control. The
// segments are named "segment0", "segment1", ...; the caller paints them (`paintSegments` or its own
// style sheet). A click reports the segment; setting the choice reports nothing.
class SegmentedChoiceView : public QWidget {
    Q_OBJECT
public:
    // How the row's width is shared: in equal parts, or by each label's width.
    enum class Widths { equal, byLabel };

    explicit SegmentedChoiceView(const std::vector<QString>& labels, Widths widths = Widths::equal,
                                 QWidget* parent = nullptr);

    // Checks the segment at `index`; none (or an index past the end) leaves every segment unchecked.
    void setCurrent(std::optional<std::size_t> index);
    [[nodiscard]] std::optional<std::size_t> current() const;

    [[nodiscard]] std::size_t count() const noexcept { return m_segments.size(); }
    [[nodiscard]] QAbstractButton* segment(std::size_t index) const { return m_segments.at(index); }

signals:
    // The user clicked the segment at `index`.
    void chosen(int index);

private:
    QButtonGroup* const m_group;
    std::vector<QAbstractButton*> m_segments;
};

// Checks the button at `index` alone, in an exclusive group too; none (or an index past the end)
// leaves every one unchecked. Reports no click.
void checkOnly(const std::vector<QAbstractButton*>& buttons, std::optional<std::size_t> index);
// The index of the first checked button; none when none is checked.
[[nodiscard]] std::optional<std::size_t> checkedIndex(const std::vector<QAbstractButton*>& buttons);

} // namespace VeltraneUI
