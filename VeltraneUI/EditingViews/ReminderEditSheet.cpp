#include "EditingViews/ReminderEditSheet.h"

#include "Editing/ReminderEditorModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "Foundation/ClockText.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SheetButtonBar.h"
#include "Kit/ThemedFormView.h"
#include "Schedule/Countdown.h"

#include <CalendarCore/EnumTraits.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

using SheetDateSection = ReminderEditorModel::DateSection;

} // namespace

// The parts of the sheet's form, in the order they stand; the date sections sit in the middle in the
// order of `ReminderEditorModel::DateSection`.
enum class ReminderEditSheet::Part {
    kind,
    enabled,
    title,
    calendarChoice,
    lunarDate,
    leapFallback,
    shortMonthFallback,
    lunarPreview,
    gregorianDate,
    gregorianPreview,
    countdownPreview,
    lead,
    time,
    pin,
    issue,
};

namespace {

using SheetPart = ReminderEditSheet::Part;

constexpr int previewYearColumn = 44;
constexpr int maxLeadStepperDays = static_cast<int>(ReminderRule::maxLeadDays);

SheetPart sheetPart(SheetDateSection section)
{
    switch (section) {
    case SheetDateSection::calendarChoice: return SheetPart::calendarChoice;
    case SheetDateSection::lunarDate: return SheetPart::lunarDate;
    case SheetDateSection::leapFallback: return SheetPart::leapFallback;
    case SheetDateSection::shortMonthFallback: return SheetPart::shortMonthFallback;
    case SheetDateSection::lunarPreview: return SheetPart::lunarPreview;
    case SheetDateSection::gregorianDate: return SheetPart::gregorianDate;
    case SheetDateSection::gregorianPreview: return SheetPart::gregorianPreview;
    case SheetDateSection::countdownPreview: return SheetPart::countdownPreview;
    }
    return SheetPart::lunarDate;
}

QDate sheetQDate(const CivilDate& date)
{
    return QDate(static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day));
}

CivilDate sheetCivilDate(const QDate& date)
{
    return CivilDate{date.year(), date.month(), date.day()};
}

void tintSheetControl(PageContext& context, QWidget* widget)
{
    context.follow(widget, [&context, widget] {
        QPalette palette = widget->palette();
        const QColor accent = context.color(context.theme().accent());
        palette.setColor(QPalette::ButtonText, accent);
        palette.setColor(QPalette::Highlight, accent);
        widget->setPalette(palette);
    });
}

RoleLabelView* sheetSecondaryText(PageContext& context, DesignTokens::TypeRole role, QWidget* parent = nullptr)
{
    auto* label = new RoleLabelView(context, role, {}, parent);
    label->setTone(RoleLabelView::Tone::secondary);
    label->setWordWrap(true);
    return label;
}

QWidget* sheetColumn(QWidget* parent = nullptr, int spacing = static_cast<int>(Spacing::xs))
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

// Exclusive checkable buttons side by side, the desktop's stand-in for a segmented control.
std::vector<QAbstractButton*> sheetSegments(PageContext& context, QWidget* row, const std::vector<QString>& labels,
                                               const std::function<void(int)>& chosen)
{
    paintSegments(context, row);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* group = new QButtonGroup(row);
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* button = new QPushButton(labels[i], row);
        button->setCheckable(true);
        button->setObjectName(QStringLiteral("segment%1").arg(i));
        group->addButton(button, static_cast<int>(i));
        layout->addWidget(button, 1);
        buttons.push_back(button);
    }
    QObject::connect(group, &QButtonGroup::idClicked, row, chosen);
    return buttons;
}

// Choices listed as rows, one selected.
std::vector<QAbstractButton*> sheetInlineChoices(QWidget* parent, const std::vector<QString>& labels,
                                            const std::function<void(int)>& chosen)
{
    auto* group = new QButtonGroup(parent);
    std::vector<QAbstractButton*> buttons;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        auto* button = new QRadioButton(labels[i], parent);
        button->setObjectName(QStringLiteral("choice%1").arg(i));
        group->addButton(button, static_cast<int>(i));
        parent->layout()->addWidget(button);
        buttons.push_back(button);
    }
    QObject::connect(group, &QButtonGroup::idClicked, parent, chosen);
    return buttons;
}

