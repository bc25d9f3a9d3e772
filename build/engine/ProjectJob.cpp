#include "ProjectJob.h"

ProjectJob::ProjectJob(ProjectElement *element, const QString &configuration, unsigned flags, int serial)
    : element(element), configuration(configuration), flags(flags), serial(serial)
{
}
