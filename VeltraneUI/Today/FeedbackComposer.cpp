#include "Today/FeedbackComposer.h"

#include "Foundation/LocalizedText.h"

#include <QUrl>


namespace VeltraneUI::FeedbackComposer {

namespace {

constexpr LocalizedText feedbackSubjectText{"Veltrane 日期錯誤回報", {}, "Veltrane 日期错误回报", "Veltrane date error report",
                                            "Veltrane 日付の誤りの報告", "Veltrane 날짜 오류 신고"};

constexpr std::array<LocalizedText, 6> feedbackLabels{{
    {"所看日期", {}, "所看日期", "Date viewed", "表示していた日付", "보고 있던 날짜"},
    {"時區", {}, "时区", "Time zone", "タイムゾーン", "시간대"},
    {"地區", {}, "地区", "Region", "地域", "지역"},
    {"語言", {}, "语言", "Language", "言語", "언어"},
    {"版本", {}, "版本", "Version", "バージョン", "버전"},
    {"引擎支援年份", {}, "引擎支持年份", "Engine year range", "エンジンの対応年", "엔진 지원 연도"},
}};

// The query characters of RFC 3986 without "&", "+" and "?", which would end or change a parameter.
constexpr bool staysUnencoded(unsigned char c) noexcept
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    constexpr std::string_view marks = "-._~!$'()*,;=:@/";
    return marks.find(static_cast<char>(c)) != std::string_view::npos;
}

} // namespace

std::string subject(Language language) { return std::string(feedbackSubjectText(language)); }

std::string body(const Context& context)
{
    const std::array<std::string, 6> values{
        context.viewedDate.description(),
        context.timeZoneIdentifier,
        std::string(rawValue(context.regionCode)),
        std::string(rawValue(context.language)),
        context.appVersion,
        std::to_string(context.engineYears.lowerBound) + "\u2013" + std::to_string(context.engineYears.upperBound),
    };
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i)
        text.append(feedbackLabels[i](context.language)).append(": ").append(values[i]).append("\n");
    text.append("\n");
    return text;
}

std::string percentEncoded(std::string_view text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (staysUnencoded(c)) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        }
    }
    return out;
}

std::optional<std::string> mailtoURL(const Context& context)
{
    std::string text = "mailto:";
    text.append(recipient).append("?subject=").append(percentEncoded(subject(context.language)));
    text.append("&body=").append(percentEncoded(body(context)));
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("mailto"))
        return std::nullopt;
    return text;
}

} // namespace VeltraneUI::FeedbackComposer
