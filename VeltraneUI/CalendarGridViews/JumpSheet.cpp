/*
 * Lets the user pick a date on Gregorian or lunar wheels, or through three shortcuts, and reports
 * the choice as a signal. The picked values live in m_wheels; the combo boxes only mirror them. A
 * change on a wheel is written to m_wheels, after which refreshWheels rebuilds the wheels from it,
 * because the number of days and the leap option depend on the year and month. The flag m_filling
 * keeps that rebuild from being taken for user input. Done, Today, first of month and next solar
 * term all leave through jumpTo.
 */
#include "CalendarGridViews/JumpSheet.h"

#include "CalendarGrid/JumpSheetCopy.h"
#include "Foundation/JumpLanding.h"
#include "Foundation/Labels.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/VeltraneFont.h"

#include <CalendarCore/SolarTermCalculator.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

// A wheel whose rows stand for numbers (their data). Typed digits pick the row of the number typed so
// far, or failing that the first whose number starts with it, so "1" picks 1 and "1", "7" picks 17
// whatever row was showing; the stock search would move on from the current row instead.
class NumberWheel final : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const QString text = event->text();
        // Only a single digit, plain or with Shift or the keypad, is handled here; arrows, letters
        // and shortcuts keep the stock behaviour.
        if (text.size() != 1 || !text.front().isDigit() || event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) {
            QComboBox::keyPressEvent(event);
            return;
        }
        // A pause longer than the platform's keyboard input interval starts a new number. The
        // timer is invalid until the first digit, hence the first test.
        if (!m_typing.isValid() || m_typing.elapsed() > QApplication::keyboardInputInterval())
            m_typed.clear();
        // Restarted on each digit, so the limit applies to the gap between two keys and not to the
        // whole number.
        m_typing.start();
        m_typed += text;
        int row = rowFor(m_typed);
        // When the longer number fits no row, the last digit begins a new one: on rows 1 to 12,
        // "1" then "3" gives "13", which matches nothing, so "3" picks 3.
        if (row < 0) {
            m_typed = text;
            row = rowFor(m_typed);
        }
        // Each digit that finds a row moves the wheel at once, so typing a year passes through
        // other years on the way. A lone "0" on rows 1 to 12 finds none and leaves the row alone.
        if (row >= 0)
            setCurrentIndex(row);
        event->accept();
    }

private:
    // An exact match wins over a number that merely starts with the digits. On rows 1 to 12, "1"
    // gives row 0, "12" gives row 11 and "13" gives -1.
    [[nodiscard]] int rowFor(const QString& typed) const
    {
        int firstStartingWith = -1;
        for (int row = 0; row < count(); ++row) {
            const QString number = QString::number(itemData(row).toLongLong());
            if (number == typed)
                return row;
            if (firstStartingWith < 0 && number.startsWith(typed))
                firstStartingWith = row;
        }
        return firstStartingWith;
    }

    // Kept apart from the rows, so the digits survive when a pick makes the sheet clear and refill
    // this wheel between two keys.
    QString m_typed;
    QElapsedTimer m_typing;
};

// Passed a null parent, the wheel belongs to nobody until a layout installed on a widget adopts
// it.
QComboBox* wheel(const char* name, QWidget* parent)
{
    auto* box = new NumberWheel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return box;
}

// Fills `box` with rows first...last, each tagged with its value, and selects `value`.
template <class Label>
void fill(QComboBox* box, std::int64_t first, std::int64_t last, std::int64_t value, Label label)
{
    // Clearing, adding the first row and selecting all emit currentIndexChanged, so callers must
    // hold m_filling around this.
    box->clear();
    for (std::int64_t n = first; n <= last; ++n)
        box->addItem(QString::fromStdString(label(n)), QVariant::fromValue<qlonglong>(n));
    // A value outside first...last is not found; the index becomes -1 and the wheel shows no
    // selection.
    box->setCurrentIndex(box->findData(QVariant::fromValue<qlonglong>(value)));
}

// Gives 0 when no row is selected, since an empty variant converts to 0.
std::int64_t valueOf(const QComboBox* box)
{
    return box->currentData().toLongLong();
}

CalendarCore::CalendarBasis basisOf(const PageContext& context)
{
    return context.policy().calendarBasis();
}

} // namespace

