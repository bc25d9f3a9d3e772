#pragma once
// One row of the memory windows' tool-tip tables: a bold label on the right of its half, the value
// in the main window's disabled text colour.
#include <QString>

QString tipTableRow(const QString &label, const QString &value);
