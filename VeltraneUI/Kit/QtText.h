#pragma once

#include <QString>

#include <string_view>

namespace VeltraneUI {

// Our texts are UTF-8 everywhere below the views; a view converts once, at the widget.
[[nodiscard]] inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// For a widget that takes "&" as the mark of its shortcut letter (buttons, check boxes): the text as written.
[[nodiscard]] inline QString buttonText(std::string_view text)
{
    return qText(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

} // namespace VeltraneUI
