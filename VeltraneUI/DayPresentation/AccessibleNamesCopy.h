#pragma once

#include "Foundation/LocalizedText.h"

// What a screen reader says for the day rows and the hour cells.
namespace VeltraneUI::AccessibleNamesCopy {

inline constexpr LocalizedText uncertainTranslation{"譯名存疑", {}, "译名存疑", "Translation uncertain",
                                                    "訳語に疑問あり", "번역어 불확실"};
inline constexpr LocalizedText viewDerivation{"查看依據", {}, "查看依据", "View how this is derived", "根拠を見る",
                                              "근거 보기"};
// An hour cell: the hour's branch, then its good or bad word.
inline constexpr LocalizedText hourCell{"{}時 {}", {}, "{}时 {}", "{} hour {}", "{}の刻 {}", "{}시 {}"};

} // namespace VeltraneUI::AccessibleNamesCopy
