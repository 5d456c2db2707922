// The walk through every page and sheet of the real window, in each language, light and dark: every
// visible text must stand out from what is drawn under it, no control may be cut off by its window or
// its box, and no text of another language may show.
#include "support/ScenarioWindow.h"

#include "Account/AccountHookup.h"
#include "RootView/AccountPages.h"
#include "RootView/OnboardingFlow.h"
#include "Stores/SettingsStore.h"

#include "Account/AccountTokenStore.h"
#include "DayFinderViews/DayFinderPage.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/Appearance.h"
#include "Foundation/DesignTokens.h"
#include "Kit/FileDialogs.h"
#include "Kit/QtText.h"
#include "Foundation/Language.h"
#include "Settings/SettingsIndexModel.h"
#include "OnboardingViews/OnboardingSheet.h"

#include <Platform/HttpTransport.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Veltrane::Push;

// The smallest window the app promises, and a large one.
constexpr QSize walkSmallest{860, 600};
constexpr QSize walkLarge{1600, 1000};

// Relative luminance and the contrast ratio of two colours, as the accessibility guidelines define them.
double walkLuminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double walkContrast(QRgb a, QRgb b)
{
    const double la = walkLuminance(a);
    const double lb = walkLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour most of an area is painted in (its background), and the contrast of the pixel that stands
// out from it most (the strokes of its text).
struct WalkInk {
    QRgb background = 0;
    double contrast = 21.0;
};

WalkInk walkInk(const QImage& shot, const QRect& area)
{
    std::vector<QRgb> pixels;
    const QRect inside = area.intersected(shot.rect());
    pixels.reserve(static_cast<std::size_t>(std::max(0, inside.width() * inside.height())));
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            pixels.push_back(line[x] | 0xFF000000U);
    }
    WalkInk ink;
    if (pixels.empty())
        return ink;
    std::ranges::sort(pixels);
    std::size_t most = 0;
    for (std::size_t start = 0; start < pixels.size();) {
        std::size_t end = start;
        while (end < pixels.size() && pixels[end] == pixels[start])
            ++end;
        if (end - start > most) {
            most = end - start;
            ink.background = pixels[start];
        }
        start = end;
    }
    const auto unique = std::ranges::unique(pixels);
    pixels.erase(unique.begin(), unique.end());
    double best = 1.0;
    for (const QRgb colour : pixels)
        best = std::max(best, walkContrast(colour, ink.background));
    ink.contrast = best;
    return ink;
}

// A rectangle of the window in the pixels of its picture.
QRect walkPixels(const QRect& area, qreal ratio)
{
    return {qRound(area.x() * ratio), qRound(area.y() * ratio), qRound(area.width() * ratio), qRound(area.height() * ratio)};
}

// The text a widget shows to the user, with shortcut marks and markup taken out; empty for none.
QString walkShownText(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (!label->pixmap().isNull())
            return {};
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText().trimmed();
        }
        return label->text().trimmed();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        if (const auto* tool = qobject_cast<const QToolButton*>(widget);
            tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return {};
        QString text = button->text();
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        text.remove(QLatin1Char('&'));
        text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
        return text.trimmed();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(widget))
        return box->currentText().trimmed();
    return {};
}

// Words of Latin letters that a CJK interface may show: formats, units, names of things.
const std::set<QString>& walkLatinAllowed()
{
    static const std::set<QString> allowed{
        QStringLiteral("PNG"), QStringLiteral("JSON"), QStringLiteral("ICS"), QStringLiteral("CSV"),
        QStringLiteral("UTC"), QStringLiteral("GMT"), QStringLiteral("iCloud"), QStringLiteral("Veltrane"),
        QStringLiteral("Linux"), QStringLiteral("GNOME"), QStringLiteral("KDE"), QStringLiteral("Qt"),
        QStringLiteral("GPL"), QStringLiteral("LGPL"), QStringLiteral("MIT"), QStringLiteral("BSD"),
        QStringLiteral("Apache"), QStringLiteral("CalDAV"), QStringLiteral("WebDAV"), QStringLiteral("HTTPS"),
        QStringLiteral("ISO"), QStringLiteral("API"), QStringLiteral("App"), QStringLiteral("app"),
        QStringLiteral("URL"), QStringLiteral("English"), QStringLiteral("cnlunar"), QStringLiteral("python"),
        QStringLiteral("Cloudflare"), QStringLiteral("GeoClue"), QStringLiteral("Positioning"),
        // The Korea Astronomy and Space Science Institute goes by its initials in every language.
        QStringLiteral("KASI"),
    };
    return allowed;
}

