#include "CalendarGridViews/MonthSummaryCard.h"

#include "CalendarGrid/DayDistanceStrings.h"
#include "CalendarGrid/MonthSummary.h"
#include "Foundation/Labels.h"
#include "Foundation/Radius.h"
#include "Foundation/Spacing.h"
#include "Foundation/SunTimesText.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/VeltraneFont.h"

#include <CalendarCore/SunTimes.h>

#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace VeltraneUI {

namespace {

constexpr DesignTokens::ColorPair chipText{"#FFFFFF", "#000000"};
constexpr double borderOpacity = 0.25;
constexpr double gradeFillOpacity = 0.12;
constexpr int minimumButtonHeight = 44;

QLabel* label(QWidget* parent, const char* name, bool wraps = true)
{
    auto* made = new QLabel(parent);
    made->setObjectName(QString::fromLatin1(name));
    made->setTextFormat(Qt::PlainText);
    made->setWordWrap(wraps);
    return made;
}

void tint(QLabel* label, const QColor& color)
{
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, color);
    label->setPalette(colours);
}

QWidget* divider(QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    return line;
}

QString rgba(const QColor& color, double opacity = 1)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alphaF() * opacity);
}

} // namespace

MonthSummaryCard::MonthSummaryCard(PageContext& context, DayPresentation presentation, SunPlace sunPlace,
                                   AppPreferences::ClockStyle clockStyle, std::optional<CivilDate> today, QWidget* parent)
    : QFrame(parent),
      m_context(context),
      m_presentation(std::move(presentation)),
      m_sunPlace(std::move(sunPlace)),
      m_clockStyle(clockStyle),
      m_today(today),
      m_title(label(this, "title", false)),
      m_dateLine(label(this, "dateLine")),
      m_titleRow(new QBoxLayout(QBoxLayout::LeftToRight)),
      m_distance(label(this, "distance")),
      m_facts(label(this, "facts")),
      m_almanacDivider(divider(this)),
      m_almanac(new QWidget(this)),
      m_grade(label(m_almanac, "grade", false)),
      m_goodChip(label(m_almanac, "favourableChip", false)),
      m_goodTerms(label(m_almanac, "favourableTerms")),
      m_badChip(label(m_almanac, "unfavourableChip", false)),
      m_badTerms(label(m_almanac, "unfavourableTerms")),
      m_almanacLayout(new QBoxLayout(QBoxLayout::LeftToRight, m_almanac)),
      m_rows(new QWidget(m_almanac)),
      m_open(new QPushButton(this)),
      m_openText(label(m_open, "openText", false)),
      m_chevron(label(m_open, "chevron", false))
{
    setObjectName(QStringLiteral("monthSummary"));
    const int xs = static_cast<int>(Spacing::xs);
    const int sm = static_cast<int>(Spacing::sm);
    const int card = static_cast<int>(Spacing::card);

    auto* header = new QVBoxLayout;
    header->setContentsMargins(card, card, card, card);
    header->setSpacing(xs);
    m_titleRow->setSpacing(sm);
    m_titleRow->addWidget(m_title);
    m_titleRow->addWidget(m_dateLine, 1);
    m_dateLine->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    header->addLayout(m_titleRow);
    header->addWidget(m_distance);
    header->addWidget(m_facts);

    auto* rows = new QGridLayout(m_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(sm);
    rows->setVerticalSpacing(sm);
    rows->addWidget(m_goodChip, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    rows->addWidget(m_goodTerms, 0, 1);
    rows->addWidget(m_badChip, 1, 0, Qt::AlignLeft | Qt::AlignTop);
    rows->addWidget(m_badTerms, 1, 1);
    rows->setColumnStretch(1, 1);
    m_almanacLayout->setContentsMargins(card, card, card, card);
    m_almanacLayout->setSpacing(sm);
    m_almanac->setObjectName(QStringLiteral("almanac"));

    m_open->setObjectName(QStringLiteral("openDay"));
    m_open->setFlat(true);
    m_open->setCursor(Qt::PointingHandCursor);
    m_open->setMinimumHeight(minimumButtonHeight);
    auto* openRow = new QHBoxLayout(m_open);
    openRow->setContentsMargins(card, 0, card, 0);
    openRow->addWidget(m_openText);
    openRow->addStretch(1);
    openRow->addWidget(m_chevron);
    for (QLabel* part : {m_openText, m_chevron})
        part->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_open, &QPushButton::clicked, this, &MonthSummaryCard::openRequested);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addLayout(header);
    stack->addWidget(m_almanacDivider);
    stack->addWidget(m_almanac);
    auto* bottom = divider(this);
    bottom->setObjectName(QStringLiteral("bottomDivider"));
    stack->addWidget(bottom);
    stack->addWidget(m_open);
    m_context.follow(this, [this] { refresh(); });
}

MonthSummaryCard::~MonthSummaryCard() = default;

std::string MonthSummaryCard::sunLine() const
{
    const CivilDate& day = m_presentation.civilDate;
    const std::int64_t offset = SunTimesModel::utcOffsetMinutes(m_sunPlace.timeZoneID, day);
    const auto times = CalendarCore::SunTimes::times(day, m_sunPlace.latitude,
                                                     m_sunPlace.longitude, offset);
    const Language language = m_context.language();
    if (times && times->polarState != CalendarCore::SunTimes::Times::PolarState::normal)
        return std::string(MonthSummary::polarText(times->polarState, language));
    return SunTimesCopy::riseSetLine(times ? times->sunrise : std::nullopt, times ? times->sunset : std::nullopt,
                                     m_clockStyle, language) +
           " · " + m_sunPlace.name;
}

void MonthSummaryCard::refresh()
{
    const Language language = m_context.language();
    const Region region = m_context.policy().productRegion();
    const DynamicTypeSize size = m_context.typeSize();
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    const QColor accent = m_context.color(m_context.theme().accent());
    const QFont footnote = textStyleFont(TextStyle::footnote, FontDesign::standard, size, language);
    QFont semibold = footnote;
    semibold.setWeight(QFont::DemiBold);

    m_title->setFont(textStyleFont(TextStyle::headline, FontDesign::standard, size, language));
    m_title->setText(QString::fromStdString(MonthSummary::title(m_presentation, language)));
    m_dateLine->setFont(footnote);
    tint(m_dateLine, secondary);
    m_dateLine->setText(QString::fromStdString(m_presentation.dateHeader.text));

    const auto distance = m_today ? DayDistanceStrings{language}.text(EventAlerts::daysBetween(*m_today, m_presentation.civilDate))
                                  : std::nullopt;
    m_distance->setVisible(distance.has_value());
    m_distance->setText(QString::fromStdString(distance.value_or(std::string())));
    m_distance->setFont(semibold);
    tint(m_distance, accent);

    m_facts->setFont(footnote);
    tint(m_facts, secondary);
    m_facts->setText(QString::fromStdString(MonthSummary::showsLunarFacts(region) ? MonthSummary::facts(m_presentation)
                                                                                  : sunLine()));
    m_facts->setVisible(!m_facts->text().isEmpty());

    const bool almanac = MonthSummary::showsAlmanac(region);
    m_almanacDivider->setVisible(almanac);
    m_almanac->setVisible(almanac);
    m_grade->setText(QString::fromStdString(m_presentation.grade.text));
    m_grade->setFont(semibold);
    m_grade->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: %4px %5px; }")
                               .arg(rgba(accent), rgba(accent, gradeFillOpacity))
                               .arg(QFontMetrics(semibold).height() / 2 + 2)
                               .arg(Spacing::xs)
                               .arg(Spacing::sm));
    const auto chip = [&](QLabel* chipLabel, QLabel* terms, bool favourable) {
        const DynamicColor fill(favourable ? DesignTokens::semanticAuspicious.colors : DesignTokens::semanticInauspicious.colors);
        QFont caption = textStyleFont(TextStyle::caption, FontDesign::standard, size, language);
        caption.setWeight(QFont::DemiBold);
        chipLabel->setFont(caption);
        chipLabel->setText(qText(MonthSummary::rowLabel(favourable, language)));
        chipLabel->setStyleSheet(QStringLiteral("QLabel { color: %1; background: %2; border-radius: %3px; padding: 1px 6px; }")
                                     .arg(rgba(m_context.color(DynamicColor(chipText))), rgba(m_context.color(fill)))
                                     .arg(QFontMetrics(caption).height() / 2 + 1));
        terms->setFont(footnote);
        terms->setText(QString::fromStdString(MonthSummary::rowTerms(m_presentation, favourable, language)));
    };
    chip(m_goodChip, m_goodTerms, true);
    chip(m_badChip, m_badTerms, false);
    while (m_almanacLayout->count() > 0)
        m_almanacLayout->takeAt(0);
    if (language == Language::en) {
        m_almanacLayout->setDirection(QBoxLayout::TopToBottom);
        m_almanacLayout->addWidget(m_grade, 0, Qt::AlignLeft);
        m_almanacLayout->addWidget(m_rows);
    } else {
        m_almanacLayout->setDirection(QBoxLayout::LeftToRight);
        m_almanacLayout->addWidget(m_rows, 1);
        m_almanacLayout->addSpacing(static_cast<int>(Spacing::xs));
        m_almanacLayout->addWidget(m_grade, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_almanac->setAccessibleName(m_goodChip->text() + QStringLiteral(" ") + m_goodTerms->text() + QStringLiteral(", ") +
                                 m_badChip->text() + QStringLiteral(" ") + m_badTerms->text() + QStringLiteral(", ") +
                                 m_grade->text());

    m_openText->setText(qText(Labels{language}.viewDayDetail()));
    m_openText->setFont(textStyleFont(TextStyle::callout, FontDesign::standard, size, language));
    // The button's own palette would win over a palette tint of its label.
    m_openText->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(rgba(accent)));
    m_chevron->setPixmap(SymbolIcons::tintedIcon("chevron.right", secondary).pixmap(10, 10));
    m_open->setAccessibleName(m_openText->text());

    QColor line = secondary;
    line.setAlphaF(static_cast<float>(line.alphaF() * borderOpacity));
    for (QWidget* rule : findChildren<QWidget*>()) {
        if (rule->height() == 1 || rule == m_almanacDivider) {
            QPalette colours = rule->palette();
            colours.setColor(QPalette::Window, line);
            rule->setPalette(colours);
        }
    }
    fitTitleRow();
    update();
}

void MonthSummaryCard::fitTitleRow()
{
    // One line while the title and the date line fit side by side, else the date line under the title.
    const int room = width() - 2 * static_cast<int>(Spacing::card);
    const int needed = m_title->sizeHint().width() + static_cast<int>(Spacing::sm) +
                       QFontMetrics(m_dateLine->font()).horizontalAdvance(m_dateLine->text());
    m_titleRow->setDirection(needed <= room ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

void MonthSummaryCard::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitTitleRow();
}

void MonthSummaryCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::card, Radius::card);
    if (const auto paper = m_context.theme().paper())
        painter.fillPath(card, m_context.color(*paper));
    QColor border = m_context.color(DynamicColor::labelSecondary());
    border.setAlphaF(static_cast<float>(border.alphaF() * borderOpacity));
    painter.setPen(QPen(border, 1));
    painter.drawPath(card);
}

} // namespace VeltraneUI
