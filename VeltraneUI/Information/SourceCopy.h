#pragma once

#include "Foundation/Language.h"
#include "Foundation/LocalizedText.h"

#include <string>
#include <string_view>

namespace VeltraneUI::SourceCopy {

// The source page's own texts; the long ones are display paragraphs (blank lines between paragraphs).
extern const LocalizedText title, heading, sourceTextTitle, traditionTitle, limitsTitle, contentKindsTitle,
    astronomicalTitle, interpretiveTitle, holidaysTitle, reportRow, astronomicalItems, interpretiveItems, mismatchIsBug,
    traditionNote, limitsBody, declaredReference, traditionBody, differenceCallout, differenceNote, interpretiveBody;

// How to report a wrong date, ending with the support address ("。" after it in Chinese).
[[nodiscard]] std::string reportNote(Language language, std::string_view supportAddress);

} // namespace VeltraneUI::SourceCopy
