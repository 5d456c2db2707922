#include "Information/InfoCopy.h"
#include "Information/ObservatoryComparison.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using VeltraneUI::Language;
namespace Info = VeltraneUI::InfoCopy;

struct InfoCase {
    Language language;
    const char* aboutTitle;
    const char* dataNotesTitle;
    const char* productLine;
    const char* versionLine;
    const char* engineLine;
    const char* rangeLine;
    const char* rangeTitle;
    const char* arrangementStart;
    const char* verificationSeparator;
    const char* supportBefore;   // around the support address
    const char* supportAfter;
};

const InfoCase infoCases[]{
    {Language::zhHant, "關於", "資料說明", "Veltrane · 辰冊", "版本 1.2 (34)", "曆法引擎支援 1901–2100",
     "1901-01-01 至 2100-12-31", "支援範圍", "農曆與節氣的編排依", "",
     "寄至 ", "，我們在 5 個工作日內回覆。"},
    {Language::zhHans, "关于", "数据说明", "Veltrane · 辰册", "版本 1.2 (34)", "历法引擎支持 1901–2100",
     "1901-01-01 至 2100-12-31", "支持范围", "农历与节气的编排依", "",
     "寄至 ", "，我们在 5 个工作日内回复。"},
    {Language::en, "About", "About the data", "Veltrane", "Version 1.2 (34)", "Calendar engine covers 1901–2100",
     "1901-01-01 to 2100-12-31", "Supported range", "Lunar dates and solar terms are arranged", " ",
     "Write to ", ". We reply within 5 working days."},
    {Language::ja, "このアプリについて", "データについて", "Veltrane · 辰帖", "バージョン 1.2 (34)",
     "暦法エンジンの対応範囲 1901–2100", "1901-01-01〜2100-12-31", "対応範囲", "旧暦と二十四節気の配置は", "",
     "", " までお送りください。5営業日以内に返信します。"},
    {Language::ko, "정보", "데이터 안내", "Veltrane", "버전 1.2 (34)", "역법 엔진 지원 범위 1901–2100",
     "1901-01-01 ~ 2100-12-31", "지원 범위", "음력과 절기는 GB/T 33661-2017의", " ",
     "", "로 보내 주시면 5영업일 이내에 회신합니다."},
};

TEST(InfoCopy, TextsInEveryLanguage)
{
    for (const InfoCase& c : infoCases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        EXPECT_EQ(Info::aboutTitle(c.language), c.aboutTitle);
        EXPECT_EQ(Info::dataNotesTitle(c.language), c.dataNotesTitle);
        EXPECT_EQ(Info::supportNote(c.language), c.supportBefore + std::string(Info::Company::email) + c.supportAfter);

        const auto about = Info::aboutSections(c.language, "1.2 (34)", {});
        ASSERT_EQ(about.size(), 3U);
        EXPECT_EQ(about[0].title, c.productLine);
        EXPECT_EQ(about[0].lines, (std::vector<std::string>{c.versionLine, c.engineLine}));
        EXPECT_TRUE(about[0].note.empty());
        EXPECT_EQ(about[1].lines, (std::vector<std::string>{std::string(Info::Company::entity),
                                                            std::string(Info::Company::address),
                                                            Info::Company::siteHost(),
                                                            std::string(Info::Company::email)}));

        const auto notes = Info::dataNotesSections(c.language);
        ASSERT_EQ(notes.size(), 5U);
        EXPECT_EQ(notes[0].title, c.rangeTitle);
        EXPECT_EQ(notes[0].lines, std::vector<std::string>{c.rangeLine});
        EXPECT_FALSE(notes[0].note.empty());
        ASSERT_EQ(notes[1].lines.size(), 2U);
        const std::string& verification = notes[1].lines[0];
        EXPECT_TRUE(verification.starts_with(c.arrangementStart)) << verification;
        const std::string tail = c.verificationSeparator
                                 + VeltraneUI::ObservatoryComparison::summaryWithUncomparedNote(c.language);
        EXPECT_TRUE(verification.ends_with(tail)) << verification;
        for (const auto& section : notes) {
            EXPECT_FALSE(section.title.empty());
            for (const std::string& line : section.lines) {
                EXPECT_FALSE(line.empty());
                // The stored line breaks of the long bodies are reflowed away before showing.
                if (c.language == Language::en) {
                    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
                }
            }
        }
    }
}

