#pragma once

#include "Foundation/DesignTokens.h"
#include "Foundation/DynamicColor.h"

#include <QLabel>

#include <optional>

namespace VeltraneUI {

class PageContext;

// A label set in a type role and a tone of the theme, following the page context. Its text is always
// plain: text from user data, files or the network can never turn into markup or links.
class RoleLabelView : public QLabel {
    Q_OBJECT
public:
    enum class Tone { ink, secondary, accent, error };

    RoleLabelView(PageContext& context, DesignTokens::TypeRole role, const QString& text = {}, QWidget* parent = nullptr);

    [[nodiscard]] DesignTokens::TypeRole role() const noexcept { return m_role; }
    void setRole(DesignTokens::TypeRole role);
    void setTone(Tone tone);
    // A colour in place of the tone; none returns to the tone.
    void setTint(std::optional<DynamicColor> tint);

    // Measured once per text, font and frame for the whole program (see `PlainTextMeasures`).
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void refresh();

    PageContext& m_context;
    DesignTokens::TypeRole m_role;
    Tone m_tone = Tone::ink;
    std::optional<DynamicColor> m_tint;
};

} // namespace VeltraneUI
