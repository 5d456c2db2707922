/*
 * Keeps two sheets in step with the root state: render() compares the showing flags with the
 * sheets that exist, and the sheets' callbacks change those flags rather than close anything
 * themselves. An export goes from the click through exportArchive() to a queued saveExport(),
 * which asks for the place and writes the bytes. An import goes from pickingFile through
 * pickImportFile() into the service, whose changed signal feeds the sheet, and then through
 * applyImport() to importApplied().
 */
#include "RootView/TransferFlow.h"

#include "Shell/RootController.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "DataTransfer/DataTransferCopy.h"
#include "DataTransferViews/DataExportSheet.h"
#include "DataTransferViews/DataImportSheet.h"
#include "Kit/FileDialogs.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"

#include <QDir>
#include <QTimer>

namespace Veltrane {

namespace {

// The pattern follows the name in parentheses, the form Qt's filter strings take: the name "JSON"
// gives "JSON (*.json)".
QString jsonFilter(const TransferFileChooser::Question& question)
{
    return VeltraneUI::qText(question.filterName) + QStringLiteral(" (*.json)");
}

template <typename Sheet>
void closeSheet(Sheet*& sheet)
{
    // The member is cleared before the sheet is touched, so render() can build a new sheet while
    // the old one waits for deletion. The call may come out of the sheet's own click, so it must
    // not be deleted on the spot.
    if (Sheet* shown = std::exchange(sheet, nullptr)) {
        shown->hide();
        shown->deleteLater();
    }
}

} // namespace

TransferFileChooser TransferFileChooser::desktop()
{
    TransferFileChooser chooser;
    chooser.save = [](const Question& question) -> std::optional<std::filesystem::path> {
        // A name typed without its ending still makes a file the import offers.
        const auto path = VeltraneUI::FileDialogs::ask(
            question.parent, {.kind = VeltraneUI::FileDialogs::Question::Kind::saveFile,
                              .title = VeltraneUI::qText(question.title),
                              .start = QDir(QDir::homePath()).filePath(VeltraneUI::qText(question.suggestedName)),
                              .filter = jsonFilter(question),
                              .defaultSuffix = QStringLiteral("json")});
        if (!path)
            return std::nullopt;
        return std::filesystem::path(path->toStdString());
    };
    chooser.open = [](const Question& question) -> std::optional<std::filesystem::path> {
        const auto path = VeltraneUI::FileDialogs::ask(question.parent, {.kind = VeltraneUI::FileDialogs::Question::Kind::openFile,
                                                                         .title = VeltraneUI::qText(question.title),
                                                                         .start = QDir::homePath(),
                                                                         .filter = jsonFilter(question)});
        if (!path)
            return std::nullopt;
        return std::filesystem::path(path->toStdString());
    };
    return chooser;
}

// The service gets the clock as a callable, not one fixed time. It and the service hold on to the
// root, which must therefore outlive this flow.
TransferFlow::TransferFlow(RootController& root, VeltraneUI::PageContext& context, QWidget& window, QObject* parent)
    : QObject(parent), m_root(root), m_context(context), m_window(window),
      m_service(root.events(), root.reminders(), [&root] { return root.now(); }), m_chooser(TransferFileChooser::desktop())
{
    // The sheet is looked up at each signal, since it may have closed by then; a sheet opened
    // later gets the current plan and error from render().
    connect(&m_service, &DataTransferService::changed, this, [this] {
        if (m_importSheet)
            m_importSheet->showState(m_service.plan(), m_service.error());
    });
}

TransferFlow::~TransferFlow()
{
    // The sheets are built with the window as parent, but their callbacks capture this flow, so
    // they must not outlive it.
    delete m_exportSheet;
    delete m_importSheet;
}

void TransferFlow::render()
{
    const RootState& s = m_root.state();
    // Only a difference between flag and sheet acts, so a render with nothing changed leaves an
    // open sheet alone.
    if (s.showingExport && !m_exportSheet) {
        m_exportSheet = new VeltraneUI::DataExportSheet(
            m_context, m_service.exportEventCount(), m_service.exportReminderCount(), [this] { exportArchive(); },
            [this] { m_root.change([](RootState& st) { st.showingExport = false; }); }, &m_window);
        m_exportSheet->show();
    } else if (!s.showingExport && m_exportSheet) {
        closeSheet(m_exportSheet);
    }

    if (s.showingImport && !m_importSheet) {
        m_importSheet = new VeltraneUI::DataImportSheet(
            m_context, m_service.plan(), m_service.error(), [this] { m_root.change([](RootState& st) { st.pickingFile = true; }); },
            [this] { applyImport(); }, [this] { cancelImport(); }, &m_window);
        m_importSheet->show();
    } else if (!s.showingImport && m_importSheet) {
        closeSheet(m_importSheet);
    }

    if (s.pickingFile && !m_picking) {
        // Set before the dialog is queued and cleared once it has returned, so renders in between
        // do not start a second one.
        m_picking = true;
        // The dialog runs its own loop: not inside the sheet's click, which may be torn down meanwhile.
        QTimer::singleShot(0, this, [this] { pickImportFile(); });
    }
}

void TransferFlow::exportArchive()
{
    // Built from the stores as they are at the click; a file that cannot be built shows nothing.
    std::optional<std::string> bytes = m_service.exportBytes();
    // Done before the bytes are checked, so the sheet closes for a failed export too.
    m_root.change([](RootState& st) { st.showingExport = false; });
    if (!bytes) {
        emit exportFinished(false);
        return;
    }
    // Queued so that the sheet's click has returned before the file dialog runs its loop. The
    // lambda is mutable because it moves the bytes on.
    QTimer::singleShot(0, this, [this, bytes = std::move(*bytes)]() mutable { saveExport(std::move(bytes)); });
}

void TransferFlow::saveExport(std::string bytes)
{
    const VeltraneUI::Language language = m_context.language();
    // An unset chooser counts as a cancelled one. Both report false without a notice; only a
    // failed write below leaves one.
    const std::optional<std::filesystem::path> destination =
        m_chooser.save ? m_chooser.save({.parent = &m_window,
                                         .title = std::string(VeltraneUI::DataTransferCopy::exportTitle(language)),
                                         .suggestedName = VeltraneUI::DataArchive::suggestedFileName(m_root.todayCivilDate()),
                                         .filterName = std::string(VeltraneUI::DataTransferCopy::jsonFilterName(language))})
                       : std::nullopt;
    if (!destination) {
        emit exportFinished(false);
        return;
    }
    if (const auto failure = DataTransferService::saveExport(*destination, bytes, language)) {
        m_root.change([&failure](RootState& st) { st.calendarNotice = *failure; });
        emit exportFinished(false);
        return;
    }
    emit exportFinished(true);
}

void TransferFlow::pickImportFile()
{
    const VeltraneUI::Language language = m_context.language();
    // With the import sheet open the dialog belongs over it, not over the window beneath.
    QWidget* parent = m_importSheet ? static_cast<QWidget*>(m_importSheet) : &m_window;
    const std::optional<std::filesystem::path> chosen =
        m_chooser.open ? m_chooser.open({.parent = parent,
                                         .title = std::string(VeltraneUI::DataTransferCopy::importTitle(language)),
                                         .suggestedName = {},
                                         .filterName = std::string(VeltraneUI::DataTransferCopy::jsonFilterName(language))})
                       : std::nullopt;
    // Both marks fall whether or not a file was chosen, so the sheet's button can start another
    // choice. The sheet may have closed while the dialog was open; the check below then drops the
    // file.
    m_picking = false;
    m_root.change([](RootState& st) { st.pickingFile = false; });
    // A closed chooser changes nothing: the sheet keeps what it showed.
    if (chosen && m_root.state().showingImport)
        m_service.readImportFileInBackground(*chosen);
}

void TransferFlow::applyImport()
{
    // A second request while the first is still writing would otherwise start the plan again.
    if (m_service.applying())
        return;
    if (m_importSheet)
        m_importSheet->setImporting(true);
    // The service is ours: its callback never outlives this flow.
    m_service.applyPlanInBackground([this](DataTransferService::ImportOutcome outcome) { importApplied(outcome); });
}

void TransferFlow::importApplied(DataTransferService::ImportOutcome outcome)
{
    const VeltraneUI::Language language = m_context.language();
    m_root.change([&outcome, language](RootState& st) {
        st.showingImport = false;
        // One unwritten record is enough for the notice; with none, a notice already in the state
        // stays as it is. The sheet closes in both cases.
        if (outcome.unwritten > 0)
            st.calendarNotice = std::string(VeltraneUI::DataTransferCopy::importWriteFailure(language));
    });
    // Runs for a partly failed import as well, after the state has changed.
    m_root.afterDataImport();
}

void TransferFlow::cancelImport()
{
    // The writes under way land and report; the sheet stays for them.
    if (m_service.applying())
        return;
    // The next sheet is built from the service's plan and error, so the service is reset before
    // this one goes.
    m_service.reset();
    m_root.change([](RootState& st) { st.showingImport = false; });
}

} // namespace Veltrane
