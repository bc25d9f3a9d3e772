/*
 * Keeps an exit request as a flag and a status for tests to check.
 */
#include "TargetIOServerTestSupport.h"

void RecordingIOHost::targetExit(int status)
{
    exited = true;
    exitStatus = status;
}
