#include "TargetIOServerTestSupport.h"

int ScriptedTerminal::readChar()
{
    if (!lines.isEmpty()) {
        QString &line = lines.first();
        if (line.isEmpty()) {
            lines.removeFirst();
            return 10;
        }
        const int character = line.at(0).unicode();
        line.remove(0, 1);
        return character;
    }
    if (keys.isEmpty())
        return 0;
    const int character = keys.at(0).unicode();
    keys.remove(0, 1);
    return character;
}

void RecordingIOHost::targetExit(int status)
{
    exited = true;
    exitStatus = status;
}