// The Latin words of three letters or more in a text, leaving out addresses and allowed names.
QStringList walkForeignWords(QString text)
{
    // Addresses, paths and file names are the user's data, not words.
    static const QRegularExpression addresses(
        QStringLiteral(R"((\w+://\S+)|(\S+@\S+)|(www\.\S+)|(\S+\.(com|org|net|app|io|example)\b\S*)|(\S*/\S+)|(\S+\.json\b))"));
    text.remove(addresses);
    // Libraries are named as they publish themselves.
    text.remove(QStringLiteral("lunar-python"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z]{3,}"));
    QStringList found;
    for (auto match = word.globalMatch(text); match.hasNext();) {
        const QString w = match.next().captured();
        if (!walkLatinAllowed().contains(w))
            found << w;
    }
    return found;
}

bool walkIsCJK(VUI::Language language)
{
    return language != VUI::Language::en;
}

// The scroll area whose viewport is `widget`, if it is one: what it clips is scrolled, not cut.
bool walkIsViewport(const QWidget* widget)
{
    const auto* area = widget->parentWidget() ? qobject_cast<const QAbstractScrollArea*>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget;
}

// Inside a dialog of Qt's own (the file dialog): its controls are named as Qt names them.
bool walkInQtDialog(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget())
        if (up->inherits("QFileDialog"))
            return true;
    return false;
}

// Texts that the wording helper's work changes; each names the page and the text. Remove when it lands.
const std::set<std::pair<std::string, QString>>& walkKnownWording()
{
    static const std::set<std::pair<std::string, QString>> known{};
    return known;
}

// Faults the walk finds that are not mended yet, each by its page, its widget and the start of its
// finding; every entry is one open item of the issue. Take an entry out when its fault is mended.
struct WalkOpenFault {
    const char* page;     // empty: on every page
    const char* widget;   // class#objectName
    const char* finding;
    const char* run = "";   // empty: in every run
};
const std::vector<WalkOpenFault>& walkOpenFaults();

// The faults of one walk, each once, with where they were seen.
struct WalkReport {
    std::string run;   // language, theme and size
    std::set<std::string> faults;

    void add(const std::string& page, const QWidget* widget, const QString& text, const std::string& what)
    {
        const std::string name = std::string(widget->metaObject()->className()) + '#' + widget->objectName().toStdString();
        for (const WalkOpenFault& open : walkOpenFaults())
            if ((std::string_view(open.run).empty() || run == open.run)
                && (std::string_view(open.page).empty() || page == open.page)
                && (name == open.widget
                    || (std::string_view(open.widget).ends_with('*')
                        && name.starts_with(std::string_view(open.widget).substr(0, std::strlen(open.widget) - 1))))
                && what.starts_with(open.finding))
                return;
        std::ostringstream line;
        line << run << " | " << page << " | " << widget->metaObject()->className() << '#'
             << widget->objectName().toStdString() << " | \"" << text.left(60).toStdString() << "\" | " << what;
        faults.insert(line.str());
    }
};

