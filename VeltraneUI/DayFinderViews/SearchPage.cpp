#include "DayFinderViews/SearchPage.h"

#include "DayFinder/SearchCopy.h"
#include "DayFinder/SearchText.h"
#include "DayFinderViews/SearchResultList.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SearchFieldNames.h"
#include "Kit/SymbolIcons.h"

#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

int searchPoints(double value) { return static_cast<int>(value + 0.5); }

} // namespace

SearchPage::SearchPage(PageContext& context, Inputs inputs, QWidget* parent)
    : PageView(context, parent), m_inputs(std::move(inputs)), m_job(new LatestJob(this)), m_busyDelay(new QTimer(this))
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
    // In the title's row, where it keeps its room while hidden, so that the results never move.
    m_busy = new StyledTextView(context, TextStyle::footnote, qText(SearchCopy::searching(language)), this);
    m_busy->setObjectName(QStringLiteral("searching"));
    static_cast<StyledTextView*>(m_busy)->color(DynamicColor::labelSecondary());
    QSizePolicy keepsRoom = m_busy->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    m_busy->setSizePolicy(keepsRoom);
    m_busy->hide();
    bar->addWidget(m_busy, 0, Qt::AlignVCenter);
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
    nameSearchField(*m_field, qText(SearchCopy::title(language)), language);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(searchPoints(Spacing::screen), 0, searchPoints(Spacing::screen), 0);
    fieldRow->addWidget(m_field);
    layout->addLayout(fieldRow);
    m_model = new SearchResultsModel(this);
    m_results = new SearchResultsView(context, *m_model, this);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setAccessibleName(qText(SearchCopy::title(language)));
    connect(m_results, &SearchResultsView::resultChosen, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < m_output.results.size())
            open(m_output.results[static_cast<std::size_t>(index)]);
    });
    layout->addWidget(m_results, 1);
    m_layout = layout;

    // Most searches end within a frame or two: the line shows only for one that takes longer.
    m_busyDelay->setSingleShot(true);
    m_busyDelay->setInterval(searchingDelayMs);
    connect(m_busyDelay, &QTimer::timeout, m_busy, &QWidget::show);
    connect(m_job, &LatestJob::busyChanged, this, [this](bool busy) {
        if (busy) {
            if (!m_busyDelay->isActive() && m_busy->isHidden())
                m_busyDelay->start();
        } else {
            m_busyDelay->stop();
            m_busy->hide();
        }
    });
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

void SearchPage::setCorpus(std::shared_ptr<const SearchModel::Corpus> corpus)
{
    m_inputs.corpus = corpus ? std::move(corpus) : std::make_shared<const SearchModel::Corpus>();
    startSearch(m_field->text());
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
    m_model->show(&m_output, language, page.policy().calendarBasis());
    if (m_note != nullptr) {
        // Out of the way at once, so that nothing finds it; deleted once this event is over.
        m_note->hide();
        m_note->setObjectName(QString());
        m_note->deleteLater();
        m_note = nullptr;
    }
    const int margin = searchPoints(Spacing::screen);
    if (m_output.outOfRangeYear) {
        auto* note = new QPushButton(qText(SearchCopy::outOfRange(*m_output.outOfRangeYear, language)), this);
        note->setObjectName(QStringLiteral("outOfRange"));
        note->setFlat(true);
        note->setStyleSheet(QStringLiteral("text-align: left; margin-left: %1px;").arg(margin));
        QPalette palette = note->palette();
        palette.setColor(QPalette::ButtonText, page.color(DynamicColor::labelSecondary()));
        note->setPalette(palette);
        note->setFont(page.font(DesignTokens::TypeRole::meta));
        connect(note, &QPushButton::clicked, this, [this] {
            if (m_inputs.onDataNotes)
                m_inputs.onDataNotes();
        });
        m_note = note;
    } else if (!m_shownQuery.isEmpty() && m_output.isEmpty()) {
        auto* none = new StyledTextView(page, TextStyle::footnote, qText(SearchCopy::noMatches(language)), this);
        none->setObjectName(QStringLiteral("noMatches"));
        none->color(DynamicColor::labelSecondary());
        none->setContentsMargins(margin, searchPoints(Spacing::sm), margin, 0);
        m_note = none;
    }
    if (m_note != nullptr)
        m_layout->insertWidget(m_layout->indexOf(m_results), m_note);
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
