#include "TodayViews/ProvenanceSheet.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "Foundation/Appearance.h"
#include "Foundation/Labels.h"
#include "Kit/PageContext.h"

#include <QLabel>
#include <QScrollArea>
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

// Every text of the sheet is as tall as its lines need, the first one under the title included, at
// the smallest and the usual sheet size.
TEST(ProvenanceSheetTest, noTextIsCutShort)
{
    const VeltraneUI::PresentationPolicy policy({.language = Language::zhHans});
    const auto day = CalendarCore::Almanac::day({2026, 10, 8}, CalendarCore::PostingRules::TriggerKey::semantic);
    const auto presentation = VeltraneUI::AlmanacDayPresenter::present(day, policy, VeltraneUI::AppPreferences{});
    const auto spirit = std::ranges::find_if(presentation.spirits, [](const DisplayItem& item) {
        return item.text.find("四废") != std::string::npos;
    });
    ASSERT_NE(spirit, presentation.spirits.end());
    for (const VeltraneUI::Appearance appearance : VeltraneUI::allAppearances) {
        for (const QSize size : {ProvenanceSheet::minimumSheetSize, ProvenanceSheet::idealSheetSize}) {
            SCOPED_TRACE(std::to_string(size.width()) + " " + std::string(VeltraneUI::rawValue(appearance)));
            PageContext context(policy);
            context.setAppearanceChoice(appearance);
            QWidget window;
            window.resize(860, 600);
            window.show();
            ProvenanceSheet sheet(context, *spirit, &window);
            sheet.resize(size);
            sheet.open();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
            for (const QLabel* label : sheet.findChildren<QLabel*>()) {
                if (!label->isVisible() || label->text().isEmpty())
                    continue;
                const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
                EXPECT_GE(label->height(), needed) << label->objectName().toStdString();
            }
            const auto* scroll = sheet.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            EXPECT_GE(scroll->widget()->height(), scroll->widget()->heightForWidth(scroll->widget()->width()));
            EXPECT_TRUE(sheet.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/ProvenanceSheet-sifei-%1-%2.png")
                                              .arg(size.width())
                                              .arg(QLatin1String(VeltraneUI::rawValue(appearance).data()))));
            sheet.done(0);
        }
    }
}