// Looks at one window as it is drawn now.
void walkInspect(QWidget* window, const std::string& page, VUI::Language language, WalkReport& report)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = shot.devicePixelRatio();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // A sheet's widgets are the main window's children too; each window is looked at on its own.
        if (widget->window() != window || (widget != window && !widget->isVisibleTo(window)))
            continue;
        // Squeezed below the least room it can draw in: what it draws is cut.
        // (A box of wrapping lines needs a height for its width, which its label checks below.)
        const bool qtsOwn = widget->objectName().startsWith(QStringLiteral("qt_"))
                            || widget->inherits("QLineEditIconButton") || widget->inherits("QHeaderView");
        if (widget != window && !qtsOwn && widget->sizePolicy().verticalPolicy() != QSizePolicy::Ignored
            && !walkIsViewport(widget) && (widget->minimumHeight() > 0 || !widget->hasHeightForWidth())) {
            const int least = widget->minimumHeight() > 0 ? widget->minimumHeight() : widget->minimumSizeHint().height();
            if (least > widget->height() + 1)
                report.add(page, widget, walkShownText(widget),
                           "squeezed to " + std::to_string(widget->height()) + " px high, needs " + std::to_string(least));
        }
        const QString text = walkShownText(widget);
        const bool control = !text.isEmpty() || qobject_cast<QAbstractButton*>(widget)
                             || qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget);
        if (control && widget != window) {
            // Clipped by a box that does not scroll: cut off.
            QRect rect = widget->rect();
            for (QWidget* child = widget; child != window && child->parentWidget(); child = child->parentWidget()) {
                QWidget* parent = child->parentWidget();
                rect.translate(child->pos());
                if (walkIsViewport(parent))
                    break;
                if (!parent->rect().adjusted(-1, -1, 1, 1).contains(rect)) {
                    report.add(page, widget, text,
                               "cut off by " + std::string(parent->metaObject()->className()) + '#'
                                   + parent->objectName().toStdString());
                    break;
                }
            }
        }
        // A button, a switch or a field that an assistive tool reads as nothing but its kind; the buttons
        // in a field (its magnifier, its clear button) are ours to name too.
        const bool operable = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget)
                              || qobject_cast<QAbstractSpinBox*>(widget);
        if (operable && (!qtsOwn || widget->inherits("QLineEditIconButton")) && !walkInQtDialog(widget)) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            if (accessible && accessible->text(QAccessible::Name).trimmed().isEmpty())
                report.add(page, widget, text, "no accessible name");
        }
        if (text.isEmpty())
            continue;
        // A text that needs more room than its box gives it, without eliding or wrapping.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            const QRect box = label->contentsRect();
            if (label->wordWrap()) {
                if (label->heightForWidth(label->width()) > label->height() + 1)
                    report.add(page, widget, text, "wrapped text taller than its label");
            } else if (label->textFormat() == Qt::PlainText || !Qt::mightBeRichText(label->text())) {
                const QFontMetrics metrics(label->font());
                // A label that names a buddy draws its shortcut mark as an underline.
                const QSize needed = metrics.size(label->buddy() ? Qt::TextShowMnemonic : 0, label->text());
                if (needed.width() > box.width() + 1 || needed.height() > box.height() + 1)
                    report.add(page, widget, text,
                               "text needs " + std::to_string(needed.width()) + "x" + std::to_string(needed.height())
                                   + ", label has " + std::to_string(box.width()) + "x" + std::to_string(box.height()));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            const std::string kind = button->metaObject()->className();
            if (kind == "QPushButton" || kind == "QCheckBox" || kind == "QRadioButton") {
                const QFontMetrics metrics(button->font());
                int needed = metrics.horizontalAdvance(text);
                if (!button->icon().isNull())
                    needed += button->iconSize().width();
                if (kind != "QPushButton")
                    needed += button->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button);
                if (needed > button->width())
                    report.add(page, widget, text,
                               "text needs " + std::to_string(needed) + " px, button has " + std::to_string(button->width()));
            }
        }
        // Another language's words.
        // Licence names and notices and the publisher's address are not translated.
        if (walkIsCJK(language) && !page.starts_with("licences") && page != "settings/about") {
            const QStringList foreign = walkForeignWords(text);
            if (!foreign.isEmpty() && !walkKnownWording().contains({page, text}))
                report.add(page, widget, text, "Latin words in a CJK interface: " + foreign.join(' ').toStdString());
        }
        // The contrast of what shows of it now.
        if (!widget->isEnabled())
            continue;
        // A text scrolled half out of view is measured where it shows whole.
        QRect area = widget->visibleRegion().boundingRect();
        if (area.width() < 4 || area.height() < 4 || area.height() * 5 < widget->height() * 4)
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget))
            area &= label->contentsRect();
        // A menu's text stands on its face, not on its frame: the face may be shaded so finely that its
        // frame is the one colour drawn most.
        if (auto* menu = qobject_cast<QComboBox*>(widget); menu && !menu->isEditable()) {
            QStyleOptionComboBox option;
            option.initFrom(menu);
            area &= menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
        }
        area.moveTopLeft(widget->mapTo(window, area.topLeft()));
        const WalkInk ink = walkInk(shot, walkPixels(area, ratio));
        if (ink.contrast < 4.5)
            report.add(page, widget, text,
                       "contrast " + QString::number(ink.contrast, 'f', 2).toStdString() + " on "
                           + QColor(ink.background).name().toStdString());
        // A check box's box is a control of its own: it stands out at 3:1.
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(check);
            QRect box = check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check);
            box.moveTopLeft(check->mapTo(window, box.topLeft()));
            const QRect square = walkPixels(box, ratio).intersected(shot.rect());
            double edge = 1.0;
            for (int y = square.top(); y <= square.bottom(); ++y)
                for (int x = square.left(); x <= square.right(); ++x)
                    edge = std::max(edge, walkContrast(shot.pixel(x, y) | 0xFF000000U, ink.background));
            if (!square.isEmpty() && edge < 3.0)
                report.add(page, widget, text, "check box contrast " + QString::number(edge, 'f', 2).toStdString());
        }
    }
}

