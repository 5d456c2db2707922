#include "Settings/SettingsIndexModel.h"

#include "Foundation/LocalizedText.h"
#include "Settings/SettingsCopy.h"

namespace VeltraneUI::SettingsIndexModel {

std::optional<Destination> destination(std::string_view rawValue) noexcept
{
    return CalendarCore::fromRawValue<Destination>(rawValue);
}

std::set<Destination> allDestinations()
{
    return {CalendarCore::allCases<Destination>.begin(), CalendarCore::allCases<Destination>.end()};
}

std::vector<Row> rows(bool calendarPermissionDenied, std::string_view regionName, std::string_view languageName,
                      const std::set<Destination>& available, Language language, std::int64_t inboxUnread,
                      bool calendarFolderMissing)
{
    using D = Destination;
    std::vector<Row> out;
    const auto add = [&](D destination, Group group, std::string_view title) -> Row* {
        if (!available.contains(destination))
            return nullptr;
        out.push_back({.destination = destination, .group = group, .title = std::string(title)});
        return &out.back();
    };
    add(D::account, Group::account, SettingsCopy::accountTitle(language));
    if (Row* inbox = add(D::inbox, Group::inbox, SettingsCopy::inboxTitle(language)))
        inbox->badge = inboxUnread > 0 ? inboxUnread : 0;
    add(D::general, Group::settings, SettingsCopy::generalTitle(language));
    add(D::calendarSettings, Group::settings, SettingsCopy::calendarSettingsTitle(language));
    add(D::notifications, Group::settings, SettingsCopy::notificationsTitle(language));
    add(D::appearance, Group::settings, SettingsCopy::appearanceTitle(language));
    if (Row* region = add(D::region, Group::settings, SettingsCopy::regionTitle(language)))
        region->value = std::string(regionName);
    if (Row* row = add(D::language, Group::settings, SettingsCopy::languageTitle(language)))
        row->value = std::string(languageName);
    if (calendarPermissionDenied)
        add(D::systemCalendar, Group::permission,
            calendarFolderMissing ? SettingsCopy::systemCalendarFolderMissingTitle(language)
                                  : SettingsCopy::systemCalendarDeniedTitle(language));
    add(D::sources, Group::trust, SettingsCopy::sourcesTitle(language));
    add(D::dataNotes, Group::trust, SettingsCopy::dataNotesTitle(language));
    add(D::privacy, Group::trust, SettingsCopy::privacyTitle(language));
    add(D::onlineService, Group::trust, SettingsCopy::onlineServiceTitle(language));
    add(D::reportError, Group::feedback, SettingsCopy::reportErrorTitle(language));
    add(D::about, Group::feedback, SettingsCopy::aboutTitle(language));
    return out;
}

} // namespace VeltraneUI::SettingsIndexModel
