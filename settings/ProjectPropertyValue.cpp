#include "ProjectPropertyValue.h"
#include "ProjectPropertySystem.h"
#include "PropertyClass.h"

namespace {
template <class Value>
Value *copyOf(const ProjectPropertyValue &value)
{
    return new Value(value.projectSystem(), value.propertyClass(), value.configuration(), value.element());
}
}

ProjectPropertyValue::ProjectPropertyValue(ProjectPropertySystem *system, PropertyClass *propertyClass,
                                           const QString &configuration, XMLElement *element)
    : PropertyValue(propertyClass), system(system),
      configurationName(propertyClass ? propertyClass->valueConfiguration(configuration) : configuration),
      valueElement(element)
{
    setAutoDelete(true);
}

PropertyValue *ProjectPropertyValue::clone()
{
    return copyOf<ProjectPropertyValue>(*this);
}

bool ProjectPropertyValue::isInherited() const
{
    return system->getElementPropertyValue(valueElement, propertyClass(), configurationName).isNull();
}

void ProjectPropertyValue::setPropertyValue(const QString &text)
{
    system->setElementPropertyValue(valueElement, propertyClass(), configurationName, text);
}

QString ProjectPropertyValue::propertyValue() const
{
    if (propertyClass()->type() == PropertyType::StringList)
        return system->getElementPropertyValue(valueElement, propertyClass(), configurationName);
    return system->getPropertyValue(valueElement, propertyClass(), configurationName);
}

void ProjectFileStatePropertyValue::setPropertyValue(const QString &text)
{
    ProjectPropertyValue::setPropertyValue(text);
    XMLElement *project = projectSystem()->projectOf(element());
    projectSystem()->invalidateCachedPaths(project);
    projectSystem()->reportProjectChanged(project);
}

PropertyValue *ProjectDirectoryProjectPropertyValue::clone()
{
    return copyOf<ProjectDirectoryProjectPropertyValue>(*this);
}

PropertyValue *ProjectMacrosProjectPropertyValue::clone()
{
    return copyOf<ProjectMacrosProjectPropertyValue>(*this);
}
