#include "SkyPages/AstroAlertsPage.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/TextReflow.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedListView.h"
#include "Sky/SkyPagesCopy.h"
#include "SkyPages/SunTimesPage.h"

#include <QVBoxLayout>

#include <array>

namespace VeltraneUI {

namespace {

constexpr int alertsNoteSpacing = 8;
constexpr int alertsNoteInset = 2;

} // namespace

std::string_view AstroAlertsPage::titleText(Language language) { return SkyPagesCopy::alertsTitle(language); }
std::string_view AstroAlertsPage::eventsHeader(Language language) { return SkyPagesCopy::alertsEvents(language); }
std::string_view AstroAlertsPage::leadHeader(Language language) { return SkyPagesCopy::alertsLead(language); }
std::string_view AstroAlertsPage::stateWord(bool on, Language language) { return on ? SkyPagesCopy::alertsOn(language) : SkyPagesCopy::alertsOff(language); }
std::string_view AstroAlertsPage::leadLabel(AstroAlerts::Lead lead, Language language)
{
    return SkyPagesCopy::alertsLeads[static_cast<std::size_t>(lead)](language);
}
std::string_view AstroAlertsPage::openSettingsText(Language language) { return SunTimesPage::openSettingsText(language); }
std::string_view AstroAlertsPage::deniedNote(Language language) { return SkyPagesCopy::alertsDeniedNote(language); }
std::string_view AstroAlertsPage::leadNote(Language language) { return SkyPagesCopy::alertsLeadNote(language); }
std::string_view AstroAlertsPage::rollingNote(Language language) { return SkyPagesCopy::alertsRollingNote(language); }
std::string_view AstroAlertsPage::localNotificationNote(Language language) { return SkyPagesCopy::alertsLocalNote(language); }

AstroAlertsPage::AstroAlertsPage(PageContext& context, AstroAlertsBinding settings, CivilDate today,
                                 NotificationPermissionState permission, AstroAlertsPageActions actions, QWidget* parent)
    : SkyListPage(context, parent),
      m_settings(std::move(settings)),
      m_today(today),
      m_permission(permission),
      m_actions(std::move(actions))
{
    setObjectName("astroAlertsPage");
    context.follow(this, [this] {
        setTitle(titleText(this->context().language()));
        render();
    });
}

void AstroAlertsPage::setPermission(NotificationPermissionState permission)
{
    m_permission = permission;
    render();
}

void AstroAlertsPage::setToday(const CivilDate& today)
{
    m_today = today;
    render();
}

void AstroAlertsPage::toggle(CalendarCore::AstronomicalEvent::Kind kind)
{
    const AstroAlerts::Settings before = m_settings.get();
    AstroAlerts::Settings changed = m_settings.get();
    if (!changed.kinds.erase(kind))
        changed.kinds.insert(kind);
    m_settings.set(changed);
    const AstroAlerts::Settings after = m_settings.get();
    if (AstroAlerts::shouldRequestNotificationPermission(before, after, m_permission) && m_actions.onRequestPermission)
        m_actions.onRequestPermission();
    render();
}

void AstroAlertsPage::chooseLead(AstroAlerts::Lead lead)
{
    AstroAlerts::Settings changed = m_settings.get();
    changed.lead = lead;
    m_settings.set(changed);
    render();
}

void AstroAlertsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const AstroAlerts::Settings settings = m_settings.get();
    auto note = [&](std::string_view stored, const char* name, QWidget* parent = nullptr) {
        auto* label = text(context(), TextStyle::footnote, reflowed(stored), true, Wrap::wraps, parent);
        label->setObjectName(name);
        return label;
    };

    if (m_permission == NotificationPermissionState::denied) {
        list.addSection({});
        auto* block = new QWidget;
        block->setObjectName("permissionNotice");
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, alertsNoteInset, 0, alertsNoteInset);
        column->setSpacing(alertsNoteSpacing);
        column->addWidget(note(deniedNote(language), "deniedNote", block));
        auto* open = accentButton(context(), openSettingsText(language), block);
        open->setObjectName("openSystemSettings");
        connect(open, &QAbstractButton::clicked, this, [this] {
            if (m_actions.onOpenSystemSettings)
                m_actions.onOpenSystemSettings();
        });
        column->addWidget(open, 0, Qt::AlignLeft);
        list.addRow(block);
    }

    list.addSection(qText(eventsHeader(language)));
    for (const auto kind : CalendarCore::allCases<CalendarCore::AstronomicalEvent::Kind>) {
        const bool on = settings.kinds.contains(kind);
        auto* row = new PlainRowButton;
        row->setObjectName(QStringLiteral("kind-") + qText(CalendarCore::rawValue(kind)));
        row->setAccessibleName(qText(AstroAlerts::kindName(kind, language)));
        row->addItem(text(context(), TextStyle::body, AstroAlerts::kindName(kind, language), false, Wrap::wraps, row), 1);
        auto* word = text(context(), TextStyle::footnote, stateWord(on, language), true, Wrap::none, row);
        word->setObjectName("stateWord");
        row->addItem(word);
        row->addSwitch(on, context().color(context().theme().accent()));
        connect(row, &QAbstractButton::clicked, this, [this, kind] { this->toggle(kind); });
        list.addRow(row);
    }

    list.addSection(qText(leadHeader(language)));
    for (const auto lead : CalendarCore::allCases<AstroAlerts::Lead>) {
        auto* row = new PlainRowButton;
        row->setObjectName(QStringLiteral("lead-") + QString::number(AstroAlerts::days(lead)));
        row->setAccessibleName(qText(leadLabel(lead, language)));
        row->addItem(text(context(), TextStyle::body, leadLabel(lead, language), false, Wrap::none, row), 1);
        if (settings.lead == lead) {
            auto* check = symbol(context(), "checkmark", context().theme().accent(), row);
            check->setObjectName("checkmark");
            row->addItem(check);
        }
        connect(row, &QAbstractButton::clicked, this, [this, lead] { chooseLead(lead); });
        list.addRow(row);
    }
    list.addRow(note(leadNote(language), "leadNote"));

    if (AstroAlerts::showsRollingNote(settings, m_today, context().policy().timeZone())) {
        list.addSection({});
        list.addRow(note(rollingNote(language), "rollingNote"));
    }
    list.addSection({});
    list.addRow(note(localNotificationNote(language), "localNotificationNote"));
}

} // namespace VeltraneUI