void checkSheetButton(const std::vector<QAbstractButton*>& buttons, std::optional<std::size_t> index)
{
    if (buttons.empty())
        return;
    // An exclusive group cannot show "none" unless it lets go for a moment.
    auto* group = buttons.front()->group();
    if (group != nullptr)
        group->setExclusive(false);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        buttons[i]->setChecked(index && *index == i);
    if (group != nullptr)
        group->setExclusive(true);
}

void selectSheetMenuData(QComboBox* menu, qlonglong value)
{
    menu->setCurrentIndex(menu->findData(value));
}

} // namespace

// The widgets one section added to the form (its heading and its group), shown and hidden together.
struct ReminderEditSheet::Section {
    Part part;
    std::vector<QWidget*> widgets;
    RoleLabelView* heading = nullptr;

    void setVisible(bool visible) const
    {
        for (QWidget* widget : widgets)
            widget->setVisible(visible);
    }
};

ReminderEditSheet::ReminderEditSheet(PageContext& context, ReminderEditInput input, ReminderEditActions actions,
                                     QWidget* parent)
    : ThemedSheet(context, parent),
      m_context(context),
      m_lookup(input.lookup != nullptr ? *input.lookup : LunarLookup::shared(context.policy().calendarBasis())),
      m_mode(input.mode),
      m_today(input.today),
      m_countdownPinned(input.countdownPinned),
      m_actions(std::move(actions)),
      m_opened(ReminderForm::filledForEditing(input.rule, input.today)),
      m_original(input.mode == ReminderEditMode::editing ? std::optional(m_opened) : std::nullopt),
      m_rule(m_opened),
      m_pin(input.countdownPinned.value_or(false)),
      m_cancel(new QPushButton),
      m_save(new QPushButton),
      m_form(new ThemedFormView(context))
{
    setObjectName("reminderEditor");
    const Language language = context.language();
    const QString title = qText(m_mode == ReminderEditMode::editing ? ReminderScreenCopy::editReminderTitle(language)
                                                                    : ReminderScreenCopy::newReminderTitle(language));
    setWindowTitle(title);

    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_cancel->setObjectName("cancel");
    m_cancel->setText(qText(ReminderScreenCopy::cancel(language)));
    m_cancel->setFlat(true);
    tintSheetControl(context, m_cancel);
    m_save->setObjectName("save");
    m_save->setText(qText(ReminderScreenCopy::save(language)));
    m_save->setDefault(true);
    tintSheetControl(context, m_save);
    auto* heading = new RoleLabelView(context, DesignTokens::TypeRole::sectionTitle, title, content);
    heading->setObjectName("sheetTitle");
    heading->setAlignment(Qt::AlignCenter);
    const int buttonWidth = std::max(m_cancel->sizeHint().width(), m_save->sizeHint().width());
    m_cancel->setMinimumWidth(buttonWidth);
    m_save->setMinimumWidth(buttonWidth);
    outer->addLayout(new SheetButtonBar(m_cancel, heading, m_save));
    m_form->setObjectName("form");
    m_form->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_form, 1);
    connect(m_cancel, &QPushButton::clicked, this, &ReminderEditSheet::reject);
    connect(m_save, &QPushButton::clicked, this, &ReminderEditSheet::save);

    buildKindSection();
    buildEnabledSection();
    buildTitleSection();
    buildDateSections();
    buildLeadSection();
    buildTimeSection();
    buildPinSection();
    buildIssueSection();
    setContent(content);
    refresh();
}

ReminderEditSheet::~ReminderEditSheet() = default;


void ReminderEditSheet::beginSection(Part part, const QString& title)
{
    QWidget* content = m_form->widget();
    const auto before = content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    m_form->addSection(title);
    Section section{.part = part, .widgets = {}};
    for (QWidget* widget : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (std::ranges::find(before, widget) != before.end())
            continue;
        section.widgets.push_back(widget);
        if (auto* heading = qobject_cast<RoleLabelView*>(widget))
            section.heading = heading;
    }
    m_sections.push_back(std::move(section));
}

