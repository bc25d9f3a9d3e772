#pragma once
// The option classes of one toolchain options file, listed by the tool they configure, and the
// defaults the file gives existing classes. The project system makes at most one set current.
#include <QString>

#include <memory>
#include <vector>

class PropertyClass;
class PropertyValueGroupClass;

class OptionSet
{
public:
    // A default the file gives a class it does not own, with the class's default before the set came.
    struct DefaultOverride
    {
        QString newDefault;
        QString savedDefault;
        PropertyClass *propertyClass;
    };

    explicit OptionSet(const QString &name);
    ~OptionSet();
    OptionSet(const OptionSet &) = delete;
    OptionSet &operator=(const OptionSet &) = delete;

    // The set keeps the class; the lists and the registry only refer to it.
    template <class Class> Class *own(Class *propertyClass)
    {
        ownedClasses.emplace_back(propertyClass);
        return propertyClass;
    }

    const QString name;
    std::vector<PropertyClass *> assemblerClasses;
    std::vector<PropertyClass *> compilerClasses;
    std::vector<PropertyClass *> cCompilerClasses;
    std::vector<PropertyClass *> cppCompilerClasses;
    std::vector<PropertyClass *> linkerClasses;
    std::vector<PropertyValueGroupClass *> groupClasses;
    std::vector<DefaultOverride> defaultOverrides;

private:
    std::vector<std::unique_ptr<PropertyClass>> ownedClasses;
};
