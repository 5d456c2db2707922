#include "DesktopWidgetView.h"

#include "WidgetShared/WidgetStrings.h"

#include "Kit/ThemeColors.h"
#include "Kit/WindowTheming.h"

#include "Foundation/SingleInstance.h"

#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSaveFile>
#include <QStandardPaths>
#include <QToolTip>
#include <QWindow>

namespace VeltraneWidgets {

namespace {

using VeltraneUI::WidgetSize;

QString widgetText(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// A desktop entry's Exec value: the program quoted with the quoting rule's escapes, then the string
// rule's (each backslash doubled, so a "$" is written \\$), and "%" doubled for field codes.
QString quotedExec(const QString& program)
{
    QString escaped;
    for (const QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    escaped.replace(QStringLiteral("%"), QStringLiteral("%%"));
    return '"' + escaped + '"';
}

} // namespace

DesktopWidgetView::DesktopWidgetView(WidgetHost& host, QString autostartFile, QWidget* parent)
    : QWidget(parent),
      m_host(host),
      m_autostartFile(std::move(autostartFile)),
      m_context(host.snapshot().policy()),
      m_day(new VeltraneUI::VeltraneWidgetView(m_context, this))
{
    setObjectName("desktopWidget");
    setWindowTitle(QStringLiteral("Veltrane"));
    if (onWayland()) {
        setWindowFlags(Qt::Window);
    } else {
        // A tool window stays out of the taskbar and the window switcher.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        setAttribute(Qt::WA_TranslucentBackground);
        // Qt lets a closed tool window leave its program running; this one is the program.
        setAttribute(Qt::WA_QuitOnClose);
    }
    m_day->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_context.followDesktopColorScheme();
    // Its menu is a window of its own: it takes the widget's light or dark look.
    new VeltraneUI::WindowTheming(m_context, this);
    m_savePosition.setSingleShot(true);
    m_savePosition.setInterval(500);
    connect(&m_savePosition, &QTimer::timeout, this, [this] { m_host.setPosition(pos()); });
    // A place on a screen that is gone would hide the widget: it then opens where the desktop puts it.
    if (const auto position = m_host.position(); position && QGuiApplication::screenAt(*position + QPoint(8, 8)))
        move(*position);
    connect(&m_host, &WidgetHost::changed, this, &DesktopWidgetView::refresh);
    connect(&m_host, &WidgetHost::sizeChanged, this, &DesktopWidgetView::applySize);
    connect(&m_context, &VeltraneUI::PageContext::changed, this, qOverload<>(&QWidget::update));
    applySize();
    refresh();
}

void DesktopWidgetView::refresh()
{
    m_context.setPolicy(m_host.snapshot().policy());
    m_context.setAppearanceMode(m_host.appearanceMode());
    const auto& day = m_host.entry().day;
    m_day->setContent(day, m_host.size());
    const VeltraneUI::WidgetStrings strings(m_context.language());
    const QString name = widgetText(strings.calendarName());
    setToolTip(day ? name + QStringLiteral(" \u00B7 ") + QString::fromStdString(day->date.description())
                   : widgetText(strings.openApp()));
    setAccessibleName(name);
    update();
}

void DesktopWidgetView::applySize()
{
    for (const auto& row : VeltraneUI::widgetWindowSizes)
        if (row.size == m_host.size())
            setFixedSize(row.width, row.height);
    const int margin = VeltraneUI::widgetContentMargin;
    m_day->setGeometry(rect().adjusted(margin, margin, -margin, -margin));
    m_day->setContent(m_host.entry().day, m_host.size());
}

void DesktopWidgetView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const VeltraneUI::Theme& theme = m_context.theme();
    const QColor background = theme.paper() ? m_context.color(*theme.paper())
                                            : m_context.palette().color(QPalette::Window);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    if (testAttribute(Qt::WA_TranslucentBackground))
        painter.drawRoundedRect(QRectF(rect()), 18, 18);
    else
        painter.fillRect(rect(), background);
}

void DesktopWidgetView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressAt = event->position().toPoint();
    QWidget::mousePressEvent(event);
}

void DesktopWidgetView::mouseMoveEvent(QMouseEvent* event)
{
    // A drag moves the frameless window; the window manager takes it from here.
    if (m_pressAt && (event->position().toPoint() - *m_pressAt).manhattanLength() > 6) {
        m_pressAt.reset();
        if (windowHandle())
            windowHandle()->startSystemMove();
    }
    QWidget::mouseMoveEvent(event);
}

void DesktopWidgetView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_pressAt && rect().contains(event->position().toPoint()))
        openApp();
    m_pressAt.reset();
    QWidget::mouseReleaseEvent(event);
}