void walkSettle()
{
    for (int turn = 0; turn < 3; ++turn) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A pop-up's rows, each a text on the pop-up's face: a menu's actions, a drop-down list's items.
void walkInspectRows(QWidget* popup, const std::vector<std::pair<QRect, QString>>& rows, const std::string& page,
                     bool dark, WalkReport& report)
{
    const QImage shot = popup->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const double paper = walkLuminance(walkInk(shot, shot.rect()).background);
    if (dark ? paper > 0.2 : paper < 0.3)
        report.add(page, popup, {}, std::string(dark ? "light" : "dark") + " pop-up (luminance " + std::to_string(paper) + ")"
);
    for (const auto& [rect, text] : rows) {
        const WalkInk ink = walkInk(shot, walkPixels(rect, shot.devicePixelRatio()));
        if (ink.contrast < 4.5)
            report.add(page, popup, text,
                       "pop-up row contrast " + QString::number(ink.contrast, 'f', 2).toStdString() + " on "
                           + QColor(ink.background).name().toStdString());
    }
}

void walkInspectMenu(QMenu* menu, const std::string& page, bool dark, WalkReport& report)
{
    std::vector<std::pair<QRect, QString>> rows;
    for (QAction* action : menu->actions())
        if (action->isVisible() && action->isEnabled() && !action->isSeparator())
            rows.emplace_back(menu->actionGeometry(action), action->text());
    walkInspectRows(menu, rows, page, dark, report);
}

// Every menu a button of the window pops up and every drop-down list of its choice boxes, opened one
// at a time as a click would open it.
void walkInspectPopups(QWidget* window, const std::string& page, bool dark, WalkReport& report)
{
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window) || !widget->isEnabled() || widget->window() != window)
            continue;
        QMenu* menu = nullptr;
        if (auto* tool = qobject_cast<QToolButton*>(widget))
            menu = tool->menu();
        else if (auto* push = qobject_cast<QPushButton*>(widget))
            menu = push->menu();
        if (menu) {
            menu->popup(widget->mapToGlobal(QPoint(0, widget->height())));
            walkSettle();
            walkInspectMenu(menu, page, dark, report);
            menu->hide();
            walkSettle();
            continue;
        }
        auto* box = qobject_cast<QComboBox*>(widget);
        if (!box || box->isEditable() || box->count() == 0)
            continue;
        box->showPopup();
        walkSettle();
        QAbstractItemView* list = box->view();
        QWidget* popup = list->window();
        if (popup != window && popup->isVisible()) {
            std::vector<std::pair<QRect, QString>> rows;
            for (int row = 0; row < box->count(); ++row) {
                const QModelIndex index = box->model()->index(row, box->modelColumn(), box->rootModelIndex());
                const QRect rect = list->visualRect(index);
                if ((index.flags() & Qt::ItemIsEnabled) && !rect.isEmpty() && list->viewport()->rect().contains(rect))
                    rows.emplace_back(QRect(list->viewport()->mapTo(popup, rect.topLeft()), rect.size()), box->itemText(row));
            }
            walkInspectRows(popup, rows, page, dark, report);
        }
        box->hidePopup();
        walkSettle();
    }
}

// The window the user works in: the sheet in front, else the main window (not a menu or list).
bool walkIsFront(const QWidget* window)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return window == modal;
    return window->windowType() == Qt::Window;
}

