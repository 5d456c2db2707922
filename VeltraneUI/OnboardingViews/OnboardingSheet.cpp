#include "OnboardingViews/OnboardingSheet.h"

#include "Foundation/DynamicColor.h"
#include "Foundation/Spacing.h"
#include "Holidays/HolidayStrings.h"
#include "Kit/LaidOutPushButton.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SurfaceCardView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemeColors.h"
#include "Onboarding/IntroPosters.h"
#include "Onboarding/OnboardingStrings.h"
#include "OnboardingViews/IntroPosterView.h"
#include "Online/OnlineStrings.h"
#include "Settings/SettingsCopy.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

using OnboardingModel::Step;

constexpr int swipeBackDistance = 60;
constexpr int contentMaximumWidth = 620;

QLabel* textLabel(std::string_view text, const QFont& font, QWidget* parent, std::optional<QColor> color = std::nullopt)
{
    auto* label = new QLabel(qText(text), parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    if (color) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, *color);
        label->setPalette(palette);
        label->setProperty("tint", *color);
    }
    return label;
}

QFont weighted(QFont font, QFont::Weight weight)
{
    font.setWeight(weight);
    return font;
}

// A wide, accent-filled button that Enter presses.
QPushButton* accentButton(PageContext& context, std::string_view text, QWidget* parent)
{
    auto* button = new QPushButton(qText(text), parent);
    button->setObjectName("onboarding.primary");
    button->setAutoDefault(true);
    button->setMinimumHeight(44);
    button->setFont(weighted(context.font(DesignTokens::TypeRole::body), QFont::DemiBold));
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; border-radius: 10px;"
                                         " padding: 10px; } QPushButton:focus { border: 2px solid %3; }")
                              .arg(context.color(context.theme().accent()).name(QColor::HexArgb),
                                   context.color(context.theme().onAccent()).name(QColor::HexArgb),
                                   context.color(context.theme().onAccent()).name(QColor::HexArgb)));
    return button;
}

// A column without margins or spacing.
QVBoxLayout* bareColumn(QWidget* page)
{
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

// A flat, full-width button holding a layout of labels, as high as they need; the labels let clicks through.
// The focused row is shaded with the page's own text colour, faintly, so its labels (drawn in that
// colour) stand out from the shade in either look.
QPushButton* rowButton(PageContext& context, QWidget* parent)
{
    auto* button = new LaidOutPushButton(parent);
    button->setFlat(true);
    button->setFocusPolicy(Qt::StrongFocus);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    const QColor shade = ThemeColors::withOpacity(context.palette().color(QPalette::WindowText), 0.12);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; border: none; padding: 0; }"
                                         " QPushButton:focus { background-color: %1; border-radius: 6px; }")
                              .arg(shade.name(QColor::HexArgb)));
    return button;
}

void letClicksThrough(QWidget* row)
{
    for (QWidget* child : row->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color: palette(mid);"));
    return line;
}

// The rounded card of a setup step, on the theme's surface.
QWidget* card(PageContext& context, QWidget* parent)
{
    auto* frame = new SurfaceCardView(context, SurfaceCardView::ThemeSurface{}, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(static_cast<int>(Spacing::card), static_cast<int>(Spacing::card),
                               static_cast<int>(Spacing::card), static_cast<int>(Spacing::card));
    layout->setSpacing(0);
    return frame;
}

QScrollArea* scrolled(QWidget* content, QWidget* parent)
{
    auto* area = new QScrollArea(parent);
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(content);
    area->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return area;
}

// The symbols we have no drawing of, drawn by their nearest one.
QIcon symbolIcon(std::string_view name, const QColor& color)
{
    if (!SymbolIcons::hasDrawing(name)) {
        if (name == "globe")
            name = "mappin.and.ellipse";
        else if (name == "character.bubble")
            name = "text.book.closed";
        else if (name == "location")
            name = "location.fill";
    }
    return SymbolIcons::tintedIcon(name, color);
}

std::string regionValue(RegionCode code, Language language)
{
    const OnboardingStrings strings(language);
    if (code < RegionCode::US)
        return std::string(SettingsCopy::regionName(region(code), language));
    return std::string(strings.overseas()) + " · " + std::string(SettingsCopy::countryName(code, language));
}

} // namespace

OnboardingSheet::OnboardingSheet(PageContext& context, OnboardingSheetArguments arguments, QWidget* parent)
    : ThemedSheet(context, parent), m_context(context), m_arguments(std::move(arguments))
{
    setObjectName("onboardingSheet");
    // On a low screen the sheet is lower: its pages scroll, the primary button stays at the bottom.
    setMinimumSize(640, 480);
    resize(720, 760);
    // The close button and Escape do nothing: only Get started ends the onboarding.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The left arrow turns back a value page, as the frame's back gesture does; buttons would take it
    // to move the focus, so it is a shortcut, on only while there is a value page to go back to.
    m_backKey = new QShortcut(QKeySequence(Qt::Key_Left), this);
    connect(m_backKey, &QShortcut::activated, this, [this] {
        if (const auto before = OnboardingModel::previous(m_step); before && m_step.kind == Step::Kind::value)
            goTo(*before);
    });
    m_context.follow(this, [this] { rebuild(); });
    followBackKey();
}

void OnboardingSheet::followBackKey()
{
    m_backKey->setEnabled(m_step.kind == Step::Kind::value && OnboardingModel::previous(m_step).has_value());
}

void OnboardingSheet::reject() {}

void OnboardingSheet::closeEvent(QCloseEvent* event)
{
    event->ignore();
}

void OnboardingSheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Escape leaves a chooser, as its back button does; it never closes the sheet.
        if (m_picker)
            openPicker(std::nullopt);
        event->accept();
        return;
    }
    ThemedSheet::keyPressEvent(event);
}

