#pragma once
// Connections to and calls of the main window's slots that other parts of the window supply: a
// slot the running build does not have yet is skipped without the toolkit's warning.
#include <QGenericArgument>
#include <QObject>

// The slot as SLOT() gives it; false, with nothing connected, when the receiver has no such slot.
bool connectWhenPresent(QObject *sender, const char *signal, QObject *receiver, const char *slot);
// Calls the named method directly when the object has one of that name and the arguments' types.
bool invokeWhenPresent(QObject *object, const char *method, QGenericArgument a0 = QGenericArgument(),
                       QGenericArgument a1 = QGenericArgument(), QGenericArgument a2 = QGenericArgument());
