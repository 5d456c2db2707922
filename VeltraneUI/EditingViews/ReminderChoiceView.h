#pragma once

#include "EditingViews/ReminderFormParts.h"

#include <QObject>

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

class QComboBox;

namespace VeltraneUI {

class PageContext;
class SegmentedChoiceView;
class ThemedFormView;

// One of the reminder editor's choices in a section of its own: segments under a header where the
// language has one (Chinese), else a menu beside its label. Named "<name>Choice" or "<name>Menu".
class ReminderChoiceView : public QObject {
    Q_OBJECT
public:
    struct Words {
        std::optional<std::string_view> header;
        std::optional<std::string_view> menuLabel;
        const char* name = "";
    };

    ReminderChoiceView(PageContext& context, ThemedFormView& form, const Words& words, const std::vector<QString>& labels,
                       QObject* parent = nullptr);

    // Shows the choice at `index` without reporting it.
    void setCurrent(std::size_t index);
    [[nodiscard]] std::optional<std::size_t> current() const;
    [[nodiscard]] const FormGroup& group() const noexcept { return m_group; }

signals:
    // The user picked the choice at `index`.
    void chosen(int index);

private:
    FormGroup m_group;
    SegmentedChoiceView* m_segments = nullptr;
    QComboBox* m_menu = nullptr;
};

} // namespace VeltraneUI
