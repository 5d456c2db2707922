#include "DayFinderViews/SearchPage.h"

#include "DayFinder/SearchCopy.h"
#include "DayFinder/SearchText.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Radius.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedListView.h"
#include "TodayViews/ShapeButtonView.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

int searchPoints(double value) { return static_cast<int>(value + 0.5); }

} // namespace

SearchPage::SearchPage(PageContext& context, Inputs inputs, QWidget* parent)
    : PageView(context, parent), m_inputs(std::move(inputs)), m_job(new LatestJob(this))
{
    setObjectName(QStringLiteral("searchPage"));
    if (!m_inputs.corpus)
        m_inputs.corpus = std::make_shared<const SearchModel::Corpus>();
    if (!m_inputs.query)
        m_inputs.query = std::make_shared<QString>();
    const Language language = context.language();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(searchPoints(Spacing::screen), searchPoints(Spacing::sm), searchPoints(Spacing::screen),
                            searchPoints(Spacing::xs));
    bar->setSpacing(searchPoints(Spacing::sm));
    auto* title = new StyledTextView(context, TextStyle::title2, qText(SearchCopy::title(language)), this);
    title->setObjectName(QStringLiteral("title"));
    title->weight(QFont::Bold);
    bar->addWidget(title);
    bar->addStretch(1);
    if (!m_inputs.embedded) {
        auto* close = new QPushButton(qText(SearchCopy::close(language)), this);
        close->setObjectName(QStringLiteral("close"));
        connect(close, &QPushButton::clicked, this, [this] {
            if (m_inputs.onClose)
                m_inputs.onClose();
        });
        bar->addWidget(close);
    }
    layout->addLayout(bar);

    m_field = new QLineEdit(this);
    m_field->setObjectName(QStringLiteral("searchField"));
    m_field->setPlaceholderText(qText(SearchCopy::prompt(language)));
    m_field->setClearButtonEnabled(true);
    m_field->setMinimumHeight(32);
    m_field->addAction(SymbolIcons::tintedIcon("magnifyingglass", context.color(DynamicColor::labelSecondary())),
                       QLineEdit::LeadingPosition);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(searchPoints(Spacing::screen), 0, searchPoints(Spacing::screen), 0);
    fieldRow->addWidget(m_field);
    layout->addLayout(fieldRow);
    m_busy = new StyledTextView(context, TextStyle::footnote, qText(SearchCopy::searching(language)), this);
    m_busy->setObjectName(QStringLiteral("searching"));
    static_cast<StyledTextView*>(m_busy)->color(DynamicColor::labelSecondary());
    m_busy->setContentsMargins(searchPoints(Spacing::screen), searchPoints(Spacing::xs), 0, 0);
    m_busy->hide();
    layout->addWidget(m_busy);

    m_list = new ThemedListView(context, this);
    m_list->setObjectName(QStringLiteral("searchList"));
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("searchResults"));
    m_bodyLayout = new QVBoxLayout(m_body);
    m_bodyLayout->setContentsMargins(0, 0, 0, 0);
    m_bodyLayout->setSpacing(searchPoints(Spacing::sm));
    m_list->addSection({});
    m_list->addRow(m_body);
    layout->addWidget(m_list, 1);

    connect(m_job, &LatestJob::busyChanged, m_busy, &QWidget::setVisible);
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        *m_inputs.query = text;
        startSearch(text);
    });
    m_field->setText(*m_inputs.query);
    if (m_inputs.query->isEmpty())
        render();
}

SearchPage::~SearchPage()
{
    m_job->cancel();
}

void SearchPage::startSearch(const QString& query)
{
    if (SearchText::trimmedOfSpaces(query).isEmpty()) {
        // Nothing to look for: shown at once, and whatever still runs is dropped.
        m_job->cancel();
        m_output = {};
        m_shownQuery = query;
        render();
        return;
    }
    m_job->start([this, query, corpus = m_inputs.corpus, today = m_inputs.today, language = context().language(),
                  basis = context().policy().calendarBasis(), lookup = m_inputs.lookup](const LatestJob::Handle&) {
        SearchModel::Output output = SearchModel::search(query, *corpus, today, language, basis, lookup);
        return std::function<void()>([this, query, output = std::move(output)]() mutable {
            m_output = std::move(output);
            m_shownQuery = query;
            render();
        });
    });
}

