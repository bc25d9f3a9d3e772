#pragma once
// Questions about the host and the process environment, with the fixed answers this
// platform gives for features that other platforms have.
#include <QString>

class QObject;

namespace QTx {

// The value of the variable, or the default when it is not set (set but empty gives "").
QString environmentVariable(const QString &name, const QString &defaultValue);
bool setEnvironmentVariableText(const QString &name, const QString &value);

// System name, a blank and the release; "Unknown" when they cannot be had.
QString hostOperatingSystem();
QString hostMachine();
// Kinds: 0 unknown, 1 removable, 2 local, 3 network, 4 optical, 5 RAM drive.
// This platform has no volume labels: the label is empty and the kind 0.
void volumeInformation(const QString &rootPath, QString &label, int &kind);
// There is no system proxy setting here: false, outputs untouched.
bool systemProxySettings(QString &server, int &port);
QString controlKeyName();
// True when the object is the ancestor or lies below it in the parent chain.
bool isSameOrDescendant(const QObject *object, const QObject *ancestor);

} // namespace QTx
