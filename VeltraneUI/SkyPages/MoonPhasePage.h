#pragma once

#include "SkyPages/SkyListPage.h"

#include "Foundation/Language.h"
#include "Sky/MoonPhaseModel.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// The Moon's disc at a lit fraction, lit on the right while it waxes and on the left while it wanes
// (as seen from the northern hemisphere), drawn on the page's background in light and dark alike.
class MoonShapeView : public QWidget {
    Q_OBJECT
public:
    MoonShapeView(PageContext& context, int diameter, QWidget* parent = nullptr);

    void setPhase(double illumination, bool waxing);
    [[nodiscard]] double illumination() const noexcept { return m_illumination; }
    [[nodiscard]] bool waxing() const noexcept { return m_waxing; }

    // Waxing from the new moon up to the full moon, waning after it.
    [[nodiscard]] static bool isWaxing(MoonPhaseModel::Shape shape) noexcept;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageContext& m_context;
    double m_illumination = 0;
    bool m_waxing = true;
};

struct MoonPhasePageInputs {
    MoonPhaseModel::CivilDate today;   // the day the page speaks of
    std::int64_t forecastDays = 14;
    bool isToday = true;   // false: `today` is another day, which the first section names by its date
};

// Today's Moon with its shape, age and lit fraction, the coming days, the next principal phases and
// the way to the sky-alert settings, computed in the context's zone at every render.
class MoonPhasePage : public SkyListPage {
    Q_OBJECT
public:
    MoonPhasePage(PageContext& context, MoonPhasePageInputs inputs, std::function<void()> onAstronomyAlerts,
                  QWidget* parent = nullptr);

    void setInputs(MoonPhasePageInputs inputs);
    [[nodiscard]] const MoonPhasePageInputs& inputs() const noexcept { return m_inputs; }

    // "Age 7.4d · 50% lit", "月齡 7.4 · 照明 50%".
    [[nodiscard]] static std::string ageAndLitText(const MoonPhaseModel::DayPhase& day, Language language);
    // "03-07", "3 月 7 日", "3月7日", "3월 7일".
    [[nodiscard]] static std::string monthDayText(std::int64_t month, std::int64_t day, Language language);
    [[nodiscard]] static std::string_view titleText(Language language);
    [[nodiscard]] static std::string_view todayHeader(Language language);
    [[nodiscard]] static std::string_view comingDaysHeader(Language language);
    [[nodiscard]] static std::string_view nextPhasesHeader(Language language);
    [[nodiscard]] static std::string_view alertsRowTitle(Language language);

protected:
    void build(ThemedListView& list) override;

private:
    MoonPhasePageInputs m_inputs;
    std::function<void()> m_onAstronomyAlerts;
};

} // namespace VeltraneUI
