#include "Kit/GroupedScrollView.h"

#include "Foundation/DesignTokens.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

int points(double value)
{
    return static_cast<int>(value + 0.5);
}

// A row's column: at least as high as a hit target, and as high as its content needs. (A minimum set
// on the row itself would replace its content's, and a list longer than its view would squeeze larger
// text below it.)
class GroupedRowColumn : public QVBoxLayout {
public:
    GroupedRowColumn(QWidget* row, int least) : QVBoxLayout(row), m_least(least) {}

    // Content that wraps is as high as its width asks (heightForWidth), not as at its narrowest.
    [[nodiscard]] QSize minimumSize() const override
    {
        const QSize content = QVBoxLayout::minimumSize();
        return {content.width(), hasHeightForWidth() ? m_least : std::max(m_least, content.height())};
    }
    [[nodiscard]] QSize sizeHint() const override { return QVBoxLayout::sizeHint().expandedTo({0, m_least}); }
    [[nodiscard]] int heightForWidth(int width) const override
    {
        return std::max(m_least, QVBoxLayout::heightForWidth(width));
    }
    [[nodiscard]] int minimumHeightForWidth(int width) const override
    {
        return std::max(m_least, QVBoxLayout::minimumHeightForWidth(width));
    }

private:
    int m_least;
};

} // namespace

GroupedScrollView::GroupedScrollView(PageContext& context, QWidget* parent)
    : QScrollArea(parent), m_context(context), m_content(new QWidget(this)), m_layout(new QVBoxLayout(m_content))
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    m_content->setObjectName("groupedContent");
    m_content->setAutoFillBackground(true);
    const int margin = points(Spacing::screen);
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->setSpacing(points(Spacing::sm));
    m_layout->addStretch(1);
    setWidget(m_content);
    m_context.follow(this, [this] { refresh(); });
}

void GroupedScrollView::addSection(const QString& title)
{
    const int position = m_layout->count() - 1;   // before the closing stretch
    if (!title.isEmpty()) {
        auto* heading = new RoleLabelView(m_context, DesignTokens::TypeRole::groupLabel, title, m_content);
        heading->setObjectName("sectionTitle");
        heading->setTone(RoleLabelView::Tone::secondary);
        heading->setContentsMargins(points(Spacing::lg), points(Spacing::md), 0, 0);
        m_layout->insertWidget(position, heading);
    }
    auto* group = new QFrame(m_content);
    group->setObjectName("group");
    m_group = new QVBoxLayout(group);
    m_group->setContentsMargins(0, 0, 0, 0);
    m_group->setSpacing(1);   // the background shows through as the row separator
    m_layout->insertWidget(m_layout->count() - 1, group);
}

void GroupedScrollView::addRow(QWidget* content)
{
    if (m_group == nullptr) {
        addSection({});
    }
    auto* row = new QFrame;
    row->setObjectName("row");
    row->setBackgroundRole(QPalette::Base);
    row->setAutoFillBackground(true);
    auto* layout = new GroupedRowColumn(row, points(DesignTokens::minimumHitTarget));
    const int vertical = points(DesignTokens::metric(DesignTokens::spacing, "listRowVertical", 11));
    layout->setContentsMargins(points(Spacing::lg), vertical, points(Spacing::lg), vertical);
    layout->addWidget(content);
    m_group->addWidget(row);
    ++m_rowCount;
}

void GroupedScrollView::layOutNow()
{
    const QList<QWidget*> inner = m_content->findChildren<QWidget*>();   // parents before children
    for (auto widget = inner.crbegin(); widget != inner.crend(); ++widget)
        if (QLayout* layout = (*widget)->layout(); layout && (*widget)->isVisible())
            layout->activate();
    m_layout->activate();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

void GroupedScrollView::refresh()
{
    QPalette palette = m_context.palette();
    // The rows draw in Base: the theme's row background, or the desktop's base with the system palette.
    if (const auto grouped = m_context.theme().groupedBackground()) {
        palette.setColor(QPalette::Window, m_context.color(*grouped));
    }
    setPalette(palette);
    viewport()->setPalette(palette);
    m_content->setFont(m_context.font(DesignTokens::TypeRole::body));
}

} // namespace VeltraneUI
