#include "TodayViews/YiJiColumnsView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "DayPresentationViews/TapAreaView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SurfaceCardView.h"
#include "Kit/SymbolIcons.h"
#include "Today/DayDetail.h"
#include "TodayViews/ShapeButtonView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

QWidget* yiJiColumn(PageContext& context, const YiJiColumns::Column& column, const QString& name,
                    const std::function<void(const DisplayItem&)>& onTap, QWidget* parent)
{
    const int xs = static_cast<int>(Spacing::xs);
    const int sm = static_cast<int>(Spacing::sm);
    auto* box = new QWidget(parent);
    box->setObjectName(name);
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(xs);

    auto* header = new ShapeButtonView(context, std::nullopt, box);
    header->setObjectName(QStringLiteral("header"));
    header->setInert();
    header->setPaint({.fill = DynamicColor(column.fill)});
    header->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* title = new StyledTextView(context, TextStyle::caption, qText(column.title), header);
    title->setObjectName(QStringLiteral("title"));
    title->weight(QFont::DemiBold);
    title->color(DynamicColor(DayDetail::onSemantic));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(sm, 2, sm, 2);
    headerLayout->addWidget(title);
    layout->addWidget(header, 0, Qt::AlignLeft);

    if (column.showsEmptyMark) {
        auto* dash = new StyledTextView(context, TextStyle::callout, qText(YiJiColumns::emptyMark), box);
        dash->setObjectName(QStringLiteral("emptyMark"));
        dash->color(DynamicColor::labelSecondary());
        dash->setContentsMargins(0, xs, 0, xs);
        layout->addWidget(dash);
    }

    for (std::size_t i = 0; i < column.rows.size(); ++i) {
        const YiJiColumns::Row& row = column.rows[i];
        auto* button = new TapAreaView(box);
        button->setObjectName(QStringLiteral("item-%1").arg(i));
        button->setAccessibleName(qText(row.accessibleLabel));
        // A button keeps its ideal width by default; a row must shrink to its column and wrap.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* line = new QHBoxLayout(button);
        // The click area reaches xs beyond the label on every side: the row's own margin inside, and
        // the column's spacing between rows.
        line->setContentsMargins(0, xs, 0, xs);
        line->setSpacing(xs);
        auto* text = new StyledTextView(context, TextStyle::callout, qText(row.item.text), button);
        text->setObjectName(QStringLiteral("text"));
        text->wraps();
        TapAreaView::passClicksThrough(*text);
        line->addWidget(text, 1);
        // The chevron sits on the first line of a wrapped text.
        auto* chevron = new QLabel(button);
        chevron->setFixedSize(10, text->fontMetrics().height());
        chevron->setAlignment(Qt::AlignCenter);
        TapAreaView::passClicksThrough(*chevron);
        context.follow(chevron, [&context, chevron] {
            const QColor ink = context.color(DynamicColor::labelSecondary());
            chevron->setPixmap(SymbolIcons::tintedIcon("chevron.right", ink).pixmap(10, 10));
        });
        line->addWidget(chevron, 0, Qt::AlignTop);
        QObject::connect(button, &QAbstractButton::clicked, box, [onTap, item = row.item] {
            if (onTap)
                onTap(item);
        });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    return box;
}

} // namespace

YiJiColumnsView::YiJiColumnsView(PageContext& context, const YiJiColumns& columns,
                                 std::function<void(const DisplayItem&)> onTap, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("yiJiColumns"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Spacing::md));
    layout->addWidget(yiJiColumn(context, columns.good, QStringLiteral("goodColumn"), onTap, this), 1);
    // The kit's hairline, standing upright between the columns.
    QWidget* separator = SurfaceCardView::divider(context, this);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setMinimumHeight(0);
    separator->setMaximumHeight(QWIDGETSIZE_MAX);
    separator->setFixedWidth(1);
    layout->addWidget(separator);
    layout->addWidget(yiJiColumn(context, columns.bad, QStringLiteral("badColumn"), onTap, this), 1);
}

} // namespace VeltraneUI