// Members are initialised in declaration order, so m_lookup must be declared ahead of m_wheels,
// which is seeded from it. The widgets start without a parent and get one as the layouts below
// take them in.
JumpSheet::JumpSheet(PageContext& context, const CivilDate& initial, const CivilDate& today, QWidget* parent)
    : ThemedSheet(context, parent),
      m_context(context),
      m_lookup(LunarLookup::shared(basisOf(context))),
      m_initial(initial),
      m_todayDate(today),
      m_wheels(JumpWheels::seeded(initial, m_lookup)),
      m_gregorianMode(new QPushButton),
      m_lunarMode(new QPushButton),
      m_sections(new QStackedWidget),
      m_gy(wheel("gregorianYear", nullptr)),
      m_gm(wheel("gregorianMonth", nullptr)),
      m_gd(wheel("gregorianDay", nullptr)),
      m_ly(wheel("lunarYear", nullptr)),
      m_lm(wheel("lunarMonth", nullptr)),
      m_ld(wheel("lunarDay", nullptr)),
      m_leap(new QCheckBox),
      m_leapNote(new QLabel),
      m_range(new QLabel),
      m_today(new QPushButton),
      m_firstOfMonth(new QPushButton),
      m_nextTerm(new QPushButton),
      m_cancel(new QPushButton),
      m_done(new QPushButton),
      m_title(new QLabel)
{
    setObjectName(QStringLiteral("jumpSheet"));
    auto* content = new QWidget;
    const int sm = static_cast<int>(Spacing::sm);
    const int md = static_cast<int>(Spacing::md);

    m_title->setObjectName(QStringLiteral("title"));
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_done->setObjectName(QStringLiteral("done"));
    m_done->setDefault(true);
    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(m_cancel);
    // Equal stretches on both sides of the title share the spare width and push the buttons to the
    // edges.
    toolbar->addStretch(1);
    toolbar->addWidget(m_title);
    toolbar->addStretch(1);
    toolbar->addWidget(m_done);

    m_gregorianMode->setObjectName(QStringLiteral("gregorianMode"));
    m_lunarMode->setObjectName(QStringLiteral("lunarMode"));
    auto* modes = new QButtonGroup(this);
    for (QPushButton* button : {m_gregorianMode, m_lunarMode}) {
        button->setCheckable(true);
        modes->addButton(button);
    }
    modes->setExclusive(true);
    auto* segmentRow = new QWidget;
    segmentRow->setObjectName(QStringLiteral("modes"));
    auto* segment = new QHBoxLayout(segmentRow);
    segment->setContentsMargins(0, 0, 0, 0);
    segment->setSpacing(0);
    segment->addWidget(m_gregorianMode);
    segment->addWidget(m_lunarMode);
    paintSegments(context, segmentRow);

    auto* gregorian = new QWidget;
    auto* gregorianRow = new QHBoxLayout(gregorian);
    gregorianRow->setContentsMargins(0, 0, 0, 0);
    for (QComboBox* box : {m_gy, m_gm, m_gd})
        gregorianRow->addWidget(box, 1);
    auto* lunar = new QWidget;
    auto* lunarColumn = new QVBoxLayout(lunar);
    lunarColumn->setContentsMargins(0, 0, 0, 0);
    auto* lunarRow = new QHBoxLayout;
    for (QComboBox* box : {m_ly, m_lm, m_ld})
        lunarRow->addWidget(box, 1);
    lunarColumn->addLayout(lunarRow);
    m_leap->setObjectName(QStringLiteral("leapMonth"));
    m_leapNote->setObjectName(QStringLiteral("leapNote"));
    m_leapNote->setWordWrap(true);
    m_leapNote->setTextFormat(Qt::PlainText);
    lunarColumn->addWidget(m_leap);
    lunarColumn->addWidget(m_leapNote);
    // The order of these two calls fixes the page indices that refreshWheels selects by: 0
    // Gregorian, 1 lunar.
    m_sections->addWidget(gregorian);
    m_sections->addWidget(lunar);
    m_range->setObjectName(QStringLiteral("supportedRange"));
    m_range->setWordWrap(true);
    m_range->setTextFormat(Qt::PlainText);

    m_today->setObjectName(QStringLiteral("today"));
    m_firstOfMonth->setObjectName(QStringLiteral("firstOfMonth"));
    m_nextTerm->setObjectName(QStringLiteral("nextSolarTerm"));
    auto* shortcuts = new QHBoxLayout;
    for (QPushButton* button : {m_today, m_firstOfMonth, m_nextTerm}) {
        button->setFlat(true);
        shortcuts->addWidget(button);
        // Stretches go between the buttons only, so the last one ends flush with the right edge.
        if (button != m_nextTerm)
            shortcuts->addStretch(1);
    }

    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(md + sm, md, md + sm, md);
    page->setSpacing(md);
    page->addLayout(toolbar);
    page->addWidget(segmentRow);
    page->addWidget(m_sections);
    page->addWidget(m_range);
    page->addLayout(shortcuts);
    page->addStretch(1);
    setContent(content);

    connect(m_gregorianMode, &QPushButton::clicked, this, [this] { setMode(JumpWheels::Mode::gregorian); });
    connect(m_lunarMode, &QPushButton::clicked, this, [this] { setMode(JumpWheels::Mode::lunar); });
    // Wraps a change to m_wheels as a slot for a wheel. The index argument is ignored because the
    // value is read from the row's data.
    const auto changed = [this](auto apply) {
        return [this, apply](int) {
            if (m_filling)
                return;
            apply();
            refreshWheels();
        };
    };
    // The new year is paired with the month held in m_wheels. The rebuild then resizes the day
    // wheel: February going from 2024 to 2023 drops from 29 rows to 28.
    connect(m_gy, &QComboBox::currentIndexChanged, this, changed([this] { m_wheels.setGregorian(valueOf(m_gy), m_wheels.gm); }));
    connect(m_gm, &QComboBox::currentIndexChanged, this, changed([this] { m_wheels.setGregorian(m_wheels.gy, valueOf(m_gm)); }));
    // A plain assignment is enough, since the wheel offers only days of the current month and no
    // other wheel depends on the day.
    connect(m_gd, &QComboBox::currentIndexChanged, this, changed([this] { m_wheels.gd = valueOf(m_gd); }));
    connect(m_ly, &QComboBox::currentIndexChanged, this, changed([this] { m_wheels.setLunar(valueOf(m_ly), m_wheels.lm, m_lookup); }));
    connect(m_lm, &QComboBox::currentIndexChanged, this, changed([this] { m_wheels.setLunar(m_wheels.ly, valueOf(m_lm), m_lookup); }));
    connect(m_ld, &QComboBox::currentIndexChanged, this, changed([this] { m_wheels.ld = valueOf(m_ld); }));
    // The signal toggled also fires for setChecked in refreshWheels, hence the guard. After a
    // user's click the rebuild makes the box show whatever m_wheels.isLeap then holds.
    connect(m_leap, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        m_wheels.setLeap(on, m_lookup);
        refreshWheels();
    });
    connect(m_cancel, &QPushButton::clicked, this, &JumpSheet::cancelRequested);
    connect(m_done, &QPushButton::clicked, this, &JumpSheet::done);
    connect(m_today, &QPushButton::clicked, this, [this] { jumpTo(m_todayDate); });
    // Counts from the date the sheet was opened with, not from the wheels: opened on 17 May, it
    // goes to 1 May even if the wheels show August.
    connect(m_firstOfMonth, &QPushButton::clicked, this, [this] { jumpTo({m_initial.year, m_initial.month, 1}); });
    connect(m_nextTerm, &QPushButton::clicked, this, &JumpSheet::nextSolarTerm);
    // Comes last because refresh touches every widget built above; the constructor itself sets no
    // texts, fonts or rows.
    context.follow(this, [this] { refresh(); });
}