void OnboardingSheet::mousePressEvent(QMouseEvent* event)
{
    m_dragStartX = static_cast<int>(event->position().x());
    ThemedSheet::mousePressEvent(event);
}

void OnboardingSheet::mouseReleaseEvent(QMouseEvent* event)
{
    // A drag to the right of more than 60 points goes back a step: a value page or the permissions page.
    if (m_dragStartX && (m_step == Step::permissions() || m_step.kind == Step::Kind::value) && !m_picker
        && event->position().x() - *m_dragStartX > swipeBackDistance)
        if (const auto before = OnboardingModel::previous(m_step))
            goTo(*before);
    m_dragStartX.reset();
    ThemedSheet::mouseReleaseEvent(event);
}

void OnboardingSheet::goTo(Step step)
{
    m_step = step;
    followBackKey();
    rebuild();
}

void OnboardingSheet::advance()
{
    const auto following = OnboardingModel::next(m_step, OnboardingModel::valueCount());
    if (!following) {
        if (m_arguments.onFinish)
            m_arguments.onFinish();
        return;
    }
    goTo(*following);
}

void OnboardingSheet::openPicker(std::optional<Picker> picker)
{
    m_picker = picker;
    rebuild();
}

void OnboardingSheet::selectRegion(RegionCode code)
{
    if (code != m_arguments.regionCode) {
        m_arguments.regionCode = code;
        m_arguments.regionSource.reset();
        if (m_arguments.onRegion)
            m_arguments.onRegion(code);
    }
    openPicker(std::nullopt);
}

void OnboardingSheet::selectLanguage(Language language)
{
    if (language != m_arguments.language) {
        m_arguments.language = language;
        m_arguments.languageIsSystemDerived = false;
        if (m_arguments.onLanguage)
            m_arguments.onLanguage(language);
    }
    openPicker(std::nullopt);
}

void OnboardingSheet::rebuild()
{
    m_primary = nullptr;
    QWidget* page = nullptr;
    if (m_picker == Picker::region)
        page = regionPicker();
    else if (m_picker == Picker::language)
        page = languagePicker();
    else if (m_step.kind == Step::Kind::value)
        page = valuePage();
    else if (m_step == Step::regionAndLanguage())
        page = regionAndLanguagePage();
    else
        page = permissionsPage();
    page->setObjectName(m_picker ? "onboarding.picker" : "onboarding.page");
    page->setMaximumWidth(contentMaximumWidth);
    // Labels inside rows drawn by a style sheet lose their palette to it, so each text's colour goes in
    // a style sheet of its own: its tint, or the page's text colour.
    const QColor text = m_context.palette().color(QPalette::WindowText);
    for (QLabel* label : page->findChildren<QLabel*>()) {
        const QVariant tint = label->property("tint");
        const QColor color = tint.isValid() ? tint.value<QColor>() : text;
        label->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(color.name(QColor::HexArgb)));
    }
    auto* frame = new QWidget;
    auto* centred = new QHBoxLayout(frame);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(page);
    setContent(frame);
    // Only a button inside the dialog becomes its default, which Return presses wherever the focus is.
    if (m_primary)
        m_primary->setDefault(true);
    // The primary button takes the focus, so Enter moves on; a chooser focuses its checked row.
    QTimer::singleShot(0, this, [this, guard = QPointer<QWidget>(page)] {
        if (!guard)
            return;
        if (m_primary)
            m_primary->setFocus(Qt::OtherFocusReason);
        else
            for (QPushButton* row : guard->findChildren<QPushButton*>())
                if (row->property("selected").toBool()) {
                    row->setFocus(Qt::OtherFocusReason);
                    break;
                }
    });
}

