#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/Language.h"

#include <QWidget>

#include <array>
#include <string_view>

class QLabel;

namespace VeltraneUI {

class PageContext;

// The row of seven weekday labels in the user's first-weekday order; Saturday and Sunday in the
// accent colour and semibold. The labels are named "weekday0" ... "weekday6" by position.
class MonthWeekdayHeaderView : public QWidget {
    Q_OBJECT
public:
    struct Column {
        std::string_view label;
        int weekday = 0;   // 0 = Sunday ... 6 = Saturday
        friend constexpr bool operator==(const Column&, const Column&) = default;
    };

    MonthWeekdayHeaderView(PageContext& context, AppPreferences::FirstWeekday firstWeekday, QWidget* parent = nullptr);

    void setFirstWeekday(AppPreferences::FirstWeekday firstWeekday);

    // The seven columns starting at `firstWeekday` (1 = Sunday ... 7 = Saturday).
    [[nodiscard]] static std::array<Column, 7> columns(Language language, int firstWeekday) noexcept;

private:
    void refresh();

    PageContext& m_context;
    std::array<QLabel*, 7> m_labels{};
    AppPreferences::FirstWeekday m_firstWeekday;
};

} // namespace VeltraneUI
