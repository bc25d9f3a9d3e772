#pragma once
// The 40 standard colours of the colour buttons' drop-down grid, by index and by name; built on
// first use and kept until exit.
#include <QColor>
#include <QList>
#include <QString>

// The table in index order: five rows of eight.
const QList<const QColor *> &standardColorList();
// Index 0 to 39; null outside.
const QColor *standardColorAt(int index);
// Invalid for an unknown name; names compare exactly ("Gray-80%" but "Grey-50%").
QColor standardColorByName(const QString &name);
// What the buttons show of a colour: "#" and six lower-case hexadecimal digits.
QString colorDisplayName(const QColor &color);

// How the table is filled: each colour at its index and under its name.
void initStandardColors();
void addStandardColor(const QColor &color, int index, const QString &name);
void registerColorName(const QString &name, const QColor &color);
