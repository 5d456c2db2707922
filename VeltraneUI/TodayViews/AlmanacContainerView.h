#pragma once

#include "Kit/SurfaceCardView.h"

#include <QString>

namespace VeltraneUI {

class PageContext;

// The card around a day's almanac: a source line that opens the note on sources ("sourceLine"), the
// caller's content, a divider and the verification note ("verification"), on the surface with a thin
// accent bar down the leading edge.
class AlmanacContainerView : public SurfaceCardView {
    Q_OBJECT
public:
    struct Texts {
        QString sourceLabel;
        QString sourceName;
        QString basisLabel;
        QString verification;
    };

    // Takes ownership of `content`.
    AlmanacContainerView(PageContext& context, const Texts& texts, QWidget* content, QWidget* parent = nullptr);

signals:
    void basisRequested();
};

} // namespace VeltraneUI
