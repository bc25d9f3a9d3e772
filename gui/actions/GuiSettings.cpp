#include "GuiSettings.h"

#include <settings/EnvironmentSettings.h>

#include <QApplication>

QFont *listViewFont()
{
    static QFont font;
    return &font;
}

void setListViewFont(const QFont &font)
{
    *listViewFont() = font;
}

void setBusyCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreBusyCursor()
{
    QApplication::restoreOverrideCursor();
}

void setOverrideCursor(const QCursor &cursor)
{
    QApplication::setOverrideCursor(cursor);
}

static DisabledIconMode iconMode = DisabledIconMode::Style;
static QRgb tint = 0;
static double opacity = 1.0;

void setDisabledIconTint(const QColor &color)
{
    iconMode = DisabledIconMode::Tint;
    tint = color.rgb();
}

void setDisabledIconOpacity(double factor)
{
    iconMode = DisabledIconMode::Opacity;
    opacity = factor;
}

DisabledIconMode disabledIconMode()
{
    return iconMode;
}

QRgb disabledIconTint()
{
    return tint;
}

double disabledIconOpacity()
{
    return opacity;
}

EnvironmentPropertyValue *environmentSetting(const QString &key)
{
    EnvironmentSettings *settings = EnvironmentSettings::current();
    if (!settings)
        return nullptr;
    EnvironmentPropertyValue *value = settings->findValue(key);
    return value ? value : settings->builtinValue(key);
}
