#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/Language.h"
#include "Kit/PageContext.h"

#include <memory>
#include <string>
#include <vector>

class QWidget;

// The looks every editing screen is pictured in, and the picture itself: the whole screen, its
// scrolling content unrolled, saved as a PNG into the test output folder for a person to look at.
namespace EditingPictures {

struct Look {
    VeltraneUI::Language language;
    VeltraneUI::Appearance appearance;
    std::string suffix;
};

[[nodiscard]] const std::vector<Look>& looks();
[[nodiscard]] std::unique_ptr<VeltraneUI::PageContext> context(const Look& look);
// Lays the widget out at `width`, grows it to show all of its scrolling content, checks that no
// single-line label is cut and saves it as `name`.png.
void save(QWidget& widget, const std::string& name, int width = 480);

} // namespace EditingPictures
