/*
 * Lets the user choose a span of days and some activities, computes the favourable days in the
 * background and lists them with actions to open, schedule or share a day. The choices and results
 * live in a DayFinderState, which the caller may supply and keep. The widgets are built once;
 * after that, refreshControls copies the choices and the progress into them, and refreshResults
 * rebuilds the list of days. User actions change the state first and then call these two. A search
 * takes its answer from the state's cache where it can, else from a job whose finishing step
 * stores the days and refreshes the page.
 */
#include "DayFinderViews/DayFinderPage.h"

#include "CalendarGrid/DayAccessibility.h"
#include "CalendarGrid/DayDistanceStrings.h"
#include "DayFinder/DayFinderStrings.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/EventAlerts.h"
#include "Foundation/Labels.h"
#include "Foundation/Radius.h"
#include "Foundation/Spacing.h"
#include "Holidays/HolidayStrings.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SegmentedChoiceView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemeColors.h"
#include "Kit/ThemedListView.h"
#include "TodayViews/ShapeButtonView.h"
#include "TodayViews/ShareCardRenderer.h"
#include "Today/ShareCards.h"
#include "TodayViews/ShareImageActions.h"
#include "TodayViews/TodayView.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QResizeEvent>
#include <QShowEvent>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QLayout>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

// Rounds half up for sizes of zero or more: 7.5 gives 8 and 7.4 gives 7. The cast cuts toward
// zero, so the rounding does not hold for negative values: -1.6 gives -1.
int finderPoints(double value) { return static_cast<int>(value + 0.5); }

// The text, such as 2026-03-05, goes into object names, so it must not depend on the language.
QString finderDayName(const CivilDate& date) { return QString::fromStdString(date.description()); }

// The mark of an activity that is not chosen: an empty ring.
QPixmap finderRing(const QColor& color, int size)
{
    // Drawn at two pixels to the point so that it stays sharp on dense screens: a size of 16 makes
    // a 32 by 32 bitmap that still measures 16 in the layout.
    QPixmap ring(size * 2, size * 2);
    ring.setDevicePixelRatio(2);
    // A new pixmap holds undefined pixels, so it has to be cleared before the ring is drawn.
    ring.fill(Qt::transparent);
    QPainter painter(&ring);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, 1.4));
    // The inset leaves room for the pen. At size 16 the circle runs from 1.5 to 14.5, and half of
    // the 1.4 wide pen takes it to 0.8 and 15.2, inside the bitmap.
    painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    return ring;
}

// A capsule label: the grade filled faintly with the accent, a holiday outlined.
ShapeButtonView* finderPill(PageContext& context, const QString& text, DynamicColor tint, bool filled, QWidget* parent)
{
    auto* pill = new ShapeButtonView(context, std::nullopt, parent);
    pill->setInert();
    ShapeButtonView::Paint paint;
    if (filled) {
        paint.fill = tint;
        paint.fillOpacity = 0.12;
    } else {
        paint.stroke = tint;
        paint.strokeWidth = 0.8;
    }
    pill->setPaint(paint);
    auto* layout = new QHBoxLayout(pill);
    layout->setContentsMargins(finderPoints(Spacing::sm), 2, finderPoints(Spacing::sm), 2);
    auto* label = new StyledTextView(context, TextStyle::caption, text, pill);
    label->weight(QFont::DemiBold).color(tint);
    // resultRow reads this name back when it puts together the spoken text of a whole row, so it
    // must stay equal to the visible text.
    pill->setAccessibleName(text);
    layout->addWidget(label);
    // Keeps the capsule at the size of its text; the stretch at the end of the row takes the spare
    // width instead.
    pill->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return pill;
}

// A found day's date and its distance from today: on one line where both fit, else one under the other.
class FinderDateLine : public QWidget {
public:
    FinderDateLine(QWidget* date, QWidget* distance, QWidget* parent)
        : QWidget(parent), m_date(date), m_distance(distance), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->addWidget(date, 0, Qt::AlignLeft | Qt::AlignBaseline);
        m_layout->addStretch(1);
        m_layout->addWidget(distance, 0, Qt::AlignLeft | Qt::AlignBaseline);
        date->setParent(this);
        distance->setParent(this);
        // The width is provisional before the first layout; resizeEvent arranges the line again
        // once the real one is known.
        arrange(width());
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        arrange(event->size().width());
    }
    // Asks for no more width than the date needs. With the layout's own minimum, the sum of both
    // labels on one line, the parent could not make this widget narrow enough for it to stack.
    [[nodiscard]] QSize minimumSizeHint() const override { return {m_date->minimumSizeHint().width(), QWidget::minimumSizeHint().height()}; }

