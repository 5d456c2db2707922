#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QPushButton;

namespace VeltraneUI {

class PageContext;

// One titled block of the almanac card: a divider, the title ("title") with an optional trailing
// link ("trailing"), and the caller's content.
class AlmanacBlockView : public QWidget {
    Q_OBJECT
public:
    // Takes ownership of `content`.
    AlmanacBlockView(PageContext& context, const QString& title, std::optional<QString> trailing, QWidget* content,
                     QWidget* parent = nullptr);

    // A flat link in the accent colour: the text followed by " ›", at least 44 points high.
    [[nodiscard]] static QPushButton* linkButton(PageContext& context, const QString& text, QWidget* parent);

signals:
    void trailingRequested();
};

} // namespace VeltraneUI
