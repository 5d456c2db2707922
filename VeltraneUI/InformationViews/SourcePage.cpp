#include "InformationViews/SourcePage.h"

#include "Foundation/Labels.h"
#include "Holidays/HolidayCalendar.h"
#include "Holidays/HolidayData.h"
#include "Holidays/HolidayStrings.h"
#include "Information/ObservatoryComparison.h"
#include "Information/SourceCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

#include <QPushButton>

#include <array>

namespace VeltraneUI {

SourcePage::SourcePage(PageContext& context, std::string supportAddress, std::function<void()> onReportError,
                       QWidget* parent)
    : InformationPage(context, parent), m_supportAddress(std::move(supportAddress)),
      m_onReportError(std::move(onReportError))
{
    setObjectName("sourcePage");
    context.follow(this, [this] { rebuild(); });
}

void SourcePage::fill(InformationListView& list)
{
    const Language language = context().language();
    using Tone = RoleLabelView::Tone;
    using Role = DesignTokens::TypeRole;
    const auto section = [&](const LocalizedText& title, std::string_view body, std::string_view note,
                             const QString& name) {
        list.addSection(qText(title(language)));
        list.addParagraph(qText(body), Role::body, Tone::ink, name);
        if (!note.empty())
            list.addParagraph(qText(note), Role::meta, Tone::secondary, name + "Note");
    };
    list.addTitle(qText(SourceCopy::title(language)));
    list.addParagraph(qText(SourceCopy::heading(language)), Role::sectionTitle, Tone::ink, "heading");
    section(SourceCopy::sourceTextTitle, SourceCopy::declaredReference(language), {}, "declaredReference");
    section(SourceCopy::traditionTitle, SourceCopy::traditionBody(language), SourceCopy::traditionNote(language),
            "tradition");

    list.addSection({});
    list.addParagraph(qText(SourceCopy::differenceCallout(language)), Role::body, Tone::accent, "differenceCallout");
    list.addParagraph(qText(SourceCopy::differenceNote(language)), Role::meta, Tone::secondary, "differenceNote");

    section(SourceCopy::limitsTitle, SourceCopy::limitsBody(language), Labels{language}.culturalNote(), "limits");

    list.addSection(qText(SourceCopy::contentKindsTitle(language)) + QStringLiteral(" · ")
                    + qText(SourceCopy::astronomicalTitle(language)));
    list.addParagraph(qText(SourceCopy::astronomicalItems(language)), Role::body, Tone::ink, "astronomicalItems");
    list.addParagraph(qText(ObservatoryComparison::summaryWithUncomparedNote(language)), Role::meta, Tone::secondary,
                      "observatoryNote");
    auto* bug = list.addParagraph(qText(SourceCopy::mismatchIsBug(language)), Role::meta, Tone::ink, "mismatchIsBug");
    QFont bold = bug->font();
    bold.setBold(true);
    bug->setFont(bold);
    list.addSection(qText(SourceCopy::contentKindsTitle(language)) + QStringLiteral(" · ")
                    + qText(SourceCopy::interpretiveTitle(language)));
    list.addParagraph(qText(SourceCopy::interpretiveItems(language)), Role::body, Tone::ink, "interpretiveItems");
    list.addParagraph(qText(SourceCopy::interpretiveBody(language)), Role::meta, Tone::secondary, "interpretiveBody");

    // The carried data, never a downloaded update: the page names the sources the program shipped with.
    const HolidayStrings holidays(language);
    const HolidayCalendar carried(HolidayData::bundled());
    const std::array years{carried.coverageFrom(), carried.coverageFrom() + 1};
    list.addSection(qText(SourceCopy::holidaysTitle(language)));
    list.addParagraph(qText(holidays.sourcesIntro(HolidayCalendar::supportedRegions)), Role::body, Tone::ink,
                      "holidaysIntro");
    int line = 0;
    for (const std::string& entry : holidays.sourceEntries(carried, years))
        list.addParagraph(qText(entry), Role::meta, Tone::ink, QStringLiteral("holidaySource%1").arg(line++));
    list.addParagraph(qText(holidays.updateNote()), Role::meta, Tone::secondary, "holidaysUpdateNote");

    list.addSection({});
    list.addLinkRow(qText(SourceCopy::reportRow(language)), "chevron.right", "reportError", m_onReportError);
    list.addParagraph(qText(SourceCopy::reportNote(language, m_supportAddress)), Role::meta, Tone::secondary,
                      "reportNote");
}

} // namespace VeltraneUI