JumpSheet::~JumpSheet() = default;

std::string JumpSheet::titleText(Language language)
{
    return std::string(JumpSheetCopy::text(JumpSheetCopy::Text::title, language));
}

std::string JumpSheet::lunarMonthText(std::int64_t month, Language language)
{
    return JumpSheetCopy::lunarMonthText(month, language);
}

std::string JumpSheet::lunarDayText(std::int64_t day, Language language)
{
    return JumpSheetCopy::lunarDayText(day, language);
}

// Takes the same way out as the Cancel button. It only emits the signal, so closing the sheet is
// left to whoever receives it.
void JumpSheet::reject()
{
    emit cancelRequested();
}

// Nothing is converted between calendars: each set of wheels keeps its own values, and switching
// back shows the earlier picks.
void JumpSheet::setMode(JumpWheels::Mode mode)
{
    m_wheels.mode = mode;
    refreshWheels();
}

// Reapplies all that depends on language, type size or theme. It ends with the wheels because
// their row labels are localised too; the picks survive in m_wheels.
void JumpSheet::refresh()
{
    const Language language = m_context.language();
    m_title->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::title, language)));
    setWindowTitle(m_title->text());
    m_cancel->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::cancel, language)));
    m_done->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::done, language)));
    m_gregorianMode->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::gregorian, language)));
    m_lunarMode->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::lunar, language)));
    m_leap->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::leapMonth, language)));
    m_today->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::today, language)));
    m_firstOfMonth->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::firstOfMonth, language)));
    m_nextTerm->setText(qText(JumpSheetCopy::text(JumpSheetCopy::Text::nextSolarTerm, language)));
    // The same query as in nextSolarTerm, so the button is enabled only when a term can be found.
    m_nextTerm->setEnabled(CalendarCore::SolarTermCalculator::next({m_initial.year, m_initial.month, m_initial.day},
                                                                   basisOf(m_context))
                               .has_value());
    m_range->setText(QString::fromStdString(Labels{language}.supportedRange()));

    const QFont footnote = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    for (QLabel* label : {m_range, m_leapNote}) {
        label->setFont(footnote);
        // Changes one role in a copy of the palette, so the label's other colours stay as they
        // are.
        QPalette colours = label->palette();
        colours.setColor(QPalette::WindowText, secondary);
        label->setPalette(colours);
    }
    const QFont callout = textStyleFont(TextStyle::callout, FontDesign::standard, m_context.typeSize(), language);
    const QColor accent = m_context.color(m_context.theme().accent());
    for (QPushButton* button : {m_today, m_firstOfMonth, m_nextTerm}) {
        button->setFont(callout);
        QPalette colours = button->palette();
        colours.setColor(QPalette::ButtonText, accent);
        button->setPalette(colours);
    }
    refreshWheels();
}