void OnboardingSheet::addPrimary(QVBoxLayout* layout, std::string_view text)
{
    m_primary = accentButton(m_context, text, layout->parentWidget());
    connect(m_primary, &QPushButton::clicked, this, [this] { advance(); });
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(static_cast<int>(Spacing::screen), 0, static_cast<int>(Spacing::screen),
                               static_cast<int>(Spacing::xl));
    bottom->addWidget(m_primary);
    layout->addLayout(bottom);
}

QWidget* OnboardingSheet::valuePage()
{
    const OnboardingStrings strings(m_arguments.language);
    const int count = OnboardingModel::valueCount();
    const int p = std::clamp(m_step.page, 1, count);
    const IntroPoster& poster = IntroPosterSet::bundled().posters[static_cast<std::size_t>(p - 1)];
    const QColor accent = m_context.color(m_context.theme().accent());

    auto* page = new QWidget;
    QVBoxLayout* layout = bareColumn(page);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(static_cast<int>(Spacing::screen), 0, static_cast<int>(Spacing::screen), 0);
    header->addStretch(1);
    auto* skip = new QPushButton(qText(strings.skip()), page);
    skip->setObjectName("onboarding.skip");
    skip->setFlat(true);
    skip->setMinimumHeight(44);
    skip->setAutoDefault(false);
    skip->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 0 8px; }").arg(accent.name()));
    // Hidden on the last page, but still holding its place so the header keeps its height.
    QSizePolicy keep = skip->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    skip->setSizePolicy(keep);
    skip->setVisible(OnboardingModel::showsSkip(m_step, count));
    connect(skip, &QPushButton::clicked, this, [this] { goTo(OnboardingModel::skipDestination); });
    header->addWidget(skip);
    layout->addLayout(header);

    IntroPosterContent content{.artworkIndex = poster.artworkIndex(), .title = poster.titleIn(m_arguments.language),
                               .bodyText = poster.bodyIn(m_arguments.language), .headline = {}, .subtitle = {}};
    if (p == 1) {
        content.headline = std::string(strings.tagline());
        content.subtitle = std::string(strings.summary());
    }
    layout->addWidget(scrolled(new IntroPosterView(m_context, content), page), 1);
    layout->addSpacing(static_cast<int>(Spacing::xl));
    auto* dots = new PageDotsView(m_context, p, count, page);
    dots->setObjectName("onboarding.dots");
    connect(dots, &PageDotsView::pageChosen, this, [this](int chosen) { goTo(Step::value(chosen)); });
    layout->addWidget(dots);
    layout->addSpacing(static_cast<int>(Spacing::lg));

    addPrimary(layout, OnboardingModel::showsPrimaryButton(p, count) ? strings.startSetup() : strings.continueLabel());
    return page;
}

