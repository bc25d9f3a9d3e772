#pragma once
// The ARM project system through which solmake builds and saves every solution of a run.
#include "ARMProjectSystem.h"

class MyProjectSystem : public ARMProjectSystem
{
public:
    MyProjectSystem(SystemMacros &macros, const QString &templatesPath);
    ~MyProjectSystem() override;

    // Sets the named property of the element in the configuration; an unknown name sets nothing.
    void setConfigurationValue(ProjectElement *element, const QString &name, const QString &configuration,
                               const QString &value);
};
