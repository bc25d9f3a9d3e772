#pragma once
// Register trees as short text for the tests: a group's registers, a register's fields, one line
// each, so a test compares what a reader or builder made with one string.
#include "MemoryMap.h"

#include <QString>

// "name start [size] [access]" for each register of the group, fields as " name@start/size".
QString groupText(const MemoryMapElement *group);
// The names of the root's children, joined by blanks.
QString groupNames(const MemoryMap &map);
// The group or register named so anywhere below the root; null when absent.
MemoryMapElement *findNamed(const MemoryMap &map, const char *name);