// Every window that shows, each scroll area stepped through its length.
void walkInspectShown(const std::string& page, VUI::Language language, bool dark, WalkReport& report)
{
    walkSettle();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->width() < 8 || window->height() < 8)
            continue;
        // The window in front is active, as the user's is: its focused control shows its focus.
        if (walkIsFront(window) && !window->isActiveWindow()) {
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window, 2000);
            walkSettle();
        }
        // A sheet fits the smallest screen the window fits: there it is no higher than the screen.
        if (qobject_cast<QDialog*>(window) && window->height() > walkSmallest.height()) {
            window->resize(window->width(), walkSmallest.height());
            walkSettle();
            if (window->height() > walkSmallest.height())
                report.add(page, window, window->windowTitle(),
                           "sheet cannot be lower than " + std::to_string(window->height()) + " px");
        }
        // Every window of a dark interface is dark, and every window of a light one light.
        const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The pictures, to look at.
        const QString folder = QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/screen-walk/") + QString::fromStdString(report.run);
        QDir().mkpath(folder);
        shot.save(folder + QLatin1Char('/') + QString::fromStdString(page).replace(QLatin1Char('/'), QLatin1Char('-'))
                  + QLatin1Char('-') + QString::fromLatin1(window->metaObject()->className()).section(QStringLiteral("::"), -1)
                  + QStringLiteral(".png"));
        const double paper = walkLuminance(walkInk(shot, shot.rect()).background);
        if (dark ? paper > 0.2 : paper < 0.3)
            report.add(page, window, window->windowTitle(),
                       std::string(dark ? "light" : "dark") + " window (luminance " + std::to_string(paper) + ")");
        walkInspect(window, page, language, report);
        if (auto* menu = qobject_cast<QMenu*>(window))
            walkInspectMenu(menu, page, dark, report);
        else if (walkIsFront(window))
            walkInspectPopups(window, page, dark, report);
        for (QAbstractScrollArea* area : window->findChildren<QAbstractScrollArea*>()) {
            if (!area->isVisibleTo(window) || qobject_cast<QComboBox*>(area->parentWidget()))
                continue;
            // Pages read top to bottom: one that needs sideways scrolling is cut on the right.
            if (area->horizontalScrollBar()->isVisibleTo(window) && area->horizontalScrollBar()->maximum() > 0)
                report.add(page, area, {},
                           "scrolls sideways by " + std::to_string(area->horizontalScrollBar()->maximum()) + " px");
            QScrollBar* bar = area->verticalScrollBar();
            if (bar->maximum() <= 0)
                continue;
            const int kept = bar->value();
            for (int value = bar->minimum(); value < bar->maximum();) {
                value = std::min(bar->maximum(), value + std::max(bar->pageStep(), 40));
                bar->setValue(value);
                QApplication::processEvents();
                walkInspect(window, page, language, report);
            }
            bar->setValue(kept);
        }
    }
}

// One run: the language, the theme, the window's size and text size.
struct WalkRun {
    const char* locale;
    const char* region;
    VUI::Language language;
    VUI::AppPreferences::AppearanceMode mode;
    QSize size = walkSmallest;
    VUI::AppPreferences::TextSize textSize = VUI::AppPreferences::TextSize::standard;
};

std::string walkRunName(const WalkRun& run)
{
    return std::string(VUI::rawValue(run.language)) + "-" + std::string(VUI::rawValue(run.mode)) + "-"
           + std::to_string(run.size.width()) + "x" + std::to_string(run.size.height())
           + (run.textSize == VUI::AppPreferences::TextSize::standard ? "" : "-" + std::string(VUI::rawValue(run.textSize)));
}

void walkApplyLook(ScenarioWindow& app, const WalkRun& run)
{
    VUI::AppPreferences prefs = app.root().settings().prefs();
    prefs.appearanceMode = run.mode;
    prefs.textSize = run.textSize;
    app.root().settings().setPrefs(prefs);
    // The window takes its size once it has laid out the new look, as it has when a user resizes it.
    walkSettle();
    app.window->resize(run.size);
    walkSettle();
}

// Puts the window back on the calendar with nothing pushed and no sheet.
void walkReset(ScenarioWindow& app)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window != app.window.get())
            if (auto* dialog = qobject_cast<QDialog*>(window))
                dialog->reject();
            else if (auto* menu = qobject_cast<QMenu*>(window))
                menu->hide();
    app.root().change([](Veltrane::RootState& state) {
        state.paths.clear();
        state.showJump = false;
        state.cityPicker.reset();
        state.showingExport = false;
        state.showingImport = false;
        state.showingIntroTour = false;
        state.editingEvent.reset();
        state.editing.reset();
        state.pushDeniedNotice = false;
        state.eventWriteFailed = false;
        state.calendarViewMode = Veltrane::CalendarViewMode::month;
        state.tab = RootTab::calendar;
    });
    walkSettle();
}

// A page of the walk: how to reach it from the calendar with nothing open.
struct WalkPage {
    std::string name;
    std::function<void(ScenarioWindow&)> open;
};

void walkShow(ScenarioWindow& app, RootTab tab, std::optional<Push> push = std::nullopt)
{
    app.openSection(tab);
    if (push)
        app.root().push(*push);
}