private:
    void arrange(int available)
    {
        // Preferred widths are compared, gap included. With a date of 180, a distance of 60 and a
        // gap of 8, a width of 248 keeps one line and 247 stacks them.
        const bool fits = m_date->sizeHint().width() + finderPoints(Spacing::sm) + m_distance->sizeHint().width() <= available;
        const auto direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        // Changing the direction invalidates the layout, so a resize that changes nothing must
        // stop here; otherwise every step of a resize would ask for another layout pass.
        if (direction == m_layout->direction())
            return;
        m_layout->setDirection(direction);
        m_layout->setSpacing(fits ? finderPoints(Spacing::sm) : 2);
        // Shows from outside which arrangement stands. It is first set when the direction first
        // changes; until then the property is unset, which reads as false.
        setProperty("stacked", !fits);
    }

    QWidget* m_date;
    QWidget* m_distance;
    QBoxLayout* m_layout;
};

} // namespace

// The state is taken from m_inputs after the argument has been moved into it, so m_inputs must be
// declared before m_state in the class: members are initialised in the order of their declaration.
// A state passed in by the caller keeps its choices and results when this page is destroyed;
// without one the page makes its own.
DayFinderPage::DayFinderPage(PageContext& context, Inputs inputs, QWidget* parent)
    : PageView(context, parent),
      m_inputs(std::move(inputs)),
      m_state(m_inputs.state ? m_inputs.state : std::make_shared<DayFinderState>()),
      m_job(new LatestJob(this))
{
    setObjectName(QStringLiteral("dayFinderPage"));
    // Progress touches the controls alone. The list of days is not rebuilt until the search has
    // finished.
    connect(m_job, &LatestJob::progressed, this, [this](qint64 done, qint64 total) {
        m_progress = std::pair<std::int64_t, std::int64_t>(done, total);
        refreshControls();
    });
    build();
}

DayFinderPage::~DayFinderPage()
{
    // The job is a child object and is still alive here. Cancelling lets the running computation
    // notice at its next check and stop, instead of working on for a page that is gone.
    m_job->cancel();
}

// Names what the computed days depend on: today, the span, the calendar policy and the holidays.
// The chosen activities and the "better only" switch are left out on purpose, because they filter
// days already computed; changing them keeps the key, and the same computation can serve again.
// Anything new that alters the computed records has to go into this key.
std::string DayFinderPage::currentKey() const
{
    return DayFinder::cacheKey(m_inputs.today, m_state->span, context().policy(),
                               m_inputs.holidays ? &*m_inputs.holidays : nullptr);
}

