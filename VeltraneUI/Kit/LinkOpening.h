#pragma once

#include <QString>
#include <QUrl>

#include <functional>

class QMessageBox;
class QWidget;

namespace VeltraneUI {

// Hands a URL to the desktop; false when nothing could open it.
using UrlOpener = std::function<bool(const QUrl&)>;

// Links handed to the desktop, and the notice that offers a link's address when nothing took it.
// Main thread only.
namespace LinkOpening {

// Opens `url` with the desktop's program for its scheme (a mail program for "mailto", a browser for
// "https"). False, with nothing started, when the desktop names no such program: xdg-open takes any
// link and fails only later, out of sight. For web pages a set BROWSER counts as that program.
[[nodiscard]] bool openWithDesktop(const QUrl& url);

// A notice for an address that nothing opened, window-modal over `parent` (application-modal without
// one): the address, `message` under it, a button (named "copyAddress") that puts the address on the
// clipboard, and OK, which Escape also presses. It deletes itself when closed; not yet shown.
[[nodiscard]] QMessageBox* addressNotice(const QString& address, const QString& message, const QString& copyTitle,
                                         QWidget* parent);

} // namespace LinkOpening

} // namespace VeltraneUI
