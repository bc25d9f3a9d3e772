#pragma once
// The script classes the main window registers in every script context. They live as long as the
// process: scripts may hold their objects past the window.
class BinaryFileESClass;
class BuildESClass;
class BuiltinScript;
class DebugScriptObjectClass;
class QObjectESClass;
class ZuvikSysESClass;

struct CorvelWindowScriptClasses {
    BuiltinScript *builtinScript = nullptr;
    DebugScriptObjectClass *debugScriptClass = nullptr;
    ZuvikSysESClass *sysScriptClass = nullptr;
    BinaryFileESClass *binaryFileScriptClass = nullptr;
    BuildESClass *buildScriptClass = nullptr;
    // "corvel" over the page object; made by the first registration.
    QObjectESClass *scriptObject = nullptr;
};