// Called once, from the constructor, since it installs the page's layout. The order of the
// sections matters to refreshResults, and the styling callback comes after all the widgets it
// touches have been made.
void DayFinderPage::build()
{
    PageContext& page = context();
    const DayFinderStrings strings(page.language());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_list = new ThemedListView(page, this);
    m_list->setObjectName(QStringLiteral("dayFinderList"));
    layout->addWidget(m_list);

    // Introduction.
    auto* intro = new QWidget;
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->setContentsMargins(0, 0, 0, 0);
    introLayout->setSpacing(finderPoints(Spacing::xs));
    auto* title = new StyledTextView(page, TextStyle::title2, qText(strings.title()), intro);
    title->setObjectName(QStringLiteral("title"));
    title->weight(QFont::Bold);
    introLayout->addWidget(title);
    // wraps() and color() return a reference to the view, so the address is taken to get back the
    // pointer that addWidget needs.
    introLayout->addWidget(&(new StyledTextView(page, TextStyle::body, qText(strings.intro()), intro))->wraps());
    introLayout->addWidget(&(new StyledTextView(page, TextStyle::footnote, qText(strings.reference()), intro))
                                ->wraps()
                                .color(DynamicColor::labelSecondary()));
    m_list->addSection({});
    m_list->addRow(intro);

    // Span.
    std::vector<QString> spanNames;
    // Segments follow the order of allSpans, so an index means the same in both. The handler below
    // and refreshControls both rely on it.
    for (const DayFinder::Span span : DayFinder::allSpans)
        spanNames.push_back(qText(strings.spanName(span)));
    m_spans = new SegmentedChoiceView(spanNames, SegmentedChoiceView::Widths::byLabel);
    m_spans->setObjectName(QStringLiteral("spans"));
    for (std::size_t i = 0; i < DayFinder::allSpans.size(); ++i)
        m_spans->segment(i)->setObjectName(QStringLiteral("span-%1").arg(DayFinder::rawValue(DayFinder::allSpans[i])));
    // An index outside the list is ignored. The handler does not mark the segment itself: setSpan
    // ends in refreshControls, which does.
    connect(m_spans, &SegmentedChoiceView::chosen, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < DayFinder::allSpans.size())
            setSpan(DayFinder::allSpans[static_cast<std::size_t>(index)]);
    });
    m_list->addSection(qText(strings.rangeTitle()));
    m_list->addRow(m_spans);

    // Activities.
    auto* activities = new QWidget;
    auto* activityColumn = new QVBoxLayout(activities);
    activityColumn->setContentsMargins(0, 0, 0, 0);
    activityColumn->setSpacing(finderPoints(Spacing::sm));
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, finderPoints(Spacing::xs), 0, finderPoints(Spacing::xs));
    grid->setHorizontalSpacing(finderPoints(Spacing::sm));
    grid->setVerticalSpacing(finderPoints(Spacing::sm));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 10);
    grid->setColumnMinimumWidth(1, 10);
    for (std::size_t i = 0; i < DayFinder::allActivities.size(); ++i) {
        const DayFinder::Activity activity = DayFinder::allActivities[i];
        auto* cell = new ShapeButtonView(page, Radius::md, activities);
        cell->setObjectName(QStringLiteral("activity-") + qText(DayFinder::rawValue(activity)));
        cell->setCheckable(true);
        cell->setAccessibleName(qText(strings.activityName(activity)));
        cell->setMinimumHeight(finderPoints(DesignTokens::minimumHitTarget));
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(finderPoints(Spacing::sm), 2, finderPoints(Spacing::sm), 2);
        row->setSpacing(finderPoints(Spacing::xs));
        auto* mark = new QLabel(cell);
        mark->setObjectName(QStringLiteral("mark"));
        mark->setFixedSize(18, 18);
        // The labels lie on top of the button, so without this a click on the mark or the name
        // would not reach it.
        ShapeButtonView::passClicksThrough(*mark);
        auto* name = new StyledTextView(page, TextStyle::body, qText(strings.activityName(activity)), cell);
        name->wraps();
        ShapeButtonView::passClicksThrough(*name);
        row->addWidget(mark);
        row->addWidget(name, 1);
        // A click, a key or an assistive tool's toggle flips the button; the choice follows it.
        connect(cell, &QAbstractButton::toggled, this, [this, activity](bool checked) {
            // refreshControls also flips these buttons, and that emits toggled as well. Comparing
            // with the state tells the two apart: a click on an activity not yet chosen arrives
            // with checked true while the set lacks it, and so counts as a choice. When the button
            // merely catches up with the state, both agree and nothing happens. Without the test,
            // showing a choice would undo it.
            if (checked != m_state->activities.contains(activity))
                toggleActivity(activity);
        });
        // Fills two columns row by row: the activity at index 5 lands in row 2, column 1.
        grid->addWidget(cell, static_cast<int>(i / 2), static_cast<int>(i % 2));
        m_activityButtons.emplace_back(activity, cell);
    }
    activityColumn->addLayout(grid);
    m_betterOnly = new QCheckBox(qText(strings.betterOnly()), activities);
    m_betterOnly->setObjectName(QStringLiteral("betterOnly"));
    connect(m_betterOnly, &QCheckBox::toggled, this, [this](bool on) { setBetterOnly(on); });
    activityColumn->addWidget(m_betterOnly);
    activityColumn->addWidget(&(new StyledTextView(page, TextStyle::footnote, qText(strings.activitiesNote()), activities))
                                   ->wraps()
                                   .color(DynamicColor::labelSecondary()));
    m_list->addSection(qText(strings.activitiesTitle()));
    m_list->addRow(activities);

    // Search, with its hint or its progress.
    auto* searchBlock = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchBlock);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->setSpacing(finderPoints(Spacing::xs));
    m_searchButton = new QPushButton(qText(strings.search()), searchBlock);
    m_searchButton->setObjectName(QStringLiteral("search"));
    m_searchButton->setMinimumHeight(finderPoints(DesignTokens::minimumHitTarget));
    m_searchButton->setDefault(true);
    connect(m_searchButton, &QPushButton::clicked, this, &DayFinderPage::search);
    searchLayout->addWidget(m_searchButton);
    m_chooseFirst = new StyledTextView(page, TextStyle::footnote, qText(strings.chooseFirst()), searchBlock);
    m_chooseFirst->setObjectName(QStringLiteral("chooseFirst"));
    static_cast<StyledTextView*>(m_chooseFirst)->color(DynamicColor::labelSecondary());
    searchLayout->addWidget(m_chooseFirst);
    m_busy = new QWidget(searchBlock);
    m_busy->setObjectName(QStringLiteral("busy"));
    auto* busyLayout = new QGridLayout(m_busy);
    busyLayout->setContentsMargins(0, 0, 0, 0);
    busyLayout->setVerticalSpacing(finderPoints(Spacing::xs));
    m_progressBar = new QProgressBar(m_busy);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    // The count is written out in m_progressLine below the bar instead.
    m_progressBar->setTextVisible(false);
    m_progressBar->setMaximumHeight(6);
    m_progressLine = new StyledTextView(page, TextStyle::footnote, {}, m_busy);
    m_progressLine->setObjectName(QStringLiteral("progressLine"));
    static_cast<StyledTextView*>(m_progressLine)->color(DynamicColor::labelSecondary());
    auto* cancel = new QToolButton(m_busy);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setText(qText(strings.cancel()));
    cancel->setAutoRaise(true);
    connect(cancel, &QToolButton::clicked, this, &DayFinderPage::cancelSearch);
    busyLayout->addWidget(m_progressBar, 0, 0);
    // Spans both rows, so the button stands centred beside the bar and its line.
    busyLayout->addWidget(cancel, 0, 1, 2, 1, Qt::AlignVCenter);
    busyLayout->addWidget(m_progressLine, 1, 0);
    busyLayout->setColumnStretch(0, 1);
    searchLayout->addWidget(m_busy);
    m_list->addSection({});
    m_list->addRow(searchBlock);

    // Results.
    m_results = new QWidget;
    m_results->setObjectName(QStringLiteral("results"));
    m_resultsLayout = new QVBoxLayout(m_results);
    m_resultsLayout->setContentsMargins(0, 0, 0, 0);
    m_resultsLayout->setSpacing(finderPoints(Spacing::sm));
    // Must remain the last section added: refreshResults hides and shows the last section title it
    // finds in the list, and a section added after this one would have its heading hidden instead.
    m_list->addSection(qText(strings.resultsTitle()));
    m_list->addRow(m_results);

    // The callback asks the context for its colours and fonts on each run and captures none, so it
    // gives the right look whenever it is run again.
    page.follow(this, [this] {
        const DynamicColor accent = context().theme().accent();
        // Disabled while nothing is chosen or the days are being checked: plainly so.
        m_searchButton->setStyleSheet(
            QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: %3px; padding: 6px; }")
                .arg(context().color(accent).name(), context().color(context().theme().onAccent()).name())
                .arg(finderPoints(Radius::md))
            + ThemeColors::disabledButtonRule(context().palette()));
        // The translucent colour has to be written with HexArgb further down, since QColor::name()
        // without a format drops the alpha and would give the solid accent.
        QColor track = context().color(accent);
        track.setAlphaF(0.16F);
        m_progressBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 3px; background: %1; }"
                                                    "QProgressBar::chunk { border-radius: 3px; background: %2; }")
                                         .arg(track.name(QColor::HexArgb), context().color(accent).name()));
        m_searchButton->setFont([this] {
            QFont font = context().font(DesignTokens::TypeRole::body);
            font.setWeight(QFont::DemiBold);
            return font;
        }());
        // A segmented choice: the chosen span on a wash of the accent, in the accent. Set with the look
        // alone: a style sheet set again puts its button back on the application's font.
        QColor wash = context().color(accent);
        wash.setAlphaF(0.16F);
        for (std::size_t i = 0; i < m_spans->count(); ++i) {
            QAbstractButton* segment = m_spans->segment(i);
            segment->setStyleSheet(
                QStringLiteral("QPushButton { border: 1px solid %1; padding: 5px 4px; background: transparent; color: %2; }"
                               "QPushButton:checked { background: %3; color: %4; font-weight: 600; border-color: %4; }")
                    .arg(context().color(DynamicColor::labelSecondary()).name(QColor::HexArgb),
                         context().palette().color(QPalette::WindowText).name(), wash.name(QColor::HexArgb),
                         context().color(accent).name()));
            segment->setFont(context().font(DesignTokens::TypeRole::body));
        }
        // The marks of the activities are pictures tinted with the accent, so they have to be
        // drawn again along with the style sheets.
        refreshControls();
    });
    // A state handed in by the caller may already hold results, which are shown at once; with
    // none, this hides the results section.
    refreshResults();
}

