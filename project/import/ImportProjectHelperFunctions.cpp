/*
 * Resolves a property name given as text to its class and hands the import on to the project
 * system; a refused name changes no property.
 */
#include "ImportProjectHelperFunctions.h"
#include "StandardProjectSystem.h"

ImportProjectHelperFunctions::ImportProjectHelperFunctions(StandardProjectSystem *projectSystem,
                                                           MessageOutput messages)
    : projectSystem(projectSystem), messages(std::move(messages))
{
}

void ImportProjectHelperFunctions::setPropertiesFromCommandOptions(ProjectElement *element,
                                                                   const QString &configuration,
                                                                   const QString &propertyName,
                                                                   const QStringList &options,
                                                                   bool useMappedProjectClasses)
{
    // The name is tested before the lookup, so a registered property outside the import table is
    // refused just as an unknown name is.
    PropertyClass *additional = StandardProjectSystem::isAdditionalOptionsName(propertyName)
                                    ? projectSystem->findPropertyClass(propertyName)
                                    : nullptr;
    if (!additional) {
        // Calling an empty std::function would throw, so without a message output the refusal is
        // silent.
        if (messages)
            messages(QStringLiteral("setPropertiesFromCommandOptions ") + propertyName + QStringLiteral(" failed"));
        return;
    }
    projectSystem->setPropertiesFromCommandOptions(element, configuration, additional, options,
                                                   useMappedProjectClasses);
}
