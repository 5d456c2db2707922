#pragma once

#include "Foundation/Language.h"
#include "Foundation/RegionCode.h"
#include "Kit/ThemedSheet.h"
#include "Sky/City.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace VeltraneUI {

class PlainRowButton;
class StyledTextView;

// What a pick means: the primary city (every city can be chosen) or one more added city.
enum class CityPickerMode { primary, add };

struct CityPickerChoice {
    CityPickerMode mode = CityPickerMode::add;
    RegionCode regionCode = RegionCode::TW;   // its default city is listed first
    std::set<std::string> takenKeys;          // every saved city's key
    std::optional<std::string> primaryCityKey;
};

struct CityPickerActions {
    std::function<void(const City&)> onPick;
    std::function<void()> onCancel;
};

// The built-in cities to choose one from, with a search over their names in every interface
// language. It only reports the choice; the caller stores it and closes the sheet. In the add mode
// taken cities, the primary city and (at the limit) every other city are disabled with a note.
class CityPickerSheet : public ThemedSheet {
    Q_OBJECT
public:
    CityPickerSheet(PageContext& context, CityPickerChoice choice, CityPickerActions actions, QWidget* parent = nullptr);

    // The note of one row, none when the row can be picked.
    [[nodiscard]] std::optional<std::string> note(std::string_view key) const;
    // Shows only the rows whose name in any language, or whose key, holds `query` (case-insensitive).
    void search(const QString& query);
    [[nodiscard]] PlainRowButton* row(std::string_view key) const;
    [[nodiscard]] const std::vector<City>& cities() const noexcept { return m_cities; }

    [[nodiscard]] static std::string_view titleText(CityPickerMode mode, Language language);
    [[nodiscard]] static std::string_view cancelText(Language language);
    [[nodiscard]] static std::string_view takenNote(Language language);
    [[nodiscard]] static std::string_view limitNote(Language language);
    [[nodiscard]] static std::string_view searchPlaceholder(Language language);
    [[nodiscard]] static std::string_view noMatchText(Language language);
    // Whether the city's name in any interface language, or its key, contains `query`.
    [[nodiscard]] static bool matches(const City& city, const QString& query);

private:
    [[nodiscard]] bool atLimit() const noexcept;

    PageContext& m_context;
    const CityPickerChoice m_choice;
    const CityPickerActions m_actions;
    const std::vector<City> m_cities;
    std::vector<PlainRowButton*> m_rows;
    QLineEdit* m_search = nullptr;
    StyledTextView* m_noMatch = nullptr;
};

} // namespace VeltraneUI
