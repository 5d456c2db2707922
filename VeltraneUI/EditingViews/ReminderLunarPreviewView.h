#pragma once

#include "EditingViews/ReminderFormParts.h"

#ifndef Q_MOC_RUN
#include "Editing/ReminderEditorModel.h"
#endif

#include <QObject>

#include <vector>

namespace VeltraneUI {

class PageContext;
class ThemedFormView;

// The reminder editor's lunar preview ("lunarPreview"): a line a lunar year, with the year, the day
// ("date", faded when the year skips it) and a note in the accent ("note").
class ReminderLunarPreviewView : public QObject {
    Q_OBJECT
public:
    ReminderLunarPreviewView(PageContext& context, ThemedFormView& form, QObject* parent = nullptr);

    // Shows `lines`, as many as there are lines for (at most `ReminderEditorModel::previewYears`).
    void show(const std::vector<ReminderEditorModel::LunarPreviewLine>& lines);
    [[nodiscard]] const FormGroup& group() const noexcept { return m_group; }

private:
    FormGroup m_group;
    std::vector<QWidget*> m_lines;
};

} // namespace VeltraneUI
