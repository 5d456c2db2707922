#pragma once

#include "Editing/ScheduleListCopy.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/TextStyle.h"
#include "Schedule/EventDeletion.h"

#include <QFont>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QColor;
class QLabel;
class QMessageBox;
class QPushButton;
class QWidget;

// The pieces the schedule list and the event page share: their texts, buttons and the delete question.
namespace VeltraneUI {

class PageContext;

// Destructive actions, in the pair of the error colour.
inline constexpr DynamicColor scheduleDeleteTint{DesignTokens::ColorPair{"#9E2B25", "#EE8B82"}};

[[nodiscard]] int schedulePoints(double value);

enum class ScheduleTone { primary, secondary };
enum class ScheduleWrap { none, wraps };

// Plain text in a text style that follows the page context.
QLabel* scheduleText(PageContext& context, TextStyle style, std::string_view text, ScheduleTone tone,
                     ScheduleWrap wrap = ScheduleWrap::none, QWidget* parent = nullptr,
                     std::optional<QFont::Weight> weight = std::nullopt);

[[nodiscard]] QColor scheduleTint(PageContext& context, std::optional<DynamicColor> tint);

// A borderless button whose title sits where a row's text would; tinted with the accent or `tint`.
QPushButton* scheduleTextButton(PageContext& context, std::string_view title, TextStyle style,
                                std::optional<DynamicColor> tint, QWidget* parent = nullptr);

struct EventDeleteQuestion {
    std::string title;                     // trimmed
    std::optional<CivilDate> occurrence;   // the day of a repeating event's occurrence
    // A repeating event without a known day is warned that the whole series goes.
    ScheduleCopy::Repetition repetition = ScheduleCopy::Repetition::single;
};

// The confirmation every event deletion goes through: the occurrence choices when a day of a repeating
// event is known, else one Delete; always a Cancel that calls nothing. `chosen` is called at most once.
QMessageBox* openEventDeleteQuestion(QWidget* parent, PageContext& context, const EventDeleteQuestion& question,
                                     std::function<void(const EventDeletion&)> chosen);

// A closed dialog lingers until the event loop deletes it.
[[nodiscard]] bool scheduleDialogOpen(const QPointer<QMessageBox>& box);

} // namespace VeltraneUI
