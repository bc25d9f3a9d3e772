#pragma once
// The IDE's object for scripts and web pages, "corvel": settings, macros, the solution, package
// lists, files and dialogs, the build log, the debugger, child processes and widget watchers. It
// raises no error into a page: failures give an empty text, list or map, false or no value. A page
// from outside the installation gets a restricted object, which refuses whatever runs processes,
// touches files or changes the IDE's settings and state.
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class CorvelWindow;
class JavaScriptProcessObject;
class QWidget;
class ReleaseUpdateIcon;

class JavaScriptCorvelObject : public QObject
{
    Q_OBJECT

public:
    JavaScriptCorvelObject(QObject *parent, QWidget *mainWindow);
    ~JavaScriptCorvelObject() override;

    // Cleared for pages from outside the installation; set at construction.
    void setPrivileged(bool on) { privileged = on; }
    bool isPrivileged() const { return privileged; }
    QString lastBrowsedDirectory() const { return lastBrowseDirectory; }

    // Invokable rather than slots: the script engine's object bridge offers invokable methods only.
    Q_INVOKABLE QString getEnvironmentSetting(const QString &name) const;
    Q_INVOKABLE void setEnvironmentSetting(const QString &name, const QString &value);
    Q_INVOKABLE QString getUserSetting(const QString &name) const;
    Q_INVOKABLE void setUserSetting(const QString &name, const QString &value);
    Q_INVOKABLE void removeUserSetting(const QString &name);
    Q_INVOKABLE QString getSessionSetting(const QString &name) const;
    Q_INVOKABLE void setSessionSetting(const QString &name, const QString &value);
    Q_INVOKABLE void removeSessionSetting(const QString &name);
    Q_INVOKABLE QString getSystemMacro(const QString &name) const;
    Q_INVOKABLE QString getGlobalMacro(const QString &name) const;
    // An empty value removes the macro.
    Q_INVOKABLE void setGlobalMacro(const QString &name, const QString &value);
    Q_INVOKABLE QString replaceMacros(const QString &string) const;
    // False when the open failed.
    Q_INVOKABLE bool openSolution(const QString &filename, bool clearBuildLog);
    Q_INVOKABLE bool openSolution(const QString &filename) { return openSolution(filename, true); }
    Q_INVOKABLE bool reloadSolution();
    Q_INVOKABLE bool setSolutionAttribute(const QString &name, const QString &value);
    // The open solution's attribute; a null text without a solution or such an attribute.
    Q_INVOKABLE QString getSolutionAttribute(const QString &name) const;
    Q_INVOKABLE bool setActiveProject(const QString &name);
    Q_INVOKABLE QString getActiveProject() const;
    Q_INVOKABLE void activateAction(const QString &name);
    // The solutions and files opened last, newest first, at most the count (all for 0 or less);
    // empty without the IDE's main window.
    Q_INVOKABLE QVariantList getRecentSolutions(int maximumItems) const;
    Q_INVOKABLE QVariantList getRecentFiles(int maximumItems) const;
    // The news items, newest publication first, dated by publication.
    Q_INVOKABLE QVariantList getNewsFeed(int maximumItems) const;
    // "major.minor.revision" of the newer release and its download address; empty when none is known.
    Q_INVOKABLE QString getReleaseUpdateURL() const;
    Q_INVOKABLE QString getReleaseUpdateVersion() const;
    Q_INVOKABLE uint getNumberOfPackagesInstalled() const;
    // Installed packages with a newer version, at most the count (all for 0 or less).
    Q_INVOKABLE QVariantList getPackageUpdates(int maximumItems) const;
    // The links of installed packages' documentation whose group, address and title match the
    // regular expressions whole (an empty one matches all).
    Q_INVOKABLE QVariantList getPackageFiles(int maximumItems, const QString &groupFilter, const QString &urlFilter,
                                 const QString &titleFilter) const;
    Q_INVOKABLE QVariantList getPackageFiles(int maximumItems, const QString &groupFilter, const QString &urlFilter) const
    {
        return getPackageFiles(maximumItems, groupFilter, urlFilter, QString());
    }
    Q_INVOKABLE QVariantList getPackageFiles(int maximumItems, const QString &groupFilter) const
    {
        return getPackageFiles(maximumItems, groupFilter, QString(), QString());
    }
    Q_INVOKABLE QVariantList getPackageFiles(int maximumItems) const
    {
        return getPackageFiles(maximumItems, QString(), QString(), QString());
    }
    Q_INVOKABLE QVariantMap getPackageDetails(const QString &name) const;
    Q_INVOKABLE void installPackages(const QStringList &packageNames);
    Q_INVOKABLE void updatePackages(const QStringList &packageNames);
    Q_INVOKABLE QString getCorvelName() const;
    Q_INVOKABLE QString getCorvelVersion() const;
    Q_INVOKABLE int getCorvelTargetNumber() const;
    // Through the main window's link dispatch; a restricted page may not follow command links.
    Q_INVOKABLE void openURL(const QString &url);
    // Asks the dialog that shows the page to end with the status.
    Q_INVOKABLE void closeWindow(int status) { emit closeWindowRequested(status); }
    // True when the box was closed with "OK".
    Q_INVOKABLE bool showWarningMessageBox(const QString &heading, const QString &message);
    Q_INVOKABLE bool showWarningMessageBox(const QString &heading) { return showWarningMessageBox(heading, QString()); }
    Q_INVOKABLE bool showErrorMessageBox(const QString &heading, const QString &message);
    Q_INVOKABLE bool showErrorMessageBox(const QString &heading) { return showErrorMessageBox(heading, QString()); }
    Q_INVOKABLE QString getCurrentDeviceName() const { return QString(); }
    // The value of an expression in the innermost frame of the stopped program: scalars, maps for
    // structures and lists for arrays; invalid without a debug session or when it does not parse.
    Q_INVOKABLE QVariant evaluateDebuggerExpression(const QString &expression);
    Q_INVOKABLE void debugLocateToPC(const QVariant &address);
    Q_INVOKABLE QString readFileToString(const QString &path, const QString &encoding) const;
    Q_INVOKABLE QString readFileToString(const QString &path) const { return readFileToString(path, QStringLiteral("UTF-8")); }
    // True when the file could be opened for writing.
    Q_INVOKABLE bool writeStringToFile(const QString &path, const QString &str, const QString &encoding);
    Q_INVOKABLE bool writeStringToFile(const QString &path, const QString &str)
    {
        return writeStringToFile(path, str, QStringLiteral("UTF-8"));
    }
    // The file dialogs start in the folder given, else where the last one ended; empty when cancelled.
    Q_INVOKABLE QString browseExistingDirectory(const QString &caption, const QString &dir);
    Q_INVOKABLE QString browseExistingDirectory(const QString &caption) { return browseExistingDirectory(caption, QString()); }
    Q_INVOKABLE QString browseExistingDirectory() { return browseExistingDirectory(QString(), QString()); }
    Q_INVOKABLE QString browseExistingFileName(const QString &caption, const QString &dir, const QString &filter);
    Q_INVOKABLE QString browseExistingFileName(const QString &caption, const QString &dir)
    {
        return browseExistingFileName(caption, dir, QString());
    }
    Q_INVOKABLE QString browseExistingFileName(const QString &caption) { return browseExistingFileName(caption, QString(), QString()); }
    Q_INVOKABLE QString browseExistingFileName() { return browseExistingFileName(QString(), QString(), QString()); }
    Q_INVOKABLE QStringList browseExistingFileNames(const QString &caption, const QString &dir, const QString &filter);
    Q_INVOKABLE QStringList browseExistingFileNames(const QString &caption, const QString &dir)
    {
        return browseExistingFileNames(caption, dir, QString());
    }
    Q_INVOKABLE QStringList browseExistingFileNames(const QString &caption)
    {
        return browseExistingFileNames(caption, QString(), QString());
    }
    Q_INVOKABLE QStringList browseExistingFileNames() { return browseExistingFileNames(QString(), QString(), QString()); }
    Q_INVOKABLE QString browseSaveFileName(const QString &caption, const QString &dir, const QString &filter);
    Q_INVOKABLE QString browseSaveFileName(const QString &caption, const QString &dir) { return browseSaveFileName(caption, dir, QString()); }
    Q_INVOKABLE QString browseSaveFileName(const QString &caption) { return browseSaveFileName(caption, QString(), QString()); }
    Q_INVOKABLE QString browseSaveFileName() { return browseSaveFileName(QString(), QString(), QString()); }
    Q_INVOKABLE bool makeDirectory(const QString &dir);
    Q_INVOKABLE bool removeDirectory(const QString &dir);
    Q_INVOKABLE bool removeDirectoryAndContents(const QString &dir);
    // Entry names with "." and "..", without hidden ones, ignoring case in their order; the filter
    // holds wildcard patterns separated by ";" or blanks.
    Q_INVOKABLE QStringList getDirectoryList(const QString &path, const QString &filter) const;
    Q_INVOKABLE QStringList getDirectoryList(const QString &path) const { return getDirectoryList(path, QString()); }
    Q_INVOKABLE bool removeFile(const QString &filename);
    Q_INVOKABLE bool fileExists(const QString &filename) const;
    // Empty when the text does not parse.
    Q_INVOKABLE QString formatXMLString(const QString &xml, int indent, const QString &doctype) const;
    Q_INVOKABLE QString formatXMLString(const QString &xml, int indent) const { return formatXMLString(xml, indent, QString()); }
    Q_INVOKABLE QString formatXMLString(const QString &xml) const { return formatXMLString(xml, 2, QString()); }
    Q_INVOKABLE void clearBuildLog();
    Q_INVOKABLE void beginBuildLogGroup(const QString &text);
    Q_INVOKABLE void endBuildLogGroup();
    // One log entry per line of the text, empty lines included.
    Q_INVOKABLE void outputBuildLogMessage(const QString &text);
    Q_INVOKABLE void outputBuildLogWarning(const QString &text);
    Q_INVOKABLE void outputBuildLogError(const QString &text);
    Q_INVOKABLE void outputToScriptConsole(const QString &text);
    Q_INVOKABLE bool debugIsStopped() const;
    Q_INVOKABLE bool debugIsRunning() const;
    // Runs the program with the arguments, never through a shell, to its end or the time limit
    // (-1: none): "status", "stdout" and "stderr", or "error" ("failed to start", "timeout", "fault",
    // or "refused" for a restricted page).
    Q_INVOKABLE QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs, const QVariantMap &environmentSettings, bool inheritEnvironment,
                      const QString &encoding);
    Q_INVOKABLE QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs, const QVariantMap &environmentSettings, bool inheritEnvironment)
    {
        return spawn(program, arguments, workingDirectory, timeoutMsecs, environmentSettings, inheritEnvironment,
                     QString());
    }
    Q_INVOKABLE QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs, const QVariantMap &environmentSettings)
    {
        return spawn(program, arguments, workingDirectory, timeoutMsecs, environmentSettings, true, QString());
    }
    Q_INVOKABLE QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs)
    {
        return spawn(program, arguments, workingDirectory, timeoutMsecs, QVariantMap(), true, QString());
    }
    Q_INVOKABLE QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory)
    {
        return spawn(program, arguments, workingDirectory, -1, QVariantMap(), true, QString());
    }
    Q_INVOKABLE QVariantMap spawn(const QString &program, const QStringList &arguments)
    {
        return spawn(program, arguments, QString(), -1, QVariantMap(), true, QString());
    }
    Q_INVOKABLE QVariantMap spawn(const QString &program) { return spawn(program, QStringList(), QString(), -1, QVariantMap(), true, QString()); }
    // Puts a process object into the page under the name; pages only.
    Q_INVOKABLE void createProcessObject(const QString &objectName, bool inheritEnvironment);
    Q_INVOKABLE void createProcessObject(const QString &objectName) { createProcessObject(objectName, false); }
    // Puts an object into the page under the name that follows the widget's visibility: the view
    // itself for ":window:", else the main window's first descendant of that object name. False
    // when there is no such widget or the object does not belong to a web view.
    Q_INVOKABLE bool createWidgetObject(const QString &objectName, const QString &widgetName);

