#include "Foundation/UncomparedNote.h"

#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

std::string_view uncomparedNote(Language language) noexcept
{
    static constexpr LocalizedText note{
        .zhHant = "干支、月相月齡與日出日落為推算結果，未與香港天文台比對。",
        .zhHK = "",
        .zhHans = "干支、月相月龄与日出日落为推算结果，未与香港天文台比对。",
        .en = "Sexagenary pillars, moon phase and age, and sunrise and sunset are computed and were not "
              "compared with the Observatory.",
        .ja = "干支、月相・月齢、日の出・日の入りは計算による結果で、香港天文台とは照合していません。",
        .ko = "간지, 달의 위상·월령, 일출·일몰은 계산 결과이며 홍콩천문대와 대조하지 않았습니다.",
    };
    return note(language);
}

} // namespace VeltraneUI
