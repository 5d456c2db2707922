#include "AccountViews/AccountPageHost.h"

#include "AccountViews/AccountPage.h"
#include "Kit/PageContext.h"

#include <QPointer>

namespace VeltraneUI {

AccountPage* makeAccountPage(PageContext& context, AccountService& service, AccountPageModel::Bindings bindings,
                             std::function<void()> openCalendarAccess, QWidget* parent)
{
    // The page is made first and owns the model; the callbacks reach the model through a guard.
    auto model = QSharedPointer<QPointer<AccountPageModel>>::create();
    const auto with = [model](auto act) {
        return [model, act](auto&&... arguments) {
            if (AccountPageModel* live = model->data())
                act(*live, arguments...);
        };
    };
    using Mode = AccountFormRules::Mode;
    AccountPage::Callbacks callbacks{
        .emailEdited = with([](AccountPageModel& m, const std::string& text) { m.setEmail(text); }),
        .passwordEdited = with([](AccountPageModel& m, const std::string& text) { m.setPassword(text); }),
        .codeEdited = with([](AccountPageModel& m, const std::string& text) { m.setCode(text); }),
        .deleteCodeEdited = with([](AccountPageModel& m, const std::string& text) { m.setDeleteCode(text); }),
        .showPassword = with([](AccountPageModel& m, bool shown) { m.setShowPassword(shown); }),
        .selectMode = with([](AccountPageModel& m, Mode mode) { m.selectMode(mode); }),
        .primary = with([](AccountPageModel& m) { m.primaryAction(); }),
        .resendCode = with([](AccountPageModel& m) { m.resendCode(); }),
        .syncOff = with([](AccountPageModel& m) { m.turnSyncOff(); }),
        .consentAgreed = with([](AccountPageModel& m) { m.consentAgreed(); }),
        .syncNow = with([](AccountPageModel& m) { m.syncNow(); }),
        .writeCalendar = with([](AccountPageModel& m, bool on) { m.setWriteCalendar(on); }),
        .openCalendarAccess = std::move(openCalendarAccess),
        .signOut = with([](AccountPageModel& m) { m.signOut(); }),
        .wipeConfirmed = with([](AccountPageModel& m) { m.wipeConfirmed(); }),
        .sendDeleteCode = with([](AccountPageModel& m) { m.sendDeleteCode(); }),
        .resendDeleteCode = with([](AccountPageModel& m) { m.resendDeleteCode(); }),
        .cancelDelete = with([](AccountPageModel& m) { m.cancelDelete(); }),
        .confirmDelete = with([](AccountPageModel& m) { m.confirmDelete(); }),
        .signOutDevice = with([](AccountPageModel& m, std::int64_t id) { m.signOutDevice(id); }),
        .retryRefresh = with([](AccountPageModel& m) { m.retryRefresh(); }),
    };
    auto* page = new AccountPage(context, std::move(callbacks), parent);
    auto* owned = new AccountPageModel(service, std::move(bindings), context.language(), page);
    owned->setObjectName(QStringLiteral("accountPageModel"));
    *model = owned;
    QObject::connect(owned, &AccountPageModel::changed, page, [page, owned] { page->setState(owned->state()); });
    QObject::connect(owned, &AccountPageModel::inputChanged, page, [page, owned] { page->setState(owned->state(), true); });
    QObject::connect(owned, &AccountPageModel::codeArrived, page, &AccountPage::codeArrived);
    QObject::connect(owned, &AccountPageModel::sessionEnded, page, &AccountPage::sessionEnded);
    QObject::connect(&context, &PageContext::languageChanged, owned,
                     [owned, &context] { owned->setLanguage(context.language()); });
    page->setState(owned->state());
    // Each appearance: the session-ended notice and a refresh, once the page is there.
    QObject::connect(page, &AccountPage::appeared, owned, &AccountPageModel::appeared, Qt::QueuedConnection);
    return page;
}

AccountPageModel* accountPageModel(const AccountPage& page)
{
    return page.findChild<AccountPageModel*>(QStringLiteral("accountPageModel"), Qt::FindDirectChildrenOnly);
}

} // namespace VeltraneUI
