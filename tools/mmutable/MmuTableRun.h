#pragma once
// One mmutable run over its command line; returns the exit status.
#include <QStringList>

int runMmuTableMaker(const QStringList &arguments);
