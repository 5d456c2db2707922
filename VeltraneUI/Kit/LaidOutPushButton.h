#pragma once

#include <QPushButton>

namespace VeltraneUI {

// A push button that shows labels in a layout of its own instead of a text: the layout, not the
// button's empty text, sets how large it must be and how high for a width, so the labels show whole
// at any text size. It keeps the desktop's button look and never gets smaller than a plain one.
class LaidOutPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit LaidOutPushButton(QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
};

} // namespace VeltraneUI
