#include "TodayViews/TodayView.h"

#include "DayPresentationViews/AlmanacRowView.h"
#include "DayPresentationViews/ContentKindSectionView.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/Spacing.h"
#include "HolidaysViews/HolidayNoteCard.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SurfaceCardView.h"
#include "Today/NowMarksTimer.h"
#include "Today/TodayCopy.h"
#include "TodayViews/DayAlmanacView.h"
#include "TodayViews/DayHeaderView.h"
#include "TodayViews/IconLinkLabelView.h"
#include "TodayViews/ProvenanceSheet.h"
#include "TodayViews/ShareCardRenderer.h"
#include "TodayViews/ShareImageActions.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <utility>

namespace VeltraneUI {

namespace {

QString todaySectionName(TodayScreen::Section section)
{
    static constexpr std::array<const char*, 12> names{
        "header", "holidayNote", "countdown", "agenda", "calendar", "sky", "localNotes", "referenceHeading",
        "almanac", "shareAndReport", "disclaimer", "sourceNote"};
    return QStringLiteral("section-") + QLatin1String(names[static_cast<std::size_t>(section)]);
}

QVBoxLayout* todayColumn(QWidget* host, double spacing, double margin = 0)
{
    auto* column = new QVBoxLayout(host);
    const int inset = static_cast<int>(margin);
    column->setContentsMargins(inset, inset, inset, inset);
    column->setSpacing(static_cast<int>(spacing));
    return column;
}

// A flat button around a label, at least 44 points high and as high as the label's lines need at the
// width it gets, in whatever text size the label is set later.
QPushButton* todayLinkButton(QWidget* label, const QString& name)
{
    auto* button = new QPushButton;
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; text-align: left; padding: 0; }"));
    // A push button keeps the height of its own hint; this one takes its label's.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    button->setSizePolicy(policy);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->setMinimumHeight(44);
    return button;
}

// The sun card's buttons: one row when they fit the width, else one column, leading-aligned. Each
// button is as wide as its label's text in the text size of the moment.
class SunButtonsRow : public QWidget {
public:
    SunButtonsRow() : m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    {
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(static_cast<int>(Spacing::lg));
        m_layout->setAlignment(Qt::AlignLeft);
    }

    // The button holds `label`, which must stay whole.
    void add(QPushButton* button, const QWidget* label)
    {
        m_buttons.push_back({button, label});
        m_layout->addWidget(button, 0, Qt::AlignLeft);
        fit();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        fit();
        QWidget::resizeEvent(event);
    }

    bool event(QEvent* event) override
    {
        // A label set in another text size asks for a new layout: the widths and the direction follow.
        if (event->type() == QEvent::LayoutRequest)
            fit();
        return QWidget::event(event);
    }

private:
    struct Held {
        QPushButton* button;
        const QWidget* label;
    };

    void fit()
    {
        int needed = static_cast<int>(Spacing::lg) * std::max<int>(0, static_cast<int>(m_buttons.size()) - 1);
        for (const Held& held : m_buttons) {
            const int wide = held.label->sizeHint().width();
            if (held.button->minimumWidth() != wide)
                held.button->setMinimumWidth(wide);
            needed += wide;
        }
        const auto direction = needed <= width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (direction != m_layout->direction()) {
            m_layout->setDirection(direction);
            m_layout->setSpacing(direction == QBoxLayout::LeftToRight ? static_cast<int>(Spacing::lg) : 0);
            updateGeometry();
        }
    }

    QBoxLayout* const m_layout;
    std::vector<Held> m_buttons;
};

// Goes at once from sight and names, and later from memory: the click that changed the day may
// still be running in it.
void retireWidget(QWidget* widget)
{
    widget->hide();
    widget->setObjectName({});
    widget->deleteLater();
}

// The agenda card: a heading, a row per listed line, "and N more". Another day's lines go into the
// rows there are; rows are made or dropped only for the difference.
class TodayAgendaCard : public SurfaceCardView {
public:
    TodayAgendaCard(PageContext& context, std::function<void(std::size_t)> open, std::function<void()> openList)
        : SurfaceCardView(context, SurfaceCardView::ThemeSurface{}), m_context(context), m_open(std::move(open)),
          m_openList(std::move(openList)),
          m_column(todayColumn(this, Spacing::sm, Spacing::card)),
          m_header(new StyledTextView(context, TextStyle::subheadline, {}, this))
    {
        m_header->weight(QFont::DemiBold).color(DynamicColor::labelSecondary());
        m_column->addWidget(m_header);
    }

