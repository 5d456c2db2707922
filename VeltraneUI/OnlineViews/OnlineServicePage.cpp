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
    const bool on = content.choice == OnlineServiceChoice::on;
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
    m_toggle->setChecked(on);
    m_toggle->setFont(textStyleFont(TextStyle::body, FontDesign::standard, context.typeSize(), language));
    connect(m_toggle, &QCheckBox::toggled, this, [onChoose](bool checked) {
        if (onChoose)
            onChoose(checked ? OnlineServiceChoice::on : OnlineServiceChoice::off);
    });
    list->addRow(m_toggle);
    if (content.keyringUnavailable && on) {
        QLabel* unavailable = OnlineViewParts::text(context, qText(OnlineStrings::keyringUnavailable(language)),
                                                    TextStyle::footnote, Tone::accent);
        unavailable->setObjectName(QStringLiteral("keyringUnavailable"));
        list->addRow(unavailable);
    }
    addFooter(context, *list,
              !on && content.pendingDeletion ? qText(OnlineStrings::pendingDeletion(language))
                                             : QString::fromStdString(OnlineStrings::intro(language, content.domain)));

    list->addSection(qText(OnlineStrings::deviceCode(language)));
    auto* codeRow = new QWidget;
    auto* codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    QLabel* code = nullptr;
    if (content.displayCode) {
        code = OnlineViewParts::text(context, QString::fromStdString(*content.displayCode), TextStyle::body);
        QFont mono = textStyleFont(TextStyle::body, FontDesign::monospaced, context.typeSize(), language);
        code->setFont(mono);
        code->setTextInteractionFlags(Qt::TextSelectableByMouse);
    } else {
        code = OnlineViewParts::text(context, qText(on ? OnlineStrings::deviceCodePending(language) : OnlineStrings::deviceCodeOff(language)),
                                     TextStyle::body, Tone::secondary);
    }
    code->setObjectName(QStringLiteral("deviceCode"));
    codeLayout->addWidget(code, 1);
    if (content.displayCode) {
        m_copy = OnlineViewParts::linkButton(context, qText(OnlineStrings::copy(language)), {});
        m_copy->setObjectName(QStringLiteral("copyCode"));
        connect(m_copy, &QPushButton::clicked, this, [this, value = QString::fromStdString(*content.displayCode), language] {
            QApplication::clipboard()->clear();
            QApplication::clipboard()->setText(value);
            m_copy->setText(qText(OnlineStrings::copied(language)));
        });
        codeLayout->addWidget(m_copy);
    }
    list->addRow(codeRow);
    if (content.displayCode)
        list->addRow(OnlineViewParts::text(context, qText(OnlineStrings::deviceCodeNote(language)), TextStyle::footnote, Tone::secondary));

    addList(context, *list, qText(OnlineStrings::collectedTitle(language)), OnlineStrings::collected(language));
    addList(context, *list, qText(OnlineStrings::notificationsTitle(language)), OnlineStrings::notificationsCollected(language));
    addFooter(context, *list, qText(OnlineStrings::notificationsNote(language)));
    addList(context, *list, qText(OnlineStrings::notCollectedTitle(language)), OnlineStrings::notCollected(language));
    addFooter(context, *list, qText(OnlineStrings::retention(language)));
}

} // namespace VeltraneUI
