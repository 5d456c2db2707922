#include "DayPresentationViews/HourGridView.h"

#include "DayPresentation/AccessibleNamesCopy.h"
#include "DayPresentationViews/StyledTextView.h"
#include "DayPresentationViews/TapAreaView.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

#include <QGridLayout>
#include <QVBoxLayout>

namespace VeltraneUI {

HourGridView::HourGridView(PageContext& context, std::vector<Hour> hours, QString good, QString bad,
                           std::function<void(int)> onTap, QWidget* parent)
    : QWidget(parent), m_context(context), m_grid(new QGridLayout(this))
{
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(4);
    m_grid->setVerticalSpacing(8);
    for (int column = 0; column < columns; ++column) {
        m_grid->setColumnStretch(column, 1);
        m_grid->setColumnMinimumWidth(column, 10);
    }
    for (int i = 0; i < static_cast<int>(hours.size()); ++i) {
        const Hour& hour = hours[static_cast<std::size_t>(i)];
        auto* cell = new TapAreaView(this);
        cell->setObjectName(QStringLiteral("hour-") + hour.branch);
        cell->setMinimumHeight(44);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        const QString& word = hour.auspicious ? good : bad;
        auto* column = new QVBoxLayout(cell);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* branch = new StyledTextView(m_context, TextStyle::callout, hour.branch, cell);
        branch->weight(QFont::Medium);
        auto* verdict = new StyledTextView(m_context, TextStyle::caption2, word, cell);
        verdict->setObjectName(QStringLiteral("word"));
        verdict->color(hour.auspicious ? m_context.theme().accent() : DynamicColor::labelSecondary());
        for (StyledTextView* text : {branch, verdict}) {
            text->setAlignment(Qt::AlignCenter);
            TapAreaView::passClicksThrough(*text);
            column->addWidget(text);
        }
        column->insertStretch(0);
        column->addStretch();
        cell->setAccessibleName(qText(fillIn(AccessibleNamesCopy::hourCell(m_context.language()),
                                             {hour.branch.toStdString(), word.toStdString()})));
        if (onTap) {
            connect(cell, &QAbstractButton::clicked, this, [onTap, i] { onTap(i); });
        } else {
            // Without a handler the cell is no button: it takes no focus and announces none.
            cell->setFocusPolicy(Qt::NoFocus);
            cell->setCursor(Qt::ArrowCursor);
        }
        m_grid->addWidget(cell, i / columns, i % columns);
    }
}

} // namespace VeltraneUI
