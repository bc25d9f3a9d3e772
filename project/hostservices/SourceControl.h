#pragma once
// The IDE's source-control object as far as the project model goes: the operation codes and
// action names, and the settings that let each operation run without its confirmation dialog.
#include <QString>

#include <memory>

class EnvironmentPropertyValue;
class PropertyClass;

class SourceControl
{
public:
    enum Operation { Commit, Update, Revert, Lock, Unlock, Add, Remove, Resolved, Get, OperationCount };
    enum Flags { RecursiveFlag = 0x10, ImmediateFlag = 0x20 };

    SourceControl();
    ~SourceControl();
    SourceControl(const SourceControl &) = delete;
    SourceControl &operator=(const SourceControl &) = delete;

    // "SourceControl" and the operation's word, then "Immediate" and "Recursive" for the flags.
    static QString actionName(int code);

    // The "Environment/Source Code Control/Immediate ..." setting of the code's operation (the
    // flags ignored), made on first use; null for a code that names no operation.
    EnvironmentPropertyValue *immediateSetting(int code);
    // Makes all nine settings, so that they are on their options page; returns the last one.
    EnvironmentPropertyValue *createImmediateSettings();

private:
    struct Setting;
    std::unique_ptr<Setting> settings[OperationCount];
};

// Bit 4 and bit 5 of an operation code.
inline bool isRecursive(int code)
{
    return code & SourceControl::RecursiveFlag;
}
inline bool isImmediate(int code)
{
    return code & SourceControl::ImmediateFlag;
}