std::vector<WalkPage> walkPages()
{
    std::vector<WalkPage> pages;
    const auto mode = [](Veltrane::CalendarViewMode viewMode) {
        return [viewMode](ScenarioWindow& app) {
            app.root().change([viewMode](Veltrane::RootState& state) { state.calendarViewMode = viewMode; });
        };
    };
    pages.push_back({"month", mode(Veltrane::CalendarViewMode::month)});
    pages.push_back({"week", mode(Veltrane::CalendarViewMode::week)});
    pages.push_back({"year", mode(Veltrane::CalendarViewMode::year)});
    using P = Push::Page;
    const std::vector<std::pair<const char*, P>> plain{
        {"day", P::day}, {"reminders", P::reminders}, {"themes", P::themes}, {"appIcons", P::appIcons},
        {"search", P::search}, {"moonPhases", P::moonPhases}, {"sunTimes", P::sunTimes},
        {"astroAlerts", P::astroAlerts}, {"dataInventory", P::dataInventory}, {"licences", P::licences},
        {"calendarAccess", P::calendarAccess}, {"calendarPicker", P::calendarPicker},
        {"fullSpirits", P::fullSpirits}, {"country", P::country},
    };
    for (const auto& [name, page] : plain)
        pages.push_back({name, [page](ScenarioWindow& app) { walkShow(app, RootTab::calendar, Push::page(page)); }});
    pages.push_back({"licences/fullText", [](ScenarioWindow& app) {
                         // The licences with the first full text opened.
                         walkShow(app, RootTab::calendar, Push::page(P::licences));
                         walkSettle();
                         if (auto* toggle = app.topOf(RootTab::calendar)->findChild<QAbstractButton*>(QStringLiteral("disclosure")))
                             toggle->click();
                         else
                             ADD_FAILURE() << "the licences show no full text row";
                     }});
    pages.push_back({"more", [](ScenarioWindow& app) { walkShow(app, RootTab::more); }});
    for (const auto destination : CalendarCore::EnumTraits<VUI::SettingsIndexModel::Destination>::allCases) {
        const std::string raw(VUI::SettingsIndexModel::rawValue(destination));
        pages.push_back({"settings/" + raw,
                         [raw](ScenarioWindow& app) { walkShow(app, RootTab::more, Push::settings(raw)); }});
    }
    pages.push_back({"schedule", [](ScenarioWindow& app) { walkShow(app, RootTab::schedule); }});
    pages.push_back({"dayFinder", [](ScenarioWindow& app) {
                         walkShow(app, RootTab::pick);
                         auto* finder = qobject_cast<VUI::DayFinderPage*>(app.topOf(RootTab::pick));
                         if (!finder)
                             return;
                         if (auto* wedding = finder->findChild<QAbstractButton*>(QStringLiteral("activity-wedding")))
                             if (!wedding->isChecked())
                                 QTest::mouseClick(wedding, Qt::LeftButton);
                         if (auto* search = finder->findChild<QAbstractButton*>(QStringLiteral("search")))
                             QTest::mouseClick(search, Qt::LeftButton);
                         (void)QTest::qWaitFor([finder] { return finder->state().results.has_value() && !finder->isSearching(); },
                                         20'000);
                     }});
    pages.push_back({"shareMenu", [](ScenarioWindow& app) {
                         // As the day pane's Share button pops it up.
                         if (auto* menu = app.view().calendar().findChild<QMenu*>(QStringLiteral("shareMenu"))) {
                             menu->popup(app.window->mapToGlobal(QPoint(400, 200)));
                             return;
                         }
                         ADD_FAILURE() << "no share menu in the day pane";
                     }});
    pages.push_back({"fileDialog", [](ScenarioWindow& app) {
                         // As the import, export and picture choices put it up.
                         QFileDialog* dialog = VUI::FileDialogs::make(
                             app.window.get(), {.kind = VUI::FileDialogs::Question::Kind::openFile,
                                                .start = QDir::homePath(),
                                                .filter = QStringLiteral("JSON (*.json)")});
                         dialog->setAttribute(Qt::WA_DeleteOnClose);
                         dialog->setOption(QFileDialog::DontUseNativeDialog);
                         dialog->show();
                     }});
    pages.push_back({"jumpSheet", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) { state.showJump = true; });
                     }});
    pages.push_back({"cityPicker", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) {
                             state.cityPicker = Veltrane::CityPickerMode::add;
                         });
                     }});
    pages.push_back({"exportSheet", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) { state.showingExport = true; });
                     }});
    pages.push_back({"importSheet", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) { state.showingImport = true; });
                     }});
    pages.push_back({"featureTour", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) { state.showingIntroTour = true; });
                     }});
    pages.push_back({"eventEditor", [](ScenarioWindow& app) { app.root().newEventForSelectedDay(); }});
    pages.push_back({"reminderEditor", [](ScenarioWindow& app) { app.root().newReminderDraft(); }});
    pages.push_back({"writeFailedNotice", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) { state.eventWriteFailed = true; });
                     }});
    pages.push_back({"pushDeniedNotice", [](ScenarioWindow& app) {
                         app.root().change([](Veltrane::RootState& state) { state.pushDeniedNotice = true; });
                     }});
    return pages;
}

