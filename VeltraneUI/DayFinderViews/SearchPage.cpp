/*
 * Runs the typed text against a corpus and shows the output in a list, with a note above it when
 * one is due. Typed text, a new corpus and a new day all end in search(), which replaces m_output
 * and calls render() to point the list's model at it and rebuild the note. The model reads
 * m_output in place, so the two steps belong together. A chosen row comes back as a position in
 * m_output.results, and open() turns that result into at most one host callback.
 */
#include "DayFinderViews/SearchPage.h"

#include "DayFinder/SearchCopy.h"
#include "DayFinderViews/SearchResultList.h"
#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SearchFieldNames.h"
#include "Kit/SymbolIcons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

// Rounds to the nearest whole pixel for values of zero and up: 7.4 becomes 7.9 and is cut to 7,
// 7.5 becomes 8.
int searchPoints(double value) { return static_cast<int>(value + 0.5); }

} // namespace

SearchPage::SearchPage(PageContext& context, Inputs inputs, QWidget* parent)
    : PageView(context, parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("searchPage"));
    // The corpus and query pointers are filled in here, so search() and the field's handler can
    // dereference them without a check.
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
    nameSearchField(*m_field, qText(SearchCopy::title(language)), language);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->setContentsMargins(searchPoints(Spacing::screen), 0, searchPoints(Spacing::screen), 0);
    fieldRow->addWidget(m_field);
    layout->addLayout(fieldRow);
    m_model = new SearchResultsModel(this);
    m_results = new SearchResultsView(context, *m_model, this);
    m_results->setObjectName(QStringLiteral("searchResults"));
    m_results->setAccessibleName(qText(SearchCopy::title(language)));
    // The view sends a position in m_output.results, not a row number, since heading rows shift
    // the rows. The bounds check drops a position the present output does not have.
    connect(m_results, &SearchResultsView::resultChosen, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < m_output.results.size())
            open(m_output.results[static_cast<std::size_t>(index)]);
    });
    layout->addWidget(m_results, 1);
    m_layout = layout;

    // The text goes into the shared string before the search, so the host's copy is already up to
    // date when the results change.
    connect(m_field, &QLineEdit::textChanged, this, [this](const QString& text) {
        *m_inputs.query = text;
        search();
    });
    // Without the blocker a kept query would set off textChanged and search once here and again
    // below. The explicit call is still needed: setting an empty query on an empty field changes
    // nothing and would signal nothing.
    const QSignalBlocker quiet(m_field);
    m_field->setText(*m_inputs.query);
    search();
}

SearchPage::~SearchPage() = default;

void SearchPage::setCorpus(std::shared_ptr<const SearchModel::Corpus> corpus)
{
    m_inputs.corpus = corpus ? std::move(corpus) : std::make_shared<const SearchModel::Corpus>();
    search();
}

void SearchPage::setToday(const CivilDate& today)
{
    if (today == m_inputs.today)
        return;
    m_inputs.today = today;
    search();
}

void SearchPage::search()
{
    // On the spot, every time: the search is small enough for a keystroke's frame.
    const PageContext& page = context();
    // From this assignment until render() resets the model, the model's rows still hold positions
    // in the previous results. Nothing may read the list in between.
    m_output = SearchModel::search(m_field->text(), *m_inputs.corpus, m_inputs.today, page.language(),
                                   page.policy().calendarBasis(), m_inputs.lookup);
    render();
}

void SearchPage::render()
{
    PageContext& page = context();
    const Language language = page.language();
    m_model->show(&m_output, language);
    if (m_note != nullptr) {
        // Out of the way at once, so that nothing finds it; deleted once this event is over.
        m_note->hide();
        m_note->setObjectName(QString());
        m_note->deleteLater();
        m_note = nullptr;
    }
    const int margin = searchPoints(Spacing::screen);
    // At most one note is shown, and the year out of range wins over "no matches". An empty field
    // gets no "no matches" note, as nothing was asked yet.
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
    } else if (!m_field->text().isEmpty() && m_output.isEmpty()) {
        auto* none = new StyledTextView(page, TextStyle::footnote, qText(SearchCopy::noMatches(language)), this);
        none->setObjectName(QStringLiteral("noMatches"));
        none->color(DynamicColor::labelSecondary());
        none->setContentsMargins(margin, searchPoints(Spacing::sm), margin, 0);
        m_note = none;
    }
    // Inserting at the list's own index puts the note directly above it and pushes the list down
    // by one.
    if (m_note != nullptr)
        m_layout->insertWidget(m_layout->indexOf(m_results), m_note);
}

void SearchPage::open(const SearchModel::Result& result)
{
    // The first kind that fits decides, even when the host left its callback empty: an event
    // without onOpenEvent opens nothing and does not fall back to its day. An event result without
    // a date is passed on with today.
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
    // Focus returns to the field with every show, so typing can start at once. With this reason
    // QLineEdit leaves a kept query unselected, where a Tab focus would select it all and the next
    // key would replace it.
    m_field->setFocus(Qt::OtherFocusReason);
}

} // namespace VeltraneUI
