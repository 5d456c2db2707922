#pragma once

#include "Kit/GroupedScrollView.h"

namespace VeltraneUI {

// A form: sections of labelled fields on the palette's grouped background, each field row on the
// palette's row background. With the system palette it keeps the desktop's look.
class ThemedFormView : public GroupedScrollView {
    Q_OBJECT
public:
    explicit ThemedFormView(PageContext& context, QWidget* parent = nullptr);

    // A row with a plain-text label on the leading side and the field on the trailing side. Takes
    // ownership of `field`; returns the label.
    QWidget* addField(const QString& label, QWidget* field);
};

} // namespace VeltraneUI