void JumpSheet::refreshWheels()
{
    const Language language = m_context.language();
    const Labels labels{language};
    // Without this flag, clearing the year wheel would send its slot a value of 0, which would
    // overwrite the pick and start another rebuild inside this one. No return may come between
    // here and the reset.
    m_filling = true;
    fill(m_gy, JumpWheels::firstGregorianYear, JumpWheels::lastGregorianYear, m_wheels.gy,
         [&](std::int64_t n) { return labels.yearLabel(n); });
    fill(m_gm, 1, 12, m_wheels.gm, [&](std::int64_t n) { return labels.monthLabel(n); });
    fill(m_gd, 1, JumpLanding::daysInMonth(m_wheels.gy, m_wheels.gm), m_wheels.gd,
         [&](std::int64_t n) { return labels.dayLabel(n); });
    fill(m_ly, JumpWheels::firstLunarYear, JumpWheels::lastLunarYear, m_wheels.ly,
         [&](std::int64_t n) { return labels.yearLabel(n); });
    fill(m_lm, 1, 12, m_wheels.lm, [&](std::int64_t n) { return lunarMonthText(n, language); });
    fill(m_ld, 1, m_wheels.lunarMonthLength(m_lookup), m_wheels.ld, [&](std::int64_t n) { return lunarDayText(n, language); });
    // Box and note complement each other: when the month has no leap option the box is disabled
    // and the note appears.
    const bool leapAvailable = m_wheels.leapAvailable(m_lookup);
    m_leap->setChecked(m_wheels.isLeap);
    m_leap->setEnabled(leapAvailable);
    m_leapNote->setVisible(!leapAvailable);
    m_leapNote->setText(QString::fromStdString(labels.noLeapMonth(m_wheels.ly, m_wheels.lm, basisOf(m_context))));
    // The flag can drop here because the mode buttons are wired to clicked, which setChecked does
    // not emit.
    m_filling = false;

    const bool lunar = m_wheels.mode == JumpWheels::Mode::lunar;
    // An exclusive group ignores unchecking its checked button. Going to lunar, this call
    // therefore does nothing, and checking the lunar button on the next line is what releases this
    // one.
    m_gregorianMode->setChecked(!lunar);
    m_lunarMode->setChecked(lunar);
    m_sections->setCurrentIndex(lunar ? 1 : 0);
    // Done is available only while the wheels name a date that target can resolve.
    m_done->setEnabled(m_wheels.target(m_lookup).has_value());
}

// Resolves the target afresh and emits nothing if there is none.
void JumpSheet::done()
{
    if (const auto target = m_wheels.target(m_lookup))
        jumpTo(*target);
}

void JumpSheet::jumpTo(const CivilDate& date)
{
    emit jumpRequested(static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day));
}

void JumpSheet::nextSolarTerm()
{
    // Searches from the opening date, whatever the wheels show.
    const auto next = CalendarCore::SolarTermCalculator::next({m_initial.year, m_initial.month, m_initial.day},
                                                              basisOf(m_context));
    if (next)
        jumpTo({next->year, next->month, next->day});
}

} // namespace VeltraneUI
