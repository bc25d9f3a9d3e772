#pragma once
// Shared settings of the widget layer: the list-view font, the busy cursor and the
// way the style draws disabled icons.
#include <QColor>
#include <QCursor>
#include <QFont>

// The font shared by the list-view items of the debugger and search windows.
QFont *listViewFont();
void setListViewFont(const QFont &font);

void setBusyCursor();
void restoreBusyCursor();
void setOverrideCursor(const QCursor &cursor);

enum class DisabledIconMode { Style = 0, Tint = 1, Opacity = 2 };
void setDisabledIconTint(const QColor &color);
void setDisabledIconOpacity(double factor);
DisabledIconMode disabledIconMode();
QRgb disabledIconTint();
double disabledIconOpacity();

class EnvironmentPropertyValue;
// The current environment's setting of the key; null without environment settings.
EnvironmentPropertyValue *environmentSetting(const QString &key);
