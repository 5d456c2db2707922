#include "Kit/SearchFieldNames.h"

#include "Kit/QtText.h"
#include "Kit/QtTranslations.h"

#include <QAction>
#include <QLineEdit>

namespace VeltraneUI {

void nameSearchField(QLineEdit& field, const QString& name, Language language)
{
    field.setAccessibleName(name);
    for (QAction* action : field.actions())
        action->setText(name);
    // The clear button is Qt's own action, a child of the field known by its object name.
    if (auto* clear = field.findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction"), Qt::FindDirectChildrenOnly))
        clear->setText(qText(QtFillInCopy::clearText(language)));
}

} // namespace VeltraneUI
