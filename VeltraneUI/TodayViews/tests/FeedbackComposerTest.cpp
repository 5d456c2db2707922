#include "Today/FeedbackComposer.h"
#include "TodayViews/ProblemReport.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

namespace Feedback = VeltraneUI::FeedbackComposer;
using VeltraneUI::Language;
using VeltraneUI::RegionCode;

const std::string mailPrefix = "mailto:" + std::string(Feedback::recipient);

} // namespace

// The expected encodings were computed with /usr/bin/python3:
//   urllib.parse.quote(text, safe="-._~!$'()*,;=:@/")
// which leaves the same characters as they are and writes every other byte as %XX in upper case.
TEST(FeedbackComposerTest, mailtoMatchesPythonsQuote)
{
    struct MailtoCase {
        std::string_view name;
        Feedback::Context context;
        std::string_view subject;
        std::string_view body;
    };
    const MailtoCase cases[] = {
        {"english",
         {.viewedDate = {2026, 3, 5}, .timeZoneIdentifier = "Asia/Taipei", .regionCode = RegionCode::TW,
          .language = Language::en, .appVersion = "1.2 (34)"},
         "Veltrane%20date%20error%20report",
         "Date%20viewed:%202026-03-05%0ATime%20zone:%20Asia/Taipei%0ARegion:%20TW%0ALanguage:%20en%0AVersion:%201.2%20(34)"
         "%0AEngine%20year%20range:%201901%E2%80%932100%0A%0A"},
        {"hongKongWithMarksInTheVersion",
         {.viewedDate = {999, 1, 2}, .timeZoneIdentifier = "", .regionCode = RegionCode::HK, .language = Language::zhHK,
          .appVersion = "a&b+c?d%e"},
         "Veltrane%20%E6%97%A5%E6%9C%9F%E9%8C%AF%E8%AA%A4%E5%9B%9E%E5%A0%B1",
         "%E6%89%80%E7%9C%8B%E6%97%A5%E6%9C%9F:%200999-01-02%0A%E6%99%82%E5%8D%80:%20%0A%E5%9C%B0%E5%8D%80:%20HK%0A"
         "%E8%AA%9E%E8%A8%80:%20zh-HK%0A%E7%89%88%E6%9C%AC:%20a%26b%2Bc%3Fd%25e%0A%E5%BC%95%E6%93%8E%E6%94%AF%E6%8F%B4"
         "%E5%B9%B4%E4%BB%BD:%201901%E2%80%932100%0A%0A"},
        {"japaneseFiveDigitYearEmptyVersion",
         {.viewedDate = {12345, 12, 31}, .timeZoneIdentifier = "Asia/Tokyo", .regionCode = RegionCode::JP,
          .language = Language::ja, .appVersion = ""},
         "Veltrane%20%E6%97%A5%E4%BB%98%E3%81%AE%E8%AA%A4%E3%82%8A%E3%81%AE%E5%A0%B1%E5%91%8A",
         "%E8%A1%A8%E7%A4%BA%E3%81%97%E3%81%A6%E3%81%84%E3%81%9F%E6%97%A5%E4%BB%98:%2012345-12-31%0A%E3%82%BF%E3%82%A4"
         "%E3%83%A0%E3%82%BE%E3%83%BC%E3%83%B3:%20Asia/Tokyo%0A%E5%9C%B0%E5%9F%9F:%20JP%0A%E8%A8%80%E8%AA%9E:%20ja%0A"
         "%E3%83%90%E3%83%BC%E3%82%B8%E3%83%A7%E3%83%B3:%20%0A%E3%82%A8%E3%83%B3%E3%82%B8%E3%83%B3%E3%81%AE%E5%AF%BE"
         "%E5%BF%9C%E5%B9%B4:%201901%E2%80%932100%0A%0A"},
    };
    for (const MailtoCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto url = Feedback::mailtoURL(c.context);
        ASSERT_TRUE(url.has_value());
        EXPECT_EQ(*url, mailPrefix + "?subject=" + std::string(c.subject) + "&body=" + std::string(c.body));
    }
}

