#include "HolidaysViews/HolidayNoteCard.h"

#include "Holidays/HolidayCalendar.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;

namespace {

PresentationPolicy policy(Language language, Region region)
{
    return PresentationPolicy({.language = language, .productRegion = region, .themeKey = DesignTokens::themeSystem.key});
}

const HolidayCalendar& carriedForCard()
{
    static const HolidayCalendar calendar(HolidayData::bundled());
    return calendar;
}

std::vector<std::string> texts(const HolidayNoteCard& card, const char* name)
{
    std::vector<std::string> found;
    for (const QLabel* label : card.findChildren<QLabel*>(QString::fromLatin1(name)))
        found.push_back(label->text().toStdString());
    return found;
}

} // namespace

TEST(HolidayNoteCard, rowsAndLink)
{
    PageContext context(policy(Language::en, Region::mainland));
    const auto content = HolidayNote::content(&carriedForCard(), {2026, 1, 4}, RegionCode::CN, Language::en);
    HolidayNoteCard card(context, content);
    card.resize(360, 200);
    card.show();
    EXPECT_EQ(texts(card, "holiday.line"), std::vector<std::string>{"Make-up workday (Sunday) for New Year's Day"});
    ASSERT_EQ(texts(card, "holiday.source").size(), 1u);
    EXPECT_TRUE(texts(card, "holiday.status").empty());
    for (const QLabel* label : card.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);

    QSignalSpy open(&card, &HolidayNoteCard::openSourceRequested);
    QTest::mouseClick(card.findChild<QLabel*>("holiday.source"), Qt::LeftButton);
    ASSERT_EQ(open.count(), 1);
    EXPECT_EQ(open.at(0).at(0).toUrl(), QUrl("https://www.gov.cn/zhengce/zhengceku/"));
    EXPECT_FALSE(card.accessibleName().isEmpty());
}

TEST(HolidayNoteCard, sourceWithoutSafeAddressIsPlainText)
{
    PageContext context(policy(Language::en, Region::mainland));
    HolidayNote::Content content = HolidayNote::content(&carriedForCard(), {2026, 1, 4}, RegionCode::CN, Language::en);
    content.source->url = "javascript:alert(1)";
    content.line = "<b>bold</b>";
    HolidayNoteCard card(context, content);
    card.show();
    EXPECT_TRUE(texts(card, "holiday.source").empty());
    EXPECT_EQ(texts(card, "holiday.line"), std::vector<std::string>{"<b>bold</b>"});
    QSignalSpy open(&card, &HolidayNoteCard::openSourceRequested);
    for (QLabel* label : card.findChildren<QLabel*>())
        QTest::mouseClick(label, Qt::LeftButton);
    EXPECT_EQ(open.count(), 0);
}

TEST(HolidayNoteCard, statusOnlyAndContentChange)
{
    PageContext context(policy(Language::zhHans, Region::mainland));
    HolidayNoteCard card(context, HolidayNote::content(&carriedForCard(), {2026, 12, 30}, RegionCode::CN, Language::zhHans));
    EXPECT_EQ(texts(card, "holiday.status"), std::vector<std::string>{"2027 年放假安排尚未公布，年底几天可能调整"});
    EXPECT_TRUE(texts(card, "holiday.line").empty());
    card.setContent(HolidayNote::content(&carriedForCard(), {2026, 10, 3}, RegionCode::CN, Language::zhHans));
    EXPECT_EQ(texts(card, "holiday.line"), std::vector<std::string>{"国庆节假期第 3 天（共 7 天）"});
    EXPECT_TRUE(texts(card, "holiday.status").empty());
}

TEST(HolidayNoteCardPictures, twoLanguages)
{
    struct Case {
        std::string_view name;
        Language language;
        Region region;
        RegionCode code;
        CivilDate date;
    };
    constexpr Case cases[] = {
        {"HolidayNoteCard-zhHans-china-2026-01-04", Language::zhHans, Region::mainland, RegionCode::CN, {2026, 1, 4}},
        {"HolidayNoteCard-en-hongkong-2026-04-06", Language::en, Region::hongKong, RegionCode::HK, {2026, 4, 6}},
        {"HolidayNoteCard-ko-korea-2026-10-05", Language::ko, Region::korea, RegionCode::KR, {2026, 10, 5}},
        {"HolidayNoteCard-ja-japan-2028-05-03", Language::ja, Region::japan, RegionCode::JP, {2028, 5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PageContext context(policy(c.language, c.region));
        context.setAppearanceChoice(Appearance::light);
        PageView page(context);
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(16, 16, 16, 16);
        auto* card = new HolidayNoteCard(context, HolidayNote::content(&carriedForCard(), c.date, c.code, c.language), &page);
        layout->addWidget(card);
        layout->addStretch(1);
        page.resize(360, 260);
        page.show();
        QApplication::processEvents();
        const QImage image = page.grab().toImage();
        // Every row is shown whole: nothing is cut at the card's bottom.
        for (const QLabel* label : card->findChildren<QLabel*>()) {
            EXPECT_LE(label->geometry().bottom(), card->height()) << label->text().toStdString();
            EXPECT_GE(label->height(), label->heightForWidth(label->width())) << label->text().toStdString();
        }
        EXPECT_GT(card->height(), 0);
        EXPECT_TRUE(image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + QString::fromUtf8(c.name.data(), c.name.size())
                               + QStringLiteral(".png")));
    }
}
