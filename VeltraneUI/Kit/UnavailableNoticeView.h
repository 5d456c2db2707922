#pragma once

#include "Foundation/DynamicColor.h"

#include <QWidget>

#include <optional>
#include <string>

class QLabel;

namespace VeltraneUI {

class PageContext;
class RoleLabelView;

// An empty-state notice: a symbol over a title, an optional description and optional actions, centred.
// Title and description are shown verbatim, as plain text. With a tint, symbol and title take it;
// otherwise the theme's colours apply.
class UnavailableNoticeView : public QWidget {
    Q_OBJECT
public:
    UnavailableNoticeView(PageContext& context, const QString& title, std::string systemImage,
                          std::optional<QString> description = std::nullopt, std::optional<DynamicColor> iconTint = std::nullopt,
                          QWidget* actions = nullptr, QWidget* parent = nullptr);

private:
    void refresh();

    PageContext& m_context;
    std::string m_systemImage;
    std::optional<DynamicColor> m_iconTint;
    QLabel* const m_symbol;
    RoleLabelView* const m_title;
};

} // namespace VeltraneUI
