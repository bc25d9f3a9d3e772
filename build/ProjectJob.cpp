/*
 * Fills in a new job and numbers jobs upwards from 1.
 */
#include "ProjectJob.h"

namespace {
int lastSerial = 0;
}

ProjectJob::ProjectJob(ProjectElement *element, const QString &configuration, unsigned flags)
    : element(element), configuration(configuration), flags(flags), serial(++lastSerial)
{
}