    void showLines(const TodayScreen& screen)
    {
        m_header->setText(qText(screen.agendaTitle));
        for (std::size_t i = 0; i < screen.agenda.size(); ++i) {
            const TodayScreen::AgendaRow& line = screen.agenda[i];
            if (i < m_rows.size() && m_rows[i].opens != line.opens) {
                const int at = m_column->indexOf(m_rows[i].outer);
                m_column->removeWidget(m_rows[i].outer);
                retireWidget(m_rows[i].outer);
                m_rows[i] = makeRow(i, line.opens);
                m_column->insertWidget(at, m_rows[i].outer);
            } else if (i >= m_rows.size()) {
                m_rows.push_back(makeRow(i, line.opens));
                m_column->insertWidget(static_cast<int>(i) + 1, m_rows.back().outer);
            }
            fill(m_rows[i], line);
        }
        while (m_rows.size() > screen.agenda.size()) {
            m_column->removeWidget(m_rows.back().outer);
            retireWidget(m_rows.back().outer);
            m_rows.pop_back();
        }
        // "and N more": a link to the day's whole list where the owner opens one, else plain text.
        const bool opens = screen.agendaMore && screen.agendaMoreOpens;
        if (m_more && (!screen.agendaMore || opens != m_moreOpens)) {
            m_more->setObjectName({});   // inside a retired button it lives on until deleted
            m_column->removeWidget(m_moreOuter);
            retireWidget(m_moreOuter);
            m_more = nullptr;
            m_moreOuter = nullptr;
        }
        if (screen.agendaMore && !m_more) {
            m_more = new StyledTextView(m_context, TextStyle::footnote, {}, this);
            m_more->setObjectName(QStringLiteral("agendaMore"));
            m_moreOuter = m_more;
            m_moreOpens = opens;
            if (opens) {
                m_more->color(m_context.theme().accent());
                QPushButton* button = todayLinkButton(m_more, QStringLiteral("openAgendaList"));
                connect(button, &QPushButton::clicked, this, [this] { m_openList(); });
                m_moreOuter = button;
            } else {
                m_more->color(DynamicColor::labelSecondary());
            }
            m_column->addWidget(m_moreOuter);
        }
        if (m_more) {
            m_more->setText(qText(*screen.agendaMore));
            m_moreOuter->setAccessibleName(m_more->text());
        }
    }

private:
    struct Row {
        QWidget* outer = nullptr;   // the button around the row, or the row
        StyledTextView* title = nullptr;
        StyledTextView* detail = nullptr;
        bool opens = false;
    };

    Row makeRow(std::size_t index, bool opens)
    {
        auto* row = new QWidget;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(Spacing::sm));
        auto* title = new StyledTextView(m_context, TextStyle::body, {}, row);
        title->elides();
        auto* detail = new StyledTextView(m_context, TextStyle::footnote, {}, row);
        detail->color(DynamicColor::labelSecondary());
        layout->addWidget(title, 1);
        layout->addWidget(detail, 0, Qt::AlignRight);
        row->setMinimumHeight(44);
        if (!opens)
            return {row, title, detail, false};
        QPushButton* button = todayLinkButton(row, {});
        QObject::connect(button, &QPushButton::clicked, this, [this, index] { m_open(index); });
        return {button, title, detail, true};
    }

    static void fill(const Row& row, const TodayScreen::AgendaRow& line)
    {
        row.outer->setObjectName(QStringLiteral("agenda-") + qText(line.item.id));
        const QString title = qText(line.item.title);
        row.title->setText(title);
        row.title->setAccessibleName(title);
        row.title->elides();
        row.detail->setText(qText(line.item.detail));
        // Read as it shows: the title, then the time.
        row.outer->setAccessibleName(row.detail->text().isEmpty() ? title : title + QStringLiteral(", ") + row.detail->text());
    }

    PageContext& m_context;
    std::function<void(std::size_t)> m_open;
    std::function<void()> m_openList;
    QVBoxLayout* const m_column;
    StyledTextView* const m_header;
    std::vector<Row> m_rows;
    StyledTextView* m_more = nullptr;
    QWidget* m_moreOuter = nullptr;   // the button around the line, or the line
    bool m_moreOpens = false;
};

} // namespace

