#pragma once
// The text the about box and the start-up splash identify the suite with.
#include <QStringList>

class CorvelXml;

// The long form (about box) adds the build variant, the platform and the toolchain lines.
QStringList versionTextLines(bool brief);
QStringList versionTextLines(bool brief, const CorvelXml &configuration);
