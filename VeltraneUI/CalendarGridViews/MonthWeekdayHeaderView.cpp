#include "CalendarGridViews/MonthWeekdayHeaderView.h"

#include "CalendarGrid/GridCopy.h"
#include "CalendarGrid/MonthGrid.h"
#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

#include <CalendarCore/Arithmetic.h>

#include <QHBoxLayout>
#include <QLabel>

namespace VeltraneUI {

namespace {

TextStyle headerStyle(AppPreferences::TextSize size) noexcept
{
    switch (size) {
    case AppPreferences::TextSize::large: return TextStyle::callout;
    case AppPreferences::TextSize::extraLarge: return TextStyle::body;
    case AppPreferences::TextSize::standard: break;
    }
    return TextStyle::subheadline;
}

} // namespace

MonthWeekdayHeaderView::MonthWeekdayHeaderView(PageContext& context, AppPreferences::FirstWeekday firstWeekday,
                                               QWidget* parent)
    : QWidget(parent), m_context(context), m_firstWeekday(firstWeekday)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (std::size_t i = 0; i < m_labels.size(); ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setObjectName(QStringLiteral("weekday%1").arg(i));
        m_labels[i]->setAlignment(Qt::AlignCenter);
        m_labels[i]->setTextFormat(Qt::PlainText);
        m_labels[i]->setMinimumWidth(1);
        m_labels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(m_labels[i], 1);
    }
    m_context.follow(this, [this] { refresh(); });
}

void MonthWeekdayHeaderView::setFirstWeekday(AppPreferences::FirstWeekday firstWeekday)
{
    if (firstWeekday == m_firstWeekday)
        return;
    m_firstWeekday = firstWeekday;
    refresh();
}

std::array<MonthWeekdayHeaderView::Column, 7> MonthWeekdayHeaderView::columns(Language language, int firstWeekday) noexcept
{
    std::array<Column, 7> result;
    for (int position = 0; position < 7; ++position) {
        const int weekday = CalendarCore::floorMod(std::int64_t{firstWeekday} - 1 + position, 7);
        result[static_cast<std::size_t>(position)] = {GridCopy::weekdayInitials[static_cast<std::size_t>(weekday)](language), weekday};
    }
    return result;
}

void MonthWeekdayHeaderView::refresh()
{
    const Language language = m_context.language();
    const auto row = columns(language, MonthGrid::firstWeekday(m_firstWeekday));
    QFont regular = textStyleFont(headerStyle(m_context.textSize()), FontDesign::standard, DynamicTypeSize::large, language);
    QFont weekend = regular;
    weekend.setWeight(QFont::DemiBold);
    const QColor accent = m_context.color(m_context.theme().accent());
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    for (std::size_t i = 0; i < row.size(); ++i) {
        const bool isWeekend = row[i].weekday == 0 || row[i].weekday == 6;
        QLabel& label = *m_labels[i];
        label.setText(QString::fromUtf8(row[i].label.data(), static_cast<qsizetype>(row[i].label.size())));
        label.setFont(isWeekend ? weekend : regular);
        QPalette colours = label.palette();
        colours.setColor(QPalette::WindowText, isWeekend ? accent : secondary);
        label.setPalette(colours);
    }
}

} // namespace VeltraneUI