// Brings the controls in line with the state and m_progress and changes neither, so it can be
// called at any time after build and as often as needed.
void DayFinderPage::refreshControls()
{
    PageContext& page = context();
    const QColor accent = page.color(page.theme().accent());
    const QColor secondary = page.color(DynamicColor::labelSecondary());
    // A span that is not in the list leaves no segment chosen.
    const auto chosenSpan = std::ranges::find(DayFinder::allSpans, m_state->span);
    m_spans->setCurrent(chosenSpan == DayFinder::allSpans.end()
                            ? std::nullopt
                            : std::optional(static_cast<std::size_t>(chosenSpan - DayFinder::allSpans.begin())));
    for (const auto& [activity, button] : m_activityButtons) {
        const bool chosen = m_state->activities.contains(activity);
        button->setChecked(chosen);
        // Tells assistive tools about the choice in words, since the mark and the fainter or
        // stronger fill are visible signs only.
        button->setAccessibleDescription(chosen ? qText(DayAccessibility::selectedWord(page.language())) : QString());
        // The cast holds because build puts nothing but ShapeButtonView objects into
        // m_activityButtons.
        auto* cell = static_cast<ShapeButtonView*>(button);
        cell->setPaint({.fill = page.theme().accent(), .fillOpacity = chosen ? 0.12 : 0.04});
        if (auto* mark = button->findChild<QLabel*>(QStringLiteral("mark")))
            mark->setPixmap(chosen ? SymbolIcons::tintedIcon("checkmark", accent).pixmap(16, 16)
                                   : finderRing(secondary, 16));
    }
    {
        // Keeps the box from reporting this change as if the user had made it. The braces end the
        // blocking right after the box is set.
        const QSignalBlocker block(m_betterOnly);
        m_betterOnly->setChecked(m_state->betterOnly);
    }
    // Stays disabled while a search runs as well, so a second one cannot be started from the
    // button; cancelling or finishing clears m_progress and enables it again.
    m_searchButton->setEnabled(!m_state->activities.empty() && !m_progress);
    m_chooseFirst->setVisible(m_state->activities.empty());
    m_busy->setVisible(m_progress.has_value());
    if (m_progress) {
        const auto [done, total] = *m_progress;
        // A range of 0 to 0 would turn the bar into an endless busy indicator, so the top is at
        // least 1.
        m_progressBar->setRange(0, static_cast<int>(std::max<std::int64_t>(total, 1)));
        // QProgressBar ignores a value outside its range, so the count is capped at the top. With
        // a total of 0 the range is 0 to 1, and a count of 3 shows as 1.
        m_progressBar->setValue(static_cast<int>(std::min<std::int64_t>(done, std::max<std::int64_t>(total, 1))));
        m_progressLine->setText(qText(DayFinderStrings(page.language()).progress(done, total)));
    }
}

