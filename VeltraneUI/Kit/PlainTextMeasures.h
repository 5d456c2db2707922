#pragma once

#include <QSize>

#include <functional>

class QLabel;

namespace VeltraneUI {

// The sizes a layout asks of a plain-text label, kept for the whole program. QLabel shapes its text
// anew for every one of them on every layout pass, and a page refilled with another day's content
// shows mostly texts it has shown before (activity names, headings, row titles). A measure is keyed
// by everything QLabel's own measure reads: the text, the font, word wrap, alignment, direction,
// margins, indent, frame, the size limits and the width asked about. Rich text is never kept. Main
// thread only.
namespace PlainTextMeasures {

enum class Measure { heightForWidth, sizeHint, minimumSizeHint };

// `label`'s measure, from the table, or from `measure` (the label's own) the first time it is asked.
// `width` matters for a height only.
[[nodiscard]] QSize find(const QLabel& label, Measure kind, int width, const std::function<QSize()>& measure);

} // namespace PlainTextMeasures

} // namespace VeltraneUI
