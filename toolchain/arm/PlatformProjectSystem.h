#pragma once
// What a toolchain project system asks of the processor family it builds for: target options of
// each tool, macros, library names, runtime libraries, link definitions and the classes that apply.
#include "MacroMaps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <map>
#include <set>

class Builder;
class ProjectElement;
class PropertyClass;

class PlatformProjectSystem
{
public:
    using ClassSet = std::set<PropertyClass *>;

    PlatformProjectSystem() = default;
    PlatformProjectSystem(const PlatformProjectSystem &) = delete;
    PlatformProjectSystem &operator=(const PlatformProjectSystem &) = delete;
    virtual ~PlatformProjectSystem();

    // Whether this project system may build the element; a refusal is reported through the builder.
    virtual bool checkCapability(ProjectElement *element, const QString &configuration, Builder *builder) = 0;
    virtual void addRuntimeLibraries(ProjectElement *element, const QString &configuration,
                                     const QString &libraryDirectory, QStringList &files, Builder *builder) = 0;
    // The reason text is the caller's; this test writes nothing to it.
    virtual bool linkPropertiesUpToDate(ProjectElement *element, const QString &configuration,
                                        const QDateTime &outputTime, QString &reason) = 0;
    // "name=value" texts for the linker and the linker-script generator.
    virtual QStringList linkerSymbolDefinitions(ProjectElement *element, const QString &configuration) = 0;
    virtual void linkerTargetOptions(ProjectElement *element, const QString &configuration,
                                     QStringList &options) = 0;
    virtual void compilerTargetOptions(bool useGCC, ProjectElement *element, const QString &configuration,
                                       QStringList &options) = 0;
    virtual void assemblerTargetOptions(bool useGCC, ProjectElement *element, const QString &configuration,
                                        QStringList &options) = 0;
    virtual void preprocessorTargetOptions(bool useGCC, ProjectElement *element, const QString &configuration,
                                           QStringList &options) = 0;
    virtual void predefinedMacros(ProjectElement *element, const QString &configuration, QStringList &options) = 0;
    virtual void ltoBridgeTargetOptions(ProjectElement *element, const QString &configuration,
                                        QStringList &options) = 0;
    // False, with the list untouched, when the capability check refuses the element.
    virtual bool buildStepTargetOptions(ProjectElement *element, const QString &configuration, int stepKind,
                                        QStringList &options, Builder *builder) = 0;
    virtual void addCodeGenerationPropertyClasses(ProjectElement *element, const QString &configuration,
                                                  ClassSet &classes) = 0;
    virtual void addCompilerPropertyClasses(ProjectElement *element, const QString &configuration,
                                            ClassSet &classes) = 0;
    virtual void addLinkerPropertyClasses(ProjectElement *element, const QString &configuration,
                                          ClassSet &classes) = 0;
    virtual void addLibraryPropertyClasses(ProjectElement *element, const QString &configuration,
                                           ClassSet &classes) = 0;
    // Kept in the interface's order for the platform parts to come; nothing calls it.
    virtual void emptyHook() {}
    virtual void addDebuggerPropertyClasses(ProjectElement *element, const QString &configuration,
                                            ClassSet &classes) = 0;
    virtual void addTargetDescriptionPropertyClasses(ProjectElement *element, const QString &configuration,
                                                     ClassSet &classes) = 0;
    // The element may be null: then only the toolchain macros are defined.
    virtual void addBuildMacros(ProjectElement *element, const QString &configuration, MacroMap &macros) = 0;
    virtual void clangDriverTargetOptions(ProjectElement *element, const QString &configuration,
                                          QStringList &options) = 0;
    virtual void adjustLinkerInputFiles(ProjectElement *element, const QString &configuration,
                                        QStringList &files) = 0;
    virtual QString cmseImportLibraryFile(ProjectElement *element, const QString &configuration, bool absolute) = 0;
    // Old library locations stored in the element and everything below it.
    virtual void upgradeLibraryPaths(ProjectElement *element) = 0;
    virtual QString upgradeLibraryPathText(const char *text) = 0;
    virtual QString platformName() = 0;
    virtual int platformFlags() = 0;
    virtual QString executableExtension(ProjectElement *element, const QString &configuration) = 0;
    // Words naming the build of the target libraries that fits the element.
    virtual QString libraryConfigurationName(ProjectElement *element, const QString &configuration) = 0;

    // Defaults the platform gives classes of its owner; the owner applies them once both parts exist.
    const std::map<PropertyClass *, QString> &defaultValues() const { return armDefaults; }
    void applyDefaultValues() const;

protected:
    // A second entry for a class keeps the first.
    void addDefaultValue(PropertyClass *propertyClass, const QString &value);

private:
    std::map<PropertyClass *, QString> armDefaults;
};
