#include "Kit/PageContext.h"
#include "Kit/PlainTextMeasures.h"
#include "Kit/RoleLabelView.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

// A plain QLabel set up as `label` is: what a kept measure must always equal.
struct Measured {
    QSize hint;
    QSize minimumHint;
    std::vector<int> heights;
    bool operator==(const Measured&) const = default;
};

Measured measuredBy(const QLabel& label, const std::vector<int>& widths)
{
    Measured measured{label.sizeHint(), label.minimumSizeHint(), {}};
    for (const int width : widths)
        measured.heights.push_back(label.heightForWidth(width));
    return measured;
}

Measured measuredByQLabel(const QLabel& like, const std::vector<int>& widths)
{
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setFont(like.font());
    plain.setWordWrap(like.wordWrap());
    plain.setAlignment(like.alignment());
    plain.setContentsMargins(like.contentsMargins());
    plain.setMargin(like.margin());
    plain.setIndent(like.indent());
    plain.setText(like.text());
    return measuredBy(plain, widths);
}

} // namespace

// Measures are kept across labels and changes, yet every one of them is what QLabel itself finds
// for the label as it is now: after a new text, a new font, word wrap, margins or an indent.
TEST(PlainTextMeasuresTest, keptMeasuresFollowEveryChangeOfTheLabel)
{
    PageContext context;
    const std::vector<int> widths{40, 90, 200, 600};
    RoleLabelView label(context, DesignTokens::TypeRole::body);
    RoleLabelView twin(context, DesignTokens::TypeRole::body);
    const std::vector<std::pair<const char*, std::function<void(QLabel&)>>> steps{
        {"short text", [](QLabel& l) { l.setText(QStringLiteral("Starting school")); }},
        {"wraps", [](QLabel& l) { l.setWordWrap(true); }},
        {"longer text", [](QLabel& l) { l.setText(QStringLiteral("Making offerings to gods and ancestors at the family altar")); }},
        {"bigger font", [](QLabel& l) { QFont f = l.font(); f.setPixelSize(f.pixelSize() * 2); l.setFont(f); }},
        {"margins", [](QLabel& l) { l.setContentsMargins(3, 5, 7, 9); }},
        {"margin and indent", [](QLabel& l) { l.setMargin(4); l.setIndent(12); }},
        {"no wrap again", [](QLabel& l) { l.setWordWrap(false); }},
        {"back to the first text", [](QLabel& l) { l.setText(QStringLiteral("Starting school")); }},
        {"Chinese", [](QLabel& l) { l.setWordWrap(true); l.setText(QStringLiteral("祭祀 祈福 求嗣 開光 出行 解除 伐木 拆卸")); }},
    };
    for (const auto& [name, change] : steps) {
        SCOPED_TRACE(name);
        change(label);
        change(twin);
        const Measured expected = measuredByQLabel(label, widths);
        EXPECT_TRUE(measuredBy(label, widths) == expected);
        // The same text in a second label reads the kept measures, and they are the same.
        EXPECT_TRUE(measuredBy(twin, widths) == expected);
    }
}

// A wrapping label asked its height at every width from narrow to wide, in no order: each height is
// QLabel's own, yet a width between two known widths of the same height is not measured again.
TEST(PlainTextMeasuresTest, heightsBetweenKnownWidthsOfOneHeightAreNotMeasuredAgain)
{
    PageContext context;
    const QStringList texts{
        QStringLiteral("Receiving money or property"),
        QStringLiteral("Clashes with Goat (癸未) · Ill direction east, a long line that wraps"),
        QStringLiteral("祭祀 祈福 求嗣 開光 出行 解除 伐木 拆卸 修造 動土 上樑"),
        QStringLiteral("Supercalifragilisticexpialidocious words overflow"),
        QStringLiteral("Two lines\nof text"),
    };
    std::vector<int> widths;
    for (int width = 20; width <= 700; width += 3)
        widths.push_back(width);
    // A fixed shuffle: wide, narrow and middle widths come in turn.
    // A negative width first: QLabel finds a width of its own for it, which says nothing of the others.
    std::vector<int> order{-1};
    for (std::size_t stride = 0; stride < 7; ++stride)
        for (std::size_t i = stride; i < widths.size(); i += 7)
            order.push_back(widths[i]);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        RoleLabelView label(context, DesignTokens::TypeRole::body);
        label.setWordWrap(true);
        label.setMargin(2);
        label.setText(text);
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setFont(label.font());
        plain.setWordWrap(true);
        plain.setMargin(2);
        plain.setText(text);
        int measures = 0;
        for (const int width : order) {
            const int kept = PlainTextMeasures::height(label, width, [&](int w) {
                ++measures;
                return plain.heightForWidth(w);
            });
            ASSERT_EQ(kept, plain.heightForWidth(width)) << "at width " << width;
        }
        EXPECT_LT(measures, static_cast<int>(order.size()) / 3);
    }
}
