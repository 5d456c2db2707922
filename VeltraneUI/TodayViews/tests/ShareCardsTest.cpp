#include "TodayViews/ShareCardRenderer.h"
#include "Today/ShareCards.h"
#include "TodayViews/ShareQRCode.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "Foundation/SiteLinks.h"
#include "TodayViews/ShareImageActions.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zbar.h>

#include <memory>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::DayFinderShareCard;
using VeltraneUI::DayShareCard;
using VeltraneUI::Language;
using VeltraneUI::PresentationPolicy;
using VeltraneUI::Region;

PresentationPolicy cardPolicy(Language language, std::optional<Region> region = std::nullopt)
{
    return PresentationPolicy({.language = language, .productRegion = region,
                               .timeZone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600)});
}

VeltraneUI::DayPresentation cardPresentation(const CivilDate& date, const PresentationPolicy& policy)
{
    const auto day = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
    return VeltraneUI::AlmanacDayPresenter::present(day, policy, VeltraneUI::AppPreferences{});
}

// Every QR code zbar finds in the picture.
std::vector<std::string> decodedCodes(const QImage& picture)
{
    const QImage gray = picture.convertToFormat(QImage::Format_Grayscale8);
    const auto width = static_cast<unsigned>(gray.width());
    const auto height = static_cast<unsigned>(gray.height());
    std::vector<unsigned char> luminance(static_cast<std::size_t>(width) * height);
    for (unsigned y = 0; y < height; ++y)
        std::memcpy(luminance.data() + static_cast<std::size_t>(y) * width, gray.constScanLine(static_cast<int>(y)), width);
    zbar::ImageScanner scanner;
    scanner.set_config(zbar::ZBAR_NONE, zbar::ZBAR_CFG_ENABLE, 0);
    scanner.set_config(zbar::ZBAR_QRCODE, zbar::ZBAR_CFG_ENABLE, 1);
    zbar::Image image(width, height, "Y800", luminance.data(), luminance.size());
    scanner.scan(image);
    std::vector<std::string> codes;
    for (auto symbol = image.symbol_begin(); symbol != image.symbol_end(); ++symbol)
        codes.push_back(symbol->get_data());
    return codes;
}

QString cardOutput(const QString& name) { return QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + name; }

} // namespace

TEST(ShareCardsTest, dayCardFileNamesAndLabels)
{
    struct DayCardCase {
        std::string_view name;
        Language language;
        std::string_view fileName;
        std::string_view favourable;
        std::string_view unfavourable;
    };
    const DayCardCase cases[] = {
        {"traditional", Language::zhHant, "Veltrane-3月5日.png", "宜", "忌"},
        {"hongKong", Language::zhHK, "Veltrane-3月5日.png", "宜", "忌"},
        {"simplified", Language::zhHans, "Veltrane-3月5日.png", "宜", "忌"},
        {"english", Language::en, "Veltrane-March 5.png", "Do", "Avoid"},
        {"japanese", Language::ja, "Veltrane-3月5日.png", "宜", "忌"},
        {"korean", Language::ko, "Veltrane-3월 5일.png", "의", "기"},
    };
    for (const DayCardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PresentationPolicy policy = cardPolicy(c.language);
        const auto presentation = cardPresentation({2026, 3, 5}, policy);
        const DayShareCard card = DayShareCard::make(presentation, policy);
        EXPECT_EQ(card.fileName(), c.fileName);
        EXPECT_EQ(card.subtitle, presentation.dateHeader.text);
        EXPECT_TRUE(card.lunar.has_value());
        // 5 March 2026 begins the Awakening of Insects.
        EXPECT_TRUE(card.term.has_value());
        EXPECT_LE(card.yi.size(), DayShareCard::listLimit);
        EXPECT_EQ(DayShareCard::favourableLabel(c.language), c.favourable);
        EXPECT_EQ(DayShareCard::unfavourableLabel(c.language), c.unfavourable);
    }
}

TEST(ShareCardsTest, rowsKeepSixItemsAndJoinByLanguage)
{
    const PresentationPolicy policy = cardPolicy(Language::en);
    auto presentation = cardPresentation({2026, 3, 6}, policy);
    presentation.auspicious.clear();
    for (int i = 1; i <= 9; ++i)
        presentation.auspicious.push_back({.text = "A" + std::to_string(i)});
    presentation.inauspicious.clear();
    const DayShareCard card = DayShareCard::make(presentation, policy);
    EXPECT_EQ(card.yi, (std::vector<std::string>{"A1", "A2", "A3", "A4", "A5", "A6"}));
    EXPECT_FALSE(card.term.has_value());

    struct RowCase {
        std::string_view name;
        Language language;
        std::vector<std::string> items;
        std::vector<std::string> shown;
    };
    const RowCase cases[] = {
        {"emptyShowsDash", Language::en, {}, {"\u2014"}},
        {"englishOnePerLine", Language::en, {"Wed", "Wed"}, {"Wed", "Wed"}},
        {"koreanOnePerLine", Language::ko, {"결혼", "이사"}, {"결혼", "이사"}},
        {"chineseJoined", Language::zhHans, {"嫁娶", "移徙"}, {"嫁娶\u3000移徙"}},
        {"japaneseJoined", Language::ja, {"婚礼", "引越"}, {"婚礼\u3000引越"}},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DayShareCard::rowTexts(c.items, c.language), c.shown);
    }
}

