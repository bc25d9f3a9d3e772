#pragma once
// Setting an attribute of the open solution's root element, as IDE web pages do through the
// "corvel" script object.
#include <QString>

class StandardProjectSystem;

// False only without a project system; with no solution loaded nothing is stored.
bool setSolutionAttribute(StandardProjectSystem *system, const QString &name, const QString &value);
