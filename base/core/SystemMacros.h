#pragma once
// The application's macro table: system macros (host, product, installation, date and time) and
// global macros (user settings, "-D", scripts), and the expander of "$(name)" references.
#include "MacroMaps.h"

#include <memory>
#include <vector>

class Path;

class SystemMacros
{
public:
    // The explanation of one system macro, for listing macros like properties; the property layer
    // builds its property classes from these.
    struct Description
    {
        QString macroName;
        QString text;
    };

    // What the table needs of the environment settings, which live in a higher layer.
    class Settings
    {
    public:
        virtual ~Settings();
        // The "Environment/Macros/Global Macros" entries (its default when empty).
        virtual QStringList globalMacroEntries() const = 0;
    };

    SystemMacros();
    SystemMacros(const SystemMacros &) = delete;
    SystemMacros &operator=(const SystemMacros &) = delete;
    ~SystemMacros();

    void setMacro(const QString &name, const QString &value, const QString &description);
    void setPathMacro(const QString &name, const Path &path, const QString &description);
    // The settings are not owned; null until they exist, and then the global macros load from them.
    void setSettings(const Settings *settings);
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

    const std::vector<std::unique_ptr<Description>> &descriptions() const { return descriptionList; }

    MacroMap systemMacroMap;
    MacroMap globalMacroMap;
    char introducer = '$';

private:
    class Expander;

    std::vector<std::unique_ptr<Description>> descriptionList;
    const Settings *settings = nullptr;
};
