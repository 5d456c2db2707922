#pragma once

#include "Foundation/DynamicColor.h"
#include "Foundation/TextStyle.h"
#include "Kit/KeptPlaceList.h"
#include "Kit/PageView.h"

#include <QAbstractButton>

#include <string_view>

class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

namespace VeltraneUI {

class RoleLabelView;
class StyledTextView;
class ThemedListView;

// A row that is one plain button over its whole rectangle: whatever it holds takes no clicks of its
// own, so a click anywhere on the row, the empty space included, is the row's click.
class PlainRowButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit PlainRowButton(QWidget* parent = nullptr);

    // Adds `item` to the row's horizontal stack; it stops taking the mouse.
    void addItem(QWidget* item, int stretch = 0);
    void addStretch();
    // Adds a switch ("switch") that shows `on` in `tint`, named as the row is named now; an assistive
    // tool's toggle of the switch is a click on the row.
    QAbstractButton* addSwitch(bool on, const QColor& tint);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* const m_row;
};

// A page of the sky features: its title (and an optional toolbar button) above a themed list that
// is built anew from the page's inputs at every render. The list keeps its scroll position.
class SkyListPage : public PageView {
    Q_OBJECT
public:
    explicit SkyListPage(PageContext& context, QWidget* parent = nullptr);

    [[nodiscard]] ThemedListView* list() const noexcept { return m_list.list(); }

    // Plain text in a text style; secondary draws it in the secondary label colour. Wraps when asked.
    enum class Wrap { none, wraps };
    static StyledTextView* text(PageContext& context, TextStyle style, std::string_view text, bool secondary,
                                Wrap wrap = Wrap::none, QWidget* parent = nullptr);
    // The symbol drawn small in the secondary label colour (the row chevron).
    static QWidget* symbol(PageContext& context, std::string_view systemImage, DynamicColor color, QWidget* parent = nullptr);
    // A row button: title in the primary colour, a flexible space, the chevron.
    static PlainRowButton* chevronRow(PageContext& context, std::string_view title, QWidget* parent = nullptr);
    // A standard button tinted with the theme's accent.
    static QAbstractButton* accentButton(PageContext& context, std::string_view title, QWidget* parent = nullptr);

protected:
    // Builds the list content into `list`: called for every render.
    virtual void build(ThemedListView& list) = 0;
    // Builds anew; the subclass calls it whenever its inputs change (and once constructed).
    void render();
    void setTitle(std::string_view title);
    // A button at the trailing end of the title bar; the page keeps it across renders.
    QToolButton* addToolbarButton(std::string_view systemImage);

private:
    RoleLabelView* const m_title;
    QHBoxLayout* const m_bar;
    QVBoxLayout* const m_layout;
    KeptPlaceList m_list;
};

} // namespace VeltraneUI
