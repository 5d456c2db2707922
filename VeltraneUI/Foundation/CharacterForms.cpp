#include "Foundation/CharacterForms.h"

namespace VeltraneUI {

std::string ScriptConversion::japaneseForm(std::string_view text)
{
    static const CharacterTable table = characterTable(japanesePairs);
    return replacingCharacters(text, table);
}

std::string ScriptConversion::hangulReading(std::string_view text)
{
    static const CharacterTable table = characterTable(hangulPairs);
    return replacingCharacters(text, table);
}

} // namespace VeltraneUI
