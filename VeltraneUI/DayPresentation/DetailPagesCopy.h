#pragma once

#include "Foundation/LocalizedText.h"

#include <array>

// The texts of the full spirit list and the activity detail pages.
namespace VeltraneUI::DetailPagesCopy {

inline constexpr LocalizedText navigationTitle{"完整神煞", "", "完整神煞", "Full spirit list", "全神煞", "전체 신살"};
inline constexpr LocalizedText derivationLink{"依據說明", "", "依据说明", "How this is derived", "根拠の説明", "근거 설명"};
inline constexpr LocalizedText sourcesLink{"曆注來源", "", "历注来源", "Sources", "暦注の出典", "역주 출처"};
inline constexpr LocalizedText referenceLine{
    "參照　欽定協紀辨方書（資料取自 cnlunar，未逐條對照原書）", "",
    "参照　钦定协纪辨方书（数据取自 cnlunar，未逐条对照原书）",
    "Reference: Qinding Xieji Bianfang Shu (data taken from cnlunar, not yet checked against the original)",
    "参照　『欽定協紀辨方書』（データは cnlunar から取得、原書との一条ずつの照合は未実施）",
    "참조　『흠정협기변방서』(데이터는 cnlunar에서 가져왔으며 원서와 한 항목씩 대조하지 않음)"};

inline constexpr LocalizedText aboutSourcesText{"依據說明", "", "依据说明", "About the sources", "根拠の説明", "근거 설명"};
inline constexpr LocalizedText plainHeaderText{"白話解釋", "", "白话解释", "In plain words", "わかりやすい解説", "쉬운 풀이"};
inline constexpr LocalizedText regionalLabelText{"各地說法", "", "各地说法", "Regional names", "地域ごとの呼び方", "지역별 명칭"};
inline constexpr LocalizedText derivationTitleText{"依據", "", "依据", "How this was derived", "根拠", "근거"};
inline constexpr LocalizedText closingSourcesText{"曆注來源", "", "历注来源", "Sources", "暦注の出典", "역주(曆注) 출처"};

} // namespace VeltraneUI::DetailPagesCopy