// Throws away the rows and builds them again from the state. It is called after a change to the
// results, the day, the holidays or the choices, and copes with there being no results at all.
void DayFinderPage::refreshResults()
{
    PageContext& page = context();
    const Language language = page.language();
    const DayFinderStrings strings(language);
    // Results found in another language take this one's lunar labels.
    if (m_state->results)
        DayFinder::relabel(*m_state->results, page.policy());
    // takeAt hands over the layout item but not its widget, so both are disposed of. The widget
    // goes later, once control is back in the event loop, because a click inside one of these rows
    // may be what led here. Until then, old and new rows with the same object name can exist side
    // by side.
    while (QLayoutItem* item = m_resultsLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // No results and an empty list are different things: without a search the whole section is
    // hidden, while a search that found nothing shows the summary and the "empty" text.
    const bool shown = m_state->results.has_value();
    // The section's heading and row go with the results.
    if (QWidget* row = m_results->parentWidget())
        row->setVisible(shown);
    const auto headings = m_list->findChildren<QLabel*>(QStringLiteral("sectionTitle"));
    // The results section was added last, so its heading is the last one found.
    if (!headings.isEmpty())
        headings.back()->setVisible(shown);
    if (shown) {
        const auto& results = *m_state->results;
        const std::string names = strings.names(m_state->activities);
        auto* summary = new QWidget(m_results);
        summary->setObjectName(QStringLiteral("summary"));
        auto* summaryLayout = new QVBoxLayout(summary);
        summaryLayout->setContentsMargins(0, 0, 0, 0);
        summaryLayout->setSpacing(2);
        auto* found = new StyledTextView(page, TextStyle::headline, qText(strings.found(static_cast<std::int64_t>(results.size()))), summary);
        found->setObjectName(QStringLiteral("found"));
        summaryLayout->addWidget(found);
        summaryLayout->addWidget(&(new StyledTextView(page, TextStyle::footnote, qText(strings.favourableFor(names)), summary))
                                      ->wraps()
                                      .color(DynamicColor::labelSecondary()));
        const HolidayCalendar* holidays = m_inputs.holidays ? &*m_inputs.holidays : nullptr;
        // The notices go by all the days of the span, not by those found, so one can appear even
        // when the list is empty. A span that runs over New Year can bring one for each of its two
        // years.
        const std::vector<CivilDate> days = DayFinder::dates(m_inputs.today, m_state->span);
        for (const std::int64_t year : DayFinder::unannouncedYears(days, holidays, page.policy())) {
            auto* notice = new StyledTextView(page, TextStyle::footnote, qText(HolidayStrings(language).finderNotice(year)), summary);
            notice->setObjectName(QStringLiteral("holidayNotice"));
            notice->wraps().color(DynamicColor::labelSecondary());
            summaryLayout->addWidget(notice);
        }
        m_resultsLayout->addWidget(summary);
        if (results.empty()) {
            auto* empty = new StyledTextView(page, TextStyle::body, qText(strings.empty()), m_results);
            empty->setObjectName(QStringLiteral("empty"));
            empty->wraps().color(DynamicColor::labelSecondary());
            m_resultsLayout->addWidget(empty);
        }
        for (const DayFinder::DayRecord& record : results)
            m_resultsLayout->addWidget(resultRow(record));
        auto* footer = new QWidget(m_results);
        auto* footerLayout = new QVBoxLayout(footer);
        footerLayout->setContentsMargins(0, finderPoints(Spacing::sm), 0, 0);
        footerLayout->setSpacing(finderPoints(Spacing::xs));
        for (const std::string_view text : {strings.reference(), Labels(language).culturalNote()})
            footerLayout->addWidget(&(new StyledTextView(page, TextStyle::footnote, qText(text), footer))
                                         ->wraps()
                                         .color(DynamicColor::labelSecondary()));
        m_resultsLayout->addWidget(footer);
    }
    // Scrolling depends on the number of results alone. From hidden to 5, or from 5 to 3, the list
    // moves to the summary; a refresh that again gives 5, such as new lunar labels or another
    // today, leaves the reader's place alone. Hiding the results stores no count, so the next
    // search scrolls even if it finds as many as before.
    const std::optional<std::size_t> count = shown ? std::optional(m_state->results->size()) : std::nullopt;
    if (count != m_shownCount) {
        m_shownCount = count;
        // Waits for the event loop because the new rows have no positions yet. With the page as
        // context, the call is dropped if the page is deleted first.
        if (shown)
            QTimer::singleShot(0, this, [this] {
                // The results may have been hidden again between the request and this call.
                if (!m_results->isVisible())
                    return;
                // A row above that changed (the progress line that went) would leave the place
                // measured with the old heights.
                m_list->layOutNow();
                QWidget* content = m_list->widget();
                // The summary opens the results: the top of its row (with the row's margin above the
                // text), as placed in the whole list, not in its own group.
                const QWidget* row = m_results->parentWidget() ? m_results->parentWidget() : m_results;
                m_list->verticalScrollBar()->setValue(row->mapTo(content, QPoint(0, 0)).y());
            });
    }
    // Sent on every rebuild, also when the results were hidden or came out the same.
    emit resultsChanged();
}

// Builds one found day: a large button with its date, distance, lunar date and pills, and below it
// the actions to add and to share. The record belongs to the state and can be replaced while the
// row still exists, so the handlers keep their own copy of the day or the record and never the
// reference.
QWidget* DayFinderPage::resultRow(const DayFinder::DayRecord& record)
{
    PageContext& page = context();
    const Language language = page.language();
    const DayFinderStrings strings(language);
    const DynamicColor accent = page.theme().accent();
    auto* row = new QWidget(m_results);
    row->setObjectName(QStringLiteral("result-") + finderDayName(record.date));
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, finderPoints(Spacing::xs), 0, finderPoints(Spacing::xs));
    layout->setSpacing(finderPoints(Spacing::xs));

    auto* open = new ShapeButtonView(page, Radius::md, row);
    open->setObjectName(QStringLiteral("open"));
    open->setCursor(Qt::PointingHandCursor);
    auto* openLayout = new QVBoxLayout(open);
    openLayout->setContentsMargins(0, 0, 0, 0);
    openLayout->setSpacing(finderPoints(Spacing::xs));
    auto* date = new StyledTextView(page, TextStyle::body, qText(strings.fullDate(record.date)), open);
    date->setObjectName(QStringLiteral("date"));
    date->weight(QFont::DemiBold);
    const std::int64_t distanceDays = EventAlerts::daysBetween(m_inputs.today, record.date);
    // Where there is no text for the distance, the word for today takes its place.
    const std::string distanceText = DayDistanceStrings{language}.text(distanceDays).value_or(std::string(strings.today()));
    auto* distance = new StyledTextView(page, TextStyle::footnote, qText(distanceText), open);
    distance->setObjectName(QStringLiteral("distance"));
    distance->color(accent);
    for (QWidget* child : {static_cast<QWidget*>(date), static_cast<QWidget*>(distance)})
        ShapeButtonView::passClicksThrough(*child);
    auto* line1 = new FinderDateLine(date, distance, open);
    line1->setObjectName(QStringLiteral("dateLine"));
    // The line itself covers the button too, so the gap between its two labels would swallow
    // clicks if only the labels let them through.
    ShapeButtonView::passClicksThrough(*line1);
    openLayout->addWidget(line1);
    auto* line2 = new QHBoxLayout;
    line2->setSpacing(finderPoints(Spacing::sm));
    if (record.lunar) {
        auto* lunar = new StyledTextView(page, TextStyle::footnote, qText(*record.lunar), open);
        lunar->setObjectName(QStringLiteral("lunar"));
        lunar->color(DynamicColor::labelSecondary());
        ShapeButtonView::passClicksThrough(*lunar);
        line2->addWidget(lunar);
    }
    auto* grade = finderPill(page, qText(AlmanacDayPresenter::tierName(record.tier, language)), accent, true, open);
    grade->setObjectName(QStringLiteral("grade"));
    line2->addWidget(grade);
    if (record.holiday) {
        // A holiday mark of the work kind is drawn in the quieter secondary colour, so that it
        // does not look like a day off.
        const DynamicColor tint = record.holiday->kind == HolidayMark::Kind::work ? DynamicColor::labelSecondary() : accent;
        auto* holiday = finderPill(page, qText(HolidayStrings(language).pill(*record.holiday)), tint, false, open);
        holiday->setObjectName(QStringLiteral("dayFinder.holiday"));
        line2->addWidget(holiday);
    }
    line2->addStretch(1);
    openLayout->addLayout(line2);
    // The button is read as its lines show: date, distance, lunar date, grade, holiday.
    QStringList spoken{date->text(), distance->text()};
    if (record.lunar)
        spoken << qText(*record.lunar);
    // Taken from the pill instead of being worded again, so the spoken grade cannot drift from the
    // one shown.
    spoken << grade->accessibleName();
    // Looked up by name because the pointer made above is gone with its block, and not every day
    // has such a pill.
    if (const auto* holiday = open->findChild<ShapeButtonView*>(QStringLiteral("dayFinder.holiday")))
        spoken << holiday->accessibleName();
    open->setAccessibleName(spoken.join(QStringLiteral(", ")));
    connect(open, &QAbstractButton::clicked, this, [this, day = record.date] {
        // The callback is optional, and calling an empty std::function would throw.
        if (m_inputs.onOpenDay)
            m_inputs.onOpenDay(day);
    });
    layout->addWidget(open);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(finderPoints(Spacing::md));
    const QColor accentColor = page.color(accent);
    auto* add = new QToolButton(row);
    add->setObjectName(QStringLiteral("add"));
    add->setAutoRaise(true);
    add->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    add->setIcon(SymbolIcons::tintedIcon("calendar", accentColor));
    add->setText(qText(strings.addToSchedule()));
    add->setMinimumHeight(finderPoints(DesignTokens::minimumHitTarget));
    connect(add, &QToolButton::clicked, this, [this, day = record.date] {
        // Language and activities are read at the moment of the click, not when the row was made,
        // so the entry carries the names that are chosen then.
        const DayFinderStrings now(context().language());
        if (m_inputs.onAddToSchedule)
            m_inputs.onAddToSchedule(day, now.names(m_state->activities), std::string(now.eventNote()));
    });
    auto* share = new QToolButton(row);
    share->setObjectName(QStringLiteral("share"));
    share->setAutoRaise(true);
    share->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    share->setIcon(SymbolIcons::tintedIcon("square.and.arrow.up", accentColor));
    share->setText(qText(strings.share()));
    share->setMinimumHeight(finderPoints(DesignTokens::minimumHitTarget));
    // The menu outlives this click, so it gets a record of its own through the copies made here
    // and in shareMenu.
    connect(share, &QToolButton::clicked, this, [this, share, record] { shareMenu(share, record); });
    for (QToolButton* button : {add, share}) {
        // Starts from the button's own palette, so that colours other than the text keep their
        // values.
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, accentColor);
        button->setPalette(palette);
        button->setFont(page.font(DesignTokens::TypeRole::meta));
    }
    actions->addWidget(add);
    actions->addWidget(share);
    actions->addStretch(1);
    layout->addLayout(actions);
    return row;
}

