#pragma once
// The settings a memory window keeps for one debugged program, as the session stores them.
#include <QString>

struct MemoryWindowState
{
    QString name;
    QString addressText;
    QString sizeText;
    QString columnsText;
    QString addressSpace;
    int dataSize = 1;
    int autoEvaluate = 0;
    int refreshPeriod = 0;
    int viewType = 4;
    int viewMode = 0;
    int addressOrder = 0;
};
