#include "CalendarGridViews/CalendarPagingBarView.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace VeltraneUI {

namespace {

constexpr int minimumTarget = 44;   // points, both ways, for the arrows; height for today
constexpr int sideInset = 8;

} // namespace

CalendarPagingBarView::CalendarPagingBarView(PageContext& context, CalendarPaging::Mode mode, TodayButton today,
                                             QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_previous(new QToolButton(this)),
      m_today(today == TodayButton::shown ? new QToolButton(this) : nullptr),
      m_next(new QToolButton(this)),
      m_mode(mode)
{
    m_previous->setObjectName(QStringLiteral("previous"));
    m_next->setObjectName(QStringLiteral("next"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    row->addWidget(m_previous);
    connect(m_previous, &QToolButton::clicked, this, &CalendarPagingBarView::previousRequested);
    if (m_today) {
        m_today->setObjectName(QStringLiteral("today"));
        m_today->setMinimumHeight(minimumTarget);
        row->addWidget(m_today);
        connect(m_today, &QToolButton::clicked, this, &CalendarPagingBarView::todayRequested);
    }
    row->addWidget(m_next);
    connect(m_next, &QToolButton::clicked, this, &CalendarPagingBarView::nextRequested);
    for (QToolButton* arrow : {m_previous, m_next}) {
        arrow->setMinimumSize(minimumTarget, minimumTarget);
        arrow->setAutoRaise(true);
        arrow->setIconSize(QSize(20, 20));
    }
    m_context.follow(this, [this] { refresh(); });
}

void CalendarPagingBarView::setMode(CalendarPaging::Mode mode)
{
    m_mode = mode;
    refresh();
}

void CalendarPagingBarView::setCanPrevious(bool canPrevious)
{
    m_previous->setEnabled(canPrevious);
}

void CalendarPagingBarView::setCanNext(bool canNext)
{
    m_next->setEnabled(canNext);
}

void CalendarPagingBarView::refresh()
{
    const Language language = m_context.language();
    const QColor accent = m_context.color(m_context.theme().accent());
    QPalette tinted = m_context.palette();
    tinted.setColor(QPalette::ButtonText, accent);
    setPalette(tinted);
    m_previous->setIcon(SymbolIcons::tintedIcon("chevron.left", accent));
    m_next->setIcon(SymbolIcons::tintedIcon("chevron.right", accent));
    m_previous->setAccessibleName(qText(CalendarPaging::previousLabel(m_mode, language)));
    m_next->setAccessibleName(qText(CalendarPaging::nextLabel(m_mode, language)));
    m_previous->setToolTip(m_previous->accessibleName());
    m_next->setToolTip(m_next->accessibleName());
    if (m_today) {
        m_today->setText(qText(CalendarPaging::todayTitle(language)));
        m_today->setFont(m_context.font(DesignTokens::TypeRole::body));
        m_today->setAutoRaise(true);
    }
}

} // namespace VeltraneUI
