#include "EditingViews/ScheduleViews.h"

#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::Language;

constexpr QSize schedulePictureSize{480, 760};
constexpr CivilDate pictureToday{2026, 3, 10};

struct SchedulePictureLook {
    Language language;
    VeltraneUI::Appearance appearance;
    const char* suffix;
};

const std::vector<SchedulePictureLook>& schedulePictureLooks()
{
    static const std::vector<SchedulePictureLook> looks{
        {Language::zhHant, VeltraneUI::Appearance::light, "zhHant-light"},
        {Language::zhHant, VeltraneUI::Appearance::dark, "zhHant-dark"},
        {Language::en, VeltraneUI::Appearance::light, "en-light"},
        {Language::en, VeltraneUI::Appearance::dark, "en-dark"},
    };
    return looks;
}

std::unique_ptr<VeltraneUI::PageContext> schedulePictureContext(const SchedulePictureLook& look)
{
    auto context = std::make_unique<VeltraneUI::PageContext>(VeltraneUI::PresentationPolicy(
        {.language = look.language,
         .timeZone = std::shared_ptr<const CalendarCore::TimeZone>(CalendarCore::SystemTimeZone::named("Asia/Taipei"))}));
    context->setAppearanceChoice(look.appearance);
    return context;
}

VeltraneUI::LunarLookup& pictureLookup()
{
    return VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

// Nothing cut at the trailing edge: every one-line label is as wide as its text.
void expectWholeLabels(const QWidget& page)
{
    for (const QLabel* label : page.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty() || label->wordWrap())
            continue;
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString() << ": "
                                                             << label->text().toStdString();
    }
}

void saveSchedulePicture(QWidget& page, const std::string& name, bool wholeList)
{
    page.resize(schedulePictureSize);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (wholeList) {
        for (auto* scroll : page.findChildren<QScrollArea*>()) {
            const int missing = scroll->widget()->sizeHint().height() - scroll->viewport()->height();
            if (missing > 0)
                page.resize(schedulePictureSize.width(), page.height() + missing);
        }
    }
    QCoreApplication::processEvents();
    expectWholeLabels(page);
    EXPECT_TRUE(page.grab().save(QString::fromStdString(VELTRANE_TEST_OUTPUT_DIR "/" + name + ".png")));
}

EventItem pictureEvent(const char* uuid, const CivilDate& day, std::string title, std::int64_t startMinutes)
{
    EventItem item;
    item.id = QUuid::fromString(QString::fromLatin1(uuid));
    item.title = std::move(title);
    item.start = day;
    item.end = day;
    item.startMinutes = startMinutes;
    item.endMinutes = startMinutes + 90;
    item.timeZoneID = "Asia/Taipei";
    return item;
}

std::string pictureTitle(Language language, const char* zh, const char* en)
{
    return language == Language::en ? en : zh;
}

EventItem pictureWeekly(Language language)
{
    EventItem weekly = pictureEvent("{0E984725-C51C-4BF4-9960-E1C80E27ABA0}", {2026, 3, 3},
                                    pictureTitle(language, "合唱團練習", "Choir practice"), 19 * 60);
    weekly.recurrence = EventItem::Recurrence::weekly;
    weekly.alarmOffsetMinutes = 30;
    weekly.location = pictureTitle(language, "市立音樂廳 B1 排練室", "City Music Hall, rehearsal room B1");
    weekly.url = "https://example.org/choir?week=<b>11</b>";
    weekly.notes = pictureTitle(language, "帶樂譜和水壺。\n第二首換成無伴奏版本。",
                                "Bring the scores and water.\nThe second piece is now a cappella.");
    return weekly;
}

EventItem pictureMirrored(Language language)
{
    EventItem mirrored = pictureEvent("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}", {2026, 3, 11},
                                      pictureTitle(language, "公司春季旅遊", "Company spring outing"), 0);
    mirrored.source = EventItem::Source::system;
    mirrored.isAllDay = true;
    return mirrored;
}

