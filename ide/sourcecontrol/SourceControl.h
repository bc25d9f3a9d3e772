#pragma once
// The IDE's source-control object: the "Version Control" log where every source-control operation
// records what it asked and what came back, the operation codes and action names, the settings that
// let each operation run without its confirmation dialog, and the provider's extra commands.
#include <QObject>
#include <QString>

#include <memory>

class BuildLog;
class BuildLogItem;
class EnvironmentPropertyValue;
class PropertyClass;

class SourceControl : public QObject
{
    Q_OBJECT

public:
    enum Operation { Commit, Update, Revert, Lock, Unlock, Add, Remove, Resolved, Get, OperationCount };
    enum Flags { RecursiveFlag = 0x10, ImmediateFlag = 0x20 };

    SourceControl();
    ~SourceControl() override;

    // The IDE's one, living until the process ends as the settings do.
    static SourceControl &instance();
    SourceControl(const SourceControl &) = delete;
    SourceControl &operator=(const SourceControl &) = delete;

    // The "Environment/Source Code Control/Immediate ..." setting of the code's operation (the
    // flags ignored), made on first use; null for a code that names no operation.
    EnvironmentPropertyValue *immediateSetting(int code);
    // Makes all nine settings, so that they are on their options page; returns the last one.
    EnvironmentPropertyValue *createImmediateSettings();

    // The log, made when first needed and registered under "Version Control" with the main window
    // whenever that window does not show it yet.
    void ensureLog();
    BuildLog *log();
    bool groupOpen() const;
    // A group of the log whose line is also written as plain output.
    BuildLogItem *beginGroup(const QString &text, int flags);
    void endGroup(const QString &text);
    // The open group's number of steps and the step reached, repainted when they change; every
    // 200 steps the interface catches up, without user input.
    void setProgressMaximum(int count);
    void setProgress(int step);

    // Runs one of the current provider's extra commands in a log group of its own; a failure is
    // shown with the command the provider ran and what it returned.
    void runExtraCommand(const QString &name);
    // The provider's last command and what it returned, as an error of the open group, which then
    // ends as a failure.
    void addFailure();

public slots:
    void showLog();

private:
    struct Setting;
    std::unique_ptr<Setting> settings[OperationCount];
    std::unique_ptr<BuildLog> versionControlLog;
};

// "Command:", the provider's last command, the label and the provider's last error, as the error
// boxes of source-control operations show them.
QString sourceControlFailureText(const QString &errorLabel);
// The common error box of a failed provider operation.
void reportSourceControlFailure();
// The error box of a failed operation with the header, the provider's last command and what it
// returned, OK and Cancel (the default); true when the user chose Cancel.
bool askAfterSourceControlFailure(const QString &header);

// Bit 4 and bit 5 of an operation code.
inline bool isRecursive(int code)
{
    return code & SourceControl::RecursiveFlag;
}
inline bool isImmediate(int code)
{
    return code & SourceControl::ImmediateFlag;
}
// The operation of a code without its Recursive and Immediate bits.
inline int baseOperation(int code)
{
    return code & ~(SourceControl::RecursiveFlag | SourceControl::ImmediateFlag);
}
