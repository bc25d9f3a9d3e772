#pragma once
// Where in the source a word was met: what the redefinition warning receives.
#include <QString>
#include <QtGlobal>

struct ForthLocation {
    qint32 position = 0;
    qint32 line = 0;
    QString file;
};
