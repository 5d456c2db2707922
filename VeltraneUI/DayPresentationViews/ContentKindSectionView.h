#pragma once

#include "Kit/SurfaceCardView.h"

#include "Foundation/DesignTokens.h"

#include <QString>

class QVBoxLayout;

namespace VeltraneUI {

class PageContext;
class StyledTextView;

// A titled section whose look follows its content's kind: computed astronomical facts sit flat on
// the page; the almanac's interpretive judgements sit in an inset surface card with a thin accent rule
// down the leading edge. Both are clipped to the card radius.
class ContentKindSectionView : public SurfaceCardView {
    Q_OBJECT
public:
    ContentKindSectionView(PageContext& context, DesignTokens::ContentKind kind, const QString& title,
                           QWidget* parent = nullptr);

    // Adds a content widget below the header and the widgets added before. Takes ownership.
    void addContent(QWidget* content);
    [[nodiscard]] DesignTokens::ContentKind kind() const noexcept { return m_kind; }

private:
    DesignTokens::ContentKind m_kind;
    QVBoxLayout* const m_column;
};

} // namespace VeltraneUI