void ReminderEditSheet::showSection(Part part, bool visible)
{
    for (const Section& section : m_sections)
        if (section.part == part)
            section.setVisible(visible);
}

RoleLabelView* ReminderEditSheet::sectionHeading(Part part) const
{
    for (const Section& section : m_sections)
        if (section.part == part)
            return section.heading;
    return nullptr;
}

void ReminderEditSheet::addChoice(Part part, const ChoiceWords& words, const std::vector<QString>& labels,
                                  const std::function<void(int)>& chosen, std::vector<QAbstractButton*>& buttons,
                                  QComboBox*& menu)
{
    const QString name = QString::fromLatin1(words.name);
    if (words.header) {
        beginSection(part, qText(*words.header));
        auto* row = new QWidget;
        row->setObjectName(name + QStringLiteral("Choice"));
        buttons = sheetSegments(m_context, row, labels, chosen);
        m_form->addRow(row);
        return;
    }
    beginSection(part);
    menu = new QComboBox;
    menu->setObjectName(name + QStringLiteral("Menu"));
    for (const QString& label : labels)
        menu->addItem(label);
    tintSheetControl(m_context, menu);
    connect(menu, &QComboBox::activated, this, chosen);
    m_form->addField(qText(words.menuLabel.value_or(std::string_view())), menu);
}

void ReminderEditSheet::buildKindSection()
{
    const Language language = m_context.language();
    std::vector<QString> labels;
    for (const ReminderKind kind : CalendarCore::allCases<ReminderKind>)
        labels.push_back(qText(ReminderCopy::kindName(kind, language)));
    const auto chosen = [this](int index) {
        const auto& kinds = CalendarCore::allCases<ReminderKind>;
        if (index >= 0 && static_cast<std::size_t>(index) < kinds.size())
            chooseKind(kinds[static_cast<std::size_t>(index)]);
    };
    addChoice(Part::kind, {.header = ReminderScreenCopy::kindHeader(language),
                           .menuLabel = ReminderScreenCopy::kindMenuLabel(language),
                           .name = "kind"},
              labels, chosen, m_kindButtons, m_kindMenu);
}

void ReminderEditSheet::buildEnabledSection()
{
    const Language language = m_context.language();
    beginSection(Part::enabled);
    m_enabled = new QCheckBox;
    m_enabled->setObjectName("enabled");
    tintSheetControl(m_context, m_enabled);
    m_form->addField(qText(ReminderScreenCopy::enabledSwitch(language)), m_enabled);
    auto* footer = sheetSecondaryText(m_context, DesignTokens::TypeRole::meta);
    footer->setObjectName("pauseFooter");
    footer->setText(qText(ReminderCopy::pauseFooter(language)));
    m_form->addRow(footer);
    connect(m_enabled, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](ReminderRule& rule) { rule.isEnabled = on; }); });
}

void ReminderEditSheet::buildTitleSection()
{
    const QString word = qText(ReminderScreenCopy::titleHeader(m_context.language()));
    beginSection(Part::title, word);
    m_title = new QLineEdit;
    m_title->setObjectName("title");
    m_title->setPlaceholderText(word);
    m_title->setAccessibleName(word);
    m_title->setFrame(false);
    m_title->setText(qText(m_rule.title));
    m_title->setCursorPosition(0);
    m_form->addRow(m_title);
    // Typed changes only: a title opened longer than the limit stays until it is edited.
    connect(m_title, &QLineEdit::textEdited, this, &ReminderEditSheet::changeTitle);
}

