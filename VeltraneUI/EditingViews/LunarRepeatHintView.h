#pragma once

#include <QPushButton>

class QLabel;

namespace VeltraneUI {

// The event editor's link to the lunar repeating reminder: a flat button whose text and chevron sit in
// labels of their own, in the accent colour ("lunarRepeatHint"). Never the default button.
class LunarRepeatHintView : public QPushButton {
    Q_OBJECT
public:
    explicit LunarRepeatHintView(QWidget* parent = nullptr);

    // The hint in `font`, with a chevron `chevronSize` points high, both in `accent`.
    void present(const QString& text, const QFont& font, const QColor& accent, int chevronSize);

private:
    QLabel* const m_text;
    QLabel* const m_chevron;
};

} // namespace VeltraneUI
