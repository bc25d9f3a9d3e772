/*
 * Turns GDB's state words into numbers and back into column text, so an unknown state shows an
 * empty cell.
 */
#include "GDBThread.h"

QString GDBThread::columnText(int column) const
{
    switch (column) {
    case 0:
        return name;
    case 1:
        return functionName;
    case 2:
        return addressText;
    case 3:
        return stateNumber == 1 ? QStringLiteral("stopped") : stateNumber == 2 ? QStringLiteral("running") : QString();
    default:
        return QString();
    }
}

void GDBThread::setState(const QString &text)
{
    stateNumber = text == QLatin1String("stopped") ? 1 : text == QLatin1String("running") ? 2 : 0;
}