// The onboarding's steps and pickers, from a first launch.
void walkOnboarding(const WalkRun& run, WalkReport& report)
{
    const bool dark = run.mode == VUI::AppPreferences::AppearanceMode::dark;
    // A new user's desktop turns the look after the start: the pages follow the change.
    ScenarioSetup setup{.language = run.locale, .region = run.region, .today = CalendarCore::CivilDate{2026, 12, 25}};
    setup.onboarded = false;
    ScenarioWindow app(std::move(setup));
    walkApplyLook(app, run);
    VUI::OnboardingSheet* sheet = app.view().onboarding().sheet();
    ASSERT_NE(sheet, nullptr);
    for (int page = 0; page < 8 && sheet->isVisible(); ++page) {
        const std::string name = "onboarding/" + std::to_string(page);
        walkInspectShown(name, run.language, dark, report);
        if (sheet->step() == VUI::OnboardingModel::Step::regionAndLanguage()) {
            for (const char* row : {"onboarding.region", "onboarding.language"}) {
                auto* button = sheet->findChild<QAbstractButton*>(QString::fromLatin1(row));
                if (!button)
                    continue;
                button->click();
                walkInspectShown(name + "/" + row, run.language, dark, report);
                QTest::keyClick(sheet, Qt::Key_Escape);
                walkSettle();
                if (!sheet->isVisible())
                    return;
            }
        }
        if (sheet->step() == VUI::OnboardingModel::Step::permissions())
            break;
        sheet->primaryButton()->click();
        walkSettle();
    }
}

void walkEverything(const WalkRun& run)
{
    WalkReport report{walkRunName(run), {}};
    const bool dark = run.mode == VUI::AppPreferences::AppearanceMode::dark;
    {
        // The account page as a signed-out user meets it, as the program wires it.
        QTemporaryDir accountFolder;
        Platform::OfflineHttpTransport offline;
        VUI::MemoryAccountTokenStore tokens;
        Veltrane::AccountHookup account({.baseURL = "http://127.0.0.1:9",
                                         .transport = &offline,
                                         .tokens = &tokens,
                                         .shadowFile = std::filesystem::path(accountFolder.path().toStdString())
                                             / "cloud-sync-shadow.json",
                                         .deviceKey = "walk"});
        ScenarioWindow app({.language = run.locale, .region = run.region, .today = CalendarCore::CivilDate{2026, 12, 25},
                            .appearance = run.mode, .textSize = run.textSize});
        Veltrane::addAccountPage(app.view(), account.service(), nullptr);
        // Right after a start with the look the user chose, the window goes down to the smallest size.
        app.window->resize(1, 1);
        walkSettle();
        if (app.window->size() != walkSmallest)
            report.add("window", app.window.get(), {},
                       "the smallest window after start is " + std::to_string(app.window->width()) + "x"
                           + std::to_string(app.window->height()));
        walkApplyLook(app, run);
        if (app.window->size() != run.size)
            report.add("window", app.window.get(), {},
                       "the window cannot take " + std::to_string(run.size.width()) + "x"
                           + std::to_string(run.size.height()) + ", it is "
                           + std::to_string(app.window->width()) + "x" + std::to_string(app.window->height()));
        for (const WalkPage& page : walkPages()) {
            page.open(app);
            walkInspectShown(page.name, run.language, dark, report);
            walkReset(app);
        }
    }
    walkOnboarding(run, report);
    std::ostringstream all;
    for (const std::string& fault : report.faults)
        all << fault << '\n';
    EXPECT_TRUE(report.faults.empty()) << report.faults.size() << " faults:\n" << all.str();
}

using Mode = VUI::AppPreferences::AppearanceMode;

