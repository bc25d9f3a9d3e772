#pragma once
// The options of one generic project options file: option classes per tool, property-group classes
// and default overrides. It owns its classes; the project system registers them while it is active.
#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <memory>
#include <vector>

class GenericPropertyClass;
class PropertyClass;
class PropertyClassRegistry;
class PropertyValueGroupClass;
class SystemMacros;
class XMLElement;

class GenericProjectOptions
{
public:
    // A default the file gives an option it does not define, and the default it replaces.
    struct DefaultOverride
    {
        QString newDefault;
        QString previousDefault;
        PropertyClass *propertyClass;
    };
    enum Tool { Assembler, Compiler, CCompiler, CppCompiler, Linker, ToolCount };

    // None when the file cannot be read or has no root; overrides name classes registered now.
    static std::unique_ptr<GenericProjectOptions> load(const QString &fileName, SystemMacros *macroOwner,
                                                       PropertyClassRegistry *registry);
    ~GenericProjectOptions();

    // The option classes a compile of the action (2 C, 3 C++, 4 assembly) takes, in command order:
    // the common C/C++ list, then the language's own; or the assembler list. None for other actions.
    QList<GenericPropertyClass *> compileOptionClasses(int action) const;
    // The option classes of the linker list, in command order.
    QList<GenericPropertyClass *> linkOptionClasses() const;

    QString fileName;
    std::vector<PropertyClass *> tools[ToolCount];
    std::vector<PropertyClass *> allDefinitions;
    // The option classes among them, in file order: an import matches every compile's options against these.
    QList<GenericPropertyClass *> optionDefinitions;
    // By each option text that stands for a value, the places in that list of the classes it does so in.
    QHash<QString, QVector<int>> optionClassesByText;
    std::vector<PropertyValueGroupClass *> groupDefinitions;
    std::vector<DefaultOverride> overrides;
    // Classes stay in the property sets once entered, so only the first activation enters them.
    bool inPropertySets = false;

private:
    QList<GenericPropertyClass *> optionClasses(const std::vector<Tool> &lists) const;
    GenericProjectOptions() = default;
    void define(const XMLElement *element);

    std::vector<std::unique_ptr<PropertyClass>> ownedClasses;
    // Group classes look their entries up in these, so they outlive the document.
    std::vector<std::unique_ptr<XMLElement>> groupElements;
};
