#include "CalendarGridViews/YearView.h"

#include "CalendarGridViews/YearMonthCardView.h"
#include "Kit/LaidOutPushButton.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/VeltraneFont.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

constexpr int gridInset = 12;
constexpr int columnSpacing = 12;
constexpr int rowSpacing = 16;
constexpr int sectionInset = 16;
constexpr int termSpacing = 6;
constexpr int maxColumns = 3;

// A flat button whose label is a name on the leading side and a secondary text on the trailing side;
// its texts, at whatever size, set its height.
QPushButton* rowButton(QWidget* parent)
{
    auto* button = new LaidOutPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(button);
    row->setContentsMargins(0, 2, 0, 2);
    auto* name = new QLabel(button);
    name->setObjectName(QStringLiteral("name"));
    name->setTextFormat(Qt::PlainText);
    auto* detail = new QLabel(button);
    detail->setObjectName(QStringLiteral("detail"));
    detail->setTextFormat(Qt::PlainText);
    for (QLabel* label : {name, detail})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(name);
    row->addStretch(1);
    row->addWidget(detail);
    return button;
}

} // namespace

YearView::YearView(PageContext& context, std::int64_t year, QWidget* parent)
    : QScrollArea(parent),
      m_context(context),
      m_year(year),
      m_months(new QGridLayout),
      m_termsHeader(rowButton(nullptr)),
      m_termRows(new QWidget),
      m_termLayout(new QVBoxLayout(m_termRows)),
      m_edgeNote(new QPushButton)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("yearPage"));
    m_months->setContentsMargins(gridInset, gridInset, gridInset, gridInset);
    m_months->setHorizontalSpacing(columnSpacing);
    m_months->setVerticalSpacing(rowSpacing);
    for (std::size_t i = 0; i < m_cards.size(); ++i) {
        const auto month = static_cast<std::int64_t>(i) + 1;
        auto* card = new YearMonthCardView(context, month, page);
        card->setObjectName(QStringLiteral("month%1").arg(month));
        connect(card, &YearMonthCardView::monthRequested, this, &YearView::openMonthRequested);
        connect(card, &YearMonthCardView::dayRequested, this, &YearView::openDayRequested);
        m_cards[i] = card;
    }
    placeCards();

    m_termsHeader->setObjectName(QStringLiteral("termsHeader"));
    connect(m_termsHeader, &QPushButton::clicked, this, [this] { setTermsExpanded(!m_expanded); });
    m_termLayout->setContentsMargins(0, 0, 0, 0);
    m_termLayout->setSpacing(termSpacing);
    m_edgeNote->setObjectName(QStringLiteral("edgeNote"));
    m_edgeNote->setFlat(true);
    m_edgeNote->setStyleSheet(QStringLiteral("text-align: left"));
    connect(m_edgeNote, &QPushButton::clicked, this, &YearView::dataNotesRequested);

    auto* terms = new QVBoxLayout;
    terms->setContentsMargins(sectionInset, 0, sectionInset, 0);
    terms->setSpacing(termSpacing);
    terms->addWidget(m_termsHeader);
    terms->addWidget(m_termRows);

    auto* note = new QVBoxLayout;
    note->setContentsMargins(sectionInset, 0, sectionInset, gridInset);
    note->addWidget(m_edgeNote);

    auto* stack = new QVBoxLayout(page);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addLayout(m_months);
    stack->addLayout(terms);
    stack->addLayout(note);
    stack->addStretch(1);

    setWidget(page);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_context.follow(this, [this] { refresh(); });
}

YearView::~YearView() = default;

YearMonthCardView* YearView::card(std::int64_t month) const noexcept
{
    return month >= 1 && month <= 12 ? m_cards[static_cast<std::size_t>(month - 1)] : nullptr;
}

void YearView::setYear(std::int64_t year)
{
    if (year == m_year)
        return;
    m_year = year;
    refresh();
}

void YearView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placeCards();
}

void YearView::placeCards()
{
    const int room = viewport()->width() - 2 * gridInset;
    const int wanted = m_cards.front()->fullSizeWidth();
    int columns = maxColumns;
    while (columns > 1 && room - (columns - 1) * columnSpacing < columns * wanted)
        --columns;
    if (columns == m_columns)
        return;
    m_columns = columns;
    for (YearMonthCardView* card : m_cards)
        m_months->removeWidget(card);
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        m_months->addWidget(m_cards[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
    for (int column = 0; column < maxColumns; ++column)
        m_months->setColumnStretch(column, column < columns ? 1 : 0);
}

void YearView::setTermsExpanded(bool expanded)
{
    m_expanded = expanded;
    refreshTerms();
}

void YearView::refresh()
{
    const PresentationPolicy& policy = m_context.policy();
    const Language language = m_context.language();
    const YearCellCache::Months months = m_cache.months(m_year, policy.region(), language, policy.calendarBasis());
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        m_cards[i]->setCells((*months)[i]);
    placeCards();

    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    QFont footnote = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
    m_edgeNote->setVisible(YearModel::isAtBoundary(m_year));
    m_edgeNote->setText(QString::fromStdString(YearModel::edgeNote(m_year, language)));
    m_edgeNote->setFont(footnote);
    QPalette notePalette = m_edgeNote->palette();
    notePalette.setColor(QPalette::ButtonText, secondary);
    m_edgeNote->setPalette(notePalette);
    refreshTerms();
}

void YearView::refreshTerms()
{
    const Language language = m_context.language();
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    QFont subheadline = textStyleFont(TextStyle::subheadline, FontDesign::standard, m_context.typeSize(), language);
    subheadline.setWeight(QFont::Medium);
    const QFont footnote = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
    auto* title = m_termsHeader->findChild<QLabel*>(QStringLiteral("name"));
    title->setText(qText(YearModel::termsTitle(language)));
    title->setFont(subheadline);
    auto* chevron = m_termsHeader->findChild<QLabel*>(QStringLiteral("detail"));
    chevron->setPixmap(SymbolIcons::tintedIcon(m_expanded ? "chevron.up" : "chevron.down", secondary).pixmap(12, 12));
    m_termsHeader->setAccessibleName(title->text());

    while (QLayoutItem* item = m_termLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::vector<YearModel::TermEntry> terms =
        YearModel::solarTerms(m_year, language, m_context.policy().calendarBasis());
    const std::size_t shown = m_expanded ? terms.size() : std::min(terms.size(), YearModel::collapsedTermCount);
    for (std::size_t i = 0; i < shown; ++i) {
        const YearModel::TermEntry& term = terms[i];
        QPushButton* row = rowButton(m_termRows);
        row->setObjectName(QStringLiteral("term%1").arg(i));
        auto* name = row->findChild<QLabel*>(QStringLiteral("name"));
        name->setText(QString::fromStdString(term.name));
        name->setFont(footnote);
        auto* date = row->findChild<QLabel*>(QStringLiteral("detail"));
        date->setText(QString::fromStdString(YearModel::termDateText(term.date)));
        date->setFont(footnote);
        QPalette colours = date->palette();
        colours.setColor(QPalette::WindowText, secondary);
        date->setPalette(colours);
        row->setAccessibleName(name->text() + QStringLiteral(" ") + date->text());
        const CivilDate day = term.date;
        connect(row, &QPushButton::clicked, this, [this, day] {
            emit openDayRequested(static_cast<int>(day.year), static_cast<int>(day.month), static_cast<int>(day.day));
        });
        m_termLayout->addWidget(row);
    }
}

} // namespace VeltraneUI
