#pragma once

#include <QLayout>
#include <QList>
#include <QSizeF>

#include <optional>
#include <vector>

namespace VeltraneUI {

// Sets its items one after another from the leading edge at their ideal sizes and starts a new line
// when the next one would not fit the width, as words flow in a paragraph. Items of a line share their
// top edge; an item wider than the width stands alone on a line that reaches past the trailing edge.
class FlowLayout : public QLayout {
public:
    // `spacing` is the gap between neighbours on a line, `lineSpacing` the gap between lines, points.
    FlowLayout(double spacing, double lineSpacing, QWidget* parent = nullptr);
    ~FlowLayout() override;

    // The size the flowed items need: the proposed width (or the widest line when none is proposed,
    // every item then on one line) by the lines' heights plus the gaps between them.
    [[nodiscard]] QSizeF sizeThatFits(std::optional<double> proposedWidth) const;

    void addItem(QLayoutItem* item) override;
    [[nodiscard]] int count() const override;
    [[nodiscard]] QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    [[nodiscard]] Qt::Orientations expandingDirections() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct Row {
        std::vector<int> items;   // positions in the item list
        double width = 0;         // the items' widths and one spacing between neighbours
        double height = 0;        // the tallest item
    };

    [[nodiscard]] std::vector<Row> rows(double maxWidth) const;
    [[nodiscard]] QSizeF idealSize(int index) const;

    QList<QLayoutItem*> m_items;
    double m_spacing;
    double m_lineSpacing;
};

} // namespace VeltraneUI
