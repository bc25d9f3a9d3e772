#pragma once
// Makes targets by the class name a target definition or the user names; every target it makes
// reaches its host through the factory's helper object.
#include <QString>
#include <vector>

class TargetInterface;
class TargetInterfaceHelperFunctions;

class TargetInterfaceFactory
{
public:
    // One kind of target the factory can make; concrete factories fill further fields of their own.
    struct TargetKind {
        QString className;
        QString shortName;
        QString displayName;
    };

    explicit TargetInterfaceFactory(TargetInterfaceHelperFunctions *helperFunctions);
    TargetInterfaceFactory(const TargetInterfaceFactory &) = delete;
    TargetInterfaceFactory &operator=(const TargetInterfaceFactory &) = delete;
    virtual ~TargetInterfaceFactory();

    // A new target owned by the caller, or null for a class name the factory does not know.
    virtual TargetInterface *createTargetInterface(const QString &className) = 0;

    const std::vector<TargetKind> &kinds() const { return registry; }

protected:
    std::vector<TargetKind> registry;
    TargetInterfaceHelperFunctions *helperFunctions;
};
