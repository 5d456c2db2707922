#include "support/PresentationDump.h"

namespace VeltraneUI {

namespace {

void appendIndented(std::string& out, const std::string& text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        out += (line.empty() ? "" : "    ") + line + "\n";
        start = end + 1;
    }
}

// How much of an item's explanation the text shows.
enum class Explanation { full, firstParagraph, flagOnly };

void appendItem(std::string& out, const std::string& label, const DisplayItem& item,
                Explanation explanation = Explanation::full)
{
    out += label + ": " + item.text + " [" + std::string(DesignTokens::rawValue(item.kind));
    if (item.isEditorialTranslation)
        out += " editorial";
    if (item.isUncertainTranslation)
        out += " uncertain";
    if (item.termKey)
        out += " term=" + *item.termKey;
    if (!item.sources.empty()) {
        out += " sources=";
        for (std::size_t i = 0; i < item.sources.size(); ++i)
            out += (i ? "," : "") + item.sources[i];
    }
    if (item.provenance && explanation == Explanation::flagOnly)
        out += " explained";
    out += "]\n";
    if (item.provenance && explanation == Explanation::full)
        appendIndented(out, *item.provenance);
    if (item.provenance && explanation == Explanation::firstParagraph)
        appendIndented(out, item.provenance->substr(0, item.provenance->find("\n\n")));
}

void appendItems(std::string& out, const std::string& label, const std::vector<DisplayItem>& items,
                 Explanation explanation = Explanation::full)
{
    out += label + " (" + std::to_string(items.size()) + ")\n";
    for (const DisplayItem& item : items)
        appendItem(out, "-", item, item.termKey ? explanation : Explanation::full);
}

} // namespace

std::string Testing::dump(const DayPresentation& p)
{
    std::string out;
    const DateHeader& header = p.dateHeader;
    out += "header: " + header.text + " [weekday=" + std::to_string(header.weekdayIndex) + " week="
           + (header.weekNumber ? std::to_string(*header.weekNumber) : "none") + " day="
           + std::to_string(header.dayOfYear) + "]\n";
    out += "civilDate: " + p.civilDate.description() + "\n";
    appendItems(out, "astronomical", p.astronomical);
    if (p.officer)
        appendItem(out, "officer", *p.officer);
    // A term's gloss is the vocabulary's own text; only whether it is there is shown.
    appendItems(out, "auspicious", p.auspicious, Explanation::flagOnly);
    appendItems(out, "inauspicious", p.inauspicious, Explanation::flagOnly);
    appendItem(out, "grade", p.grade);
    out += "gradeTier: " + std::to_string(static_cast<int>(p.gradeTier)) + "\n";
    out += "rawGrade: " + p.rawGrade.value_or("none") + "\n";
    appendItem(out, "clash", p.clash);
    out += "hours:";
    for (const HourLuck& hour : p.hours)
        out += " " + hour.branch + (hour.auspicious ? "+" : "-");
    out += "\n";
    // Every hour item ends with the same general note; the first shows it, the others their god line.
    out += "hourItems (" + std::to_string(p.hourItems.size()) + ")\n";
    for (std::size_t i = 0; i < p.hourItems.size(); ++i)
        appendItem(out, "-", p.hourItems[i], i == 0 ? Explanation::full : Explanation::firstParagraph);
    appendItems(out, "advanced", p.advanced);
    out += "verificationNote:\n";
    appendIndented(out, p.verificationNote);
    out += "disclaimer:\n";
    appendIndented(out, p.disclaimer);
    appendItems(out, "spirits", p.spirits);
    out += "provenanceFooter: " + p.provenanceFooter.value_or("none") + "\n";
    out += "localTitle: " + p.localTitle.value_or("none") + "\n";
    out += "localNotes (" + std::to_string(p.localNotes.size()) + ")\n";
    for (const std::string& note : p.localNotes)
        out += "- " + note + "\n";
    return out;
}

std::string Testing::dump(const std::vector<FullSpirits::Item>& items)
{
    std::string out = "fullSpirits (" + std::to_string(items.size()) + ")\n";
    for (const FullSpirits::Item& item : items) {
        out += "- " + std::string(rawValue(item.row)) + " | " + item.title + " | " + item.value + "\n";
        if (item.plain)
            out += "    plain: " + *item.plain + "\n";
        out += "    source: " + item.source + "\n";
    }
    return out;
}

} // namespace VeltraneUI
