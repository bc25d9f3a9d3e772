#pragma once
// Reads a special-function-register description ("-ddf"): "sfr = " lines give registers and their
// bit fields, "group = " lines gather the registers into groups under a "Root".
#include <QByteArray>
#include <QList>
#include <QString>

class MemoryMap;

void readDdfFile(const QString &path, MemoryMap &map);
// The fields of a line: runs ended by a tab, line feed, double quote or comma; a run still open
// at the end of the text is dropped.
QList<QByteArray> splitDdfFields(const QByteArray &text);
