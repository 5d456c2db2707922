#include "HolidaysViews/HolidayNoteCard.h"

#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

} // namespace

HolidayNoteCard::HolidayNoteCard(PageContext& context, HolidayNote::Content content, QWidget* parent)
    : SurfaceCardView(context, SurfaceCardView::ThemeSurface{}, parent),
      m_context(context),
      m_rows(new QVBoxLayout(this)),
      m_content(std::move(content))
{
    const int padding = static_cast<int>(Spacing::card);
    m_rows->setContentsMargins(padding, padding, padding, padding);
    m_rows->setSpacing(static_cast<int>(Spacing::xs));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    refresh();
}

void HolidayNoteCard::setContent(HolidayNote::Content content)
{
    if (content == m_content)
        return;
    m_content = std::move(content);
    refresh();
}

void HolidayNoteCard::refresh()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_link = QUrl();

    auto addRow = [this](DesignTokens::TypeRole role, const std::string& text, const char* name) {
        auto* label = new RoleLabelView(m_context, role, qText(text), this);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeading | Qt::AlignTop);
        // A new policy drops the height-for-width flag that setWordWrap set; wrapped rows need it to
        // be as tall as their text at the card's width, no more and no less.
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        policy.setHeightForWidth(true);
        label->setSizePolicy(policy);
        if (name)
            label->setObjectName(QString::fromLatin1(name));
        m_rows->addWidget(label);
        return label;
    };

    QStringList spoken;
    if (m_content.line) {
        addRow(DesignTokens::TypeRole::sectionTitle, *m_content.line, "holiday.line");
        spoken << qText(*m_content.line);
    }
    if (m_content.sourceLine) {
        const std::optional<std::string> address =
            m_content.source ? HolidayNote::linkAddress(*m_content.source) : std::nullopt;
        RoleLabelView* label = addRow(DesignTokens::TypeRole::meta, *m_content.sourceLine,
                                      address ? "holiday.source" : nullptr);
        label->setTone(RoleLabelView::Tone::secondary);
        if (address) {
            m_link = QUrl(qText(*address), QUrl::StrictMode);
            label->setCursor(Qt::PointingHandCursor);
            label->setToolTip(m_link.toDisplayString());
            label->installEventFilter(this);
        }
        spoken << qText(*m_content.sourceLine);
    }
    for (const std::string& status : m_content.status) {
        addRow(DesignTokens::TypeRole::meta, status, "holiday.status")->setTone(RoleLabelView::Tone::secondary);
        spoken << qText(status);
    }
    // One element for assistive technology, its children's texts combined.
    setAccessibleName(spoken.join(QStringLiteral(", ")));
    updateGeometry();
}

bool HolidayNoteCard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease && m_link.isValid()
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        emit openSourceRequested(m_link);
        return true;
    }
    return SurfaceCardView::eventFilter(watched, event);
}

} // namespace VeltraneUI
