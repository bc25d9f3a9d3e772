#include "CorvelWindow.h"

#include <gui/actions/GuiSettings.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>

void CorvelWindow::updateColorScheme()
{
    EnvironmentPropertyValue *value = environmentSetting(QStringLiteral("Text Editor/Color Scheme V4"));
    ColorSchemes &schemes = ColorSchemes::instance();
    bool usedDefault = false;
    schemes.setCurrentScheme(schemes.decodeColorScheme(value ? value->stringListValue() : QStringList(), &usedDefault));
    if (usedDefault && value)
        value->setValue(ColorSchemes::encodeColorScheme(schemes.currentScheme()));
    emit colorSchemeUpdated();
}