TEST(InfoCopy, DeviceCodeSection)
{
    struct DeviceCase {
        Info::DeviceCode device;
        Language language;
        std::string line;
        std::string note;
    };
    const DeviceCase cases[]{
        {{"K7Q2-9XDM", true}, Language::en, "K7Q2-9XDM",
         "Include it when you write to us so we can find this device's record."},
        {{"K7Q2-9XDM", false}, Language::zhHans, "K7Q2-9XDM", "写信给我们时附上它，我们就能找到这台设备的记录。"},
        {{std::nullopt, true}, Language::en, "Assigned the next time you are online", ""},
        {{std::nullopt, false}, Language::en, "Online services are off", ""},
        {{std::nullopt, false}, Language::ja, "オンラインサービスはオフです", ""},
        {{std::nullopt, true}, Language::ko, "다음에 온라인 상태가 되면 자동으로 받음", ""},
        {{std::nullopt, true}, Language::zhHant, "連網後自動取得", ""},
    };
    for (const DeviceCase& c : cases) {
        const auto sections = Info::aboutSections(c.language, "1.0 (1)", c.device);
        ASSERT_EQ(sections.size(), 3U);
        EXPECT_EQ(sections[2].lines, std::vector<std::string>{c.line});
        EXPECT_EQ(sections[2].note, c.note);
    }
    EXPECT_EQ(Info::aboutSections(Language::en, "1.0 (1)", {})[2].title, "Device code");
    EXPECT_EQ(Info::aboutSections(Language::zhHans, "1.0 (1)", {})[2].title, "设备码");
}

TEST(InfoCopy, SiteHostIsTheOriginsHostName)
{
    const std::string host = Info::Company::siteHost();
    EXPECT_FALSE(host.empty());
    EXPECT_EQ(host.find('/'), std::string::npos);
    EXPECT_NE(std::string_view(VELTRANE_SITE_ORIGIN).find(host), std::string_view::npos);
}

TEST(InfoCopy, EmptyVersionLeavesThePrefixAlone)
{
    EXPECT_EQ(Info::aboutSections(Language::en, "", {})[0].lines[0], "Version ");
    EXPECT_EQ(Info::aboutSections(Language::en, "—", {})[0].lines[0], "Version —");
}

TEST(InfoCopy, HongKongTakesTheTraditionalTexts)
{
    EXPECT_EQ(Info::supportNote(Language::zhHK), Info::supportNote(Language::zhHant));
    const auto hongKong = Info::dataNotesSections(Language::zhHK);
    const auto traditional = Info::dataNotesSections(Language::zhHant);
    ASSERT_EQ(hongKong.size(), traditional.size());
    for (std::size_t i = 0; i < hongKong.size(); ++i) {
        EXPECT_EQ(hongKong[i].title, traditional[i].title);
        EXPECT_EQ(hongKong[i].lines, traditional[i].lines);
        EXPECT_EQ(hongKong[i].note, traditional[i].note);
    }
}

struct ExceptionCase {
    Language language;
    const char* title;
    std::vector<std::string> lines;
    const char* note;   // the whole note, or, where marked, a part of it
    bool wholeNote;
};

