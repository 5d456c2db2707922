#include "Today/ProvenanceContent.h"

#include "Foundation/CharacterForms.h"
#include "Foundation/Labels.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/ScriptConversion.h"

#include <CalendarCore/YongshiVocabulary.h>

namespace VeltraneUI {

namespace {

constexpr LocalizedText derivedFromHeading{"起例出處", {}, "起例出处", "Derived from", "起例の出典", "기례 출처"};
constexpr LocalizedText doneButtonText{"完成", {}, "完成", "Done", "完了", "완료"};

std::string sourceInLanguage(const std::string& source, Language language)
{
    switch (language) {
    case Language::zhHans:
        if (const auto term = CalendarCore::YongshiVocabulary::term(source))
            return std::string(term->zhHans);
        return ScriptConversion::simplified(source);
    case Language::ja: return ScriptConversion::japaneseForm(source);
    case Language::zhHant:
    case Language::zhHK:
    case Language::en:
    case Language::ko: break;
    }
    return source;
}

} // namespace

std::string ProvenanceContent::sourcesText(const std::vector<std::string>& sources, Language language)
{
    std::string joined;
    for (const std::string& source : sources) {
        if (!joined.empty())
            joined += "、";
        joined += sourceInLanguage(source, language);
    }
    return joined;
}

std::string_view ProvenanceContent::doneText(Language language) noexcept
{
    return doneButtonText(language);
}

ProvenanceContent ProvenanceContent::make(const DisplayItem& item, Language language)
{
    const Labels labels{language};
    ProvenanceContent content{.heading = item.text, .derivedFrom = {}, .provenance = item.provenance, .editorialNote = {}, .uncertainNote = {}};
    if (!item.sources.empty()) {
        content.derivedFrom = DerivedFrom{
            .heading = std::string(derivedFromHeading(language)),
            .sources = sourcesText(item.sources, language),
            .note = std::string(labels.originNote()),
        };
    }
    if (item.isEditorialTranslation)
        content.editorialNote = std::string(labels.editorialNote());
    if (item.isUncertainTranslation)
        content.uncertainNote = std::string(labels.uncertainReadingNote());
    return content;
}

} // namespace VeltraneUI
