#include "InformationViews/StaticInfoPage.h"

#include "Information/InfoCopy.h"
#include "Information/PrivacyCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

namespace VeltraneUI {

StaticInfoPage::StaticInfoPage(PageContext& context, Kind kind, std::string appVersion, InfoCopy::DeviceCode device,
                               StaticInfoActions actions, QWidget* parent)
    : InformationPage(context, parent), m_kind(kind), m_appVersion(std::move(appVersion)), m_device(std::move(device)),
      m_actions(std::move(actions))
{
    setObjectName(kind == Kind::about ? "aboutPage" : "dataNotesPage");
    context.follow(this, [this] { rebuild(); });
}

void StaticInfoPage::fill(InformationListView& list)
{
    const Language language = context().language();
    using Tone = RoleLabelView::Tone;
    using Role = DesignTokens::TypeRole;
    const bool about = m_kind == Kind::about;
    list.addTitle(qText((about ? InfoCopy::aboutTitle : InfoCopy::dataNotesTitle)(language)));
    const auto sections = about ? InfoCopy::aboutSections(language, m_appVersion, m_device) : InfoCopy::dataNotesSections(language);
    int index = 0;
    for (const InfoCopy::Section& section : sections) {
        const QString name = QStringLiteral("section%1").arg(index++);
        list.addSection(qText(section.title));
        int line = 0;
        for (const std::string& text : section.lines)
            list.addParagraph(qText(text), Role::body, Tone::ink, name + QStringLiteral(":line%1").arg(line++));
        if (!section.note.empty())
            list.addParagraph(qText(section.note), Role::meta, Tone::secondary, name + ":note");
    }
    if (about) {
        if (m_actions.onIntroTour) {
            list.addSection({});
            list.addLinkRow(qText(InfoCopy::featureTour(language)), "chevron.right", "about.introTour",
                            m_actions.onIntroTour);
        }
        if (m_actions.onLicences) {
            list.addSection({});
            list.addLinkRow(qText(PrivacyCopy::licencesTitle(language)), "chevron.right", "about.licences",
                            m_actions.onLicences);
        }
    } else {
        list.addSection({});
        list.addLinkRow(qText(InfoCopy::verifiedDifferently(language)), "chevron.right", "dataNotes.sources",
                        m_actions.onSources);
    }
    list.addSection({});
    list.addLinkRow(qText(InfoCopy::reportRow(language)), "chevron.right", "reportError", m_actions.onReportError);
    list.addParagraph(qText(InfoCopy::supportNote(language)), Role::meta, Tone::secondary, "supportNote");
}

} // namespace VeltraneUI
