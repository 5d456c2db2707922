#pragma once

#include "Foundation/TextStyle.h"

#include <QAbstractButton>
#include <QColor>
#include <QString>

#include <functional>

class QLabel;
class QBoxLayout;
class QPushButton;
class QWidget;

namespace VeltraneUI {

class PageContext;
class ThemedListView;

// A whole row that acts as one button: its children lay it out, it draws nothing itself.
class RowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit RowButton(QWidget* parent = nullptr);
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override;
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The pieces the online pages share: texts in a style and colour, buttons in the accent.
namespace OnlineViewParts {

enum class Tone { primary, secondary, accent };

[[nodiscard]] QLabel* text(PageContext& context, const QString& text, TextStyle style, Tone tone = Tone::primary,
                           bool semibold = false);
[[nodiscard]] QPushButton* linkButton(PageContext& context, const QString& title, std::function<void()> pressed);
[[nodiscard]] QColor toneColor(PageContext& context, Tone tone);
// The note shown in place of the controls while the online service is off: title, body and a button.
[[nodiscard]] QWidget* onlineOffNote(PageContext& context, std::function<void()> openOnlineService);
// An empty list in `list`'s place in `layout` (added with stretch when there is none yet); the old one
// goes once control returns to the loop, so a row that asked for the change may finish.
ThemedListView* freshList(PageContext& context, QBoxLayout& layout, ThemedListView*& list);

} // namespace OnlineViewParts

} // namespace VeltraneUI
