#pragma once

#include <string>
#include <string_view>

namespace VeltraneUI {

// Turns a long text written as several short lines into paragraphs: lines are trimmed of white space
// and joined, CJK lines without a space and other lines with one; a run of blank lines becomes one
// paragraph break ("\n\n"); blank lines at either end vanish. UTF-8 in and out; pure, any thread.
[[nodiscard]] std::string reflowed(std::string_view text);

} // namespace VeltraneUI
