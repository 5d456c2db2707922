#pragma once

class QDateTimeEdit;

namespace VeltraneUI {

class PageContext;

// Dresses the calendar that a date picker pops up as the month grid looks: its weeks start on
// `firstWeekday` (1 = Sunday ... 7 = Saturday, as the grid counts them), weekend days keep the
// grid's text colour on its faint accent wash instead of the stock red, the other weekday names take
// the secondary colour and the month arrows are the paging bar's chevrons, in the colour drawn on the
// accent, as they sit on the accent-filled bar; so is the month drop-down's mark. Call it again after a change of the picker's locale
// (which resets the first weekday) or of the context's look.
void dressCalendarPopup(QDateTimeEdit& picker, const PageContext& context, int firstWeekday);

} // namespace VeltraneUI
