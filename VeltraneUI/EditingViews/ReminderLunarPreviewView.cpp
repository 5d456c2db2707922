/*
 * Shows upcoming lunar dates in a fixed set of rows that are made once and then refilled. The
 * constructor builds previewYears rows, each with a year, a date and a note label, and show()
 * finds those labels again by object name. No widget is made or deleted after construction.
 */
#include "EditingViews/ReminderLunarPreviewView.h"

#include "Editing/ReminderScreenCopy.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"

#include <QHBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

constexpr int previewYearColumn = 44;

} // namespace

ReminderLunarPreviewView::ReminderLunarPreviewView(PageContext& context, ThemedFormView& form, QObject* parent)
    : QObject(parent), m_group(FormGroup::begin(form, qText(ReminderScreenCopy::upcomingDates(context.language()))))
{
    QWidget* lines = ReminderFormParts::column();
    lines->setObjectName("lunarPreview");
    for (std::int64_t i = 0; i < ReminderEditorModel::previewYears; ++i) {
        auto* line = new QWidget(lines);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(Spacing::sm));
        auto* year = ReminderFormParts::secondaryText(context, DesignTokens::TypeRole::meta, line);
        year->setObjectName("year");
        year->setWordWrap(false);
        // Keeps the dates in one column: the year label is at least 44 wide, or as wide as four
        // digits in the current font. If "0000" measures 52, the minimum becomes 52.
        year->setMinimumWidth(std::max(previewYearColumn, year->fontMetrics().horizontalAdvance(QStringLiteral("0000"))));
        auto* date = new RoleLabelView(context, DesignTokens::TypeRole::meta, {}, line);
        date->setObjectName("date");
        auto* note = new RoleLabelView(context, DesignTokens::TypeRole::disclaimer, {}, line);
        note->setObjectName("note");
        note->setTone(RoleLabelView::Tone::accent);
        layout->addWidget(year);
        layout->addWidget(date);
        layout->addWidget(note);
        layout->addStretch(1);
        lines->layout()->addWidget(line);
        m_lines.push_back(line);
    }
    form.addRow(lines);
}

void ReminderLunarPreviewView::show(const std::vector<ReminderEditorModel::LunarPreviewLine>& lines)
{
    // Walks the rows, not the input: with 3 lines given, rows 0 to 2 are filled and the rest
    // hidden, and input beyond the last row is ignored.
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        QWidget* line = m_lines[i];
        line->setVisible(i < lines.size());
        if (i >= lines.size())
            continue;
        // The names must match those set in the constructor, as the result of findChild() is used
        // unchecked.
        line->findChild<RoleLabelView*>("year")->setText(QString::number(lines[i].lunarYear));
        auto* date = line->findChild<RoleLabelView*>("date");
        date->setText(qText(lines[i].date));
        date->setTone(lines[i].skipped ? RoleLabelView::Tone::secondary : RoleLabelView::Tone::ink);
        auto* note = line->findChild<RoleLabelView*>("note");
        note->setText(qText(lines[i].note));
        // An empty note is hidden so that it takes no space or gap in the layout.
        note->setVisible(!lines[i].note.empty());
    }
}

} // namespace VeltraneUI
