/*
 * Builds two columns of equal width with a one-pixel line between them and pours a day's lists
 * into them. The constructor makes each column's fixed frame once, through `makeColumn`, and then
 * calls `fill`; `refill` calls only `fill`, so another day reuses the widgets. Row buttons are
 * made when a list outgrows the rows at hand and are hidden, not deleted, when it shrinks. Clicks
 * find their item in `m_columns` by row index, so the stored columns and the filled rows must
 * change together.
 */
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

YiJiColumnsView::YiJiColumnsView(PageContext& context, const YiJiColumns& columns,
                                 std::function<void(const DisplayItem&)> onTap, QWidget* parent)
    : QWidget(parent), m_context(context), m_onTap(std::move(onTap)), m_columns(columns)
{
    setObjectName(QStringLiteral("yiJiColumns"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Spacing::md));
    // `makeColumn` creates the box that the next line adds, so it has to run first. Both boxes get
    // stretch 1, which shares the width left beside the separator evenly.
    makeColumn(m_good, QStringLiteral("goodColumn"));
    layout->addWidget(m_good.box, 1);
    // The kit's hairline, standing upright between the columns.
    QWidget* separator = SurfaceCardView::divider(context, this);
    separator->setObjectName(QStringLiteral("separator"));
    // The height limits are opened and the width is pinned to 1, so the line grows with the taller
    // column and takes no width from the texts.
    separator->setMinimumHeight(0);
    separator->setMaximumHeight(QWIDGETSIZE_MAX);
    separator->setFixedWidth(1);
    layout->addWidget(separator);
    makeColumn(m_bad, QStringLiteral("badColumn"));
    layout->addWidget(m_bad.box, 1);
    fill(m_good, m_columns.good, false);
    fill(m_bad, m_columns.bad, true);
}

void YiJiColumnsView::refill(const YiJiColumns& columns)
{
    // Stored before filling: `fill` is handed references into `m_columns`, and the click handlers
    // read the same member.
    m_columns = columns;
    fill(m_good, m_columns.good, false);
    fill(m_bad, m_columns.bad, true);
}

void YiJiColumnsView::makeColumn(ColumnView& view, const QString& name)
{
    const int sm = static_cast<int>(Spacing::sm);
    view.box = new QWidget(this);
    view.box->setObjectName(name);
    view.box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    view.layout = new QVBoxLayout(view.box);
    view.layout->setContentsMargins(0, 0, 0, 0);
    view.layout->setSpacing(static_cast<int>(Spacing::xs));

    view.header = new ShapeButtonView(m_context, std::nullopt, view.box);
    view.header->setObjectName(QStringLiteral("header"));
    view.header->setInert();
    view.header->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    view.title = new StyledTextView(m_context, TextStyle::caption, {}, view.header);
    view.title->setObjectName(QStringLiteral("title"));
    view.title->weight(QFont::DemiBold);
    view.title->color(DynamicColor(DayDetail::onSemantic));
    auto* headerLayout = new QHBoxLayout(view.header);
    headerLayout->setContentsMargins(sm, 2, sm, 2);
    headerLayout->addWidget(view.title);
    view.layout->addWidget(view.header, 0, Qt::AlignLeft);
    // The stretch takes the spare height of the shorter column, which keeps its rows at the top.
    // It must stay the last layout item, because `fill` inserts new rows just before it.
    view.layout->addStretch(1);
}

void YiJiColumnsView::fill(ColumnView& view, const YiJiColumns::Column& column, bool bad)
{
    const int xs = static_cast<int>(Spacing::xs);
    view.header->setPaint({.fill = DynamicColor(column.fill)});
    view.title->setText(qText(column.title));
    // Read back from the title, so it has to follow `setText`; the other way round the header
    // would announce the previous day's title.
    view.header->setAccessibleName(view.title->text());

    // Index 1 is the place right under the header and above any rows that already exist. Once
    // made, the mark is only shown or hidden.
    if (column.showsEmptyMark && !view.emptyMark) {
        view.emptyMark = new StyledTextView(m_context, TextStyle::callout, qText(YiJiColumns::emptyMark), view.box);
        view.emptyMark->setObjectName(QStringLiteral("emptyMark"));
        view.emptyMark->color(DynamicColor::labelSecondary());
        view.emptyMark->setContentsMargins(0, xs, 0, xs);
        view.layout->insertWidget(1, view.emptyMark);
    }
    if (view.emptyMark)
        view.emptyMark->setVisible(column.showsEmptyMark);

    // Adds only the missing rows: with 2 rows at hand and 5 items, `item-2` to `item-4` are made.
    // With enough rows the loop does nothing.
    while (view.rows.size() < column.rows.size()) {
        const std::size_t index = view.rows.size();
        auto* button = new TapAreaView(view.box);
        button->setObjectName(QStringLiteral("item-%1").arg(index));
        // A button keeps its ideal width by default; a row must shrink to its column and wrap.
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        auto* line = new QHBoxLayout(button);
        // The click area reaches xs beyond the label on every side: the row's own margin inside, and
        // the column's spacing between rows.
        line->setContentsMargins(0, xs, 0, xs);
        line->setSpacing(xs);
        auto* text = new StyledTextView(m_context, TextStyle::callout, {}, button);
        text->setObjectName(QStringLiteral("text"));
        text->wraps();
        TapAreaView::passClicksThrough(*text);
        line->addWidget(text, 1);
        // The chevron sits on the first line of a wrapped text.
        auto* chevron = new QLabel(button);
        chevron->setFixedSize(10, text->fontMetrics().height());
        chevron->setAlignment(Qt::AlignCenter);
        TapAreaView::passClicksThrough(*chevron);
        // The colour is baked into the pixmap, so the callback looks the ink up again and redraws
        // the chevron each time it runs.
        m_context.follow(chevron, [this, chevron] {
            const QColor ink = m_context.color(DynamicColor::labelSecondary());
            chevron->setPixmap(SymbolIcons::tintedIcon("chevron.right", ink).pixmap(10, 10));
        });
        line->addWidget(chevron, 0, Qt::AlignTop);
        // Captures the side and the index, not the item. After a refill the same button therefore
        // hands over the new day's item, and the bounds check covers a row beyond the current
        // list.
        connect(button, &QAbstractButton::clicked, this, [this, bad, index] {
            const YiJiColumns::Column& shown = bad ? m_columns.bad : m_columns.good;
            if (m_onTap && index < shown.rows.size())
                m_onTap(shown.rows[index].item);
        });
        // Before the stretch that closes the column.
        view.layout->insertWidget(view.layout->count() - 1, button);
        view.rows.push_back({button, text});
    }
    // Goes over all rows, not just the needed ones: with 5 rows and 2 items, rows 0 and 1 get new
    // texts, while rows 2 to 4 are hidden and keep their old ones.
    for (std::size_t i = 0; i < view.rows.size(); ++i) {
        const Row& row = view.rows[i];
        const bool shown = i < column.rows.size();
        if (shown) {
            row.button->setAccessibleName(qText(column.rows[i].accessibleLabel));
            row.text->setText(qText(column.rows[i].item.text));
        }
        // A row made while the columns are on screen waits for no queued show.
        if (row.button->isHidden() == shown)
            row.button->setVisible(shown);
    }
}

} // namespace VeltraneUI
