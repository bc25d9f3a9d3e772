#pragma once
// The loader's working state for one run: the selected target, the load files to write, and
// the connect, download and verify operations over them.
#include "base/core/Path.h"
#include "base/loadfile/LoadFileList.h"
#include "script/ESClass.h"
#include "simulator/targetinterface/ARMTargetInterfaceFactory.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class ARMDebugger;
class DebuggerBreakpoint;
class ElfDwarfFrame;
class TextVariableView;
struct EvaluationContext;
class TextTargetIOServerTerminal;
class QDomElement;
class TargetInterface;

class Loader : public ESClass
{
public:
    Loader();
    ~Loader() override;

    // Takes ownership; any earlier target is disconnected and deleted first.
    void setTarget(std::unique_ptr<TargetInterface> target);

    // Where targets come from: the factory, the user's target list ("Target/Targets", XML with an
    // "objects" root) and the definition-file keys already set up ("Target/Initialised Targets").
    void setTargetSources(ARMTargetInterfaceFactory *factory, const QString &userTargets,
                          const QStringList &initialisedTargets);
    bool createTarget(const QString &className);
    bool createTargetFromDefinition(const QDomElement &element);
    // By user target name, definition-file name, factory class or factory identifier.
    void selectTarget(const QString &name);
    QString targetList();
    TargetInterface *target() const;
    void connect();
    void disconnect();

    LoadFileList &loadFiles() { return loadFileEntries; }
    // The "-loader" option: download through that loader of the target instead of its own flow.
    void setLoaderName(const QString &name) { loaderName = name; }
    void download(bool eraseAll, bool download, bool verify);

    void loadSourceFile(const QString &path);
    QString sourceLine(const QString &path, int line);
    // The disassembly settings of the "Debug" object, which the debugger reads back.
    bool disassemblyShowsLabels() const { return showLabels; }
    bool disassemblyShowsSource() const { return showSource; }
    // Kept as settings of the "Debug" disassembly method; the listing does not use them.
    int disassemblyBytesBefore() const { return bytesBefore; }
    int disassemblyBytesAfter() const { return bytesAfter; }
    // The factory's record of the selected target's class; null when none matched.
    const ARMTargetInterfaceFactory::TargetKindEntry *selectedTargetEntry() const { return targetEntry; }
    uint64_t locatedStackPointer() const { return locatedSP; }

    // The "Debug" script object of a debug run: its debugger, its terminal and one pass of its
    // event loop (for wait); null outside a run.
    void setDebugRun(ARMDebugger *debugger, TextTargetIOServerTerminal *terminal, std::function<void()> poll);
    ESObjectRecord *install(ESContext *context) override;
    // A name the "Debug" object does not have is a mistyped method: the error names it and lists the methods.
    ESValue get(ESContext *context, ESObjectRecord *object, ESName *name) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;
    // Methods that need the program stopped, or running, refuse otherwise.
    void checkState(int method);
    // Shows frame 0 where the program stopped and takes the stopped state.
    void onStopped();
    void locate(int frame);
    // Whether the program stopped on the breakpoint: hit, or halted in front of its instruction,
    // which a target need not count as a hit.
    bool stoppedAt(DebuggerBreakpoint *breakpoint);
    bool isStopped() const { return stopped; }
    // Commands from a script file or piped input: go and the steps return at once, and every later
    // method but those about the run itself (wait, stopped, breaknow), echo and the print settings
    // first waits for the stop they run to (so a quit at a script's end sees its last step end),
    // unless the script has waited itself (wait): then the methods that need a stop refuse a
    // running program, as typed ones do, and quit ends the run as it is.
    void setWaitsForStops(bool waits) { waitsForStops = waits; }
    // The names of the "Debug" object's methods, in their order.
    static QStringList methodNames();

    struct BreakpointRecord
    {
        int number;
        DebuggerBreakpoint *breakpoint;
        bool expression;
        QString text;
        int line;
    };
    BreakpointRecord &addBreakpoint(DebuggerBreakpoint *breakpoint);
    BreakpointRecord *findBreakpoint(int number);
    BreakpointRecord *findBreakpointByObject(DebuggerBreakpoint *breakpoint);

private:
    void downloadThroughTarget(TargetInterface *target, bool eraseAll, bool download, bool verify);
    void downloadThroughLoader(TargetInterface *target, bool download, bool verify);

    QList<QDomElement> userTargetElements();
    QList<QDomElement> definitionFileElements();
    // A definition element's name, or its class's display name when it has none; its key.
    QString definitionDisplayName(const QDomElement &element, QString &key) const;

    void callMethod(ESContext *context, int method, int argc, ESValue *argv);
    QString recordLine(const BreakpointRecord &record);
    void printLine(const QString &text);
    ARMDebugger &runDebugger();
    Path breakpointSource(const QString &file);
    ElfDwarfFrame *locatedFrameObject();
    EvaluationContext locatedScope();
    // A view with the print settings, for one call's radix, strings flag and floating format.
    TextVariableView printView(int radix, bool strings, const QString &floatFormat) const;
    void printExpression(ESContext *context, int argc, ESValue *argv);
    QStringList registerSetNames() const;
    QStringList registerSet(const QString &name) const;
    void printRegisters(const QString &name);
    QStringList callStackLines();
    QStringList exceptionLines();
    void locateRegisters(ESContext *context, const ESValue &array);
    // Polls the target until the program stops or the run is ending.
    void awaitStop();

    ARMDebugger *debugger = nullptr;
    // The "Debug" object of the script context installed last.
    ESObjectRecord *debugObject = nullptr;
    TextTargetIOServerTerminal *terminal = nullptr;
    std::function<void()> pollTarget;
    bool stopped = false;
    bool waitsForStops = false;
    // A wait of the script ended with the program still running: the script watches the run itself.
    bool runWatched = false;
    int printRadix = 16;
    int printArrayLimit = 32;
    bool printStrings = true;
    int nextBreakpointNumber = 1;
    std::vector<BreakpointRecord> breakpointRecords;
    bool sourceMode = true;
    QString printFloatFormat = QStringLiteral("%g");
    int locatedFrame = 0;
    QString locatedFile;
    int locatedLine = 0;
    uint64_t locatedPC = 0, locatedSP = 0;
    int sourceLinesBefore = 0, sourceLinesAfter = 0;
    bool showLabels = true, showSource = true;
    int bytesBefore = 0, bytesAfter = 0;

    std::unique_ptr<TargetInterface> selectedTarget;
    const ARMTargetInterfaceFactory::TargetKindEntry *targetEntry = nullptr;
    ARMTargetInterfaceFactory *factory = nullptr;
    QString userTargetsText;
    QStringList initialisedTargetKeys;
    LoadFileList loadFileEntries;
    QString loaderName;
    QString sourceCachePath;
    QStringList sourceCacheLines;
};
