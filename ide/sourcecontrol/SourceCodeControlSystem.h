#pragma once
// The IDE's source-control layer: the providers of the installation's "bin/scproviders.xml", each
// with the settings it adds to the options and the plug-in that serves it, the provider current for
// the open solution, and the callbacks through which providers run their tools.
#include "SourceCodeControlSystemProviderInterfaceHelpers.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class EnvironmentPropertyValue;
class PropertyClass;
class SourceCodeControlSystemProcess;
class SourceCodeControlSystemProviderInterface;
class SystemMacros;

// One provider of the list: its plug-in, its word for a repository and its options.
struct SourceControlProvider
{
    SourceControlProvider();
    ~SourceControlProvider();

    QString name;
    // The plug-in's file name, with macros, relative to the installation's "bin" folder.
    QString dll;
    QString repositoryName;
    QString browse;
    // On the "Source Control" options page, in file order.
    QList<EnvironmentPropertyValue *> properties;
    // Null until the plug-in is loaded, and the interface null when loading failed.
    void *library = nullptr;
    SourceCodeControlSystemProviderInterface *interface = nullptr;

private:
    friend class SourceCodeControlSystem;
    std::vector<std::unique_ptr<PropertyClass>> classes;
    std::vector<std::unique_ptr<EnvironmentPropertyValue>> values;
};

// The interface of the current provider, which every source-control operation calls; null while no
// provider is current.
extern SourceCodeControlSystemProviderInterface *sourceControlInterface;

class SourceCodeControlSystem : public QObject, public SourceCodeControlSystemProviderInterfaceHelpers
{
    Q_OBJECT

public:
    // A command that runs longer than this is given up.
    enum { CommandTimeout = 10000 };

    SourceCodeControlSystem();
    ~SourceCodeControlSystem() override;
    SourceCodeControlSystem(const SourceCodeControlSystem &) = delete;
    SourceCodeControlSystem &operator=(const SourceCodeControlSystem &) = delete;

    // The one the IDE's start-up fills.
    static SourceCodeControlSystem &instance();

    // The table that expands the plug-ins' names and their FileName options; not owned.
    void setMacroTable(const SystemMacros *macros) { macroTable = macros; }

    // Appends the providers of the installation's list; a missing or unreadable list adds none.
    void loadProviders();
    const std::vector<std::unique_ptr<SourceControlProvider>> &providers() const { return list; }
    int providerCount() const { return int(list.size()); }

    // Loads every listed plug-in in list order; none is current afterwards.
    void loadProviderPlugins();
    // Opens the record's plug-in from the installation's "bin" folder (or a folder below it), makes
    // its provider and hands it the callbacks and its options. A failure leaves the interface null.
    void loadProviderPlugin(SourceControlProvider *provider);
    void unloadProviderPlugin(SourceControlProvider *provider);
    // The first loaded provider that claims the directory as its working copy; null when none.
    SourceControlProvider *findProvider(const QString &directory) const;
    void setCurrentProvider(SourceControlProvider *provider);
    SourceControlProvider *currentProvider() const { return current; }

    // Hands a changed setting, as stored, to every loaded provider that owns it.
    void settingChanged(const QString &name);
    // The current provider's extra commands, in its order; false or empty without one.
    bool executeExtra(const QString &name);
    QStringList extras() const;
    QStringList extraCommands() const { return extras(); }
    // The step of a multi-file operation into the log's open group; every 200 steps the interface
    // catches up, without user input.
    void setProgress(int step);

    // Callbacks of the providers.
    int runCommand(std::list<const char *> &words, const char *workingDirectory) override;
    int runCommandWithInput(std::list<const char *> &words, const char *workingDirectory,
                            std::list<const char *> &environment, const char *standardInput) override;
    std::list<char *> &standardOutput() override;
    std::list<char *> &standardError() override;
    void log(const char *text) override;
    bool commandRunning() override { return running; }
    bool relativePath(std::string &base, std::string &path, std::string &relative) override;
    bool isCommandRunning() const { return running; }

public slots:
    // Shows the "Version Control" log.
    void showLog();

private:
    QString expandMacros(const QString &text) const;

    std::vector<std::unique_ptr<SourceControlProvider>> list;
    SourceControlProvider *current = nullptr;
    bool running = false;
    // Lives until the next command replaces it, also after a time-out.
    std::unique_ptr<SourceCodeControlSystemProcess> process;
    std::list<char *> noLines;
    const SystemMacros *macroTable = nullptr;
};
