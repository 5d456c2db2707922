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

enum class Measure { sizeHint, minimumSizeHint };

// `label`'s measure, from the table, or from `measure` (the label's own) the first time it is asked.
[[nodiscard]] QSize find(const QLabel& label, Measure kind, const std::function<QSize()>& measure);

// `label`'s height at `width`, from the table or from `measure` (the label's own height at a width).
// A label's lines only ever get fewer as it gets wider, so a width between two known widths of the
// same height has that height too, and is not measured; the first time a text is asked, its height
// at a width too wide to wrap it is measured too, so that a text that fits at one width is known to
// fit at any wider one.
[[nodiscard]] int height(const QLabel& label, int width, const std::function<int(int)>& measure);

} // namespace PlainTextMeasures

} // namespace VeltraneUI
