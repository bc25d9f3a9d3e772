/*
 * Reads a template's copy options from its XML element. The two yes/no options share one reader
 * and default to yes when the attribute is missing; an entry without an element has them off and
 * its filter empty.
 */
#include "NewProjectTemplate.h"

#include <base/xml/XMLElement.h>
#include <gui/icons/IconCatalogue.h>

NewProjectTemplate::NewProjectTemplate(ProjectTemplates *templates, XMLElement *templateElement,
                                       const QString &type, unsigned templateTarget)
    : NewProjectTemplateEntry(type, templateTarget, templates, templateElement),
      icon(catalogueIcon("Project").pixmap(16, 16)), templateTarget(templateTarget)
{
}

bool NewProjectTemplate::flagAttribute(const char *attribute) const
{
    if (!templateElement)
        return false;
    if (!templateElement->hasAttribute(attribute))
        return true;
    // Just "no", in whatever letter case, turns an option off: "No" gives false, while an empty or
    // unknown value gives true.
    return QString::fromUtf8(templateElement->attribute(attribute)).toLower() != QLatin1String("no");
}

bool NewProjectTemplate::copyUserIncludes() const
{
    return flagAttribute("copy_user_includes");
}

bool NewProjectTemplate::createRelativeDirectories() const
{
    return flagAttribute("create_relative_directories");
}

QString NewProjectTemplate::noCopyFilter() const
{
    if (!templateElement || !templateElement->hasAttribute("no_copy_filter"))
        return QString();
    return QString::fromUtf8(templateElement->attribute("no_copy_filter"));
}