namespace {

// The bar above a setup step: Back where there is a step to go back to, and "1 / 2 · title".
QWidget* stepBar(PageContext& context, const OnboardingStrings& strings, Step step, std::string_view title,
                 const std::function<void(Step)>& goBack, QWidget* parent)
{
    auto* bar = new QWidget(parent);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(static_cast<int>(Spacing::screen), 0, static_cast<int>(Spacing::screen), 0);
    if (const auto before = OnboardingModel::previous(step)) {
        auto* back = new QPushButton(bar);
        back->setObjectName("onboarding.back");
        back->setFlat(true);
        back->setAutoDefault(false);
        back->setMinimumHeight(44);
        back->setIcon(SymbolIcons::tintedIcon("chevron.left", context.color(context.theme().accent())));
        back->setToolTip(qText(strings.back()));
        back->setAccessibleName(qText(strings.back()));
        QObject::connect(back, &QPushButton::clicked, bar, [goBack, target = *before] { goBack(target); });
        layout->addWidget(back);
    }
    layout->addStretch(1);
    if (const auto index = OnboardingModel::stepIndex(step)) {
        auto* counter = textLabel(strings.stepCounter(*index, OnboardingModel::stepCount, title),
                                  context.font(DesignTokens::TypeRole::meta), bar,
                                  context.color(DynamicColor::labelSecondary()));
        counter->setObjectName("onboarding.counter");
        counter->setWordWrap(false);
        counter->setMinimumHeight(44);
        layout->addWidget(counter);
    }
    return bar;
}

// Heading, subtitle, the card and an optional footnote; the card is returned for its content.
QWidget* stepBody(PageContext& context, QVBoxLayout* layout, std::string_view title, std::string_view subtitle,
                 std::optional<std::string_view> footnote, QWidget* parent)
{
    const QColor secondary = context.color(DynamicColor::labelSecondary());
    layout->setContentsMargins(static_cast<int>(Spacing::screen), static_cast<int>(Spacing::screen),
                               static_cast<int>(Spacing::screen), static_cast<int>(Spacing::screen));
    layout->setSpacing(static_cast<int>(Spacing::lg));
    auto* heading = textLabel(title, weighted(context.font(DesignTokens::TypeRole::screenTitle), QFont::DemiBold), parent);
    heading->setObjectName("onboarding.heading");
    layout->addWidget(heading);
    layout->addSpacing(static_cast<int>(Spacing::sm - Spacing::lg));
    layout->addWidget(textLabel(subtitle, context.font(DesignTokens::TypeRole::link), parent, secondary));
    QWidget* box = card(context, parent);
    layout->addWidget(box);
    if (footnote)
        layout->addWidget(textLabel(*footnote, context.font(DesignTokens::TypeRole::meta), parent, secondary));
    layout->addStretch(1);
    return box;
}

} // namespace

OnboardingSheet::SetupPage OnboardingSheet::setupPage(const OnboardingStrings& strings, std::string_view barTitle,
                                                      std::string_view title, std::string_view subtitle,
                                                      std::optional<std::string_view> footnote)
{
    SetupPage frame;
    frame.page = new QWidget;
    frame.layout = bareColumn(frame.page);
    frame.layout->addWidget(stepBar(m_context, strings, m_step, barTitle, [this](Step s) { goTo(s); }, frame.page));
    frame.body = new QWidget;
    frame.bodyLayout = new QVBoxLayout(frame.body);
    frame.box = stepBody(m_context, frame.bodyLayout, title, subtitle, footnote, frame.body);
    return frame;
}

