/*
 * Puts an accelerator digit before a menu text, counting from 1: index 0 with "Open" gives "&1
 * Open", index 9 stays "Open".
 */
#include "NumberedMenuText.h"

#include <gui/actions/GuiSettings.h>
#include <settings/EnvironmentPropertyValue.h>

QString numberedMenuText(int index, const QString &text)
{
    const EnvironmentPropertyValue *numbered = environmentSetting(QStringLiteral("Environment/Number Menus"));
    if (index < 9 && numbered && numbered->boolValue())
        return QStringLiteral("&%1 %2").arg(index + 1).arg(text);
    return text;
}
