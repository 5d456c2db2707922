#include "InformationViews/PrivacyCentrePage.h"

#include "Foundation/SiteLinks.h"
#include "Information/PrivacyCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

namespace VeltraneUI {

PrivacyCentrePage::PrivacyCentrePage(PageContext& context, PrivacyCentre::Permissions permissions,
                                     PrivacyCentreActions actions, QWidget* parent)
    : InformationPage(context, parent), m_permissions(std::move(permissions)), m_actions(std::move(actions))
{
    setObjectName("privacyCentrePage");
    context.follow(this, [this] { rebuild(); });
}

void PrivacyCentrePage::fill(InformationListView& list)
{
    const Language language = context().language();
    using Tone = RoleLabelView::Tone;
    using Role = DesignTokens::TypeRole;
    list.addTitle(qText(PrivacyCopy::centreTitle(language)));
    list.addParagraph(qText(PrivacyCopy::summary(language)), Role::body, Tone::ink, "summary");

    list.addSection(qText(PrivacyCopy::permissionsHeader(language)));
    list.addValueRow(qText(PrivacyCopy::notificationsLabel(language)),
                     qText(PrivacyCentre::stateText(m_permissions.notification, language)), "notificationState",
                     m_permissions.notificationServiceMissing ? qText(PrivacyCopy::notificationServiceMissing(language))
                                                              : QString());
    list.addValueRow(qText(PrivacyCopy::locationLabel(language)),
                     qText(PrivacyCentre::stateText(m_permissions.location, language)), "locationState",
                     qText(PrivacyCopy::locationNote(language)));
    list.addValueRow(qText(PrivacyCopy::systemCalendarLabel(language)),
                     qText(PrivacyCentre::stateText(m_permissions.calendar, language)), "calendarState");
    list.addValueRow(qText(PrivacyCopy::calendarFolderLabel(language)),
                     m_permissions.calendarFolder.empty() ? qText(PrivacyCopy::calendarFolderNone(language))
                                                          : QString::fromStdString(m_permissions.calendarFolder),
                     "calendarFolder");
    if (m_actions.onNotificationSettings)
        list.addLinkRow(qText(PrivacyCopy::openNotifications(language)), "chevron.right", "notificationSettings",
                        m_actions.onNotificationSettings);
    if (m_actions.onCalendarAccess)
        list.addLinkRow(qText(PrivacyCopy::openCalendarAccess(language)), "chevron.right", "calendarAccess",
                        m_actions.onCalendarAccess);
    list.addParagraph(qText(PrivacyCopy::permissionsNote(language)), Role::meta, Tone::secondary, "permissionsNote");

    list.addSection({});
    list.addLinkRow(qText(PrivacyCopy::inventoryTitle(language)), "chevron.right", "dataInventory",
                    m_actions.onDataInventory);
    if (m_actions.onExport)
        list.addLinkRow(qText(PrivacyCopy::exportData(language)), "chevron.right", "exportData", m_actions.onExport);
    if (m_actions.onImport)
        list.addLinkRow(qText(PrivacyCopy::importData(language)), "chevron.right", "importData", m_actions.onImport);
    list.addLinkRow(qText(PrivacyCopy::licencesTitle(language)), "chevron.right", "licences", m_actions.onLicences);

    list.addSection({});
    const auto web = [this](SiteLinks::Page page, Language shown) {
        return [open = m_actions.onOpenLink, url = SiteLinks::url(page, shown)] {
            if (open)
                open(url);
        };
    };
    list.addLinkRow(qText(PrivacyCopy::privacyPolicy(language)), "arrow.up.right", "privacyPolicy",
                    web(SiteLinks::Page::privacy, language));
    list.addLinkRow(qText(PrivacyCopy::accessibilityStatement(language)), "arrow.up.right", "accessibilityStatement",
                    web(SiteLinks::Page::accessibility, language));
}

} // namespace VeltraneUI
