#pragma once

#include <QHBoxLayout>

namespace VeltraneUI {

// The bar across the top of a sheet: a button on the leading side (Cancel), the title, a button on the
// trailing side (Save, Done), with the same margins on every sheet. A centred title stays in the
// middle of the sheet whatever the buttons' widths; a leading title starts at the margin and the
// trailing button follows it. Either button may be missing. Takes no ownership of the widgets
// until the bar is set on a widget (as any layout).
class SheetButtonBar : public QHBoxLayout {
    Q_OBJECT
public:
    enum class Title { centred, leading };

    SheetButtonBar(QWidget* leadingButton, QWidget* title, QWidget* trailingButton, Title placement = Title::centred);

private:
    static QWidget* balance();
};

} // namespace VeltraneUI
