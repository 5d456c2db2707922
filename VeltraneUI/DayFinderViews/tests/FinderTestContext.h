#pragma once

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <CalendarCore/SystemTimeZone.h>

#include <memory>

// The page context of the day finder's and the search's tests: mainland China, Shanghai's clock.
inline std::unique_ptr<VeltraneUI::PageContext> finderTestContext(VeltraneUI::Language language,
                                                                  VeltraneUI::Appearance appearance)
{
    auto context = std::make_unique<VeltraneUI::PageContext>(VeltraneUI::PresentationPolicy(
        {.language = language,
         .productRegion = VeltraneUI::Region::mainland,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Shanghai"))}));
    context->setAppearanceChoice(appearance);
    return context;
}
