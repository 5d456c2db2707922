#pragma once

#include <QAbstractButton>

namespace VeltraneUI {

// A button drawn by its children alone: its whole rectangle, gaps included, takes the click. Children
// that only show text let clicks through to it.
class TapAreaView : public QAbstractButton {
    Q_OBJECT
public:
    explicit TapAreaView(QWidget* parent = nullptr);

    // Lets clicks on `child` reach the area.
    static void passClicksThrough(QWidget& child);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace VeltraneUI