TEST(FeedbackComposerTest, bodyLinesAndSubjects)
{
    struct BodyCase {
        std::string_view name;
        Language language;
        std::string_view subject;
        std::string_view firstLine;
        std::string_view languageLine;
    };
    const BodyCase cases[] = {
        {"traditional", Language::zhHant, "Veltrane 日期錯誤回報", "所看日期: 2026-03-05", "語言: zh-Hant"},
        {"hongKong", Language::zhHK, "Veltrane 日期錯誤回報", "所看日期: 2026-03-05", "語言: zh-HK"},
        {"simplified", Language::zhHans, "Veltrane 日期错误回报", "所看日期: 2026-03-05", "语言: zh-Hans"},
        {"english", Language::en, "Veltrane date error report", "Date viewed: 2026-03-05", "Language: en"},
        {"japanese", Language::ja, "Veltrane 日付の誤りの報告", "表示していた日付: 2026-03-05", "言語: ja"},
        {"korean", Language::ko, "Veltrane 날짜 오류 신고", "보고 있던 날짜: 2026-03-05", "언어: ko"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Feedback::Context context{.viewedDate = {2026, 3, 5}, .timeZoneIdentifier = "UTC",
                                        .regionCode = RegionCode::KR, .language = c.language, .appVersion = "1.0 (1)"};
        EXPECT_EQ(Feedback::subject(c.language), c.subject);
        const std::string body = Feedback::body(context);
        EXPECT_TRUE(body.starts_with(std::string(c.firstLine) + "\n")) << body;
        EXPECT_NE(body.find("\n" + std::string(c.languageLine) + "\n"), std::string::npos) << body;
        EXPECT_TRUE(body.ends_with("1901\u20132100\n\n")) << body;
        EXPECT_EQ(body.find("\uFF1A"), std::string::npos);
        EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 7);
    }
}

TEST(FeedbackComposerTest, contextsCompareFieldByField)
{
    const Feedback::Context base{.viewedDate = {2026, 3, 5}, .timeZoneIdentifier = "UTC", .regionCode = RegionCode::TW,
                                 .language = Language::en, .appVersion = "1"};
    Feedback::Context other = base;
    EXPECT_EQ(other, base);
    EXPECT_EQ(Feedback::mailtoURL(other), Feedback::mailtoURL(base));
    other.engineYears = {1901, 2099};
    EXPECT_NE(other, base);
    EXPECT_EQ(CalendarCore::fromRawValue<Feedback::Field>("engineRange"), Feedback::Field::engineRange);
    EXPECT_FALSE(CalendarCore::fromRawValue<Feedback::Field>("EngineRange").has_value());
}

TEST(FeedbackComposerTest, sendOpensTheMailOrShowsTheFallback)
{
    const Feedback::Context context{.viewedDate = {2026, 3, 5}, .timeZoneIdentifier = "UTC",
                                    .regionCode = RegionCode::TW, .language = Language::en, .appVersion = "1"};
    QWidget parent;
    std::vector<QUrl> opened;
    EXPECT_TRUE(VeltraneUI::ProblemReport::send(context, &parent, [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    }));
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened.front().toEncoded().toStdString(), *Feedback::mailtoURL(context));
    EXPECT_EQ(parent.findChild<QMessageBox*>("mailFallback"), nullptr);

    EXPECT_FALSE(VeltraneUI::ProblemReport::send(context, &parent, [](const QUrl&) { return false; }));
    auto* notice = parent.findChild<QMessageBox*>("mailFallback");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->text(), QString::fromUtf8(Feedback::recipient.data(), static_cast<int>(Feedback::recipient.size())));
    EXPECT_EQ(notice->informativeText().toStdString(), VeltraneUI::ProblemReport::noMailMessage(Language::en));
    QApplication::clipboard()->clear();
    auto* copy = notice->findChild<QPushButton*>("copyAddress");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Copy address"));
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), std::string(Feedback::recipient));

    // Escape closes it, as it does every other notice.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(VeltraneUI::ProblemReport::send(context, &parent, [](const QUrl&) { return false; }));
    const QPointer<QMessageBox> shown(parent.findChild<QMessageBox*>("mailFallback"));
    ASSERT_FALSE(shown.isNull());
    ASSERT_TRUE(shown->isVisible());
    QTest::keyClick(shown.data(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shown.isNull() || !shown->isVisible()) << "Escape leaves the notice up";
}
