/*
 * Hands on the name alone, ignoring the item, and returns no project element.
 */
#include "MyNewFileTemplate.h"

ProjectElement *MyNewFileTemplate::createFile(ProjectItem *, const QString &name)
{
    createAndOpen(name);
    lastFile = name;
    return nullptr;
}
