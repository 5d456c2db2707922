#pragma once

namespace VeltraneUI {

// The font weights the type roles ask for, lightest first.
enum class FontWeight { regular, medium, semibold, bold };

} // namespace VeltraneUI
