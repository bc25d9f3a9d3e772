/*
 * Passes reads and writes of a project option on to the project system, under the element, class
 * and configuration fixed at construction. The directory and macros variants also drop the
 * project's file state after each write.
 */
#include "ProjectPropertyValue.h"
#include "ProjectPropertySystem.h"
#include "PropertyClass.h"

namespace {
// The copy names the same option; a configuration already turned into "Common" stays "Common" when
// the constructor maps it again.
template <class Value>
Value *copyOf(const ProjectPropertyValue &value)
{
    return new Value(value.projectSystem(), value.propertyClass(), value.configuration(), value.element());
}
}

// A null class is accepted here and leaves the configuration as given, but the reads of the value
// need a class.
ProjectPropertyValue::ProjectPropertyValue(ProjectPropertySystem *system, PropertyClass *propertyClass,
                                           const QString &configuration, XMLElement *element)
    : PropertyValue(propertyClass), valueElement(element),
      configurationName(propertyClass ? propertyClass->valueConfiguration(configuration) : configuration),
      system(system)
{
    setAutoDelete(true);
}

PropertyValue *ProjectPropertyValue::clone()
{
    return copyOf<ProjectPropertyValue>(*this);
}

// Tests for null, not for empty: an element that sets an empty text has its own value.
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

void ProjectPropertyValue::dropProjectFileState()
{
    XMLElement *project = system->projectOf(valueElement);
    system->invalidateCachedPaths(project);
    system->reportProjectChanged(project);
}

PropertyValue *ProjectDirectoryProjectPropertyValue::clone()
{
    return copyOf<ProjectDirectoryProjectPropertyValue>(*this);
}

void ProjectDirectoryProjectPropertyValue::setPropertyValue(const QString &text)
{
    // The write comes first, so that whatever is resolved afresh afterwards finds the new text.
    ProjectPropertyValue::setPropertyValue(text);
    dropProjectFileState();
}

PropertyValue *ProjectMacrosProjectPropertyValue::clone()
{
    return copyOf<ProjectMacrosProjectPropertyValue>(*this);
}

void ProjectMacrosProjectPropertyValue::setPropertyValue(const QString &text)
{
    ProjectPropertyValue::setPropertyValue(text);
    dropProjectFileState();
}