TodayView::TodayView(PageContext& context, NowMarksTimer& now, TodayScreen::Inputs inputs, QWidget* parent)
    : QScrollArea(parent), m_context(context), m_now(now), m_inputs(std::move(inputs)), m_column(new QWidget),
      m_layout(todayColumn(m_column, Spacing::lg, Spacing::screen))
{
    setObjectName(QStringLiteral("today"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_column->setObjectName(QStringLiteral("column"));
    m_column->setAutoFillBackground(false);
    setWidget(m_column);
    viewport()->setAutoFillBackground(false);
    m_almanac = new DayAlmanacView(context, m_inputs.presentation, now,
                                   {.offersTerms = m_inputs.offers.terms, .offersFullSpirits = m_inputs.offers.fullSpirits,
                                    .advancedExpanded = m_inputs.prefs.expandAdvancedDrawer});
    m_almanac->setObjectName(todaySectionName(TodayScreen::Section::almanac));
    connect(m_almanac, &DayAlmanacView::fullSpiritsRequested, this, &TodayView::fullSpiritsRequested);
    connect(m_almanac, &DayAlmanacView::termRequested, this, &TodayView::termRequested);
    connect(&now, &NowMarksTimer::nowChanged, this, [this](std::int64_t instant) {
        if (TodayScreen::isTodayIn(m_inputs.presentation.civilDate, instant, m_inputs.policy) != m_screen.isToday ||
            m_inputs.now / 86400 != instant / 86400) {
            m_inputs.now = instant;
            rebuild();
        }
    });
    rebuild();
}

TodayView::~TodayView() = default;

void TodayView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitColumnHeight();
}

bool TodayView::eventFilter(QObject* watched, QEvent* event)
{
    const bool handled = QScrollArea::eventFilter(watched, event);
    if (watched == m_column && event->type() == QEvent::LayoutRequest)
        fitColumnHeight();
    return handled;
}

void TodayView::fitColumnHeight()
{
    // The scroll area measures the column at the width it had before its scroll bar showed; at the
    // narrower width a long activity name wraps and needs another line. A new layout request makes
    // the scroll area measure it at the width it has now.
    if (m_column->height() < m_column->heightForWidth(viewport()->width()))
        QCoreApplication::postEvent(m_column, new QEvent(QEvent::LayoutRequest));
}

void TodayView::setInputs(TodayScreen::Inputs inputs)
{
    // A changed preference opens or closes the drawer; paging keeps what the user chose.
    const bool drawerPreferenceChanged = inputs.prefs.expandAdvancedDrawer != m_inputs.prefs.expandAdvancedDrawer;
    m_inputs = std::move(inputs);
    m_almanac->setPresentation(m_inputs.presentation);
    if (drawerPreferenceChanged)
        m_almanac->setAdvancedExpanded(m_inputs.prefs.expandAdvancedDrawer);
    rebuild();
}

std::string TodayView::saveImageTitle(Language language) { return std::string(TodayCopy::saveImageText(language)); }
std::string TodayView::copyImageTitle(Language language) { return std::string(TodayCopy::copyImageText(language)); }

DayShareCard TodayView::shareCard() const { return DayShareCard::make(m_inputs.presentation, m_inputs.policy); }

QImage TodayView::shareImage() const { return ShareCardRenderer::dayCard(shareCard()); }

void TodayView::saveShareImage()
{
    const DayShareCard card = shareCard();
    (void)ShareImageActions::save(ShareCardRenderer::dayCard(card), qText(card.fileName()), m_context.language(), this);
}

void TodayView::copyShareImage() { ShareImageActions::copy(shareImage()); }

void TodayView::rebuild()
{
    m_screen = TodayScreen::make(m_inputs);
    // Paging from day to day keeps every section whose shape stays and gives it the new day's texts;
    // only a section that appears or changes shape is built.
    std::map<TodayScreen::Section, KeptSection> kept = std::exchange(m_kept, {});
    const auto isKept = [&kept](const QWidget* widget) {
        return std::any_of(kept.begin(), kept.end(), [widget](const auto& entry) { return entry.second.widget == widget; });
    };
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        // Hidden at once: a picture taken before the loop turns must not show the old day's sections.
        if (QWidget* widget = item->widget(); widget && widget != m_almanac && !isKept(widget)) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    const std::string look = lookKey();
    for (const TodayScreen::Section kind : m_screen.sections) {
        QWidget* widget = nullptr;
        if (kind == TodayScreen::Section::almanac) {
            widget = m_almanac;
        } else {
            std::string shape = sectionShape(kind, look);
            if (const auto found = kept.find(kind); found != kept.end() && found->second.key == shape) {
                widget = found->second.widget;
                kept.erase(found);
                refill(kind, widget);
            } else {
                widget = section(kind);
            }
            m_kept[kind] = {std::move(shape), widget};
        }
        if (!widget->objectName().startsWith(QLatin1String("section-")))
            widget->setObjectName(todaySectionName(kind));
        m_layout->addWidget(widget);
    }
    for (const auto& [kind, unused] : kept) {
        unused.widget->hide();
        unused.widget->deleteLater();
    }
    // The share button names the day shown.
    if (const auto share = m_kept.find(TodayScreen::Section::shareAndReport); share != m_kept.end())
        if (auto* button = share->second.widget->findChild<QPushButton*>(QStringLiteral("share")))
            button->setToolTip(qText(shareCard().title));
    m_layout->addStretch(1);
}

std::string TodayView::lookKey() const
{
    // What every section draws with: the language, the look and the text size.
    return std::to_string(static_cast<int>(m_context.language())) + '\x1f'
           + m_context.color(m_context.theme().accent()).name(QColor::HexArgb).toStdString() + '\x1f'
           + m_context.palette().color(QPalette::WindowText).name(QColor::HexArgb).toStdString() + '\x1f'
           + std::to_string(static_cast<int>(m_context.typeSize())) + '\x1f';
}

std::string TodayView::sectionShape(TodayScreen::Section section, const std::string& look) const
{
    std::string key = look;
    const auto add = [&key](const std::string& text) {
        key += text;
        key += '\x1f';
    };
    const auto addCount = [&add](std::size_t count) { add(std::to_string(count)); };
    switch (section) {
    case TodayScreen::Section::header:
    case TodayScreen::Section::holidayNote:
    case TodayScreen::Section::agenda:
    case TodayScreen::Section::almanac:
        // Filled in place.
        return key;
    case TodayScreen::Section::countdown:
        add(m_screen.countdownTitle);
        for (const TodayScreen::CountdownRow& row : m_screen.countdowns) {
            add(row.title);
            add(row.days);
        }
        return key;
    case TodayScreen::Section::calendar:
        // The rows' texts are filled in place; their number and what each row draws are the shape.
        add(m_screen.calendarTitle);
        for (const DisplayItem& item : m_inputs.presentation.astronomical)
            add(std::to_string(static_cast<int>(item.kind)) + (item.isUncertainTranslation ? "?" : ""));
        return key;
    case TodayScreen::Section::sky: {
        // The texts that change from day to day are filled in place; the rest is the shape.
        const TodayScreen::Sky& sky = m_screen.sky;
        add(sky.title);
        add(sky.sun.polarLine ? "polar" : sky.sun.placeLabel + '\x1d' + sky.sun.placeSymbol);
        addCount(sky.sun.notes.size());
        for (const TodayScreen::SunCard::Action& action : sky.sun.actions)
            add(std::to_string(static_cast<int>(action.button)) + action.title);
        addCount(sky.phases.size());
        for (const TodayScreen::Sky::LinkRow& link : sky.links)
            add(std::to_string(static_cast<int>(link.link)) + link.title);
        return key;
    }
    case TodayScreen::Section::localNotes:
        add(m_inputs.presentation.localTitle.value_or(std::string()));
        for (const std::string& note : m_inputs.presentation.localNotes)
            add(note);
        return key;
    case TodayScreen::Section::referenceHeading:
        add(m_screen.referenceHeading.value_or(std::string()));
        return key;
    case TodayScreen::Section::shareAndReport:
        add(m_screen.shareTitle);
        add(m_screen.reportTitle.value_or(std::string("\x1e")));
        return key;
    case TodayScreen::Section::disclaimer:
        add(m_inputs.presentation.disclaimer);
        return key;
    case TodayScreen::Section::sourceNote:
        add(m_inputs.presentation.provenanceFooter.value_or(std::string()));
        return key;
    }
    return key;
}

void TodayView::refill(TodayScreen::Section section, QWidget* widget)
{
    switch (section) {
    case TodayScreen::Section::header:
        static_cast<DayHeaderView*>(widget)->setContent(m_screen.header);
        return;
    case TodayScreen::Section::holidayNote:
        static_cast<HolidayNoteCard*>(widget)->setContent(m_screen.holiday);
        return;
    case TodayScreen::Section::agenda:
        static_cast<TodayAgendaCard*>(widget)->showLines(m_screen);
        return;
    case TodayScreen::Section::calendar: {
        const QList<AlmanacRowView*> rows = widget->findChildren<AlmanacRowView*>(Qt::FindDirectChildrenOnly);
        const std::vector<DisplayItem>& items = m_inputs.presentation.astronomical;
        for (qsizetype i = 0; i < rows.size() && i < static_cast<qsizetype>(items.size()); ++i)
            rows[i]->refill(items[static_cast<std::size_t>(i)]);
        return;
    }
    case TodayScreen::Section::sky: {
        const TodayScreen::Sky& sky = m_screen.sky;
        const auto setText = [widget](const char* name, const std::string& text) {
            if (auto* label = widget->findChild<QLabel*>(QLatin1String(name)))
                label->setText(qText(text));
        };
        setText("moonPhase", sky.phaseName);
        setText("moonAge", sky.ageLine);
        if (sky.sun.polarLine) {
            setText("polarLine", *sky.sun.polarLine);
        } else {
            setText("riseSet", sky.sun.riseSet);
            setText("daylight", sky.sun.daylight);
        }
        const QList<QLabel*> notes = widget->findChildren<QLabel*>(QStringLiteral("note"));
        for (qsizetype i = 0; i < notes.size() && i < static_cast<qsizetype>(sky.sun.notes.size()); ++i)
            notes[i]->setText(qText(sky.sun.notes[static_cast<std::size_t>(i)]));
        const QList<QWidget*> phases = widget->findChildren<QWidget*>(QStringLiteral("phaseRow"));
        for (qsizetype i = 0; i < phases.size() && i < static_cast<qsizetype>(sky.phases.size()); ++i) {
            const QList<QLabel*> texts = phases[i]->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
            const TodayScreen::PhaseRow& row = sky.phases[static_cast<std::size_t>(i)];
            if (texts.size() == 2) {
                texts[0]->setText(qText(row.name));
                texts[1]->setText(qText(row.date));
            }
        }
        return;
    }
    default:
        // The shape holds every text.
        return;
    }
}

QWidget* TodayView::section(TodayScreen::Section section)
{
    switch (section) {
    case TodayScreen::Section::header: {
        auto* header = new DayHeaderView(m_context, m_screen.header);
        connect(header, &DayHeaderView::previousRequested, this, &TodayView::previousDayRequested);
        connect(header, &DayHeaderView::todayRequested, this, &TodayView::todayRequested);
        connect(header, &DayHeaderView::nextRequested, this, &TodayView::nextDayRequested);
        return header;
    }
    case TodayScreen::Section::holidayNote: {
        auto* note = new HolidayNoteCard(m_context, m_screen.holiday);
        connect(note, &HolidayNoteCard::openSourceRequested, this, [](const QUrl& address) { QDesktopServices::openUrl(address); });
        return note;
    }
    case TodayScreen::Section::countdown: return countdownCard();
    case TodayScreen::Section::agenda: return agendaCard();
    case TodayScreen::Section::calendar: return calendarSection();
    case TodayScreen::Section::sky: return skySection();
    case TodayScreen::Section::localNotes: return localNotesSection();
    case TodayScreen::Section::referenceHeading: {
        auto* heading = new StyledTextView(m_context, TextStyle::subheadline, qText(*m_screen.referenceHeading));
        heading->weight(QFont::DemiBold).color(DynamicColor::labelSecondary()).wraps();
        heading->setAccessibleName(qText(*m_screen.referenceHeading));
        return heading;
    }
    case TodayScreen::Section::almanac: return m_almanac;
    case TodayScreen::Section::shareAndReport: return shareAndReport();
    case TodayScreen::Section::disclaimer: {
        auto* disclaimer = new StyledTextView(m_context, TextStyle::caption, qText(m_inputs.presentation.disclaimer));
        disclaimer->color(DynamicColor::labelSecondary()).wraps();
        return disclaimer;
    }
    case TodayScreen::Section::sourceNote: return sourceNoteLink();
    }
    return new QWidget;
}

QWidget* TodayView::countdownCard()
{
    auto* card = new SurfaceCardView(m_context, SurfaceCardView::ThemeSurface{});
    QVBoxLayout* column = todayColumn(card, Spacing::sm, Spacing::card);
    auto* header = new StyledTextView(m_context, TextStyle::subheadline, qText(m_screen.countdownTitle), card);
    header->weight(QFont::DemiBold).color(DynamicColor::labelSecondary());
    column->addWidget(header);
    for (const TodayScreen::CountdownRow& line : m_screen.countdowns) {
        auto* row = new QWidget(card);
        row->setObjectName(QStringLiteral("countdownRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(Spacing::sm));
        auto* title = new StyledTextView(m_context, TextStyle::body, qText(line.title), row);
        title->elides();
        auto* days = new StyledTextView(m_context, TextStyle::callout, qText(line.days), row);
        days->weight(QFont::DemiBold).color(m_context.theme().accent());
        layout->addWidget(title, 1);
        layout->addWidget(days, 0, Qt::AlignRight);
        row->setAccessibleName(qText(line.title + " " + line.days));
        column->addWidget(row);
    }
    return card;
}

QWidget* TodayView::agendaCard()
{
    auto* card = new TodayAgendaCard(m_context, [this](std::size_t index) {
        if (index < m_screen.agenda.size())
            emit agendaItemRequested(m_screen.agenda[index].item);
    }, [this] { emit agendaListRequested(); });
    card->showLines(m_screen);
    return card;
}

QWidget* TodayView::calendarSection()
{
    auto* section = new ContentKindSectionView(m_context, DesignTokens::ContentKind::astronomical, qText(m_screen.calendarTitle));
    for (const DisplayItem& item : m_inputs.presentation.astronomical)
        section->addContent(new AlmanacRowView(m_context, item, AlmanacRowView::Click::explains, [](const DisplayItem&) {}));
    return section;
}

QWidget* TodayView::skySection()
{
    const TodayScreen::Sky& sky = m_screen.sky;
    auto* section = new ContentKindSectionView(m_context, DesignTokens::ContentKind::astronomical, qText(sky.title));
    auto* phase = new StyledTextView(m_context, TextStyle::callout, qText(sky.phaseName));
    phase->setObjectName(QStringLiteral("moonPhase"));
    section->addContent(phase);
    auto* age = new StyledTextView(m_context, TextStyle::footnote, qText(sky.ageLine));
    age->setObjectName(QStringLiteral("moonAge"));
    age->color(DynamicColor::labelSecondary());
    section->addContent(age);
    section->addContent(sunCard());
    for (const TodayScreen::PhaseRow& next : sky.phases) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("phaseRow"));
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(Spacing::sm));
        layout->addWidget(new StyledTextView(m_context, TextStyle::footnote, qText(next.name), row));
        auto* date = new StyledTextView(m_context, TextStyle::footnote, qText(next.date), row);
        date->color(DynamicColor::labelSecondary());
        layout->addWidget(date);
        layout->addStretch(1);
        section->addContent(row);
    }
    for (const TodayScreen::Sky::LinkRow& link : sky.links) {
        auto* label = new StyledTextView(m_context, TextStyle::callout, qText(link.title + " ›"));
        label->color(m_context.theme().accent()).wraps();
        const bool multiCity = link.link == TodayScreen::Sky::Link::multiCity;
        QPushButton* button = todayLinkButton(label, multiCity ? QStringLiteral("multiCity") : QStringLiteral("moonPhases"));
        button->setAccessibleName(qText(link.title));
        connect(button, &QPushButton::clicked, this, multiCity ? &TodayView::multiCityRequested : &TodayView::moonPhasesRequested);
        section->addContent(button);
    }
    return section;
}

