#pragma once

#include "Kit/ThemedSheet.h"
#include "Onboarding/IntroPosters.h"

#include <Platform/Defaults.h>

#include <functional>

namespace VeltraneUI {

// The feature tour: every poster of the best set at hand (a newer usable download from the cache, else
// the carried set) one below the other, each with its row of dots. Each time it is shown it asks
// `refresh` once for a fresher set; a usable one that is not older than the cache is stored, and
// replaces what is shown when it changes it. Close (and Escape) call `onClose`; the sheet does not
// close itself.
class IntroTourSheet : public ThemedSheet {
    Q_OBJECT
public:
    IntroTourSheet(PageContext& context, Platform::Defaults defaults, IntroPosterFetch refresh,
                   std::function<void()> onClose, QWidget* parent = nullptr);

    [[nodiscard]] const IntroPosterSet& posters() const noexcept { return m_posters; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();

    PageContext& m_context;
    IntroPosterCache m_cache;
    IntroPosterFetch m_refresh;
    std::function<void()> m_onClose;
    IntroPosterSet m_posters;
};

} // namespace VeltraneUI