QMenu* DesktopWidgetView::buildMenu()
{
    const VeltraneUI::WidgetStrings strings(m_context.language());
    auto* menu = new QMenu(this);
    menu->setObjectName("widgetMenu");
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* open = menu->addAction(widgetText(strings.openApp()));
    open->setObjectName("openApp");
    connect(open, &QAction::triggered, this, &DesktopWidgetView::openApp);
    QMenu* sizes = menu->addMenu(widgetText(strings.sizeMenu()));
    sizes->setObjectName("sizeMenu");
    auto* group = new QActionGroup(sizes);
    const std::pair<WidgetSize, std::string_view> choices[] = {
        {WidgetSize::small, strings.small()}, {WidgetSize::medium, strings.medium()}, {WidgetSize::large, strings.large()}};
    for (const auto& [size, title] : choices) {
        QAction* action = sizes->addAction(widgetText(title));
        action->setObjectName(QStringLiteral("size-") + widgetText(VeltraneUI::rawValue(size)));
        action->setCheckable(true);
        action->setChecked(size == m_host.size());
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, size] { m_host.setSize(size); });
    }
    QAction* login = menu->addAction(widgetText(strings.startAtLogin()));
    login->setObjectName("startAtLogin");
    login->setCheckable(true);
    login->setChecked(QFileInfo::exists(m_autostartFile));
    connect(login, &QAction::toggled, this, &DesktopWidgetView::setStartAtLogin);
    menu->addSeparator();
    QAction* close = menu->addAction(widgetText(strings.close()));
    close->setObjectName("closeWidget");
    connect(close, &QAction::triggered, this, &QWidget::close);
    return menu;
}

void DesktopWidgetView::openApp()
{
    if (!m_host.openApp())
        QToolTip::showText(mapToGlobal(rect().center()),
                           widgetText(VeltraneUI::WidgetStrings(m_context.language()).appMissing()), this);
}

void DesktopWidgetView::contextMenuEvent(QContextMenuEvent* event)
{
    m_pressAt.reset();
    buildMenu()->popup(event->globalPos());
}

void DesktopWidgetView::moveEvent(QMoveEvent* event)
{
    if (!onWayland())
        m_savePosition.start();
    QWidget::moveEvent(event);
}

QString DesktopWidgetView::autostartEntry(const QString& program)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=Veltrane Widget\n"
                          "Comment=Today's date, lunar date and almanac on the desktop\nExec=")
         + quotedExec(program) + QStringLiteral("\nIcon=veltrane\nTerminal=false\nNoDisplay=true\n"
                                                "X-GNOME-Autostart-enabled=true\n");
}

QString DesktopWidgetView::userAutostartFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
         + QStringLiteral("/autostart/veltrane-widget.desktop");
}

void DesktopWidgetView::followInstance(VeltraneUI::SingleInstance& instance)
{
    connect(&instance, &VeltraneUI::SingleInstance::messageReceived, this, &DesktopWidgetView::comeForward);
}

void DesktopWidgetView::comeForward()
{
    if (isMinimized())
        showNormal();
    else
        show();
    // A window kept below the others cannot be raised above them: the hint is lifted on the native
    // window (no new one is made, so the window stays where it is) until the focus goes elsewhere.
    if (QWindow* native = windowHandle(); native && native->flags().testFlag(Qt::WindowStaysOnBottomHint)) {
        native->setFlags(native->flags() & ~Qt::WindowStaysOnBottomHint);
        m_liftedFromBelow = true;
    }
    raise();
    activateWindow();
}

void DesktopWidgetView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isActiveWindow() || !m_liftedFromBelow)
        return;
    m_liftedFromBelow = false;
    if (QWindow* native = windowHandle())
        native->setFlags(native->flags() | Qt::WindowStaysOnBottomHint);
}

void DesktopWidgetView::setStartAtLogin(bool on)
{
    if (!on) {
        QFile::remove(m_autostartFile);
        return;
    }
    QDir().mkpath(QFileInfo(m_autostartFile).absolutePath());
    QSaveFile file(m_autostartFile);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(autostartEntry(QCoreApplication::applicationFilePath()).toUtf8());
        file.commit();
    }
}

} // namespace VeltraneWidgets
