#include "DayPresentation/DerivationCopy.h"

#include "DayPresentation/CharacterForms.h"
#include "DayPresentation/LunarText.h"
#include "Foundation/LocalizedText.h"

#include <CalendarCore/TextTables.h>

namespace VeltraneUI {

std::optional<int> DerivationCopy::seasonIndex(std::string_view branch) noexcept
{
    const auto position = CalendarCore::TextTables::indexOf(branchOrder, branch);
    if (!position)
        return std::nullopt;
    return ((*position + 10) % 12) / 3;   // position in [0, 11]: 寅 (2) starts spring
}

std::string_view DerivationCopy::seasonName(std::optional<int> season, Language language) noexcept
{
    static constexpr std::array<LocalizedText, 4> names{{
        {"春", {}, "春", "spring", "春", "봄"},
        {"夏", {}, "夏", "summer", "夏", "여름"},
        {"秋", {}, "秋", "autumn", "秋", "가을"},
        {"冬", {}, "冬", "winter", "冬", "겨울"},
    }};
    if (!season || *season < 0 || *season > 3)
        return {};
    return names[static_cast<std::size_t>(*season)](language);
}

std::string DerivationCopy::koreanLunarDate(const CalendarCore::LunarDate& date)
{
    return std::string(date.isLeap ? "윤" : "") + std::to_string(date.month) + "월 " + std::to_string(date.day) + "일";
}

std::string DerivationCopy::carriedItems(bool favourable, const std::vector<std::string>& items, Language language)
{
    static constexpr LocalizedText favourablePrefix{
        "今日宜列中由它送進的：", {}, "今日宜列中由它送进的：", "Favourable items it put on today's list: ",
        "これにより本日の宜に入った項目：", "이것으로 오늘 길(宜) 목록에 들어간 항목: "};
    static constexpr LocalizedText unfavourablePrefix{
        "今日忌列中由它送進的：", {}, "今日忌列中由它送进的：", "Unfavourable items it put on today's list: ",
        "これにより本日の忌に入った項目：", "이것으로 오늘 흉(忌) 목록에 들어간 항목: "};
    const std::string_view separator = language == Language::en || language == Language::ko ? ", " : "、";
    std::string line((favourable ? favourablePrefix : unfavourablePrefix)(language));
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            line += separator;
        line += items[i];
    }
    return line;
}

std::string_view DerivationCopy::noneKept(Language language) noexcept
{
    static constexpr LocalizedText text{
        "它所帶的宜忌事項，今日都沒有留在宜忌列中（今日評等與鋪注條例另有取捨）。", {},
        "它所带的宜忌事项，今日都没有留在宜忌列中（今日评等与铺注条例另有取舍）。",
        "None of the items it carries stayed on today's lists; today's rating and the posting rules removed them.",
        "これが持つ宜忌の項目は、本日はいずれも宜忌の欄に残っていません（本日の評価と鋪注条例による取捨があるためです）。",
        "이것이 지닌 의기(宜忌) 항목은 오늘 하나도 의기 목록에 남지 않았습니다(오늘의 등급과 포주 조례에 따른 취사가 따로 "
        "있습니다)."};
    return text(language);
}

std::string_view DerivationCopy::carriesNothing(Language language) noexcept
{
    static constexpr LocalizedText text{
        "它本身不帶宜忌事項。", {}, "它本身不带宜忌事项。", "It carries no favourable or unfavourable items of its own.",
        "これ自体は宜忌の項目を持ちません。", "이것 자체는 의기(宜忌) 항목을 지니지 않습니다."};
    return text(language);
}

std::string_view DerivationCopy::tableSource(Language language) noexcept
{
    static constexpr LocalizedText text{
        "起例表取自 cnlunar（部分由干支代數推導），尚未對照《協紀》原書。", {},
        "起例表取自 cnlunar（部分由干支代数推导），尚未对照《协纪》原书。",
        "The lookup tables are taken from cnlunar (some derived algebraically) and have not been checked against "
        "the Xieji itself.",
        "起例表は cnlunar から取ったもので（一部は干支の代数計算で導出）、『協紀』の原書とはまだ照合していません。",
        "기례표는 cnlunar에서 가져왔으며(일부는 간지 대수 계산으로 도출), 아직 『협기(協紀)』 원서와 대조하지 않았습니다."};
    return text(language);
}

std::string DerivationCopy::hourGodLine(std::string_view hour, std::string_view god, bool isYellowPath,
                                        Language language)
{
    static constexpr LocalizedText yellowPath{"黃道", {}, "黄道", "yellow path", "黄道", "황도"};
    static constexpr LocalizedText blackPath{"黑道", {}, "黑道", "black path", "黒道", "흑도"};
    const std::string path((isYellowPath ? yellowPath : blackPath)(language));
    const std::string h(hour);
    const std::string g(god);
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return h + "時值神：" + g + "（" + path + "）";
    case Language::zhHans:
        return AlmanacDayPresenter::simplifiedForm(hour) + "时值神：" + AlmanacDayPresenter::simplifiedForm(god) + "（"
               + path + "）";
    case Language::en: return h + " hour god: " + g + " (" + path + ")";
    case Language::ja: return h + "の刻の値神：" + ScriptConversion::japaneseForm(god) + "（" + path + "）";
    case Language::ko: return h + "시 치신(值神): " + g + "(" + path + ")";
    }
    return h;
}

std::string DerivationCopy::hourLine(std::string_view branch, bool isAuspicious, std::string_view good,
                                     std::string_view bad, Language language)
{
    const std::string luck(isAuspicious ? good : bad);
    const std::string h(branch);
    switch (language) {
    case Language::zhHant:
    case Language::zhHK: return h + "時 · " + luck;
    case Language::zhHans: return AlmanacDayPresenter::simplifiedForm(branch) + "时 · " + luck;
    case Language::en: return h + " hour · " + luck;
    case Language::ja: return h + "の刻 · " + luck;
    case Language::ko: return h + "시 · " + luck;
    }
    return h;
}

} // namespace VeltraneUI