void SearchPage::render()
{
    PageContext& page = context();
    const Language language = page.language();
    while (QLayoutItem* item = m_bodyLayout->takeAt(0)) {
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    const QColor secondary = page.color(DynamicColor::labelSecondary());
    int index = 0;
    bool any = false;
    for (const SearchModel::Group group : SearchModel::allGroups) {
        const std::vector<SearchModel::Result> results = m_output.inGroup(group);
        if (results.empty())
            continue;
        any = true;
        auto* heading = new StyledTextView(page, TextStyle::subheadline, qText(SearchCopy::groupTitle(group, language)), m_body);
        heading->setObjectName(QStringLiteral("group-") + qText(SearchModel::rawValue(group)));
        heading->weight(QFont::DemiBold).color(DynamicColor::labelSecondary());
        m_bodyLayout->addWidget(heading);
        for (const SearchModel::Result& result : results) {
            auto* row = new ShapeButtonView(page, Radius::md, m_body);
            row->setObjectName(QStringLiteral("result-%1").arg(index++));
            row->setProperty("resultId", qText(result.id()));
            row->setMinimumHeight(36);
            row->setCursor(Qt::PointingHandCursor);
            const bool openable = result.eventID || result.reminderID || SearchModel::openableDate(result);
            row->setEnabled(openable);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(searchPoints(Spacing::sm), 2, searchPoints(Spacing::sm), 2);
            auto* title = new StyledTextView(page, TextStyle::body, qText(result.title), row);
            title->setObjectName(QStringLiteral("title"));
            title->setTextFormat(Qt::PlainText);
            title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            ShapeButtonView::passClicksThrough(*title);
            line->addWidget(title, 1);
            if (result.date) {
                auto* date = new StyledTextView(page, TextStyle::footnote, qText(result.date->description()), row);
                date->setObjectName(QStringLiteral("date"));
                date->color(DynamicColor::labelSecondary());
                ShapeButtonView::passClicksThrough(*date);
                line->addWidget(date);
            }
            auto* chevron = new QLabel(row);
            chevron->setPixmap(SymbolIcons::tintedIcon("chevron.right", secondary).pixmap(12, 12));
            ShapeButtonView::passClicksThrough(*chevron);
            line->addWidget(chevron);
            connect(row, &QAbstractButton::clicked, this, [this, result] { open(result); });
            m_bodyLayout->addWidget(row);
        }
    }
    if (m_output.outOfRangeYear) {
        auto* note = new QPushButton(qText(SearchCopy::outOfRange(*m_output.outOfRangeYear, language)), m_body);
        note->setObjectName(QStringLiteral("outOfRange"));
        note->setFlat(true);
        note->setStyleSheet(QStringLiteral("text-align: left;"));
        QPalette palette = note->palette();
        palette.setColor(QPalette::ButtonText, secondary);
        note->setPalette(palette);
        note->setFont(page.font(DesignTokens::TypeRole::meta));
        connect(note, &QPushButton::clicked, this, [this] {
            if (m_inputs.onDataNotes)
                m_inputs.onDataNotes();
        });
        m_bodyLayout->addWidget(note);
        any = true;
    } else if (!m_shownQuery.isEmpty() && m_output.isEmpty()) {
        auto* none = new StyledTextView(page, TextStyle::footnote, qText(SearchCopy::noMatches(language)), m_body);
        none->setObjectName(QStringLiteral("noMatches"));
        none->color(DynamicColor::labelSecondary());
        m_bodyLayout->addWidget(none);
        any = true;
    }
    if (QWidget* row = m_body->parentWidget())
        row->setVisible(any);
    emit resultsShown();
}

void SearchPage::open(const SearchModel::Result& result)
{
    if (result.eventID) {
        if (m_inputs.onOpenEvent)
            m_inputs.onOpenEvent(*result.eventID, result.date.value_or(m_inputs.today));
    } else if (result.reminderID) {
        if (m_inputs.onOpenReminder)
            m_inputs.onOpenReminder(*result.reminderID);
    } else if (const auto day = SearchModel::openableDate(result)) {
        if (m_inputs.onOpenDate)
            m_inputs.onOpenDate(*day);
    }
}

void SearchPage::showEvent(QShowEvent* event)
{
    PageView::showEvent(event);
    m_field->setFocus(Qt::OtherFocusReason);
    if (m_shownQuery != m_field->text() && !m_job->isBusy())
        startSearch(m_field->text());
}

void SearchPage::hideEvent(QHideEvent* event)
{
    // Leaving the page drops a search still running; the query stays with the host.
    if (!event->spontaneous() && m_job->isBusy()) {
        m_job->cancel();
        m_output = {};
        m_shownQuery.clear();
    }
    PageView::hideEvent(event);
}

} // namespace VeltraneUI