QWidget* OnboardingSheet::regionAndLanguagePage()
{
    const Language language = m_arguments.language;
    const OnboardingStrings strings(language);
    const QColor accent = m_context.color(m_context.theme().accent());
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    const SetupPage frame = setupPage(strings, strings.regionAndLanguageTitle(), strings.confirmTitle(),
                                      strings.confirmIntro(), strings.changeAnyTime());
    QWidget* const page = frame.page;
    QVBoxLayout* const layout = frame.layout;
    QWidget* const body = frame.body;
    QWidget* const box = frame.box;

    const auto choiceRow = [&](const char* name, std::string_view icon, std::string_view label, const std::string& value,
                               std::optional<std::string_view> note, bool warning, Picker picker) {
        QPushButton* row = rowButton(m_context, box);
        row->setObjectName(name);
        row->setAccessibleDescription(qText(strings.tapToChange()));
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 10, 0, 10);
        rowLayout->setSpacing(12);
        auto* symbolLabel = new QLabel(row);
        symbolLabel->setPixmap(symbolIcon(icon, accent).pixmap(22, 22));
        symbolLabel->setFixedWidth(28);
        symbolLabel->setAlignment(Qt::AlignCenter);
        rowLayout->addWidget(symbolLabel);
        auto* column = new QVBoxLayout;
        column->setSpacing(3);
        column->addWidget(textLabel(label, m_context.font(DesignTokens::TypeRole::meta), row, secondary));
        auto* valueLabel = textLabel(value, weighted(m_context.font(DesignTokens::TypeRole::body), QFont::DemiBold), row);
        valueLabel->setObjectName(QStringLiteral("%1.value").arg(name));
        column->addWidget(valueLabel);
        if (note) {
            QLabel* noteLabel = warning ? textLabel(std::string("⚠ ") + std::string(*note),
                                                    weighted(m_context.font(DesignTokens::TypeRole::meta), QFont::DemiBold),
                                                    row, accent)
                                        : textLabel(*note, m_context.font(DesignTokens::TypeRole::meta), row, secondary);
            noteLabel->setObjectName(QStringLiteral("%1.note").arg(name));
            column->addWidget(noteLabel);
        }
        // One element, read as its texts show.
        row->setAccessibleName(qText(label) + QStringLiteral(", ") + qText(value)
                               + (note ? QStringLiteral(", ") + qText(*note) : QString()));
        rowLayout->addLayout(column, 1);
        auto* chevron = new QLabel(row);
        chevron->setPixmap(SymbolIcons::tintedIcon("chevron.right", secondary).pixmap(14, 14));
        rowLayout->addWidget(chevron);
        letClicksThrough(row);
        row->setMinimumHeight(rowLayout->sizeHint().height());
        connect(row, &QPushButton::clicked, this, [this, picker] { openPicker(picker); });
        box->layout()->addWidget(row);
    };

    std::optional<std::string_view> regionNote;
    bool regionWarning = false;
    if (m_arguments.regionSource) {
        switch (*m_arguments.regionSource) {
        case OnboardingModel::RegionSource::deviceRegion: regionNote = strings.preselectedFromDevice(); break;
        case OnboardingModel::RegionSource::timeZone: regionNote = strings.guessedFromTimeZone(); regionWarning = true; break;
        case OnboardingModel::RegionSource::fallback: regionNote = strings.couldNotTell(); regionWarning = true; break;
        }
    }
    choiceRow("onboarding.region", "globe", strings.regionLabel(), regionValue(m_arguments.regionCode, language),
              regionNote, regionWarning, Picker::region);
    box->layout()->addWidget(divider(box));
    choiceRow("onboarding.language", "character.bubble", strings.languageLabel(),
              std::string(OnboardingStrings::endonym(language)),
              m_arguments.languageIsSystemDerived ? std::optional(strings.preselectedFromDevice()) : std::nullopt, false,
              Picker::language);
    layout->addWidget(scrolled(body, page), 1);

    addPrimary(layout, strings.confirm());
    return page;
}

