#pragma once

#ifndef Q_MOC_RUN
#include "Editing/EventEditForm.h"
#include "Foundation/Language.h"
#endif

#include <QObject>

#include <string>
#include <vector>

class QLineEdit;
class QToolButton;

namespace VeltraneUI {

class EventFormRowView;
class PageContext;
class ThemedFormView;

// The event editor's "Location · URL · Tags" group: a disclosure button ("moreDetails") over the rows
// "location", "url" and "tags", which it shows and hides. Each field is plain text; the URL is not a
// link. Closed when built.
class EventMoreDetailsView : public QObject {
    Q_OBJECT
public:
    // Starts a group in `form` and adds its rows.
    EventMoreDetailsView(PageContext& context, ThemedFormView& form, QObject* parent = nullptr);

    // The disclosure's title, the captions and the placeholders in `language`.
    void present(Language language);
    // Shows `text` in the field of `field` (location, url or tags) without reporting an edit.
    void show(EventEditForm::Text field, const std::string& text);
    [[nodiscard]] std::string text(EventEditForm::Text field) const;

    void setExpanded(bool expanded);
    [[nodiscard]] bool isExpanded() const noexcept { return m_expanded; }

signals:
    // The user typed in the field of `field`.
    void textEdited(VeltraneUI::EventEditForm::Text field, const std::string& text);

private:
    struct Field {
        EventEditForm::Text field;
        QLineEdit* line;
        EventFormRowView* row;
    };

    [[nodiscard]] QLineEdit* line(EventEditForm::Text field) const;

    QToolButton* const m_disclosure;
    std::vector<Field> m_fields;
    bool m_expanded = false;
};

} // namespace VeltraneUI
