#pragma once

#include "Foundation/Language.h"
#include "Kit/LinkOpening.h"
#include "Today/FeedbackComposer.h"

#include <string>

class QMessageBox;
class QWidget;

// Opens the problem-report mail in the user's mail program, or, when there is none, the notice that
// names the support address and offers to copy it. Main thread only.
namespace VeltraneUI::ProblemReport {

using UrlOpener = VeltraneUI::UrlOpener;

// The notice's texts.
[[nodiscard]] std::string noMailMessage(Language language);
[[nodiscard]] std::string copyAddressTitle(Language language);

// Opens the mail for `context`; true when the opener took it. Otherwise shows the notice, window-
// modal over `parent`, and returns false; its Copy button puts the support address on the clipboard.
bool send(const FeedbackComposer::Context& context, QWidget* parent, const UrlOpener& opener = LinkOpening::openWithDesktop);

// The notice on its own (named "mailFallback"; its copy button "copyAddress"), not yet shown.
[[nodiscard]] QMessageBox* fallbackNotice(Language language, QWidget* parent);

} // namespace VeltraneUI::ProblemReport