signals:
    void environmentSettingChanged(const QString &name);
    void installedPackagesChanged();
    void recentSolutionsChanged();
    void newsFeedChanged();
    void closeWindowRequested(int status);
    void debugRunning();
    void debugStopped();
    // For pages to connect to; nothing raises it.
    void debugUpdate();
    // Raised only by the ARM IDE's page object; pages of either IDE may connect to it.
    void debugTerminalTextAppended(const QString &text);
    void terminalEmulatorTextAppended(const QString &text);
    void userSettingChanged(const QString &name, const QString &value);
    void sessionSettingChanged(const QString &name, const QString &value);

private:
    CorvelWindow *mainWindow() const;
    // True, with a warning in the log, when a restricted page asks for the method.
    bool refused(const char *method) const;
    bool showMessageBox(int kind, const QString &heading, const QString &message);
    const ReleaseUpdateIcon *releaseIcon() const;
    QWidget *dialogParent() const;
    void rememberBrowseDirectory(const QString &chosen, bool isDirectory);
    QString browseStart(const QString &dir) const;
    template <typename Add>
    void outputBuildLogLines(const QString &text, Add add);

    QWidget *window;
    bool privileged = true;
    QString lastBrowseDirectory;
    QMap<QString, JavaScriptProcessObject *> processObjects;
};