const std::vector<WalkRun> walkLanguages{
    {"en-US", "US", VUI::Language::en, Mode::light},
    {"zh-Hant-TW", "TW", VUI::Language::zhHant, Mode::light},
    {"zh-Hans-CN", "CN", VUI::Language::zhHans, Mode::light},
    {"ja-JP", "JP", VUI::Language::ja, Mode::light},
    {"ko-KR", "KR", VUI::Language::ko, Mode::light},
};

void walkLanguage(std::size_t index)
{
    for (const Mode mode : {Mode::light, Mode::dark}) {
        WalkRun run = walkLanguages[index];
        run.mode = mode;
        SCOPED_TRACE(walkRunName(run));
        walkEverything(run);
    }
}

TEST(ScreenWalk, englishLightAndDark) { walkLanguage(0); }
TEST(ScreenWalk, traditionalChineseLightAndDark) { walkLanguage(1); }
TEST(ScreenWalk, simplifiedChineseLightAndDark) { walkLanguage(2); }
TEST(ScreenWalk, japaneseLightAndDark) { walkLanguage(3); }
TEST(ScreenWalk, koreanLightAndDark) { walkLanguage(4); }

// The large window, and the largest text in the smallest window.
TEST(ScreenWalk, largeWindowAndLargestText)
{
    WalkRun large = walkLanguages[0];
    large.size = walkLarge;
    walkEverything(large);
    WalkRun largest = walkLanguages[0];
    largest.textSize = VUI::AppPreferences::TextSize::extraLarge;
    walkEverything(largest);
}

} // namespace

namespace {

// At the largest text in the smallest window a theme card's name shows whole or elided, never cut.
TEST(ScreenWalk, themeCardNamesFitAtTheLargestText)
{
    ScenarioWindow app;
    WalkRun run = walkLanguages[0];
    run.textSize = VUI::AppPreferences::TextSize::extraLarge;
    walkApplyLook(app, run);
    for (const Push::Page gallery : {Push::Page::themes}) {
        walkShow(app, RootTab::calendar, Push::page(gallery));
        walkSettle();
        const QList<QLabel*> names = app.topOf(RootTab::calendar)->findChildren<QLabel*>(QStringLiteral("galleryCard.name"));
        EXPECT_GE(names.size(), 4) << "every card shows its name in a label";
        for (QLabel* name : names) {
            const QString full = name->toolTip();
            const QFontMetrics metrics(name->font());
            EXPECT_LE(metrics.horizontalAdvance(name->text()), name->contentsRect().width()) << full.toStdString();
            EXPECT_LE(metrics.height(), name->contentsRect().height()) << full.toStdString();
            EXPECT_TRUE(name->text() == full
                        || (name->text().endsWith(QChar(0x2026)) && full.startsWith(name->text().chopped(1))))
                << name->text().toStdString() << " of " << full.toStdString();
        }
        walkReset(app);
    }
}

} // namespace

namespace {

// Each theme with a surface colour puts the day's almanac card on that surface, light and dark, also
// when the theme is chosen after the day pane was made.
TEST(ScreenWalk, almanacCardTakesTheThemesSurface)
{
    for (const VUI::DesignTokens::ThemePalette& palette : VUI::DesignTokens::allThemes) {
        if (!palette.surface)
            continue;
        for (const Mode mode : {Mode::light, Mode::dark}) {
            SCOPED_TRACE(std::string(palette.key) + " " + std::string(VUI::rawValue(mode)));
            ScenarioWindow app({.language = "zh-Hant-TW", .region = "TW", .today = CalendarCore::CivilDate{2026, 12, 25}});
            WalkRun run = walkLanguages[1];
            run.mode = mode;
            run.size = walkLarge;
            walkApplyLook(app, run);
            app.root().settings().setThemeKey(std::string(palette.key));
            walkSettle();
            QWidget* card = nullptr;
            for (QWidget* child : app.view().calendar().findChildren<QWidget*>())
                if (child->inherits("VeltraneUI::AlmanacContainerView") && child->isVisible())
                    card = child;
            ASSERT_NE(card, nullptr) << "the day pane shows its almanac card";
            const QImage drawn = card->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QColor expected(
                VUI::qText(palette.surface->hex(mode == Mode::dark ? VUI::Appearance::dark : VUI::Appearance::light)));
            EXPECT_EQ(QColor(walkInk(drawn, drawn.rect()).background).name(), expected.name());
        }
    }
}

} // namespace

namespace {

const std::vector<WalkOpenFault>& walkOpenFaults()
{
    // None is open now; a fault found and not yet mended is named here with the reason.
    static const std::vector<WalkOpenFault> open;
    return open;
}

} // namespace
