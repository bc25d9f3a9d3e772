#include "MyESContext2.h"

#include <QCoreApplication>

bool MyESContext2::poll()
{
    if (calls++ == 10) {
        QCoreApplication::processEvents();
        calls = 0;
    }
    // Read after the events, so a stop requested during them ends the script at this call.
    return keepRunning;
}
