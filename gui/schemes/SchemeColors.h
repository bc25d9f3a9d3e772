#pragma once
// Colours of the current colour scheme for widgets: the scheme's entry, or the widget palette's
// colour where the scheme leaves the entry unset.
#include <QColor>

class QWidget;

QColor editorBackgroundColor(const QWidget *widget);
// Unset when the scheme has none and no widget is given.
QColor schemeTextColor(const QWidget *widget);
QColor schemeSelectionColor(const QWidget *widget);
// The selection colour half transparent when the scheme has no snippet colour.
QColor snippetHighlightColor(const QWidget *widget);
// These two have no palette fallback and may be unset.
QColor referenceHighlightColor();
QColor cursorLineHighlightColor();
// The terminal colours of text logs: kinds 0 to 7 are black, red, green, yellow, blue, magenta,
// cyan and white (bright or not), 8 the palette's text and 9 its base colour; larger kinds read as 0.
QColor terminalSchemeColor(const QWidget *widget, int kind, bool bright);
// Calls the widget's slot (a SLOT()) whenever the main window announces a new colour scheme. The main
// window lives in a higher layer: its signal is reached by name, and nothing is connected without one.
void followColorScheme(QWidget *widget, const char *slot);
