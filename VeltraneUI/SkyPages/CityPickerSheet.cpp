#include "SkyPages/CityPickerSheet.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/Spacing.h"
#include "Foundation/SunTimesText.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SearchFieldNames.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/SheetButtonBar.h"
#include "Kit/ThemedListView.h"
#include "Sky/CityLibrary.h"
#include "Sky/SkyPagesCopy.h"
#include "SkyPages/SkyListPage.h"
#include "SkyPages/SunTimesPage.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace VeltraneUI {

namespace {

// The languages whose city names the search looks through (Hong Kong shares the Traditional names).
constexpr std::array<Language, 5> searchedLanguages{Language::zhHant, Language::zhHans, Language::en, Language::ja,
                                                    Language::ko};

} // namespace

std::string_view CityPickerSheet::titleText(CityPickerMode mode, Language language)
{
    // The titles are the words of the sun-times page's buttons that open the sheet.
    return mode == CityPickerMode::add ? SunTimesPage::addCityText(language) : SunTimesPage::pickCityText(language);
}
std::string_view CityPickerSheet::cancelText(Language language) { return SkyPagesCopy::pickerCancel(language); }
std::string_view CityPickerSheet::takenNote(Language language) { return SkyPagesCopy::pickerTaken(language); }
std::string_view CityPickerSheet::limitNote(Language language) { return SkyPagesCopy::pickerLimit(language); }
std::string_view CityPickerSheet::searchPlaceholder(Language language) { return SkyPagesCopy::pickerSearch(language); }
std::string_view CityPickerSheet::noMatchText(Language language) { return SkyPagesCopy::pickerNoMatch(language); }

bool CityPickerSheet::matches(const City& city, const QString& query)
{
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return true;
    if (qText(city.key).contains(needle, Qt::CaseInsensitive))
        return true;
    for (const Language language : searchedLanguages)
        if (qText(SunTimesCopy::cityName(city.key, language)).contains(needle, Qt::CaseInsensitive))
            return true;
    return false;
}

CityPickerSheet::CityPickerSheet(PageContext& context, CityPickerChoice choice, CityPickerActions actions, QWidget* parent)
    : ThemedSheet(context, parent),
      m_context(context),
      m_choice(std::move(choice)),
      m_actions(std::move(actions)),
      m_cities(CityLibrary::suggested(m_choice.regionCode))
{
    setObjectName("cityPicker");
    const Language language = context.language();
    setWindowTitle(qText(titleText(m_choice.mode, language)));

    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* cancel = new QPushButton(qText(cancelText(language)), content);
    cancel->setObjectName("cancel");
    cancel->setFlat(true);
    context.follow(cancel, [&context, cancel] {
        QPalette palette = cancel->palette();
        palette.setColor(QPalette::ButtonText, context.color(context.theme().accent()));
        cancel->setPalette(palette);
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (m_actions.onCancel)
            m_actions.onCancel();
    });
    auto* title = new RoleLabelView(context, DesignTokens::TypeRole::sectionTitle, qText(titleText(m_choice.mode, language)), content);
    title->setObjectName("sheetTitle");
    title->setAlignment(Qt::AlignCenter);
    outer->addLayout(new SheetButtonBar(cancel, title, nullptr));

    m_search = new QLineEdit(content);
    m_search->setObjectName("search");
    m_search->setClearButtonEnabled(true);
    m_search->setPlaceholderText(qText(searchPlaceholder(language)));
    m_search->addAction(SymbolIcons::icon("magnifyingglass", context.color(DynamicColor::labelSecondary())),
                        QLineEdit::LeadingPosition);
    nameSearchField(*m_search, m_search->placeholderText(), language);
    const int margin = static_cast<int>(Spacing::screen);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(margin, 0, margin, 0);
    searchRow->addWidget(m_search);
    outer->addLayout(searchRow);
    connect(m_search, &QLineEdit::textChanged, this, &CityPickerSheet::search);

    auto* list = new ThemedListView(context, content);
    list->setObjectName("list");
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (m_choice.mode == CityPickerMode::add && atLimit()) {
        list->addSection({});
        auto* limit = SkyListPage::text(context, TextStyle::footnote,
                                        SunTimesCopy::cityLimitMessage(static_cast<std::int64_t>(addedCityLimit), language),
                                        true, SkyListPage::Wrap::wraps);
        limit->setObjectName("limitMessage");
        list->addRow(limit);
    }
    list->addSection({});
    for (const City& city : m_cities) {
        const auto rowNote = note(city.key);
        auto* row = new PlainRowButton;
        row->setObjectName(QStringLiteral("row-") + qText(city.key));
        const std::string name = SunTimesCopy::cityName(city.key, language);
        row->setAccessibleName(qText(name));
        auto* label = SkyListPage::text(context, TextStyle::body, name, rowNote.has_value());
        label->setObjectName("name");
        row->addItem(label, 1);
        if (rowNote) {
            auto* noteLabel = SkyListPage::text(context, TextStyle::footnote, *rowNote, true);
            noteLabel->setObjectName("note");
            row->addItem(noteLabel);
            row->setEnabled(false);
            row->setCursor(Qt::ArrowCursor);
        }
        connect(row, &QAbstractButton::clicked, this, [this, city] {
            if (!note(city.key) && m_actions.onPick)
                m_actions.onPick(city);
        });
        m_rows.push_back(row);
        list->addRow(row);
    }
    m_noMatch = SkyListPage::text(context, TextStyle::callout, noMatchText(language), true, SkyListPage::Wrap::wraps);
    m_noMatch->setObjectName("noMatch");
    list->addRow(m_noMatch);
    outer->addWidget(list, 1);
    setContent(content);
    search({});
    // Typing starts in the search; the dialog would otherwise give the focus to Cancel.
    m_search->setFocus(Qt::OtherFocusReason);
}

bool CityPickerSheet::atLimit() const noexcept
{
    return m_choice.takenKeys.size() >= addedCityLimit;
}

std::optional<std::string> CityPickerSheet::note(std::string_view key) const
{
    if (m_choice.mode == CityPickerMode::primary)
        return std::nullopt;
    const Language language = m_context.language();
    if (m_choice.takenKeys.contains(std::string(key)))
        return std::string(takenNote(language));
    if (m_choice.primaryCityKey && *m_choice.primaryCityKey == key)
        return SunTimesCopy::alreadyShownNote(language);
    if (atLimit())
        return std::string(limitNote(language));
    return std::nullopt;
}

void CityPickerSheet::search(const QString& query)
{
    bool any = false;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const bool shown = matches(m_cities[i], query);
        // Each row sits in the list's row frame; hiding the frame hides the whole row.
        m_rows[i]->parentWidget()->setVisible(shown);
        any = any || shown;
    }
    m_noMatch->parentWidget()->setVisible(!any);
}

PlainRowButton* CityPickerSheet::row(std::string_view key) const
{
    for (std::size_t i = 0; i < m_cities.size(); ++i)
        if (m_cities[i].key == key)
            return m_rows[i];
    return nullptr;
}

} // namespace VeltraneUI
