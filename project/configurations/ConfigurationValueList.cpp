/*
 * Builds the list of property values to show for one configuration entry of an element, by going
 * through the entry's attributes and choosing a value class for each. The name, the project type
 * and the element's kind steer the choice. Names without a registered property class get a second
 * lookup that may yield a group; if it does not, the attribute is left out of the list.
 */
#include "DynamicFolderPropertyValue.h"
#include "ProjectElement.h"
#include "ProjectSystemHelpers.h"
#include "PropertyClass.h"
#include "PropertyValueGroupClass.h"
#include "PropertyValueGroupValue.h"
#include "PropertyValueList.h"
#include "StandardProjectSystem.h"

PropertyValueList *StandardProjectSystem::createPropertyValueList(ProjectElement *element,
                                                                  ProjectElement *configurationElement)
{
    // The list is handed to the caller, who owns it.
    auto *list = new PropertyValueList(1);
    const QString configuration = configurationElement->attribute(QStringLiteral("Name"));
    const QString type = getProjectType(element, configuration);
    // Both calls come before the loop, so the options are selected for this element and
    // configuration before classes are looked up.
    selectGenericOptions(element, configuration);
    // The attribute map is ordered by name.
    for (const auto &attribute : configurationElement->attributes()) {
        const QString name = QString::fromLatin1(attribute.first);
        PropertyClass *propertyClass = findPropertyClass(name);
        // The property class is adjusted before the value is made: executables get the build
        // output form, libraries the library form, and for other project types the class is left
        // as it is.
        if (name == QLatin1String("build_output_file_name") && propertyClass) {
            if (type == QLatin1String("Executable") || type == QLatin1String("Externally Built Executable"))
                propertyClass->makeBuildOutputFileName();
            else if (type == QLatin1String("Library") || type == QLatin1String("Externally Built Library"))
                propertyClass->makeLibraryOutputFileName();
            list->append(new ProjectPropertyValue(this, propertyClass, configuration, element));
        } else if (propertyClass && propertyClass == filterClass) {
            // One filter property serves both kinds of folder, so its description is set anew each
            // time to fit the element at hand. A dynamic folder's value is made without a
            // configuration.
            if (isDynamicFolder(element)) {
                propertyClass->setDynamicFolderFilterDescription();
                list->append(new DynamicFolderPropertyValue(this, propertyClass, element));
            } else {
                propertyClass->setFolderFilterDescription();
                list->append(new ProjectPropertyValue(this, propertyClass, configuration, element));
            }
        } else if (propertyClass && (propertyClass == pathClass || propertyClass == recurseClass ||
                                     propertyClass == excludeClass)) {
            list->append(new DynamicFolderPropertyValue(this, propertyClass, element));
        } else if (!propertyClass) {
            // The second lookup also depends on the element, the configuration and whether C++ is
            // used. The cast gives null for a missing class and for one that is not a group, and
            // neither adds a value.
            if (auto *group = dynamic_cast<PropertyValueGroupClass *>(
                    findPropertyClassFor(element, configuration, name, usesCPlusPlus(element, configuration))))
                list->append(new PropertyValueGroupValue(this, group, element, configuration));
        } else if (name != QLatin1String("Name") && name != QLatin1String("Platform") &&
                   name != QLatin1String("inherited_configurations")) {
            if (helpers)
                helpers->propertyValueSet(element, configuration, propertyClass);
            // A group needs its own value class, so it is tested before the general factory is
            // asked.
            if (auto *group = dynamic_cast<PropertyValueGroupClass *>(propertyClass))
                list->append(new PropertyValueGroupValue(this, group, element, configuration));
            else
                list->append(newPropertyValue(propertyClass, configuration, element));
        }
    }
    return list;
}
