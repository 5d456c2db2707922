#pragma once

namespace VeltraneUI {

// Which of a day's two activity lists: the favourable (宜) or the unfavourable (忌) one.
enum class ListSide { favourable, unfavourable };

} // namespace VeltraneUI
