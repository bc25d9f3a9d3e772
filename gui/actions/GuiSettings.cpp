/*
 * Keeps one process-wide list-view font and forwards cursor and setting requests to QApplication
 * and EnvironmentSettings.
 */
#include "GuiSettings.h"

#include <settings/EnvironmentPropertyValue.h>
#include <settings/EnvironmentSettings.h>

#include <QApplication>

QFont *listViewFont()
{
    static QFont font;
    return &font;
}

void setListViewFont(const QFont &font)
{
    QFont &shared = *listViewFont();
    // Starting from a fresh font clears attributes such as underline left by an earlier call.
    shared = QFont(font.family());
    shared.setPointSizeF(font.pointSizeF());
    shared.setWeight(font.weight());
    shared.setItalic(font.italic());
}

void setBusyCursor()
{
    // Qt stacks override cursors, so each call needs its own restore.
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

EnvironmentPropertyValue *environmentSetting(const QString &key)
{
    return EnvironmentSettings::currentValue(key);
}

bool environmentSettingOn(const QString &key, bool absent)
{
    const EnvironmentPropertyValue *setting = environmentSetting(key);
    // A setting that exists but is off gives false even when `absent` is true.
    return setting ? setting->boolValue() : absent;
}
