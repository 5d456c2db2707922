#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;

namespace VeltraneUI {

class PageContext;

// The double-hours of a day in a grid of six columns, each cell its branch over a favourable or
// unfavourable word. A click on a cell hands its position to `onTap` when one is given.
class HourGridView : public QWidget {
    Q_OBJECT
public:
    struct Hour {
        QString branch;   // identifies the cell; distinct within one grid
        bool auspicious = false;
    };

    HourGridView(PageContext& context, std::vector<Hour> hours, QString good, QString bad,
                 std::function<void(int)> onTap = {}, QWidget* parent = nullptr);

    static constexpr int columns = 6;

private:
    PageContext& m_context;
    QGridLayout* const m_grid;
};

} // namespace VeltraneUI
