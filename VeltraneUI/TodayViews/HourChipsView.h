#pragma once

#include "Today/HourChips.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace VeltraneUI {

class PageContext;

// The double-hours as a grid of six columns of tiles ("hourChip-0" to "hourChip-11"): branch, luck
// word in the luck's colour and, on the running tile, the now word ("now") and an accent border. A
// click hands the tile's index to `onTap`.
class HourChipsView : public QWidget {
    Q_OBJECT
public:
    // Tiles are at least `chipHeight` points tall at the standard text size, growing with it.
    static constexpr double standardChipHeight = 66;

    HourChipsView(PageContext& context, const HourChips& chips, std::function<void(int)> onTap,
                  double chipHeight = standardChipHeight, QWidget* parent = nullptr);

    // Another day's chips into the tiles there are; false, and nothing changed, when the tiles differ
    // in number or in which one runs now.
    bool refill(PageContext& context, const HourChips& chips);

private:
    std::vector<bool> m_current;
};

} // namespace VeltraneUI
