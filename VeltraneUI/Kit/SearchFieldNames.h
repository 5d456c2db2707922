#pragma once

#include "Foundation/Language.h"

#include <QString>

class QLineEdit;

namespace VeltraneUI {

// Gives a search field, its magnifier and its clear button the names an assistive tool reads and
// a pointer shows, as the platform's search field has them: the field and the magnifier `name`, the
// clear button Qt's "Clear text" in `language`. The prompt stays the field's description. Call it
// once the field has its magnifier and its clear button.
void nameSearchField(QLineEdit& field, const QString& name, Language language);

} // namespace VeltraneUI
