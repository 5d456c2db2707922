#include "MainWindow.h"

#include "CalendarGrid/CalendarPaging.h"
#include "CalendarGrid/CalendarPagingBarView.h"
#include "CalendarGrid/CalendarPagingSwipe.h"
#include "CalendarGrid/DayAccessibility.h"
#include "CalendarGrid/DayCellView.h"
#include "CalendarGrid/DayDistance.h"
#include "CalendarGrid/MonthView.h"
#include "Foundation/Language.h"
#include "Holidays/HolidayStore.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"
#include "Kit/RoleLabelView.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QDateTime>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace Veltrane {

namespace {

VeltraneUI::PresentationPolicy devicePolicy()
{
    return VeltraneUI::PresentationPolicy({
        .language = VeltraneUI::deviceDefaultLanguage(),
        .obsoleteWords = VeltraneUI::ObsoleteWordPolicy::hide,
        .themeKey = VeltraneUI::DesignTokens::themeSystem.key,
        .timeZone = CalendarCore::SystemTimeZone::current(),
    });
}

VeltraneUI::CivilDate today(const VeltraneUI::PageContext& context)
{
    return VeltraneUI::DayDistance::today(QDateTime::currentSecsSinceEpoch(), context.policy().timeZone());
}

constexpr int pageMargin = 24;
constexpr int minuteMilliseconds = 60 * 1000;

} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      m_context(new VeltraneUI::PageContext(devicePolicy(), this)),
      // Downloads of newer holiday data come with the online service; until then the store serves
      // the cached or the carried document and is never refreshed.
      m_holidays(new VeltraneUI::HolidayStore(VeltraneUI::HolidayCache(VeltraneUI::HolidayCache::defaultURL()),
                                              Platform::Defaults::standard(), VeltraneUI::HolidayData::bundled(), this)),
      m_title(new VeltraneUI::RoleLabelView(*m_context, VeltraneUI::DesignTokens::TypeRole::screenTitle)),
      m_paging(new VeltraneUI::CalendarPagingBarView(*m_context, VeltraneUI::CalendarPaging::Mode::month,
                                                     VeltraneUI::CalendarPagingBarView::TodayButton::shown)),
      m_monthView(new VeltraneUI::MonthView(*m_context, 2026, 1,
                                            VeltraneUI::AppPreferences::defaults(m_context->policy().productRegion())))
{
    setObjectName(identifier);
    setWindowTitle(QStringLiteral("Veltrane"));
    m_context->followDesktopColorScheme();

    auto* content = new VeltraneUI::PageView(*m_context, this);
    content->setObjectName("content");
    content->setMinimumSize(minimumContentSize);
    m_title->setObjectName("monthTitle");
    m_monthView->setObjectName("monthView");

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_title);
    bar->addStretch(1);
    bar->addWidget(m_paging);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    page->addLayout(bar);
    page->addWidget(m_monthView, 1);
    setCentralWidget(content);

    connect(m_paging, &VeltraneUI::CalendarPagingBarView::previousRequested, this, [this] { showMonth(-1); });
    connect(m_paging, &VeltraneUI::CalendarPagingBarView::nextRequested, this, [this] { showMonth(1); });
    connect(m_paging, &VeltraneUI::CalendarPagingBarView::todayRequested, this, &MainWindow::showToday);
    auto* swipe = new VeltraneUI::CalendarPagingSwipe(*m_monthView);
    for (std::size_t i = 0; m_monthView->cellView(i) != nullptr; ++i)
        m_monthView->cellView(i)->installEventFilter(swipe);
    connect(swipe, &VeltraneUI::CalendarPagingSwipe::previousRequested, this, [this] { showMonth(-1); });
    connect(swipe, &VeltraneUI::CalendarPagingSwipe::nextRequested, this, [this] { showMonth(1); });
    m_context->follow(this, [this] { refreshMonth(); });
    m_monthView->setHolidays(m_holidays->calendar());
    connect(m_holidays, &VeltraneUI::HolidayStore::calendarChanged, this,
            [this] { m_monthView->setHolidays(m_holidays->calendar()); });

    // Today moves at midnight; a look once a minute is enough for a day grid.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MainWindow::refreshToday);
    clock->start(minuteMilliseconds);

    showToday();
    resize(defaultSize);
}

MainWindow::~MainWindow() = default;

void MainWindow::showMonth(std::int64_t steps)
{
    const auto target = VeltraneUI::CalendarPaging::shifted({m_year, m_month, 1}, VeltraneUI::CalendarPaging::Mode::month, steps);
    if (!target)
        return;
    m_year = target->year;
    m_month = target->month;
    refreshMonth();
}

void MainWindow::showToday()
{
    const VeltraneUI::CivilDate now = today(*m_context);
    if (VeltraneUI::CalendarPaging::contains(now)) {
        m_year = now.year;
        m_month = now.month;
        m_monthView->setSelected(VeltraneUI::DateComponents::of(now));
    }
    refreshToday();
    refreshMonth();
}

void MainWindow::refreshToday()
{
    m_monthView->setToday(VeltraneUI::DateComponents::of(today(*m_context)));
}

void MainWindow::refreshMonth()
{
    using VeltraneUI::CalendarPaging::canShift;
    using VeltraneUI::CalendarPaging::Mode;
    m_monthView->setMonth(m_year, m_month);
    m_title->setText(QString::fromStdString(VeltraneUI::DayAccessibility::monthLabel(m_year, m_month, m_context->language())));
    m_paging->setCanPrevious(canShift({m_year, m_month, 1}, Mode::month, -1));
    m_paging->setCanNext(canShift({m_year, m_month, 1}, Mode::month, 1));
}

} // namespace Veltrane
