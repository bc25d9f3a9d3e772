#include "CorvelWindow.h"

#include "OptionalSlots.h"

#include <documents/Edit.h>
#include <gui/actions/GuiSettings.h>
#include <settings/ColorSchemes.h>
#include <settings/EnvironmentPropertyValue.h>

void CorvelWindow::setDisplayEnabled(bool on)
{
    if (on == displayUpdatesEnabled)
        return;
    displayUpdatesEnabled = on;
    setUpdatesEnabled(on);
    if (!on)
        return;
    // Enabling the display runs the one update the suspended focus changes did not.
    editorFocused(currentEdit(false));
    invokeWhenPresent(this, "updateGUI");
}

void CorvelWindow::setMode(int newMode)
{
    mode = newMode;
    invokeWhenPresent(this, "updateGUI");
}

void CorvelWindow::refreshMode()
{
    const int previous = mode;
    mode = 4;
    setMode(previous == 4 ? 0 : previous);
}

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
