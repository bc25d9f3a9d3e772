#pragma once
// What project option values need of the project system that keeps them; the project model
// implements it. Elements are the solution tree's XML elements, configurations are named.
#include <QString>

class PropertyClass;
class XMLElement;

class ProjectPropertySystem
{
public:
    virtual ~ProjectPropertySystem();

    // The value with element and configuration inheritance.
    virtual QString getPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                     const QString &configuration) = 0;
    // The element's own value for the configuration; null when the element does not set it.
    virtual QString getElementPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                            const QString &configuration) = 0;
    virtual void setElementPropertyValue(XMLElement *element, PropertyClass *propertyClass,
                                         const QString &configuration, const QString &text) = 0;
    // The nearest enclosing project element (the element itself when it is one), or null.
    virtual XMLElement *projectOf(XMLElement *element) = 0;
    // The element and the files and folders below it compute their paths again (a project's
    // directory or macros changed); nothing for null.
    virtual void invalidateCachedPaths(XMLElement *element) = 0;
    // Tells the host that the project's files and macros resolve afresh; nothing for null.
    virtual void reportProjectChanged(XMLElement *project) = 0;
};
