#include "OnlineViews/OnlineServicePage.h"

#include "OnlineViews/OnlineViewParts.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"
#include "Kit/VeltraneFont.h"
#include "Online/OnlineStrings.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

using OnlineViewParts::Tone;

void addList(PageContext& context, ThemedListView& list, const QString& title, const std::vector<std::string_view>& items)
{
    list.addSection(title);
    for (const std::string_view item : items)
        list.addRow(OnlineViewParts::text(context, qText(item), TextStyle::body));
}

void addFooter(PageContext& context, ThemedListView& list, const QString& footer)
{
    QLabel* label = OnlineViewParts::text(context, footer, TextStyle::footnote, Tone::secondary);
    label->setObjectName(QStringLiteral("footer"));
    list.addRow(label);
}

} // namespace

OnlineServicePage::OnlineServicePage(PageContext& context, Content content, std::function<void(OnlineServiceChoice)> onChoose,
                                     QWidget* parent)
    : PageView(context, parent)
{
    setObjectName(QStringLiteral("onlineServicePage"));
    const Language language = context.language();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = OnlineViewParts::text(context, qText(OnlineStrings::title(language)), TextStyle::title2, Tone::primary, true);
    title->setContentsMargins(16, 8, 16, 0);
    layout->addWidget(title);
    auto* list = new ThemedListView(context);
    layout->addWidget(list, 1);

    list->addSection({});
    m_toggle = new QCheckBox(qText(OnlineStrings::toggle(language)));
    m_toggle->setObjectName(QStringLiteral("onlineToggle"));
    m_toggle->setFont(textStyleFont(TextStyle::body, FontDesign::standard, context.typeSize(), language));
    connect(m_toggle, &QCheckBox::toggled, this, [onChoose](bool checked) {
        if (onChoose)
            onChoose(checked ? OnlineServiceChoice::on : OnlineServiceChoice::off);
    });
    list->addRow(m_toggle);
    m_keyringUnavailable = OnlineViewParts::text(context, qText(OnlineStrings::keyringUnavailable(language)),
                                                 TextStyle::footnote, Tone::accent);
    m_keyringUnavailable->setObjectName(QStringLiteral("keyringUnavailable"));
    list->addRow(m_keyringUnavailable);
    m_footer = OnlineViewParts::text(context, {}, TextStyle::footnote, Tone::secondary);
    m_footer->setObjectName(QStringLiteral("footer"));
    list->addRow(m_footer);

    list->addSection(qText(OnlineStrings::deviceCode(language)));
    auto* codeRow = new QWidget;
    auto* codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    m_code = OnlineViewParts::text(context, {}, TextStyle::body);
    m_code->setObjectName(QStringLiteral("deviceCode"));
    codeLayout->addWidget(m_code, 1);
    m_copy = OnlineViewParts::linkButton(context, qText(OnlineStrings::copy(language)), {});
    m_copy->setObjectName(QStringLiteral("copyCode"));
    connect(m_copy, &QPushButton::clicked, this, [this, language] {
        if (!m_content.displayCode)
            return;
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setText(QString::fromStdString(*m_content.displayCode));
        m_copy->setText(qText(OnlineStrings::copied(language)));
    });
    codeLayout->addWidget(m_copy);
    list->addRow(codeRow);
    m_codeNote = OnlineViewParts::text(context, qText(OnlineStrings::deviceCodeNote(language)), TextStyle::footnote, Tone::secondary);
    list->addRow(m_codeNote);

    addList(context, *list, qText(OnlineStrings::collectedTitle(language)), OnlineStrings::collected(language));
    addList(context, *list, qText(OnlineStrings::notificationsTitle(language)), OnlineStrings::notificationsCollected(language));
    addFooter(context, *list, qText(OnlineStrings::notificationsNote(language)));
    addList(context, *list, qText(OnlineStrings::notCollectedTitle(language)), OnlineStrings::notCollected(language));
    addFooter(context, *list, qText(OnlineStrings::retention(language)));
    apply(content);
}

void OnlineServicePage::setContent(Content content)
{
    if (content == m_content)
        return;
    apply(std::move(content));
}

void OnlineServicePage::apply(Content content)
{
    PageContext& page = context();
    const Language language = page.language();
    const bool codeChanged = content.displayCode != m_content.displayCode;
    m_content = std::move(content);
    const bool on = m_content.choice == OnlineServiceChoice::on;
    {
        // The switch shows the stored choice; only the user's own click reports one.
        const QSignalBlocker quiet(m_toggle);
        m_toggle->setChecked(on);
    }
    // Each row sits in a frame of the list: the frame goes with what it holds.
    m_keyringUnavailable->parentWidget()->setVisible(m_content.keyringUnavailable && on);
    m_footer->setText(!on && m_content.pendingDeletion ? qText(OnlineStrings::pendingDeletion(language))
                                                      : QString::fromStdString(OnlineStrings::intro(language, m_content.domain)));
    const Tone tone = m_content.displayCode ? Tone::primary : Tone::secondary;
    QPalette colours = m_code->palette();
    colours.setColor(QPalette::WindowText, OnlineViewParts::toneColor(page, tone));
    colours.setColor(QPalette::Text, OnlineViewParts::toneColor(page, tone));
    m_code->setPalette(colours);
    m_code->setFont(textStyleFont(TextStyle::body, m_content.displayCode ? FontDesign::monospaced : FontDesign::standard,
                                  page.typeSize(), language));
    m_code->setTextInteractionFlags(m_content.displayCode ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    m_code->setText(m_content.displayCode ? QString::fromStdString(*m_content.displayCode)
                                          : qText(on ? OnlineStrings::deviceCodePending(language)
                                                     : OnlineStrings::deviceCodeOff(language)));
    m_copy->setVisible(m_content.displayCode.has_value());
    if (codeChanged)
        m_copy->setText(qText(OnlineStrings::copy(language)));
    m_codeNote->parentWidget()->setVisible(m_content.displayCode.has_value());
}

} // namespace VeltraneUI
