#include "DayPresentationViews/AlmanacRowView.h"

#include "Kit/PageContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTextLayout>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

using namespace VeltraneUI;

namespace {

DisplayItem item(DesignTokens::ContentKind kind, bool uncertain = false)
{
    DisplayItem shown;
    shown.text = "嫁娶 · Wedding";
    shown.kind = kind;
    shown.provenance = "天喜";
    shown.isUncertainTranslation = uncertain;
    shown.termKey = "嫁娶";
    return shown;
}

} // namespace

TEST(AlmanacRowViewTest, separatorNeverStartsALine)
{
    EXPECT_EQ(AlmanacRowView::shownText("嫁娶 · Wedding"), QString("嫁娶\u00A0· Wedding"));
    EXPECT_EQ(AlmanacRowView::shownText("嫁娶"), QString("嫁娶"));
}

// The pillar line, laid out as its row lays it out at every width from one word up: no line starts
// inside a pair of brackets, and the text as read stays the same.
TEST(AlmanacRowViewTest, aPillarsCharactersAreNeverBrokenApart)
{
    const char* lines[] = {
        "Year Bǐng-wǔ (丙午) · Month Gēng-zǐ (庚子) · Day Yǐ-chǒu (乙丑)",
        "병오(丙午)년 · 경자(庚子)월 · 을축(乙丑)일",
        "沖馬（戊午）· 煞南",
    };
    PageContext context;
    context.setTextSize(AppPreferences::TextSize::extraLarge);
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        DisplayItem pillars;
        pillars.text = line;
        pillars.kind = DesignTokens::ContentKind::astronomical;
        AlmanacRowView row(context, pillars, AlmanacRowView::Click::explains, {});
        const auto* label = row.findChild<QLabel*>(QStringLiteral("text"));
        ASSERT_NE(label, nullptr);
        QString read = label->text();
        read.remove(QChar(0x2060));
        read.replace(QChar(0x00A0), QLatin1Char(' '));
        EXPECT_EQ(read, QString::fromUtf8(line));
        const QFontMetrics metrics(label->font());
        for (int width = metrics.horizontalAdvance(QStringLiteral("Month")); width < metrics.horizontalAdvance(label->text());
             width += 3) {
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine shown = layout.createLine(); shown.isValid(); shown = layout.createLine())
                shown.setLineWidth(width);
            layout.endLayout();
            for (int i = 1; i < layout.lineCount(); ++i) {
                const QString before = label->text().left(layout.lineAt(i).textStart());
                const qsizetype opened = std::max(before.lastIndexOf(u'('), before.lastIndexOf(u'\uFF08'));
                const qsizetype closed = std::max(before.lastIndexOf(u')'), before.lastIndexOf(u'\uFF09'));
                EXPECT_LE(opened, closed) << "a line starts inside brackets at " << width << " px: "
                                          << label->text().mid(layout.lineAt(i).textStart()).toStdString();
            }
        }
    }
}

TEST(AlmanacRowViewTest, interpretiveRowHandsTheWholeItemOn)
{
    PageContext context;
    std::vector<DisplayItem> handed;
    AlmanacRowView row(context, item(DesignTokens::ContentKind::interpretive), AlmanacRowView::Click::explains,
                       [&handed](const DisplayItem& shown) { handed.push_back(shown); });
    row.resize(300, 60);
    row.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&row));
    auto* area = row.findChild<QAbstractButton*>("rowArea");
    ASSERT_TRUE(area);
    EXPECT_GE(area->height(), 44);
    EXPECT_EQ(row.findChild<QLabel*>("trailingSymbol")->property("systemImage").toString(), QString("info.circle"));
    EXPECT_EQ(area->accessibleDescription(), QString("查看依據"));
    QTest::mouseClick(area, Qt::LeftButton);
    ASSERT_EQ(handed.size(), 1U);
    EXPECT_EQ(handed.front(), item(DesignTokens::ContentKind::interpretive));
    EXPECT_FALSE(row.findChild<QLabel*>("uncertainBadge"));
}

TEST(AlmanacRowViewTest, pushingRowShowsTheChevron)
{
    PageContext context;
    AlmanacRowView row(context, item(DesignTokens::ContentKind::interpretive, true), AlmanacRowView::Click::pushes, {});
    EXPECT_EQ(row.findChild<QLabel*>("trailingSymbol")->property("systemImage").toString(), QString("chevron.right"));
    EXPECT_EQ(row.findChild<QLabel*>("uncertainBadge")->accessibleName(), QString("譯名存疑"));
}

TEST(AlmanacRowViewTest, astronomicalRowIsNoButton)
{
    PageContext context;
    AlmanacRowView row(context, item(DesignTokens::ContentKind::astronomical, true), AlmanacRowView::Click::pushes, {});
    EXPECT_FALSE(row.findChild<QAbstractButton*>());
    EXPECT_FALSE(row.findChild<QLabel*>("trailingSymbol"));
    EXPECT_TRUE(row.findChild<QLabel*>("uncertainBadge"));
}