void ReminderEditSheet::buildDateSections()
{
    const Language language = m_context.language();

    beginSection(Part::calendarChoice, qText(ReminderScreenCopy::calendarHeader(language)));
    auto* calendarRow = new QWidget;
    calendarRow->setObjectName("calendarChoice");
    m_calendarButtons = sheetSegments(
        m_context, calendarRow,
        {qText(ReminderScreenCopy::lunarChoice(language)), qText(ReminderScreenCopy::gregorianChoice(language))},
        [this](int index) {
            const auto entry = index == 0 ? ReminderForm::Entry::lunar : ReminderForm::Entry::gregorian;
            edit([this, entry](ReminderRule& rule) { rule = ReminderForm::usingCalendar(rule, entry, m_today); });
        });
    m_form->addRow(calendarRow);

    beginSection(Part::lunarDate, qText(ReminderScreenCopy::lunarDateHeader(language)));
    auto* pickers = new QWidget;
    auto* pickerLayout = new QHBoxLayout(pickers);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    auto* everyYear = sheetSecondaryText(m_context, DesignTokens::TypeRole::link, pickers);
    everyYear->setText(qText(ReminderScreenCopy::everyYear(language)));
    everyYear->setWordWrap(false);
    m_month = new QComboBox(pickers);
    m_month->setObjectName("lunarMonth");
    for (std::int64_t month = 1; month <= 12; ++month)
        m_month->addItem(qText(ReminderEditorModel::monthChoiceLabel(month, language)), qlonglong(month));
    m_day = new QComboBox(pickers);
    m_day->setObjectName("lunarDay");
    for (std::int64_t day = 1; day <= 30; ++day)
        m_day->addItem(qText(ReminderEditorModel::dayChoiceLabel(day, language)), qlonglong(day));
    pickerLayout->addWidget(everyYear, 1);
    pickerLayout->addWidget(m_month, 1);
    pickerLayout->addWidget(m_day, 1);
    m_form->addRow(pickers);
    connect(m_month, &QComboBox::activated, this, [this](int index) {
        const auto month = m_month->itemData(index).toLongLong();
        edit([month](ReminderRule& rule) { rule.lunarMonth = month; });
    });
    connect(m_day, &QComboBox::activated, this, [this](int index) {
        const auto day = m_day->itemData(index).toLongLong();
        edit([day](ReminderRule& rule) { rule.lunarDay = day; });
    });
    m_leap = new QCheckBox;
    m_leap->setObjectName("leapMonth");
    tintSheetControl(m_context, m_leap);
    m_form->addField(qText(ReminderScreenCopy::leapMonthSwitch(language)), m_leap);
    connect(m_leap, &QCheckBox::toggled, this,
            [this](bool on) { edit([on](ReminderRule& rule) { rule.isLeapMonth = on; }); });
    m_landingNote = sheetSecondaryText(m_context, DesignTokens::TypeRole::meta);
    m_landingNote->setObjectName("landingNote");
    m_form->addRow(m_landingNote);

    beginSection(Part::leapFallback, qText(ReminderCopy::leapFallbackTitle(language)));
    auto* leapChoices = sheetColumn();
    std::vector<QString> leapLabels;
    for (const LeapFallback fallback : CalendarCore::allCases<LeapFallback>)
        leapLabels.push_back(qText(ReminderCopy::leapFallbackOption(fallback, language)));
    m_leapFallbackButtons = sheetInlineChoices(leapChoices, leapLabels, [this](int index) {
        const auto fallback = CalendarCore::allCases<LeapFallback>[static_cast<std::size_t>(index)];
        edit([fallback](ReminderRule& rule) { rule.leapFallback = fallback; });
    });
    m_leapCaption = sheetSecondaryText(m_context, DesignTokens::TypeRole::disclaimer, leapChoices);
    m_leapCaption->setObjectName("leapCaption");
    leapChoices->layout()->addWidget(m_leapCaption);
    leapChoices->setObjectName("leapFallback");
    m_form->addRow(leapChoices);

    beginSection(Part::shortMonthFallback, qText(ReminderCopy::shortMonthTitle(language)));
    auto* shortChoices = sheetColumn();
    shortChoices->setObjectName("shortMonthFallback");
    std::vector<QString> shortLabels;
    for (const ShortMonthFallback fallback : CalendarCore::allCases<ShortMonthFallback>)
        shortLabels.push_back(qText(ReminderCopy::shortMonthOption(fallback, language)));
    m_shortMonthButtons = sheetInlineChoices(shortChoices, shortLabels, [this](int index) {
        const auto fallback = CalendarCore::allCases<ShortMonthFallback>[static_cast<std::size_t>(index)];
        edit([fallback](ReminderRule& rule) { rule.shortMonthFallback = fallback; });
    });
    m_form->addRow(shortChoices);

    beginSection(Part::lunarPreview, qText(ReminderScreenCopy::upcomingDates(language)));
    auto* lunarLines = sheetColumn();
    lunarLines->setObjectName("lunarPreview");
    for (std::int64_t i = 0; i < ReminderEditorModel::previewYears; ++i) {
        auto* line = new QWidget(lunarLines);
        auto* layout = new QHBoxLayout(line);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(Spacing::sm));
        auto* year = sheetSecondaryText(m_context, DesignTokens::TypeRole::meta, line);
        year->setObjectName("year");
        year->setWordWrap(false);
        year->setMinimumWidth(std::max(previewYearColumn, year->fontMetrics().horizontalAdvance(QStringLiteral("0000"))));
        auto* date = new RoleLabelView(m_context, DesignTokens::TypeRole::meta, {}, line);
        date->setObjectName("date");
        auto* note = new RoleLabelView(m_context, DesignTokens::TypeRole::disclaimer, {}, line);
        note->setObjectName("note");
        note->setTone(RoleLabelView::Tone::accent);
        layout->addWidget(year);
        layout->addWidget(date);
        layout->addWidget(note);
        layout->addStretch(1);
        lunarLines->layout()->addWidget(line);
        m_lunarPreviewLines.push_back(line);
    }
    m_form->addRow(lunarLines);

    beginSection(Part::gregorianDate, qText(ReminderScreenCopy::dateHeader(language)));
    auto* dateRow = sheetColumn();
    m_date = new QDateEdit(dateRow);
    m_date->setObjectName("date");
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setMinimumWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) * 2);
    static_cast<QVBoxLayout*>(dateRow->layout())->addWidget(m_date, 0, Qt::AlignLeft);
    m_leapDayNote = sheetSecondaryText(m_context, DesignTokens::TypeRole::meta, dateRow);
    m_leapDayNote->setObjectName("leapDayNote");
    m_leapDayNote->setText(qText(ReminderCopy::leapDayNote(language)));
    dateRow->layout()->addWidget(m_leapDayNote);
    m_form->addRow(dateRow);
    // The picker's day is the rule's civil day as it is: no time zone stands between them.
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!m_filling && date.isValid())
            edit([date](ReminderRule& rule) { rule.gregorianAnchor = sheetCivilDate(date); });
    });

    beginSection(Part::gregorianPreview, qText(ReminderScreenCopy::upcomingDates(language)));
    auto* gregorianLines = sheetColumn();
    gregorianLines->setObjectName("gregorianPreview");
    for (std::int64_t i = 0; i < ReminderEditorModel::previewDates; ++i) {
        auto* line = new RoleLabelView(m_context, DesignTokens::TypeRole::meta, {}, gregorianLines);
        gregorianLines->layout()->addWidget(line);
        m_gregorianPreviewLines.push_back(line);
    }
    m_form->addRow(gregorianLines);

    beginSection(Part::countdownPreview, qText(ReminderScreenCopy::upcomingDates(language)));
    m_countdownPreview = new RoleLabelView(m_context, DesignTokens::TypeRole::meta);
    m_countdownPreview->setObjectName("countdownPreview");
    m_countdownPreview->setWordWrap(true);
    m_form->addRow(m_countdownPreview);
}