QWidget* TodayView::sunCard()
{
    const TodayScreen::SunCard& sun = m_screen.sky.sun;
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("sunCard"));
    QVBoxLayout* column = todayColumn(card, Spacing::xs);
    const auto addText = [&](const std::string& text, TextStyle style, bool secondary, const char* name) {
        auto* label = new StyledTextView(m_context, style, qText(text), card);
        label->setObjectName(QLatin1String(name));
        label->wraps();
        if (secondary)
            label->color(DynamicColor::labelSecondary());
        column->addWidget(label);
    };
    if (sun.polarLine) {
        addText(*sun.polarLine, TextStyle::callout, false, "polarLine");
    } else {
        auto* place = new IconLinkLabelView(m_context, qText(sun.placeLabel), sun.placeSymbol, DynamicColor::labelSecondary(),
                                            IconLinkLabelView::standardIconWidth, card);
        place->setObjectName(QStringLiteral("place"));
        place->setMinimumHeight(0);
        column->addWidget(place);
        addText(sun.riseSet, TextStyle::callout, false, "riseSet");
        addText(sun.daylight, TextStyle::footnote, true, "daylight");
    }
    for (const std::string& note : sun.notes)
        addText(note, TextStyle::footnote, true, "note");
    if (!sun.actions.empty()) {
        auto* buttons = new SunButtonsRow;
        buttons->setObjectName(QStringLiteral("sunButtons"));
        for (const TodayScreen::SunCard::Action& action : sun.actions) {
            auto* label = new StyledTextView(m_context, TextStyle::callout, qText(action.title));
            label->color(m_context.theme().accent());
            static constexpr std::array<const char*, 3> names{"useCurrentLocation", "pickCity", "openSystemSettings"};
            QPushButton* button = todayLinkButton(label, QLatin1String(names[static_cast<std::size_t>(action.button)]));
            button->setAccessibleName(label->text());
            switch (action.button) {
            case TodayScreen::SunCard::Button::useCurrentLocation:
                connect(button, &QPushButton::clicked, this, &TodayView::useCurrentLocationRequested);
                break;
            case TodayScreen::SunCard::Button::pickCity:
                connect(button, &QPushButton::clicked, this, &TodayView::pickCityRequested);
                break;
            case TodayScreen::SunCard::Button::openSystemSettings:
                connect(button, &QPushButton::clicked, this, &TodayView::openSystemSettingsRequested);
                break;
            }
            buttons->add(button, label);
        }
        column->addWidget(buttons);
    }
    return card;
}

