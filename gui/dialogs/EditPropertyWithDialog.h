#pragma once
// Runs the editor dialog that fits a value: the main window's special editor for a few options,
// else the editor of its type (the colour and font dialogs for colours and fonts). The caller
// stores the text; nothing opens for types without an editor.
#include <QString>

class PropertyValue;

void editPropertyWithDialog(PropertyValue *value, QString &text, bool &accepted);
// "#rrggbb", or "#aarrggbb" for a colour that is not fully opaque.
class QColor;
QString colorPropertyText(const QColor &color);
