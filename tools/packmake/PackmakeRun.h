#pragma once
#include <QStringList>

// The whole packmake run over the application's arguments; the exit status.
int runPackmake();
