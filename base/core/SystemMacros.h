#pragma once
// The application's macro table: system macros (host, product, installation, date and time) and
// global macros (user settings, "-D", scripts), and the expander of "$(name)" references.
#include "MacroMaps.h"

#include <set>

class MacroPropertyClass;
class Path;

class SystemMacros
{
public:
    // Makes and destroys the property classes that describe system macros; the property layer,
    // which lives higher, installs its maker at start-up. Without one the table keeps no descriptions.
    class DescriptionMaker
    {
    public:
        virtual ~DescriptionMaker();
        virtual MacroPropertyClass *makeDescription(const QString &macroName, const QString &text) const = 0;
        virtual void destroyDescription(MacroPropertyClass *description) const = 0;
    };
    static void installDescriptionMaker(const DescriptionMaker *maker);

    // What the table needs of the environment settings, which live in a higher layer. The
    // process's settings install themselves when made and leave when destroyed: while they exist,
    // addCorvelMacros loads the global macros from them, in every program that has them.
    class Settings
    {
    public:
        virtual ~Settings();
        // The "Environment/Macros/Global Macros" entries (its default when empty).
        virtual QStringList globalMacroEntries() const = 0;
    };
    static void installSettings(const Settings *settings);
    static void removeSettings(const Settings *settings);

    SystemMacros();
    SystemMacros(const SystemMacros &) = delete;
    SystemMacros &operator=(const SystemMacros &) = delete;
    ~SystemMacros();

    void setMacro(const QString &name, const QString &value, const QString &description);
    void setPathMacro(const QString &name, const Path &path, const QString &description);
    void addCorvelMacros(const QString &installationDirectory);
    // PackagesDir, TargetsDir and SamplesDir, and the user's targets folder with its frequency file.
    // Throws HException when that file cannot be created.
    void addPackageMacros(const QString &packagesDirectory);
    // Each named environment variable becomes a system macro (empty when unset).
    void importEnvironmentVariables(const QStringList &names);
    void loadGlobalMacros(const QStringList &entries);

    // The global macro, else the system macro, else the null text.
    QString value(const QString &name) const;
    QString systemMacro(const QString &name) const;
    // An empty value removes the global macro.
    void setValue(const QString &name, const QString &value);

    // A reference that leads back to a text being expanded stays as written; the first such name
    // goes to `selfReference` when one is given.
    QString replaceMacros(const MacroMap &localMacros, const QString &text, bool useGlobalMacros,
                          bool useSystemMacros, QString *selfReference = nullptr) const;
    // The same with two local tables, the first taking precedence: spares merging them.
    QString replaceMacros(const MacroMap &first, const MacroMap &second, const QString &text, bool useGlobalMacros,
                          bool useSystemMacros, QString *selfReference = nullptr) const;
    QString replaceMacros(const QString &text) const;
    QString replaceSystemMacros(const QString &text) const;
    static MacroMap mergeMacroMaps(const MacroMap &first, const MacroMap &second);
    // Copies of the two maps, for callers that merge or list them.
    MacroMap systemMacros() const { return systemMacroMap; }
    MacroMap globalMacros() const { return globalMacroMap; }

    // Owned; a name defined again with a description keeps its earlier one too.
    std::set<MacroPropertyClass *> descriptions;
    MacroMap systemMacroMap;
    MacroMap globalMacroMap;
    char introducer = '$';

private:
    class Expander;
};
