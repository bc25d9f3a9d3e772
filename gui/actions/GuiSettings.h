#pragma once
// Shared settings of the widget layer: the list-view font, the busy cursor and the environment's
// settings by key.
#include <QCursor>
#include <QFont>

// The font shared by the list-view items of the debugger and search windows.
QFont *listViewFont();
// Takes the font's family, point size, weight and italic flag, and nothing else.
void setListViewFont(const QFont &font);

void setBusyCursor();
void restoreBusyCursor();
// Shows the busy cursor while it lives, whichever way the work ends.
struct BusyCursor {
    BusyCursor() { setBusyCursor(); }
    ~BusyCursor() { restoreBusyCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};
void setOverrideCursor(const QCursor &cursor);

class EnvironmentPropertyValue;
// The current environment's setting of the key; null without environment settings.
EnvironmentPropertyValue *environmentSetting(const QString &key);
// The Boolean setting of the key, or `absent` without environment settings.
bool environmentSettingOn(const QString &key, bool absent);
