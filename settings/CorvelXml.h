#pragma once
// The installation's optional configuration document ("bin/config.xml"): configuration variables,
// system macros, environment variables, extra or changed environment settings, and additions to the
// GUI definition. One instance per process.
#include <QDomDocument>
#include <QMap>
#include <QString>

class EnvironmentSettings;
class SystemMacros;

class CorvelXml
{
public:
    // The macro table is not owned; it receives the document's system macros.
    explicit CorvelXml(SystemMacros *macros);
    // The process's instance, created with the macros on the first call.
    static CorvelXml *instance(SystemMacros *macros = nullptr);

    // Reads installDirectory + "/bin/config.xml" once; later calls do nothing. A missing file is
    // no error; one that does not load is logged and applies nothing.
    void loadConfigFile(const QString &installDirectory);
    // Creates or updates environment settings from the "environment-setting" elements.
    void updateEnvironmentSettings(EnvironmentSettings *settings);
    // Message schemes, menu definitions, dialogs and windows of this document into the GUI document.
    void mergeInto(QDomDocument target) const;

    // The support packages the IDE installs while it starts: package name to the local path of its
    // file, from the "package" elements; a later element of a name replaces an earlier one. Entries
    // without a URL or whose URL is not a local file are logged and dropped; installed ones silently.
    QMap<QString, QString> startupPackages() const;

    QString variable(const QString &name, const QString &defaultValue = QString()) const;
    bool isLoaded() const { return loaded; }
    QDomDocument &document() { return configuration; }

private:
    QDomDocument configuration;
    bool loaded = false;
    QMap<QString, QString> variables;
    SystemMacros *macros;
    QString installDirectory;
};
