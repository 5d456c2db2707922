#include "TodayViews/HourChipsView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/DynamicTypeSize.h"
#include "Foundation/Radius.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "TodayViews/ShapeButtonView.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include <cmath>

namespace VeltraneUI {

namespace {

DynamicColor hourChipTint(const HourChips::Chip& chip)
{
    return DynamicColor(chip.auspicious ? DesignTokens::semanticAuspicious.colors : DesignTokens::semanticInauspicious.colors);
}

} // namespace

HourChipsView::HourChipsView(PageContext& context, const HourChips& chips, std::function<void(int)> onTap,
                             double chipHeight, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("hourChips"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    for (int column = 0; column < HourChips::columns; ++column) {
        grid->setColumnStretch(column, 1);
        grid->setColumnMinimumWidth(column, 10);
    }
    const int minimumHeight = static_cast<int>(std::lround(chipHeight * scaleFactor(context.typeSize())));
    for (std::size_t i = 0; i < chips.chips.size(); ++i) {
        const HourChips::Chip& chip = chips.chips[i];
        m_current.push_back(chip.current);
        const DynamicColor tint = hourChipTint(chip);
        auto* tile = new ShapeButtonView(context, Radius::md, this);
        tile->setObjectName(QStringLiteral("hourChip-%1").arg(i));
        tile->setProperty("current", chip.current);
        tile->setAccessibleName(qText(chip.accessibleLabel));
        tile->setMinimumHeight(minimumHeight);
        tile->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        ShapeButtonView::Paint paint{.fill = tint, .fillOpacity = 0.1};
        if (chip.current) {
            paint.stroke = context.theme().accent();
            paint.strokeWidth = 2;
        }
        tile->setPaint(paint);

        auto* column = new QVBoxLayout(tile);
        column->setContentsMargins(2, 4, 2, 4);
        column->setSpacing(2);
        column->addStretch(1);
        auto* branch = new StyledTextView(context, TextStyle::callout, qText(chip.branch), tile);
        branch->setObjectName(QStringLiteral("branch"));
        branch->weight(QFont::DemiBold);
        auto* word = new StyledTextView(context, TextStyle::caption2, qText(chip.word), tile);
        word->setObjectName(QStringLiteral("word"));
        word->weight(QFont::DemiBold);
        word->color(tint);
        std::vector<StyledTextView*> lines{branch, word};
        if (chip.current) {
            auto* now = new StyledTextView(context, TextStyle::caption2, qText(chips.nowWord), tile);
            now->setObjectName(QStringLiteral("now"));
            now->weight(QFont::Bold);
            now->color(context.theme().accent());
            lines.push_back(now);
        }
        for (StyledTextView* line : lines) {
            line->setAlignment(Qt::AlignCenter);
            ShapeButtonView::passClicksThrough(*line);
            column->addWidget(line);
        }
        column->addStretch(1);
        connect(tile, &QAbstractButton::clicked, this, [onTap, index = static_cast<int>(i)] {
            if (onTap)
                onTap(index);
        });
        grid->addWidget(tile, static_cast<int>(i) / HourChips::columns, static_cast<int>(i) % HourChips::columns);
    }
}

bool HourChipsView::refill(PageContext& context, const HourChips& chips)
{
    std::vector<bool> current;
    for (const HourChips::Chip& chip : chips.chips)
        current.push_back(chip.current);
    if (current != m_current)
        return false;
    for (std::size_t i = 0; i < chips.chips.size(); ++i) {
        const HourChips::Chip& chip = chips.chips[i];
        auto* tile = findChild<ShapeButtonView*>(QStringLiteral("hourChip-%1").arg(i), Qt::FindDirectChildrenOnly);
        if (tile == nullptr)
            return false;
        tile->setAccessibleName(qText(chip.accessibleLabel));
        const DynamicColor tint = hourChipTint(chip);
        ShapeButtonView::Paint paint{.fill = tint, .fillOpacity = 0.1};
        if (chip.current) {
            paint.stroke = context.theme().accent();
            paint.strokeWidth = 2;
        }
        tile->setPaint(paint);
        if (auto* branch = tile->findChild<StyledTextView*>(QStringLiteral("branch")))
            branch->setText(qText(chip.branch));
        if (auto* word = tile->findChild<StyledTextView*>(QStringLiteral("word"))) {
            word->setText(qText(chip.word));
            word->color(tint);
        }
        if (auto* now = tile->findChild<StyledTextView*>(QStringLiteral("now")))
            now->setText(qText(chips.nowWord));
    }
    return true;
}

} // namespace VeltraneUI
