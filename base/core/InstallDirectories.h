#pragma once
// Where the running program and the installation it belongs to are.
#include <QString>

namespace QTx {

// The running executable, from "/proc/self/exe", else the first program argument.
QString applicationFilePath();
QString applicationDirPath();
// The binary directory becomes the executable's canonical directory, the installation
// directory that directory moved up `levels` times. Called once at start-up (tests call it
// to point the suite at the installation the build assembles).
void setInstallDirectories(const QString &executablePath, int levels);
// What "$(CorvelDir)" stands for.
QString installDirectory();
QString binDirectory();

} // namespace QTx

// The normalised path lies in the normalised installation directory (case-sensitive); false while
// no installation directory is set.
bool isInstallationPath(const QString &path);
