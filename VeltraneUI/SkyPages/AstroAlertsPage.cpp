#include "SkyPages/AstroAlertsPage.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/TextReflow.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedListView.h"
#include "SkyPages/SunTimesPage.h"

#include <QCheckBox>
#include <QVBoxLayout>

#include <array>

namespace VeltraneUI {

namespace {

constexpr LocalizedText alertsTitle{"天文事件提醒", {}, "天文事件提醒", "Astronomical alerts", "天文イベントのリマインダー",
                                    "천문 이벤트 알림"};
constexpr LocalizedText alertsEvents{"事件", {}, "事件", "Events", "イベント", "이벤트"};
constexpr LocalizedText alertsLead{"提前量", {}, "提前量", "Notify me", "通知のタイミング", "알림 시점"};
constexpr LocalizedText alertsOn{"開", {}, "开", "On", "オン", "켬"};
constexpr LocalizedText alertsOff{"關", {}, "关", "Off", "オフ", "끔"};
constexpr std::array<LocalizedText, 4> alertsLeads{{
    {"當天", {}, "当天", "On the day", "当日", "당일"},
    {"1 天前", {}, "1 天前", "1 day before", "1日前", "1일 전"},
    {"3 天前", {}, "3 天前", "3 days before", "3日前", "3일 전"},
    {"7 天前", {}, "7 天前", "7 days before", "7日前", "7일 전"},
}};

constexpr LocalizedText alertsDeniedNote{
    "通知權限已關閉，這些提醒不會送達。您的選擇會保留；\n要收到提醒，請到系統設定開啟通知權限。",
    {},
    "通知权限已关闭，这些提醒不会送达。您的选择会保留；\n要收到提醒，请到系统设置开启通知权限。",
    "Notifications are turned off, so these alerts will not arrive. Your choices\nare kept — turn notifications on in "
    "Settings to start receiving them.",
    "通知の許可がオフのため、これらのリマインダーは届きません。選択した内容は保持されます。\nリマインダーを受け取るには、設定で通知を許可してください。",
    "알림 권한이 꺼져 있어 이 알림은 전달되지 않습니다. 선택한 내용은 유지됩니다.\n알림을 받으려면 설정에서 알림 권한을 켜 주십시오."};
constexpr LocalizedText alertsLeadNote{
    "提前量作用於已開啟的全部項目。首版只提供一個全域值：\n逐項各設一個會成倍佔用系統的待定通知額度。",
    {},
    "提前量作用于已开启的全部项目。首版只提供一个全局值：\n逐项各设一个会成倍占用系统的待定通知额度。",
    "This applies to every event you have switched on. The first version offers\none global value: a separate lead time "
    "per event would multiply how many of\nthe system's pending notification slots this app uses.",
    "通知のタイミングは、オンにしたすべての項目に適用されます。最初のバージョンでは、全体共通の値を1つだけ提供しています。\n項目ごとに設定すると、システムの保留中の通知枠を何倍も使うことになるためです。",
    "알림 시점은 켜 둔 모든 항목에 적용됩니다. 첫 버전에서는 전체 공통 값 하나만 제공합니다.\n항목마다 따로 설정하면 시스템의 대기 중 알림 한도를 몇 배로 차지하기 때문입니다."};
constexpr LocalizedText alertsRollingNote{
    "系統對每個 App 的待定通知有數量上限，較遠期的提醒會自動順延排期，\n每次開啟本 App 時補上。",
    {},
    "系统对每个 App 的待定通知有数量上限，较远期的提醒会自动顺延排期，\n每次打开本 App 时补上。",
    "The system limits how many pending notifications an app may hold, so alerts\nfurther out are scheduled later — "
    "they are topped up each time you open the app.",
    "システムにはアプリごとに保留中の通知の数に上限があるため、先の日付のリマインダーは自動的に後から登録されます。\n本アプリを開くたびに補充されます。",
    "시스템은 앱마다 대기 중인 알림 수에 한도를 두고 있어, 먼 날짜의 알림은 자동으로 나중에 예약되며\n이 앱을 열 때마다 보충됩니다."};
constexpr LocalizedText alertsLocalNote{
    "提醒走本機通知。首次開啟任一項時才申請通知權限；本頁不會主動彈出系統視窗。",
    {},
    "提醒走本机通知。首次开启任一项时才申请通知权限；本页不会主动弹出系统窗口。",
    "Alerts are local notifications. Permission is requested the first time you\nswitch something on — this screen "
    "never raises a system prompt on its own.",
    "リマインダーは端末内の通知で届きます。いずれかの項目を初めてオンにしたときにだけ、通知の許可を求めます。\nこのページから自動的にシステムのダイアログを表示することはありません。",
    "이 알림은 기기 안의 로컬 알림으로 전달됩니다. 어느 항목이든 처음 켤 때에만 알림 권한을 요청하며,\n이 페이지가 먼저 시스템 창을 띄우지는 않습니다."};

constexpr int alertsNoteSpacing = 8;
constexpr int alertsNoteInset = 2;

} // namespace

std::string_view AstroAlertsPage::titleText(Language language) { return alertsTitle(language); }
std::string_view AstroAlertsPage::eventsHeader(Language language) { return alertsEvents(language); }
std::string_view AstroAlertsPage::leadHeader(Language language) { return alertsLead(language); }
std::string_view AstroAlertsPage::stateWord(bool on, Language language) { return on ? alertsOn(language) : alertsOff(language); }
std::string_view AstroAlertsPage::leadLabel(AstroAlerts::Lead lead, Language language)
{
    return alertsLeads[static_cast<std::size_t>(lead)](language);
}
std::string_view AstroAlertsPage::openSettingsText(Language language) { return SunTimesPage::openSettingsText(language); }
std::string_view AstroAlertsPage::deniedNote(Language language) { return alertsDeniedNote(language); }
std::string_view AstroAlertsPage::leadNote(Language language) { return alertsLeadNote(language); }
std::string_view AstroAlertsPage::rollingNote(Language language) { return alertsRollingNote(language); }
std::string_view AstroAlertsPage::localNotificationNote(Language language) { return alertsLocalNote(language); }

AstroAlertsPage::AstroAlertsPage(PageContext& context, AstroAlertsBinding settings, CivilDate today,
                                 NotificationPermissionState permission, AstroAlertsPageActions actions, QWidget* parent)
    : SkyListPage(context, parent),
      m_settings(std::move(settings)),
      m_today(today),
      m_permission(permission),
      m_actions(std::move(actions))
{
    setObjectName("astroAlertsPage");
    context.follow(this, [this] {
        setTitle(titleText(this->context().language()));
        render();
    });
}

void AstroAlertsPage::setPermission(NotificationPermissionState permission)
{
    m_permission = permission;
    render();
}

void AstroAlertsPage::setToday(const CivilDate& today)
{
    m_today = today;
    render();
}

void AstroAlertsPage::toggle(CalendarCore::AstronomicalEvent::Kind kind)
{
    const AstroAlerts::Settings before = m_settings.get();
    AstroAlerts::Settings changed = m_settings.get();
    if (!changed.kinds.erase(kind))
        changed.kinds.insert(kind);
    m_settings.set(changed);
    const AstroAlerts::Settings after = m_settings.get();
    if (AstroAlerts::shouldRequestNotificationPermission(before, after, m_permission) && m_actions.onRequestPermission)
        m_actions.onRequestPermission();
    render();
}

void AstroAlertsPage::chooseLead(AstroAlerts::Lead lead)
{
    AstroAlerts::Settings changed = m_settings.get();
    changed.lead = lead;
    m_settings.set(changed);
    render();
}

void AstroAlertsPage::build(ThemedListView& list)
{
    const Language language = context().language();
    const AstroAlerts::Settings settings = m_settings.get();
    auto note = [&](std::string_view stored, const char* name, QWidget* parent = nullptr) {
        auto* label = text(context(), TextStyle::footnote, reflowed(stored), true, Wrap::wraps, parent);
        label->setObjectName(name);
        return label;
    };

    if (m_permission == NotificationPermissionState::denied) {
        list.addSection({});
        auto* block = new QWidget;
        block->setObjectName("permissionNotice");
        auto* column = new QVBoxLayout(block);
        column->setContentsMargins(0, alertsNoteInset, 0, alertsNoteInset);
        column->setSpacing(alertsNoteSpacing);
        column->addWidget(note(deniedNote(language), "deniedNote", block));
        auto* open = accentButton(context(), openSettingsText(language), block);
        open->setObjectName("openSystemSettings");
        connect(open, &QAbstractButton::clicked, this, [this] {
            if (m_actions.onOpenSystemSettings)
                m_actions.onOpenSystemSettings();
        });
        column->addWidget(open, 0, Qt::AlignLeft);
        list.addRow(block);
    }

    list.addSection(qText(eventsHeader(language)));
    for (const auto kind : CalendarCore::allCases<CalendarCore::AstronomicalEvent::Kind>) {
        const bool on = settings.kinds.contains(kind);
        auto* row = new PlainRowButton;
        row->setObjectName(QStringLiteral("kind-") + qText(CalendarCore::rawValue(kind)));
        row->setAccessibleName(qText(AstroAlerts::kindName(kind, language)));
        row->addItem(text(context(), TextStyle::body, AstroAlerts::kindName(kind, language), false, Wrap::wraps, row), 1);
        auto* word = text(context(), TextStyle::footnote, stateWord(on, language), true, Wrap::none, row);
        word->setObjectName("stateWord");
        row->addItem(word);
        // Display only: the row's button takes the click, the switch itself never does.
        auto* toggle = new QCheckBox(row);
        toggle->setObjectName("switch");
        toggle->setChecked(on);
        QPalette palette = toggle->palette();
        palette.setColor(QPalette::Highlight, context().color(context().theme().accent()));
        toggle->setPalette(palette);
        row->addItem(toggle);
        connect(row, &QAbstractButton::clicked, this, [this, kind] { this->toggle(kind); });
        list.addRow(row);
    }

    list.addSection(qText(leadHeader(language)));
    for (const auto lead : CalendarCore::allCases<AstroAlerts::Lead>) {
        auto* row = new PlainRowButton;
        row->setObjectName(QStringLiteral("lead-") + QString::number(AstroAlerts::days(lead)));
        row->setAccessibleName(qText(leadLabel(lead, language)));
        row->addItem(text(context(), TextStyle::body, leadLabel(lead, language), false, Wrap::none, row), 1);
        if (settings.lead == lead) {
            auto* check = symbol(context(), "checkmark", context().theme().accent(), row);
            check->setObjectName("checkmark");
            row->addItem(check);
        }
        connect(row, &QAbstractButton::clicked, this, [this, lead] { chooseLead(lead); });
        list.addRow(row);
    }
    list.addRow(note(leadNote(language), "leadNote"));

    if (AstroAlerts::showsRollingNote(settings, m_today, context().policy().timeZone())) {
        list.addSection({});
        list.addRow(note(rollingNote(language), "rollingNote"));
    }
    list.addSection({});
    list.addRow(note(localNotificationNote(language), "localNotificationNote"));
}

} // namespace VeltraneUI