TEST(ShareCardsTest, finderCardTextsAndFileNames)
{
    struct FinderCase {
        std::string_view name;
        Language language;
        CivilDate date;
        std::string_view title;
        std::string_view dateText;
        std::optional<std::string> distance;
        std::string_view fileName;
    };
    const CivilDate today{2026, 4, 28};
    const FinderCase cases[] = {
        {"english", Language::en, {2026, 5, 1}, "Pick a Day · Wedding", "Fri, May 1, 2026", "In 3 days",
         "Veltrane-Pick a Day-2026-05-01.png"},
        {"traditionalToday", Language::zhHant, {2026, 4, 28}, "擇日 · 嫁娶", "2026年4月28日 週二", std::nullopt,
         "Veltrane-擇日-2026-04-28.png"},
        {"simplifiedBehind", Language::zhHans, {2026, 4, 26}, "挑日子 · 嫁娶", "2026年4月26日 周日", "已过去 2 天",
         "Veltrane-挑日子-2026-04-26.png"},
        {"japanese", Language::ja, {2026, 4, 28}, "日取り · 婚礼", "2026年4月28日（火）", std::nullopt,
         "Veltrane-日取り-2026-04-28.png"},
        {"korean", Language::ko, {2026, 4, 28}, "택일 · 결혼", "2026년 4월 28일 (화)", std::nullopt,
         "Veltrane-택일-2026-04-28.png"},
    };
    for (const FinderCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string activity(c.title.substr(c.title.find(" · ") + std::string_view(" · ").size()));
        const DayFinderShareCard card = DayFinderShareCard::make(
            {.date = c.date, .lunar = "三月十五", .tier = VeltraneUI::AlmanacDayPresenter::Tier::best}, activity, today,
            cardPolicy(c.language));
        EXPECT_EQ(card.title, c.title);
        EXPECT_EQ(card.date, c.dateText);
        EXPECT_EQ(card.fileName(), c.fileName);
        EXPECT_EQ(card.distance, c.distance);
        EXPECT_FALSE(card.holiday.has_value());
        EXPECT_FALSE(card.reference.empty());
    }
}

TEST(ShareCardsTest, qrModulesAreWholePixelSquares)
{
    const QImage code = VeltraneUI::ShareQRCode::image("https://veltrane.example/en/", 12);
    ASSERT_FALSE(code.isNull());
    ASSERT_EQ(code.width(), code.height());
    ASSERT_EQ(code.width() % 12, 0);
    const int modules = code.width() / 12 - 4;
    EXPECT_GE(modules, 21);
    EXPECT_EQ((modules - 17) % 4, 0);
    // Two white modules round the code, and one colour per module.
    for (int y = 0; y < code.height(); ++y)
        for (int x = 0; x < code.width(); ++x) {
            const QRgb pixel = code.pixel(x, y);
            ASSERT_TRUE(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255));
            ASSERT_EQ(pixel, code.pixel(x - x % 12, y - y % 12));
            if (x < 24 || y < 24 || x >= code.width() - 24 || y >= code.height() - 24) {
                ASSERT_EQ(pixel, qRgb(255, 255, 255));
            }
        }
    EXPECT_EQ(decodedCodes(code), std::vector<std::string>{"https://veltrane.example/en/"});
    EXPECT_TRUE(VeltraneUI::ShareQRCode::image("x", 0).isNull());
}

