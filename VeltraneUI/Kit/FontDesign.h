#pragma once

namespace VeltraneUI {

// The letter design a caller asks a type role in. There is no rounded CJK face, so rounded sets
// as the default design.
enum class FontDesign { standard, serif, rounded, monospaced };

} // namespace VeltraneUI
