#include "TodayViews/ProvenanceSheet.h"

#include "Foundation/Appearance.h"
#include "Foundation/Labels.h"
#include "Kit/PageContext.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
using VeltraneUI::DisplayItem;
using VeltraneUI::Language;
using VeltraneUI::PageContext;
using VeltraneUI::ProvenanceSheet;
} // namespace

TEST(ProvenanceSheetTest, showsOnlyWhatTheItemHas)
{
    PageContext context(VeltraneUI::PresentationPolicy({.language = Language::zhHans}));
    context.setAppearanceChoice(VeltraneUI::Appearance::light);
    QWidget window;
    window.resize(600, 800);
    window.show();

    ProvenanceSheet bare(context, {.text = "冲猴"}, &window);
    EXPECT_EQ(bare.windowModality(), Qt::WindowModal);
    EXPECT_EQ(bare.findChild<QLabel*>("heading")->text(), QStringLiteral("冲猴"));
    for (const char* absent : {"derivedFrom", "provenance", "editorialNote", "uncertainNote"})
        EXPECT_EQ(bare.findChild<QWidget*>(absent), nullptr) << absent;
    EXPECT_EQ(bare.findChild<QPushButton*>("done")->text(), QStringLiteral("完成"));

    const DisplayItem item{.text = "<b>开市</b>",
                           .provenance = "宜忌由神煞起例。",
                           .sources = {"開市", "歲德"},
                           .isEditorialTranslation = true,
                           .isUncertainTranslation = true};
    ProvenanceSheet full(context, item, &window);
    EXPECT_EQ(full.findChild<QLabel*>("heading")->textFormat(), Qt::PlainText);
    EXPECT_EQ(full.findChild<QLabel*>("sources")->text(), QStringLiteral("开市、岁德"));
    EXPECT_EQ(full.findChild<QLabel*>("provenance")->text(), QStringLiteral("宜忌由神煞起例。"));
    const QLabel* editorial = full.findChild<QLabel*>("editorialNote");
    const QLabel* uncertain = full.findChild<QLabel*>("uncertainNote");
    ASSERT_TRUE(editorial && uncertain);
    full.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&full));
    EXPECT_LT(editorial->y(), uncertain->y());
    EXPECT_TRUE(full.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/ProvenanceSheet-zhHans.png")));
    QTest::mouseClick(full.findChild<QPushButton*>("done"), Qt::LeftButton);
    EXPECT_FALSE(full.isVisible());

    VeltraneUI::SourceNoteSheet note(context, &window);
    EXPECT_EQ(note.findChild<QLabel*>("sheetTitle")->text(),
              QString::fromUtf8(VeltraneUI::Labels{Language::zhHans}.sourcesTitle().data()));
    EXPECT_EQ(note.findChild<QLabel*>("aboutData")->text().toStdString(), VeltraneUI::Labels{Language::zhHans}.aboutData());
}