TEST(ShareCardsTest, simplifiedDayCardRendersWithAReadableCode)
{
    const PresentationPolicy policy = cardPolicy(Language::zhHans, Region::mainland);
    const DayShareCard card = DayShareCard::make(cardPresentation({2026, 3, 5}, policy), policy);
    const QImage picture = VeltraneUI::ShareCardRenderer::dayCard(card);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 1080);
    EXPECT_GT(picture.height(), 600);
    const auto bytes = VeltraneUI::ShareCardRenderer::png(picture);
    ASSERT_TRUE(bytes.has_value());
    QImage read;
    ASSERT_TRUE(read.loadFromData(*bytes, "PNG"));
    EXPECT_EQ(read.width(), 1080);
    EXPECT_EQ(decodedCodes(read), std::vector<std::string>{VeltraneUI::SiteLinks::home(Language::zhHans)});
    // The corners are the card's paper whatever the appearance.
    EXPECT_EQ(read.pixelColor(2, 2).name(), QColor::fromRgbF(0.99F, 0.98F, 0.96F).name());
    QFile out(cardOutput(QStringLiteral("ShareCard-day-zhHans.png")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(*bytes);
}

TEST(ShareCardsTest, everyLanguageRendersBothCards)
{
    const Language languages[] = {Language::zhHant, Language::zhHK, Language::zhHans, Language::en, Language::ja, Language::ko};
    for (const Language language : languages) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        const PresentationPolicy policy = cardPolicy(language);
        const QImage day = VeltraneUI::ShareCardRenderer::dayCard(DayShareCard::make(cardPresentation({2026, 3, 5}, policy), policy));
        ASSERT_EQ(day.width(), 1080);
        EXPECT_EQ(decodedCodes(day), std::vector<std::string>{VeltraneUI::SiteLinks::home(language)});
        const QImage finder = VeltraneUI::ShareCardRenderer::finderCard(DayFinderShareCard::make(
            {.date = {2026, 5, 1}, .lunar = "三月十五", .tier = VeltraneUI::AlmanacDayPresenter::Tier::good}, "Wedding, Moving",
            {2026, 4, 28}, policy));
        ASSERT_EQ(finder.width(), 1080);
        EXPECT_EQ(decodedCodes(finder), std::vector<std::string>{VeltraneUI::SiteLinks::home(language)});
        if (language == Language::en || language == Language::ja) {
            const QString suffix = QString::fromUtf8(VeltraneUI::rawValue(language).data());
            EXPECT_TRUE(day.save(cardOutput(QStringLiteral("ShareCard-day-%1.png").arg(suffix))));
            EXPECT_TRUE(finder.save(cardOutput(QStringLiteral("ShareCard-finder-%1.png").arg(suffix))));
        }
    }
}

TEST(ShareCardsTest, savingWritesThePngWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const PresentationPolicy policy = cardPolicy(Language::en);
    const QImage picture = VeltraneUI::ShareCardRenderer::dayCard(DayShareCard::make(cardPresentation({2026, 3, 5}, policy), policy));
    QString suggested;
    const QString target = folder.filePath(QStringLiteral("card.png"));
    const auto saved = VeltraneUI::ShareImageActions::save(picture, QStringLiteral("Veltrane-March 5.png"), Language::en, nullptr,
                                                           [&](QWidget*, const QString& path) {
                                                               suggested = path;
                                                               return target;
                                                           });
    EXPECT_EQ(saved, std::optional<QString>(target));
    EXPECT_TRUE(suggested.endsWith(QStringLiteral("/Veltrane-March 5.png")));
    QImage read(target);
    EXPECT_EQ(read.width(), 1080);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.png")});
    // Cancelling writes nothing.
    EXPECT_FALSE(VeltraneUI::ShareImageActions::save(picture, QStringLiteral("x.png"), Language::en, nullptr,
                                                     [](QWidget*, const QString&) { return QString(); }));
    // A folder that does not exist is a failure, not a success.
    EXPECT_TRUE(VeltraneUI::ShareImageActions::writeAtomically(folder.filePath(QStringLiteral("missing/card.png")), "x").has_value());
}

// A picture that cannot be encoded writes nothing and says so in the interface language.
TEST(ShareCardsTest, aPictureThatCannotBeMadeIsReportedInTheLanguage)
{
    struct Case {
        Language language;
        const char* notice;
    };
    const Case cases[]{
        {Language::zhHant, "無法製作圖片。"},   {Language::zhHans, "无法生成图片。"},
        {Language::en, "The picture could not be made."}, {Language::ja, "画像を作成できませんでした。"},
        {Language::ko, "이미지를 만들 수 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notice);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QWidget parent;
        const QString target = folder.filePath(QStringLiteral("card.png"));
        EXPECT_FALSE(VeltraneUI::ShareImageActions::save(QImage(), QStringLiteral("x.png"), c.language, &parent,
                                                         [&](QWidget*, const QString&) { return target; }));
        EXPECT_FALSE(QFile::exists(target));
        const auto boxes = parent.findChildren<QMessageBox*>();
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_EQ(boxes.front()->text(), QString::fromUtf8(c.notice));
    }
}

TEST(ShareCardsTest, aDayTheAlmanacCannotComputeKeepsTheRest)
{
    const PresentationPolicy policy = cardPolicy(Language::en);
    auto presentation = cardPresentation({2026, 3, 5}, policy);
    presentation.civilDate = {2200, 1, 1};
    const DayShareCard card = DayShareCard::make(presentation, policy);
    EXPECT_FALSE(card.lunar.has_value());
    EXPECT_FALSE(card.term.has_value());
    EXPECT_EQ(card.title, "January 1");
    const QImage picture = VeltraneUI::ShareCardRenderer::dayCard(card);
    ASSERT_EQ(picture.width(), 1080);
    EXPECT_EQ(decodedCodes(picture), std::vector<std::string>{VeltraneUI::SiteLinks::home(Language::en)});
}