void ReminderEditSheet::buildLeadSection()
{
    const Language language = m_context.language();
    std::vector<QString> labels;
    for (const std::int64_t preset : ReminderEditorModel::leadPresets)
        labels.push_back(qText(ReminderCopy::leadLabel(preset, language)));
    labels.push_back(qText(ReminderScreenCopy::customLead(language)));
    const auto chosen = [this](int index) { chooseLead(index); };
    addChoice(Part::lead, {.header = ReminderScreenCopy::leadHeader(language),
                           .menuLabel = ReminderScreenCopy::leadMenuLabel(language),
                           .name = "lead"},
              labels, chosen, m_leadButtons, m_leadMenu);
    m_leadStepperRow = new QWidget;
    m_leadStepperRow->setObjectName("leadStepperRow");
    auto* layout = new QHBoxLayout(m_leadStepperRow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_leadStepperLabel = new RoleLabelView(m_context, DesignTokens::TypeRole::body, {}, m_leadStepperRow);
    m_leadStepper = new QSpinBox(m_leadStepperRow);
    m_leadStepper->setObjectName("leadStepper");
    m_leadStepper->setRange(0, maxLeadStepperDays);
    m_leadStepper->setSingleStep(1);
    layout->addWidget(m_leadStepperLabel, 1);
    layout->addWidget(m_leadStepper);
    m_form->addRow(m_leadStepperRow);
    connect(m_leadStepper, &QSpinBox::valueChanged, this, [this](int days) {
        if (!m_filling)
            edit([days](ReminderRule& rule) { rule.leadDays = days; });
    });
}

void ReminderEditSheet::buildTimeSection()
{
    const Language language = m_context.language();
    beginSection(Part::time);
    m_time = new QComboBox;
    m_time->setObjectName("notificationTime");
    for (const std::int64_t minutes : ReminderEditorModel::timeChoices())
        m_time->addItem(qText(clockText(minutes, language)), qlonglong(minutes));
    tintSheetControl(m_context, m_time);
    connect(m_time, &QComboBox::activated, this, [this](int index) {
        const auto minutes = m_time->itemData(index).toLongLong();
        edit([minutes](ReminderRule& rule) { rule.triggerTimeMinutes = minutes; });
    });
    m_form->addField(qText(ReminderScreenCopy::notificationTime(language)), m_time);
}

void ReminderEditSheet::buildPinSection()
{
    if (!m_countdownPinned)
        return;
    const CountdownStrings strings{.language = m_context.language()};
    beginSection(Part::pin);
    m_pinSwitch = new QCheckBox;
    m_pinSwitch->setObjectName("countdownPin");
    tintSheetControl(m_context, m_pinSwitch);
    m_form->addField(qText(strings.pinToggle()), m_pinSwitch);
    auto* footer = sheetSecondaryText(m_context, DesignTokens::TypeRole::meta);
    footer->setText(qText(strings.pinFooter()));
    m_form->addRow(footer);
    connect(m_pinSwitch, &QCheckBox::toggled, this, [this](bool on) {
        if (m_filling)
            return;
        m_pin = on;
        reportUnsavedChanges();
    });
}

void ReminderEditSheet::buildIssueSection()
{
    beginSection(Part::issue);
    m_issue = new RoleLabelView(m_context, DesignTokens::TypeRole::meta);
    m_issue->setObjectName("issue");
    m_issue->setTone(RoleLabelView::Tone::accent);
    m_issue->setWordWrap(true);
    m_form->addRow(m_issue);
}

void ReminderEditSheet::edit(const std::function<void(ReminderRule&)>& change)
{
    if (m_filling)
        return;
    change(m_rule);
    refresh();
    reportUnsavedChanges();
}

void ReminderEditSheet::changeTitle(const QString& text)
{
    std::string title = text.toStdString();
    if (auto limited = ReminderEditorModel::limitedTitle(title)) {
        title = std::move(*limited);
        const int cursor = m_title->cursorPosition();
        const QString shown = qText(title);
        m_title->setText(shown);
        m_title->setCursorPosition(std::min<int>(cursor, static_cast<int>(shown.size())));
    }
    edit([&title](ReminderRule& rule) { rule.title = title; });
}

void ReminderEditSheet::chooseKind(ReminderKind kind)
{
    edit([this, kind](ReminderRule& rule) { rule = ReminderForm::switching(rule, kind, m_today, m_memory); });
}

void ReminderEditSheet::chooseLead(int index)
{
    const auto& presets = ReminderEditorModel::leadPresets;
    if (index < 0)
        return;
    const auto choice = static_cast<std::size_t>(index);
    if (choice < presets.size()) {
        edit([days = presets[choice]](ReminderRule& rule) { rule.leadDays = days; });
        return;
    }
    edit([](ReminderRule& rule) { rule.leadDays = ReminderEditorModel::leadDaysChoosingCustom(rule.leadDays); });
}

std::optional<ReminderForm::Issue> ReminderEditSheet::currentIssue() const
{
    return ReminderForm::issue(m_rule, m_today, m_lookup, m_original);
}

bool ReminderEditSheet::hasUnsavedChanges() const
{
    return !(m_rule == m_opened) || m_pin != m_countdownPinned.value_or(false);
}

void ReminderEditSheet::reportUnsavedChanges()
{
    const bool unsaved = hasUnsavedChanges();
    if (unsaved == m_reportedUnsaved)
        return;
    m_reportedUnsaved = unsaved;
    if (m_actions.onUnsavedChanges)
        m_actions.onUnsavedChanges(unsaved);
}

void ReminderEditSheet::refresh()
{
    const Language language = m_context.language();
    m_filling = true;
    const auto& kinds = CalendarCore::allCases<ReminderKind>;
    const auto kindIndex = static_cast<std::size_t>(std::ranges::find(kinds, m_rule.kind) - kinds.begin());
    checkSheetButton(m_kindButtons, kindIndex);
    if (m_kindMenu != nullptr)
        m_kindMenu->setCurrentIndex(static_cast<int>(kindIndex));
    showSection(Part::enabled, m_mode == ReminderEditMode::editing);
    m_enabled->setChecked(m_rule.isEnabled);

    refreshDateSections();

    const auto preset = ReminderEditorModel::leadPresetIndex(m_rule.leadDays);
    const std::size_t leadIndex = preset.value_or(ReminderEditorModel::leadPresets.size());
    checkSheetButton(m_leadButtons, leadIndex);
    if (m_leadMenu != nullptr)
        m_leadMenu->setCurrentIndex(static_cast<int>(leadIndex));
    m_leadStepperRow->parentWidget()->setVisible(!preset);
    m_leadStepper->setValue(static_cast<int>(std::clamp<std::int64_t>(m_rule.leadDays, 0, maxLeadStepperDays)));
    m_leadStepperLabel->setText(qText(ReminderCopy::leadLabel(m_rule.leadDays, language)));

    // A stored time off the half hour matches no choice until one is picked.
    const auto timeIndex = ReminderEditorModel::timeChoiceIndex(m_rule.triggerTimeMinutes);
    m_time->setCurrentIndex(timeIndex ? static_cast<int>(*timeIndex) : -1);

    showSection(Part::pin, m_countdownPinned.has_value() && m_rule.kind != ReminderKind::countdown);
    if (m_pinSwitch != nullptr)
        m_pinSwitch->setChecked(m_pin);

    const auto issue = currentIssue();
    const bool showsIssue = issue && *issue != ReminderForm::Issue::emptyTitle;
    showSection(Part::issue, showsIssue);
    m_issue->setText(showsIssue ? qText(ReminderCopy::issueMessage(*issue, language)) : QString());
    m_save->setEnabled(!issue);
    m_filling = false;
}

void ReminderEditSheet::refreshDateSections()
{
    const Language language = m_context.language();
    const auto shown = ReminderEditorModel::dateSections(m_rule, m_today);
    for (const SheetDateSection section : {SheetDateSection::calendarChoice, SheetDateSection::lunarDate, SheetDateSection::leapFallback,
                                      SheetDateSection::shortMonthFallback, SheetDateSection::lunarPreview,
                                      SheetDateSection::gregorianDate, SheetDateSection::gregorianPreview,
                                      SheetDateSection::countdownPreview})
        showSection(sheetPart(section), std::ranges::find(shown, section) != shown.end());

    checkSheetButton(m_calendarButtons, m_rule.usesLunarCalendar ? 0U : 1U);
    selectSheetMenuData(m_month, qlonglong(ReminderEditorModel::shownMonth(m_rule)));
    selectSheetMenuData(m_day, qlonglong(ReminderEditorModel::shownDay(m_rule)));
    m_leap->setChecked(m_rule.isLeapMonth);
    const auto landing = ReminderEditorModel::landingNote(m_rule, m_today, m_lookup, language);
    m_landingNote->setText(qText(landing.value_or(std::string())));
    m_landingNote->parentWidget()->setVisible(landing.has_value());

    const auto& leapFallbacks = CalendarCore::allCases<LeapFallback>;
    checkSheetButton(m_leapFallbackButtons,
          static_cast<std::size_t>(std::ranges::find(leapFallbacks, m_rule.leapFallback) - leapFallbacks.begin()));
    const auto caption = ReminderEditorModel::leapCaption(m_rule, m_today, m_lookup, language);
    m_leapCaption->setText(qText(caption.value_or(std::string())));
    m_leapCaption->setVisible(caption.has_value());
    const auto& shortFallbacks = CalendarCore::allCases<ShortMonthFallback>;
    checkSheetButton(m_shortMonthButtons, static_cast<std::size_t>(std::ranges::find(shortFallbacks, m_rule.shortMonthFallback)
                                                        - shortFallbacks.begin()));

    const auto lines = std::ranges::find(shown, SheetDateSection::lunarPreview) != shown.end()
                           ? ReminderEditorModel::lunarPreview(m_rule, m_today, m_lookup, language)
                           : std::vector<ReminderEditorModel::LunarPreviewLine>{};
    for (std::size_t i = 0; i < m_lunarPreviewLines.size(); ++i) {
        QWidget* line = m_lunarPreviewLines[i];
        line->setVisible(i < lines.size());
        if (i >= lines.size())
            continue;
        line->findChild<RoleLabelView*>("year")->setText(QString::number(lines[i].lunarYear));
        auto* date = line->findChild<RoleLabelView*>("date");
        date->setText(qText(lines[i].date));
        date->setTone(lines[i].skipped ? RoleLabelView::Tone::secondary : RoleLabelView::Tone::ink);
        auto* note = line->findChild<RoleLabelView*>("note");
        note->setText(qText(lines[i].note));
        note->setVisible(!lines[i].note.empty());
    }

    const bool countdown = m_rule.kind == ReminderKind::countdown;
    if (auto* heading = sectionHeading(Part::gregorianDate))
        heading->setText(qText(countdown ? ReminderScreenCopy::targetDateHeader(language)
                                         : ReminderScreenCopy::dateHeader(language)));
    const ReminderForm::DayRange days = ReminderForm::pickerDays(m_rule.kind, m_today);
    const CivilDate anchor = m_rule.gregorianAnchor.value_or(m_today);
    // A stored day outside the offered range is still shown as it is; the issue line says why it
    // cannot be saved.
    m_date->setDateRange(sheetQDate(std::min(days.first, anchor)), sheetQDate(std::max(days.last, anchor)));
    m_date->setDate(sheetQDate(anchor));
    m_leapDayNote->setVisible(ReminderEditorModel::showsLeapDayNote(m_rule));

    const auto targets = !countdown && !m_rule.usesLunarCalendar
                             ? ReminderEditorModel::gregorianPreview(m_rule, m_today, m_lookup)
                             : std::vector<CivilDate>{};
    for (std::size_t i = 0; i < m_gregorianPreviewLines.size(); ++i) {
        m_gregorianPreviewLines[i]->setVisible(i < targets.size());
        m_gregorianPreviewLines[i]->setText(i < targets.size() ? qText(targets[i].description()) : QString());
    }
    const auto ringDay = ReminderEditorModel::countdownRingDay(m_rule, m_today);
    m_countdownPreview->setText(ringDay ? qText(ReminderCopy::countdownOnce(*ringDay, language)) : QString());
}

void ReminderEditSheet::save()
{
    if (currentIssue() || !m_actions.onSave)
        return;
    if (!m_actions.onSave(m_rule)) {
        const Language language = m_context.language();
        if (m_saveFailedAlert == nullptr) {
            m_saveFailedAlert = new QMessageBox(this);
            m_saveFailedAlert->setObjectName("saveFailedAlert");
            m_saveFailedAlert->setIcon(QMessageBox::NoIcon);
            m_saveFailedAlert->setTextFormat(Qt::PlainText);
            m_saveFailedAlert->setText(qText(ScheduleCopy::saveFailed(language)));
            m_saveFailedAlert->addButton(qText(ReminderCopy::ok(language)), QMessageBox::AcceptRole);
            m_saveFailedAlert->setWindowModality(Qt::WindowModal);
        }
        m_saveFailedAlert->open();
        return;
    }
    if (m_countdownPinned && m_pin != *m_countdownPinned && m_actions.onCountdownPin)
        m_actions.onCountdownPin(m_pin);
}

void ReminderEditSheet::reject()
{
    if (m_actions.onCancel)
        m_actions.onCancel();
}

} // namespace VeltraneUI