QWidget* OnboardingSheet::permissionsPage()
{
    const Language language = m_arguments.language;
    const OnboardingStrings strings(language);
    const QColor accent = m_context.color(m_context.theme().accent());
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    const SetupPage frame = setupPage(strings, strings.permissionsStepTitle(), strings.permissionsTitle(),
                                      strings.permissionsIntro(), std::nullopt);
    QWidget* const page = frame.page;
    QVBoxLayout* const layout = frame.layout;
    QWidget* const body = frame.body;
    QVBoxLayout* const bodyLayout = frame.bodyLayout;
    QWidget* const box = frame.box;
    const auto items = strings.permissionItems();
    const auto line = [&](std::string_view label, std::string_view value, QWidget* parent) {
        auto* text = new QLabel(QStringLiteral("<span style=\"color:%1\">%2%3</span>%4")
                                    .arg(secondary.name(QColor::HexArgb), qText(label).toHtmlEscaped(),
                                         qText(strings.labelSeparator()).toHtmlEscaped(), qText(value).toHtmlEscaped()),
                                parent);
        text->setTextFormat(Qt::RichText);
        text->setWordWrap(true);
        text->setFont(m_context.font(DesignTokens::TypeRole::meta));
        return text;
    };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        auto* row = new QWidget(box);
        row->setObjectName(QStringLiteral("onboarding.permission.%1").arg(qText(item.icon)));
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, static_cast<int>(Spacing::sm), 0, static_cast<int>(Spacing::sm));
        rowLayout->setSpacing(static_cast<int>(Spacing::xs));
        auto* nameRow = new QHBoxLayout;
        nameRow->setSpacing(static_cast<int>(Spacing::sm));
        auto* symbolLabel = new QLabel(row);
        symbolLabel->setPixmap(symbolIcon(item.icon, accent).pixmap(18, 18));
        symbolLabel->setFixedWidth(24);
        symbolLabel->setAlignment(Qt::AlignCenter);
        nameRow->addWidget(symbolLabel);
        nameRow->addWidget(textLabel(item.name, weighted(m_context.font(DesignTokens::TypeRole::link), QFont::DemiBold), row), 1);
        rowLayout->addLayout(nameRow);
        rowLayout->addWidget(line(strings.gainLabel(), item.gain, row));
        rowLayout->addWidget(line(strings.whenLabel(), item.when, row));
        rowLayout->addWidget(line(strings.ifDeniedLabel(), item.ifDenied, row));
        box->layout()->addWidget(row);
        if (i + 1 < items.size())
            box->layout()->addWidget(divider(box));
    }

    // The online service is the one thing asked here: it stays off until the user says otherwise.
    QWidget* online = card(m_context, body);
    online->setObjectName("onboardingOnlineCard");
    // Named as its own page names it.
    online->layout()->addWidget(textLabel(OnlineStrings::title(m_arguments.language),
                                          weighted(m_context.font(DesignTokens::TypeRole::link), QFont::DemiBold), online));
    online->layout()->addWidget(textLabel(strings.onlineServiceNote(), m_context.font(DesignTokens::TypeRole::meta), online, secondary));
    auto* choices = new QWidget(online);
    auto* choiceLayout = new QHBoxLayout(choices);
    choiceLayout->setContentsMargins(0, static_cast<int>(Spacing::sm), 0, 0);
    for (const OnlineServiceChoice choice : {OnlineServiceChoice::on, OnlineServiceChoice::off}) {
        auto* button = new QPushButton(qText(choice == OnlineServiceChoice::on ? strings.onlineServiceOn()
                                                                                : strings.onlineServiceOff()), choices);
        button->setObjectName(choice == OnlineServiceChoice::on ? "onboarding.online.on" : "onboarding.online.off");
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setChecked(m_arguments.onlineService == choice);
        connect(button, &QPushButton::clicked, this, [this, choice] {
            m_arguments.onlineService = choice;
            if (m_arguments.onOnlineService)
                m_arguments.onOnlineService(choice);
            rebuild();
        });
        choiceLayout->addWidget(button);
    }
    choiceLayout->addStretch(1);
    paintSegments(m_context, choices);
    online->layout()->addWidget(choices);
    bodyLayout->insertWidget(bodyLayout->count() - 1, online);
    layout->addWidget(scrolled(body, page), 1);

    addPrimary(layout, strings.getStarted());
    return page;
}

namespace {

// A chooser page: Back, its title, its explanation and the rows; each row is a check-marked button.
struct PickerPage {
    QWidget* page;
    QVBoxLayout* rows;
};

PickerPage pickerPage(PageContext& context, const OnboardingStrings& strings, std::string_view title,
                      const std::string& intro, const std::function<void()>& back)
{
    auto* page = new QWidget;
    QVBoxLayout* layout = bareColumn(page);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(static_cast<int>(Spacing::screen), 0, static_cast<int>(Spacing::screen), 0);
    auto* backButton = new QPushButton(SymbolIcons::tintedIcon("chevron.left", context.color(context.theme().accent())),
                                       qText(strings.back()), page);
    backButton->setObjectName("onboarding.back");
    backButton->setFlat(true);
    backButton->setAutoDefault(false);
    backButton->setMinimumHeight(44);
    QObject::connect(backButton, &QPushButton::clicked, page, back);
    bar->addWidget(backButton);
    bar->addStretch(1);
    layout->addLayout(bar);
    auto* body = new QWidget;
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(static_cast<int>(Spacing::screen), 0, static_cast<int>(Spacing::screen),
                                   static_cast<int>(Spacing::screen));
    bodyLayout->setSpacing(static_cast<int>(Spacing::md));
    auto* heading = textLabel(title, weighted(context.font(DesignTokens::TypeRole::screenTitle), QFont::DemiBold), body);
    heading->setObjectName("onboarding.heading");
    bodyLayout->addWidget(heading);
    bodyLayout->addWidget(textLabel(intro, context.font(DesignTokens::TypeRole::meta), body,
                                    context.color(DynamicColor::labelSecondary())));
    QWidget* box = card(context, body);
    bodyLayout->addWidget(box);
    bodyLayout->addStretch(1);
    layout->addWidget(scrolled(body, page), 1);
    return {page, static_cast<QVBoxLayout*>(box->layout())};
}

QPushButton* pickerRow(PageContext& context, QVBoxLayout* rows, const QString& name, std::string_view title,
                       bool isSelected)
{
    QPushButton* row = rowButton(context, rows->parentWidget());
    row->setObjectName(name);
    row->setProperty("selected", isSelected);
    row->setAccessibleName(qText(title));
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(4, 8, 4, 8);
    rowLayout->addWidget(textLabel(title, context.font(DesignTokens::TypeRole::body), row), 1);
    if (isSelected) {
        auto* check = new QLabel(row);
        check->setPixmap(SymbolIcons::tintedIcon("checkmark", context.color(context.theme().accent())).pixmap(16, 16));
        rowLayout->addWidget(check);
    }
    letClicksThrough(row);
    if (rows->count() > 0)
        rows->addWidget(divider(rows->parentWidget()));
    rows->addWidget(row);
    return row;
}

} // namespace

