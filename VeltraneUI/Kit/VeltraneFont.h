#pragma once

#include "Foundation/DesignTokens.h"
#include "Foundation/DynamicTypeSize.h"
#include "Foundation/Language.h"
#include "Foundation/TextStyle.h"
#include "Kit/FontDesign.h"

#include <QFont>
#include <QStringList>

namespace VeltraneUI {

// Whether digits may vary in width or must all take one width, so that columns of numbers line up.
enum class Digits { proportional, tabular };

// The font of a type role: the text style's size at the given type size (in logical pixels, as the
// desktop's points), the role's weight, and digits of one width where the role asks for them. CJK text
// falls to the Noto CJK family of the interface language.
[[nodiscard]] QFont veltraneFont(DesignTokens::TypeRole role, FontDesign design, DynamicTypeSize typeSize, Language language);

// The font of a bare text style, in its own weight.
[[nodiscard]] QFont textStyleFont(TextStyle style, FontDesign design, DynamicTypeSize typeSize, Language language);

// The families tried in order for a design and language: a Latin face, then the language's Noto CJK.
[[nodiscard]] QStringList fontFamilies(FontDesign design, Language language, Digits digits);

} // namespace VeltraneUI