std::vector<VeltraneUI::ScheduleListModel::Section> pictureSections(Language language)
{
    EventItem dentist = pictureEvent("{6F9619FF-8B86-D011-B42D-00C04FC964FF}", {2026, 3, 12},
                                     pictureTitle(language, "<b>牙醫</b> 複診", "<b>Dentist</b> check-up"), 10 * 60 + 30);
    EventItem past = pictureEvent("{9A1C2E3B-4D5F-4A6B-8C7D-0E1F2A3B4C5D}", {2026, 2, 27},
                                  pictureTitle(language, "繳交季度報告給財務部，附上簽好的附件與收據影本",
                                               "Quarterly report due to the finance team, with the signed appendix"), 17 * 60);
    const std::vector<EventItem> events{dentist, pictureWeekly(language), pictureMirrored(language), past};
    VeltraneUI::ReminderListModel::Row grandma;
    grandma.id = QUuid::fromString(QStringLiteral("{8C2E2A4D-3B1F-4E0A-9E55-7A0E4C1B2D3F}"));
    grandma.title = pictureTitle(language, "外婆生日（農曆）", "Grandma's birthday (lunar)");
    grandma.next = CivilDate{2026, 3, 14};
    grandma.isSilent = true;
    VeltraneUI::ReminderListModel::Row anniversary;
    anniversary.id = QUuid::fromString(QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"));
    anniversary.title = pictureTitle(language, "結婚紀念日", "Wedding anniversary");
    anniversary.next = CivilDate{2026, 3, 17};
    const std::vector reminders{grandma, anniversary};
    auto sections = VeltraneUI::ScheduleListModel::sections(
        events, reminders,
        {.filter = VeltraneUI::ScheduleListModel::Filter::all, .language = language, .lookup = pictureLookup(),
         .today = pictureToday});
    // Three weeks of the weekly event are enough for a picture.
    if (sections.size() > 8)
        sections.resize(8);
    return sections;
}

} // namespace

TEST(SchedulePictures, scheduleList)
{
    for (const SchedulePictureLook& look : schedulePictureLooks()) {
        SCOPED_TRACE(look.suffix);
        auto context = schedulePictureContext(look);
        VeltraneUI::ScheduleListView filled(*context,
                                            {.sections = pictureSections(look.language), .today = pictureToday,
                                             .showsImportCard = true, .calendarMenuTitle = "Import"},
                                            {.onSearch = [] {}});
        saveSchedulePicture(filled, std::string("ScheduleList-") + look.suffix, true);

        VeltraneUI::ScheduleListView empty(*context, {.today = pictureToday}, {});
        saveSchedulePicture(empty, std::string("ScheduleList-empty-") + look.suffix, false);

        VeltraneUI::ScheduleListView emptyFilter(
            *context, {.filter = VeltraneUI::ScheduleListModel::Filter::reminders, .today = pictureToday, .showsImportCard = true},
            {.onSearch = [] {}});
        saveSchedulePicture(emptyFilter, std::string("ScheduleList-emptyFilter-") + look.suffix, false);

        // The confirmation of a repeating event's occurrence.
        VeltraneUI::ScheduleListView asking(*context, {.sections = pictureSections(look.language), .today = pictureToday}, {});
        asking.resize(schedulePictureSize);
        asking.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&asking));
        std::string weeklyRow;
        for (const auto& section : asking.inputs().sections)
            for (const auto& row : section.rows)
                if (row.isRecurring && weeklyRow.empty())
                    weeklyRow = row.id();
        ASSERT_TRUE(asking.confirmDeletion(weeklyRow));
        auto* box = asking.findChild<QMessageBox*>("deleteConfirmation");
        ASSERT_NE(box, nullptr);
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->grab().save(QString::fromStdString(VELTRANE_TEST_OUTPUT_DIR "/ScheduleList-confirm-" +
                                                            std::string(look.suffix) + ".png")));
    }
}

TEST(SchedulePictures, eventDetail)
{
    for (const SchedulePictureLook& look : schedulePictureLooks()) {
        SCOPED_TRACE(look.suffix);
        auto context = schedulePictureContext(look);
        VeltraneUI::EventDetailView weekly(*context, pictureLookup(),
                                           {.event = pictureWeekly(look.language), .occurrence = CivilDate{2026, 3, 17}}, {});
        saveSchedulePicture(weekly, std::string("EventDetail-weekly-") + look.suffix, true);

        VeltraneUI::EventDetailView mirrored(*context, pictureLookup(), {.event = pictureMirrored(look.language)}, {});
        saveSchedulePicture(mirrored, std::string("EventDetail-system-") + look.suffix, false);

        VeltraneUI::EventDetailView gone(*context, pictureLookup(), {}, {});
        saveSchedulePicture(gone, std::string("EventDetail-gone-") + look.suffix, false);
    }
}
