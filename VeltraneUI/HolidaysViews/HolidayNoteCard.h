#pragma once

#ifndef Q_MOC_RUN
#include "Kit/SurfaceCardView.h"
#include "Holidays/HolidayNote.h"
#endif

#include <QUrl>

class QVBoxLayout;

namespace VeltraneUI {

class PageContext;

// The holiday note of one day as a surface card: the day's line, the source line (a link when its
// address may be opened) and the year notes, each wrapping over as many lines as it needs. Every text
// is shown as plain text. A click on the source asks for the address to be opened.
class HolidayNoteCard : public SurfaceCardView {
    Q_OBJECT
public:
    HolidayNoteCard(PageContext& context, HolidayNote::Content content, QWidget* parent = nullptr);

    void setContent(HolidayNote::Content content);
    [[nodiscard]] const HolidayNote::Content& content() const noexcept { return m_content; }

signals:
    void openSourceRequested(const QUrl& address);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();

    PageContext& m_context;
    QVBoxLayout* const m_rows;
    HolidayNote::Content m_content;
    QUrl m_link;
};

} // namespace VeltraneUI
