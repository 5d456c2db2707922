#pragma once

#include <QString>

#include <string_view>

namespace VeltraneUI {

// Our texts are UTF-8 everywhere below the views; a view converts once, at the widget.
[[nodiscard]] inline QString qText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace VeltraneUI