// The card names the activities chosen at the time of the call and counts from the page's today,
// so the same record can give a different picture later.
QImage DayFinderPage::shareImage(const DayFinder::DayRecord& record) const
{
    const DayFinderShareCard card = DayFinderShareCard::make(
        {.date = record.date, .lunar = record.lunar, .tier = record.tier, .holiday = record.holiday},
        DayFinderStrings(context().language()).names(m_state->activities), m_inputs.today, context().policy());
    return ShareCardRenderer::finderCard(card);
}

void DayFinderPage::shareMenu(QAbstractButton* anchor, const DayFinder::DayRecord& record)
{
    const Language language = context().language();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("shareMenu"));
    // popup() returns at once while the menu is still open, so the menu must live on the heap and
    // delete itself after it closes. Without this, each use would leave one more menu behind as a
    // child of the page.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* save = menu->addAction(qText(TodayView::saveImageTitle(language)));
    save->setObjectName(QStringLiteral("saveImage"));
    QAction* copy = menu->addAction(qText(TodayView::copyImageTitle(language)));
    copy->setObjectName(QStringLiteral("copyImage"));
    // Makes the card here instead of calling shareImage because the file name comes from the card
    // as well. The two have to be changed together, or a saved and a copied picture would differ.
    connect(save, &QAction::triggered, this, [this, record] {
        const DayFinderShareCard card = DayFinderShareCard::make(
            {.date = record.date, .lunar = record.lunar, .tier = record.tier, .holiday = record.holiday},
            DayFinderStrings(context().language()).names(m_state->activities), m_inputs.today, context().policy());
        (void)ShareImageActions::save(ShareCardRenderer::finderCard(card), qText(card.fileName()), context().language(),
                                      this);
    });
    connect(copy, &QAction::triggered, this, [this, record] { ShareImageActions::copy(shareImage(record)); });
    // Opens at the lower left corner of the button that was pressed.
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// Answers from the cache if the state has days for the same key; otherwise it starts the job and
// returns at once, and the results arrive later through the finishing function.
void DayFinderPage::search()
{
    // Taken once at the start and carried along to finish, so the days are filed under the inputs
    // they were computed from, even if today or the holidays change in the meantime.
    const std::string key = currentKey();
    if (m_state->answerFromCache(key)) {
        refreshResults();
        return;
    }
    const std::vector<CivilDate> days = DayFinder::dates(m_inputs.today, m_state->span);
    // Set before the job starts, so the button is disabled and the progress line appears without
    // waiting for the first report. A span of 90 days begins as 0 of 90.
    m_progress = std::pair<std::int64_t, std::int64_t>(0, static_cast<std::int64_t>(days.size()));
    refreshControls();
    // The computation works on copies of the days, the policy and the holidays, so the page can
    // change its inputs meanwhile. It captures this but must not touch the page: that is left to
    // the function it returns, which is the place for all changes to widgets and state.
    m_job->start([this, key, days, policy = context().policy(), holidays = m_inputs.holidays](const LatestJob::Handle& job)
                     -> std::function<void()> {
        std::vector<DayFinder::DayRecord> records;
        try {
            records = DayFinder::records(
                days, policy, holidays ? &*holidays : nullptr,
                [&job](std::int64_t done, std::int64_t total) { job.progress(done, total); },
                [&job] { return job.isCancelled(); });
        } catch (const DayFinder::Cancelled&) {
            // An empty function means there is nothing to deliver. The progress is not cleared
            // here, as cancelSearch has already done so for a search the user stopped.
            return {};
        }
        // Marked mutable because the records are moved on into the state, which would otherwise be
        // a copy of a const capture.
        return [this, key, records = std::move(records)]() mutable {
            m_state->finish(key, std::move(records));
            // Cleared before the refreshes, so the progress line is gone from the page by the time
            // refreshResults asks for the scroll to the summary.
            m_progress.reset();
            refreshControls();
            refreshResults();
        };
    });
}