const ExceptionCase exceptionCases[]{
    {Language::zhHant, "與香港天文台相差一天的節氣",
     {"1912 小雪", "1913 秋分", "1917 大雪", "1927 白露", "1928 夏至", "1979 大寒"},
     "以上節氣，本 App 自行推算的日期與香港天文台公布的相差一天；顯示的是香港天文台的日期。其中 1917 大雪、1927 白露 "
     "是「節」，月建換月與疊值按自行推算的交節時刻判定，與所顯示的節氣日期相差一天。",
     true},
    {Language::zhHans, "与香港天文台相差一天的节气",
     {"1912 小雪", "1913 秋分", "1917 大雪", "1927 白露", "1928 夏至", "1979 大寒"},
     "以上节气，本 App 自行推算的日期与香港天文台公布的相差一天；显示的是香港天文台的日期。其中 1917 大雪、1927 白露 "
     "是「节」，月建换月与叠值按自行推算的交节时刻判定，与所显示的节气日期相差一天。",
     true},
    {Language::en, "Solar terms where our computation differs from the Observatory",
     {"1912 Minor Snow", "1913 Autumn Equinox", "1917 Major Snow", "1927 White Dew", "1928 Summer Solstice",
      "1979 Major Cold"},
     "For these solar terms, this app's own computed date differs by one day from the one the Hong Kong Observatory "
     "publishes; the Observatory's date is the one shown. Of these, 1917 Major Snow, 1927 White Dew are "
     "month-boundary terms: the month change and the repeated-day rule follow the computed moment, one day away "
     "from the date shown.",
     true},
    {Language::ja, "香港天文台と1日ずれる節気",
     {"1912 小雪", "1913 秋分", "1917 大雪", "1927 白露", "1928 夏至", "1979 大寒"},
     "そのうち 1917 大雪、1927 白露 は「節」で、", false},
    {Language::ko, "홍콩 천문대와 하루 차이 나는 절기",
     {"1912 소설", "1913 추분", "1917 대설", "1927 백로", "1928 하지", "1979 대한"},
     "그중 1917 대설, 1927 백로의 경우 「절(節)」로, 월건 전환과", false},
};

TEST(InfoCopy, SolarTermExceptionSection)
{
    for (const ExceptionCase& c : exceptionCases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        const Info::Section section = Info::solarTermExceptionSection(c.language);
        EXPECT_EQ(section.title, c.title);
        EXPECT_EQ(section.lines, c.lines);
        if (c.wholeNote) {
            EXPECT_EQ(section.note, c.note);
        } else {
            EXPECT_NE(section.note.find(c.note), std::string::npos) << section.note;
        }
        EXPECT_EQ(section.note.find('\n'), std::string::npos) << section.note;
        // The third section of the data notes.
        const auto notes = Info::dataNotesSections(c.language);
        ASSERT_EQ(notes.size(), 5U);
        EXPECT_EQ(notes[2].title, section.title);
        EXPECT_EQ(notes[2].lines, section.lines);
        EXPECT_EQ(notes[2].note, section.note);
    }
}

TEST(InfoCopy, ExceptionLabelsFollowTheEnginesList)
{
    const auto rows = CalendarCore::observatoryTermDates();
    EXPECT_EQ(Info::solarTermExceptionSection(Language::en).lines.size(), rows.size());
    const Info::ExceptionLabel sectional = Info::exceptionLabel(rows[2], Language::zhHans);
    EXPECT_EQ(sectional.text, "1917 大雪");
    EXPECT_TRUE(sectional.monthBoundary);
    const Info::ExceptionLabel principal = Info::exceptionLabel(rows[0], Language::en);
    EXPECT_EQ(principal.text, "1912 Minor Snow");
    EXPECT_FALSE(principal.monthBoundary);
    // A term the list does not hold labels the same way.
    const CalendarCore::ObservatoryTermDate other{2001, CalendarCore::SolarTerm::awakeningOfInsects,
                                                  {2001, 3, 5}, {2001, 3, 6}};
    EXPECT_EQ(Info::exceptionLabel(other, Language::ja).text, "2001 啓蟄");
    EXPECT_EQ(Info::exceptionLabel(other, Language::zhHant).text, "2001 驚蟄");
    EXPECT_TRUE(Info::exceptionLabel(other, Language::ko).monthBoundary);
}

} // namespace
