#include "OnboardingViews/IntroTourSheet.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Onboarding/OnboardingStrings.h"
#include "OnboardingViews/IntroPosterView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace VeltraneUI {

IntroTourSheet::IntroTourSheet(PageContext& context, Platform::Defaults defaults, IntroPosterFetch refresh,
                               std::function<void()> onClose, QWidget* parent)
    : ThemedSheet(context, parent), m_context(context), m_cache(std::move(defaults)), m_refresh(std::move(refresh)),
      m_onClose(std::move(onClose)), m_posters(m_cache.display(context.language(), IntroPosterSet::bundled()))
{
    setObjectName("introTourSheet");
    m_context.follow(this, [this] { rebuild(); });
}

void IntroTourSheet::reject()
{
    if (m_onClose)
        m_onClose();
}

void IntroTourSheet::showEvent(QShowEvent* event)
{
    ThemedSheet::showEvent(event);
    if (!m_refresh)
        return;
    const Language language = m_context.language();
    m_refresh(language, [guard = QPointer<IntroTourSheet>(this), language](std::optional<IntroPosterSet> fetched) {
        if (!guard)
            return;
        IntroPosterSet shown = guard->m_cache.refresh(fetched, language, IntroPosterSet::bundled());
        if (shown == guard->m_posters)
            return;
        guard->m_posters = std::move(shown);
        guard->rebuild();
    });
}

void IntroTourSheet::rebuild()
{
    const OnboardingStrings strings(m_context.language());
    setWindowTitle(qText(strings.tourTitle()));
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(static_cast<int>(Spacing::screen), static_cast<int>(Spacing::sm),
                            static_cast<int>(Spacing::screen), static_cast<int>(Spacing::sm));
    auto* close = new QPushButton(qText(strings.tourClose()), page);
    close->setObjectName("introTour.close");
    close->setFlat(true);
    close->setAutoDefault(false);
    close->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 4px 8px; }")
                             .arg(m_context.color(m_context.theme().accent()).name()));
    connect(close, &QPushButton::clicked, this, [this] { reject(); });
    bar->addWidget(close);
    bar->addStretch(1);
    QFont titleFont = m_context.font(DesignTokens::TypeRole::sectionTitle);
    titleFont.setWeight(QFont::DemiBold);
    auto* title = new QLabel(qText(strings.tourTitle()), page);
    title->setObjectName("introTour.title");
    title->setFont(titleFont);
    bar->addWidget(title);
    bar->addStretch(1);
    bar->addSpacing(close->sizeHint().width());
    layout->addLayout(bar);

    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    column->setMaximumWidth(620);
    auto* posters = new QVBoxLayout(column);
    posters->setContentsMargins(0, static_cast<int>(Spacing::xl), 0, static_cast<int>(Spacing::xl));
    posters->setSpacing(static_cast<int>(Spacing::xxl));
    const int count = static_cast<int>(m_posters.posters.size());
    for (int k = 1; k <= count; ++k) {
        const IntroPoster& poster = m_posters.posters[static_cast<std::size_t>(k - 1)];
        auto* item = new QWidget(column);
        auto* itemLayout = new QVBoxLayout(item);
        itemLayout->setContentsMargins(0, 0, 0, 0);
        itemLayout->setSpacing(0);
        itemLayout->addWidget(new IntroPosterView(m_context,
                                                  {.artworkIndex = poster.artworkIndex(),
                                                   .title = poster.titleIn(m_context.language()),
                                                   .bodyText = poster.bodyIn(m_context.language()),
                                                   .headline = {}, .subtitle = {}},
                                                  item));
        itemLayout->addSpacing(static_cast<int>(Spacing::xl));
        auto* dots = new PageDotsView(m_context, k, count, item);
        dots->setObjectName(QStringLiteral("introTour.dots.%1").arg(k));
        itemLayout->addWidget(dots);
        itemLayout->addSpacing(static_cast<int>(Spacing::xxl));
        posters->addWidget(item);
    }
    auto* centred = new QWidget;
    centred->setAutoFillBackground(false);
    auto* centredLayout = new QHBoxLayout(centred);
    centredLayout->setContentsMargins(0, 0, 0, 0);
    centredLayout->addWidget(column);
    auto* area = new QScrollArea(page);
    area->setObjectName("introTour.scroll");
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setWidget(centred);
    layout->addWidget(area, 1);
    setContent(page);
}

} // namespace VeltraneUI