// Redraws the days already found with their new distances but does not search again. The next
// search gets a new key, since today is part of it.
void DayFinderPage::setToday(const CivilDate& today)
{
    if (today == m_inputs.today)
        return;
    m_inputs.today = today;
    refreshResults();
}

// Like a new today, this redraws without searching: the notices follow the new calendar, while the
// holiday pills still come from the records as they were found.
void DayFinderPage::setHolidays(std::optional<HolidayCalendar> holidays)
{
    if (holidays == m_inputs.holidays)
        return;
    m_inputs.holidays = std::move(holidays);
    refreshResults();
}

// Does no harm when nothing is running, which setSpan relies on. Results already shown stay as
// they are.
void DayFinderPage::cancelSearch()
{
    m_job->cancel();
    m_progress.reset();
    refreshControls();
}

void DayFinderPage::setSpan(DayFinder::Span span)
{
    if (span != m_state->span) {
        // The state learns of the new span first. A search still running was started for the old
        // one, so it is stopped before the list is drawn again.
        m_state->changeSpan(span);
        cancelSearch();
        refreshResults();
    }
    // Runs for an unchanged span as well, so that a second click on the chosen segment leaves it
    // marked.
    refreshControls();
}

void DayFinderPage::toggleActivity(DayFinder::Activity activity)
{
    // erase returns how many entries it removed: 1 means the activity was chosen and now is not, 0
    // means it was not and has to be added.
    if (!m_state->activities.erase(activity))
        m_state->activities.insert(activity);
    // The key is the same before and after the choice, so the state can filter days it already
    // holds. No search is started here.
    m_state->refilter(currentKey());
    refreshControls();
    refreshResults();
}

