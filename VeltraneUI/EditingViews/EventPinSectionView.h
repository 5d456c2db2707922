#pragma once

#ifndef Q_MOC_RUN
#include "Foundation/Language.h"
#endif

#include <QObject>

class QCheckBox;
class QLabel;

namespace VeltraneUI {

class EventFormRowView;
class PageContext;
class ThemedFormView;

// The event editor's countdown pin: a switch beside its wrapping caption ("countdownPin") in a group of
// its own, and the line under the group ("countdownPinFooter").
class EventPinSectionView : public QObject {
    Q_OBJECT
public:
    // Starts a group in `form` and adds the switch and the line.
    EventPinSectionView(PageContext& context, ThemedFormView& form, QObject* parent = nullptr);

    // The caption and the line in `language`, the switch in the accent.
    void present(Language language);
    // Shows `pinned` without reporting a change.
    void show(bool pinned);
    [[nodiscard]] bool pinned() const;

signals:
    // The user moved the switch.
    void pinChanged(bool pinned);

private:
    PageContext& m_context;
    bool m_filling = false;
    QCheckBox* const m_pin;
    QLabel* const m_footer;
    EventFormRowView* m_row = nullptr;
};

} // namespace VeltraneUI
