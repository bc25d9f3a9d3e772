/*
 * A thin layer over the ARM project system: it fixes the base's constructor arguments for solmake
 * and lets the converters set a property by its name alone, without handling its property class.
 */
#include "MyProjectSystem.h"

MyProjectSystem::MyProjectSystem(SystemMacros &macros, const QString &templatesPath)
    : ARMProjectSystem(macros, templatesPath, QStringList(), false, false, nullptr,
                       QStringLiteral("$(CorvelDir)/bin/gcc_warning_options.xml"), QStringLiteral("$(CorvelDir)"))
{
}

MyProjectSystem::~MyProjectSystem() = default;

void MyProjectSystem::setConfigurationValue(ProjectElement *element, const QString &name, const QString &configuration,
                                            const QString &value)
{
    if (PropertyClass *property = findPropertyClass(name))
        setElementPropertyValue(element, property, configuration, value);
}
