#pragma once

#include <QColor>
#include <QWidget>

#include <optional>
#include <string>

namespace VeltraneUI {

class PageContext;

// The line drawing of a value page, in one colour: 1 an orbit, 2 rings, anything else a card with a
// check mark. Square; hidden from accessibility.
class ValuePropArtworkView : public QWidget {
    Q_OBJECT
public:
    ValuePropArtworkView(int index, QColor accent, int side, QWidget* parent = nullptr);

    // Draws the artwork into the square `side` by `side` at the painter's origin.
    static void draw(QPainter& painter, int index, const QColor& accent, double side);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_index;
    QColor m_accent;
};

// One poster page: the artwork, an optional headline with its subtitle, then the title and body.
struct IntroPosterContent {
    int artworkIndex = 3;
    std::string title;
    std::string bodyText;
    std::optional<std::string> headline;
    std::optional<std::string> subtitle;   // shown only with a headline
};

class IntroPosterView : public QWidget {
    Q_OBJECT
public:
    static constexpr int artworkBaseSide = 180;

    IntroPosterView(PageContext& context, const IntroPosterContent& content, QWidget* parent = nullptr);
};

// A centred row of `count` dots (at least one), the `current` one in the accent.
class PageDotsView : public QWidget {
    Q_OBJECT
public:
    PageDotsView(PageContext& context, int current, int count, QWidget* parent = nullptr);

    // The page (1-based) whose dot sits at `x`, none between and beside the dots.
    [[nodiscard]] std::optional<int> pageAt(int x) const;

signals:
    // A click on another page's dot.
    void pageChosen(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PageContext& m_context;
    int m_current;
    int m_count;
};

} // namespace VeltraneUI
