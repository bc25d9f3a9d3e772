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

public slots:
    QString getEnvironmentSetting(const QString &name) const;
    void setEnvironmentSetting(const QString &name, const QString &value);
    QString getUserSetting(const QString &name) const;
    void setUserSetting(const QString &name, const QString &value);
    void removeUserSetting(const QString &name);
    QString getSessionSetting(const QString &name) const;
    void setSessionSetting(const QString &name, const QString &value);
    void removeSessionSetting(const QString &name);
    QString getSystemMacro(const QString &name) const;
    QString getGlobalMacro(const QString &name) const;
    // An empty value removes the macro.
    void setGlobalMacro(const QString &name, const QString &value);
    QString replaceMacros(const QString &string) const;
    // False when the open failed.
    bool openSolution(const QString &filename, bool clearBuildLog);
    bool openSolution(const QString &filename) { return openSolution(filename, true); }
    bool reloadSolution();
    bool setSolutionAttribute(const QString &name, const QString &value);
    // The open solution's attribute; a null text without a solution or such an attribute.
    QString getSolutionAttribute(const QString &name) const;
    bool setActiveProject(const QString &name);
    QString getActiveProject() const;
    void activateAction(const QString &name);
    // The solutions and files opened last, newest first, at most the count (all for 0 or less);
    // empty without the IDE's main window.
    QVariantList getRecentSolutions(int maximumItems) const;
    QVariantList getRecentFiles(int maximumItems) const;
    // The news items, newest publication first, dated by publication.
    QVariantList getNewsFeed(int maximumItems) const;
    // "major.minor.revision" of the newer release and its download address; empty when none is known.
    QString getReleaseUpdateURL() const;
    QString getReleaseUpdateVersion() const;
    uint getNumberOfPackagesInstalled() const;
    // Installed packages with a newer version, at most the count (all for 0 or less).
    QVariantList getPackageUpdates(int maximumItems) const;
    // The links of installed packages' documentation whose group, address and title match the
    // regular expressions whole (an empty one matches all).
    QVariantList getPackageFiles(int maximumItems, const QString &groupFilter, const QString &urlFilter,
                                 const QString &titleFilter) const;
    QVariantList getPackageFiles(int maximumItems, const QString &groupFilter, const QString &urlFilter) const
    {
        return getPackageFiles(maximumItems, groupFilter, urlFilter, QString());
    }
    QVariantList getPackageFiles(int maximumItems, const QString &groupFilter) const
    {
        return getPackageFiles(maximumItems, groupFilter, QString(), QString());
    }
    QVariantList getPackageFiles(int maximumItems) const
    {
        return getPackageFiles(maximumItems, QString(), QString(), QString());
    }
    QVariantMap getPackageDetails(const QString &name) const;
    void installPackages(const QStringList &packageNames);
    void updatePackages(const QStringList &packageNames);
    QString getCorvelName() const;
    QString getCorvelVersion() const;
    int getCorvelTargetNumber() const;
    // Through the main window's link dispatch; a restricted page may not follow command links.
    void openURL(const QString &url);
    // Asks the dialog that shows the page to end with the status.
    void closeWindow(int status) { emit closeWindowRequested(status); }
    // True when the box was closed with "OK".
    bool showWarningMessageBox(const QString &heading, const QString &message);
    bool showWarningMessageBox(const QString &heading) { return showWarningMessageBox(heading, QString()); }
    bool showErrorMessageBox(const QString &heading, const QString &message);
    bool showErrorMessageBox(const QString &heading) { return showErrorMessageBox(heading, QString()); }
    QString getCurrentDeviceName() const { return QString(); }
    // The value of an expression in the innermost frame of the stopped program: scalars, maps for
    // structures and lists for arrays; invalid without a debug session or when it does not parse.
    QVariant evaluateDebuggerExpression(const QString &expression);
    void debugLocateToPC(const QVariant &address);
    QString readFileToString(const QString &path, const QString &encoding) const;
    QString readFileToString(const QString &path) const { return readFileToString(path, QStringLiteral("UTF-8")); }
    // True when the file could be opened for writing.
    bool writeStringToFile(const QString &path, const QString &str, const QString &encoding);
    bool writeStringToFile(const QString &path, const QString &str)
    {
        return writeStringToFile(path, str, QStringLiteral("UTF-8"));
    }
    // The file dialogs start in the folder given, else where the last one ended; empty when cancelled.
    QString browseExistingDirectory(const QString &caption, const QString &dir);
    QString browseExistingDirectory(const QString &caption) { return browseExistingDirectory(caption, QString()); }
    QString browseExistingDirectory() { return browseExistingDirectory(QString(), QString()); }
    QString browseExistingFileName(const QString &caption, const QString &dir, const QString &filter);
    QString browseExistingFileName(const QString &caption, const QString &dir)
    {
        return browseExistingFileName(caption, dir, QString());
    }
    QString browseExistingFileName(const QString &caption) { return browseExistingFileName(caption, QString(), QString()); }
    QString browseExistingFileName() { return browseExistingFileName(QString(), QString(), QString()); }
    QStringList browseExistingFileNames(const QString &caption, const QString &dir, const QString &filter);
    QStringList browseExistingFileNames(const QString &caption, const QString &dir)
    {
        return browseExistingFileNames(caption, dir, QString());
    }
    QStringList browseExistingFileNames(const QString &caption)
    {
        return browseExistingFileNames(caption, QString(), QString());
    }
    QStringList browseExistingFileNames() { return browseExistingFileNames(QString(), QString(), QString()); }
    QString browseSaveFileName(const QString &caption, const QString &dir, const QString &filter);
    QString browseSaveFileName(const QString &caption, const QString &dir) { return browseSaveFileName(caption, dir, QString()); }
    QString browseSaveFileName(const QString &caption) { return browseSaveFileName(caption, QString(), QString()); }
    QString browseSaveFileName() { return browseSaveFileName(QString(), QString(), QString()); }
    bool makeDirectory(const QString &dir);
    bool removeDirectory(const QString &dir);
    bool removeDirectoryAndContents(const QString &dir);
    // Entry names with "." and "..", without hidden ones, ignoring case in their order; the filter
    // holds wildcard patterns separated by ";" or blanks.
    QStringList getDirectoryList(const QString &path, const QString &filter) const;
    QStringList getDirectoryList(const QString &path) const { return getDirectoryList(path, QString()); }
    bool removeFile(const QString &filename);
    bool fileExists(const QString &filename) const;
    // Empty when the text does not parse.
    QString formatXMLString(const QString &xml, int indent, const QString &doctype) const;
    QString formatXMLString(const QString &xml, int indent) const { return formatXMLString(xml, indent, QString()); }
    QString formatXMLString(const QString &xml) const { return formatXMLString(xml, 2, QString()); }
    void clearBuildLog();
    void beginBuildLogGroup(const QString &text);
    void endBuildLogGroup();
    // One log entry per line of the text, empty lines included.
    void outputBuildLogMessage(const QString &text);
    void outputBuildLogWarning(const QString &text);
    void outputBuildLogError(const QString &text);
    void outputToScriptConsole(const QString &text);
    bool debugIsStopped() const;
    bool debugIsRunning() const;
    // Runs the program with the arguments, never through a shell, to its end or the time limit
    // (-1: none): "status", "stdout" and "stderr", or "error" ("failed to start", "timeout", "fault",
    // or "refused" for a restricted page).
    QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs, const QVariantMap &environmentSettings, bool inheritEnvironment,
                      const QString &encoding);
    QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs, const QVariantMap &environmentSettings, bool inheritEnvironment)
    {
        return spawn(program, arguments, workingDirectory, timeoutMsecs, environmentSettings, inheritEnvironment,
                     QString());
    }
    QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs, const QVariantMap &environmentSettings)
    {
        return spawn(program, arguments, workingDirectory, timeoutMsecs, environmentSettings, true, QString());
    }
    QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory,
                      int timeoutMsecs)
    {
        return spawn(program, arguments, workingDirectory, timeoutMsecs, QVariantMap(), true, QString());
    }
    QVariantMap spawn(const QString &program, const QStringList &arguments, const QString &workingDirectory)
    {
        return spawn(program, arguments, workingDirectory, -1, QVariantMap(), true, QString());
    }
    QVariantMap spawn(const QString &program, const QStringList &arguments)
    {
        return spawn(program, arguments, QString(), -1, QVariantMap(), true, QString());
    }
    QVariantMap spawn(const QString &program) { return spawn(program, QStringList(), QString(), -1, QVariantMap(), true, QString()); }
    // Puts a process object into the page under the name; pages only.
    void createProcessObject(const QString &objectName, bool inheritEnvironment);
    void createProcessObject(const QString &objectName) { createProcessObject(objectName, false); }
    // Puts an object into the page under the name that follows the widget's visibility: the view
    // itself for ":window:", else the main window's first descendant of that object name. False
    // when there is no such widget or the object does not belong to a web view.
    bool createWidgetObject(const QString &objectName, const QString &widgetName);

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