QWidget* OnboardingSheet::regionPicker()
{
    const Language language = m_arguments.language;
    const OnboardingStrings strings(language);
    constexpr std::array sentenceRegions{RegionCode::CN, RegionCode::HK, RegionCode::TW,
                                         RegionCode::JP, RegionCode::KR, RegionCode::SG};
    const std::string separator = language == Language::en || language == Language::ko ? " " : "";
    const std::string intro = strings.regionIntro() + separator + HolidayStrings(language).regionSentence(sentenceRegions);
    PickerPage picker = pickerPage(m_context, strings, strings.chooseRegion(), intro, [this] { openPicker(std::nullopt); });
    for (const RegionCode code : OnboardingModel::regionChoicesNonOverseas) {
        QPushButton* row = pickerRow(m_context, picker.rows, QStringLiteral("onboarding.region.%1").arg(qText(rawValue(code))),
                                     SettingsCopy::regionName(region(code), language), code == m_arguments.regionCode);
        connect(row, &QPushButton::clicked, this, [this, code] { selectRegion(code); });
    }
    QWidget* box = picker.rows->parentWidget();
    auto* overseasHeader = textLabel(strings.overseas(), weighted(m_context.font(DesignTokens::TypeRole::meta), QFont::DemiBold),
                                     box, m_context.color(DynamicColor::labelSecondary()));
    overseasHeader->setContentsMargins(4, static_cast<int>(Spacing::lg), 4, 4);
    picker.rows->addWidget(overseasHeader);
    QPushButton* chosenCountry = nullptr;
    for (const RegionCode code : overseasCountries) {
        QPushButton* row = pickerRow(m_context, picker.rows, QStringLiteral("onboarding.region.%1").arg(qText(rawValue(code))),
                                     SettingsCopy::countryName(code, language), code == m_arguments.regionCode);
        if (code == m_arguments.regionCode)
            chosenCountry = row;
        connect(row, &QPushButton::clicked, this, [this, code] { selectRegion(code); });
    }
    if (chosenCountry) {
        // Brings an already chosen country into view once the list is laid out.
        QTimer::singleShot(0, chosenCountry, [chosenCountry] {
            for (QWidget* up = chosenCountry->parentWidget(); up; up = up->parentWidget())
                if (auto* area = qobject_cast<QScrollArea*>(up)) {
                    area->ensureWidgetVisible(chosenCountry, 0, area->viewport()->height() / 2);
                    break;
                }
        });
    }
    return picker.page;
}

QWidget* OnboardingSheet::languagePicker()
{
    const OnboardingStrings strings(m_arguments.language);
    PickerPage picker = pickerPage(m_context, strings, strings.chooseLanguage(), strings.languageIntro(),
                                   [this] { openPicker(std::nullopt); });
    for (const Language language : OnboardingModel::languageOrder) {
        QPushButton* row = pickerRow(m_context, picker.rows, QStringLiteral("onboarding.language.%1").arg(qText(rawValue(language))),
                                     OnboardingStrings::endonym(language), language == m_arguments.language);
        connect(row, &QPushButton::clicked, this, [this, language] { selectLanguage(language); });
    }
    return picker.page;
}

} // namespace VeltraneUI
