#include "InformationViews/OpenSourceLicencesPage.h"

#include "Information/OpenSourceLicences.h"
#include "Information/PrivacyCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

namespace VeltraneUI {

OpenSourceLicencesPage::OpenSourceLicencesPage(PageContext& context, QWidget* parent) : InformationPage(context, parent)
{
    setObjectName("openSourceLicencesPage");
    context.follow(this, [this] { rebuild(); });
}

void OpenSourceLicencesPage::fill(InformationListView& list)
{
    const Language language = context().language();
    using Tone = RoleLabelView::Tone;
    using Role = DesignTokens::TypeRole;
    list.addTitle(qText(PrivacyCopy::licencesTitle(language)));
    list.addParagraph(qText(PrivacyCopy::licencesIntro(language)), Role::meta, Tone::secondary, "intro");
    for (const OpenSourceLicences::Entry& entry : OpenSourceLicences::entries()) {
        const QString id = QString::fromStdString(entry.id);
        list.addSection(qText(entry.name));
        if (entry.licence)
            list.addValueRow(qText(PrivacyCopy::licenceLabel(language)), qText(*entry.licence), id + ":licence");
        if (entry.copyright)
            list.addValueRow(qText(PrivacyCopy::copyrightLabel(language)), qText(*entry.copyright), id + ":copyright");
        list.addParagraph(qText(PrivacyCopy::usage(entry.usageKey, language)), Role::meta, Tone::ink, id + ":usage");
        if (const auto text = OpenSourceLicences::fullText(entry))
            list.addDisclosure(qText(PrivacyCopy::fullTextLabel(language)), qText(*text), id + ":fullText");
    }
}

} // namespace VeltraneUI