QWidget* TodayView::localNotesSection()
{
    auto* section = new ContentKindSectionView(m_context, DesignTokens::ContentKind::interpretive,
                                               qText(*m_inputs.presentation.localTitle));
    for (const std::string& note : m_inputs.presentation.localNotes) {
        auto* text = new StyledTextView(m_context, TextStyle::callout, qText(note));
        text->wraps();
        section->addContent(text);
    }
    return section;
}

QWidget* TodayView::shareAndReport()
{
    auto* host = new QWidget;
    QVBoxLayout* column = todayColumn(host, 0);
    auto* shareLabel = new IconLinkLabelView(m_context, qText(m_screen.shareTitle), "square.and.arrow.up",
                                             m_context.theme().accent());
    QPushButton* share = todayLinkButton(shareLabel, QStringLiteral("share"));
    auto* menu = new QMenu(share);
    menu->setObjectName(QStringLiteral("shareMenu"));
    QAction* save = menu->addAction(qText(saveImageTitle(m_context.language())));
    save->setObjectName(QStringLiteral("saveImage"));
    QAction* copy = menu->addAction(qText(copyImageTitle(m_context.language())));
    copy->setObjectName(QStringLiteral("copyImage"));
    connect(save, &QAction::triggered, this, &TodayView::saveShareImage);
    connect(copy, &QAction::triggered, this, &TodayView::copyShareImage);
    connect(share, &QPushButton::clicked, this, [share, menu] { menu->popup(share->mapToGlobal(QPoint(0, share->height()))); });
    share->setToolTip(qText(shareCard().title));
    share->setAccessibleName(qText(m_screen.shareTitle));
    column->addWidget(share);
    if (m_screen.reportTitle) {
        auto* reportLabel = new IconLinkLabelView(m_context, qText(*m_screen.reportTitle), "exclamationmark.bubble",
                                                  m_context.theme().accent());
        QPushButton* report = todayLinkButton(reportLabel, QStringLiteral("report"));
        report->setAccessibleName(qText(*m_screen.reportTitle));
        connect(report, &QPushButton::clicked, this, &TodayView::reportRequested);
        column->addWidget(report);
    }
    return host;
}

QWidget* TodayView::sourceNoteLink()
{
    auto* label = new IconLinkLabelView(m_context, qText(*m_inputs.presentation.provenanceFooter), "text.book.closed",
                                        m_context.theme().accent());
    QPushButton* link = todayLinkButton(label, todaySectionName(TodayScreen::Section::sourceNote));
    link->setAccessibleName(qText(*m_inputs.presentation.provenanceFooter));
    connect(link, &QPushButton::clicked, this, [this] { m_almanac->openSourceNote(); });
    return link;
}

} // namespace VeltraneUI
