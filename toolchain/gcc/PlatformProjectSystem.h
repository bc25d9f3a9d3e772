#pragma once
// What the maker's GCC project system asks of the processor-family part of a project system:
// executable extension, platform name and number, library classes, link libraries, platform
// output file, the family's up-to-date check and build macros.
#include "MacroMaps.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <set>

class Builder;
class ProjectElement;
class PropertyClass;

class PlatformProjectSystem
{
public:
    virtual ~PlatformProjectSystem();

    virtual QString executableFileExtension(ProjectElement *element, const QString &configuration) = 0;
    // Library references of older installations move to the packages' library folder: in the
    // solution element's own attribute values, and in a template's source path.
    virtual void solutionLoaded(ProjectElement *solution);
    virtual QString mapTemplateSourcePath(const QString &text);
    virtual QString platformName() = 0;
    virtual unsigned targetNumber() = 0;
    virtual void libraryPropertyClasses(ProjectElement *element, const QString &configuration,
                                        std::set<PropertyClass *> &classes) = 0;
    virtual void linkLibraries(ProjectElement *element, const QString &configuration, QStringList &libraries) = 0;
    virtual QString platformOutputFile(ProjectElement *element, const QString &configuration, bool absolute) = 0;
    virtual bool platformOptionsUpToDate(ProjectElement *element, const QString &configuration,
                                         const QDateTime &targetTime, Builder *builder) = 0;
    virtual void addBuildMacros(ProjectElement *element, const QString &configuration, MacroMap &macros) = 0;
};