void DayFinderPage::setBetterOnly(bool betterOnly)
{
    // The checkbox reports here, and so may other callers; an unchanged value ends here without a
    // needless rebuild of the list.
    if (betterOnly == m_state->betterOnly)
        return;
    m_state->betterOnly = betterOnly;
    m_state->refilter(currentKey());
    refreshControls();
    refreshResults();
}

void DayFinderPage::showEvent(QShowEvent* event)
{
    PageView::showEvent(event);
    // Searches unasked when the page is opened with activities chosen and no results yet. A
    // spontaneous event comes from the window system, such as a window restored after being
    // minimised, and does not count as opening the page. Results kept from an earlier visit also
    // prevent a new search, whereas one cut short by leaving the page starts again on return.
    if (m_inputs.autoSearch && !event->spontaneous() && !m_state->results && !m_state->activities.empty() && !m_progress)
        search();
}

void DayFinderPage::hideEvent(QHideEvent* event)
{
    // Leaving the page stops the computation and its progress line with it; results stay.
    if (!event->spontaneous() && m_progress)
        cancelSearch();
    // Comes after the cancelling, so the controls are already in their idle state when the base
    // class handles the event. Minimising the window is spontaneous and lets a search run on.
    PageView::hideEvent(event);
}

} // namespace VeltraneUI
