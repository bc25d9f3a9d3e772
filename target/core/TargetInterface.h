#pragma once
// The abstract connection to one debug or download target (a probe-driven board, the simulator,
// a GDB server, a serial loader, a host process): its properties, project binding, memory map,
// load nesting, event scripts, script object and the erase, program and verify flows.
#include "base/core/CachedFile.h"
#include "base/core/Path.h"
#include "base/loadfile/MemorySegmentList.h"

#include <QDateTime>
#include "TargetIcon.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ConnectionPropertyClass;
class ESContext;
class LoadFileInterface;
class LoadFileSections;
class ProjectElement;
class PropertyClass;
class PropertyValue;
class ProjectSystem;
class StandardProjectSystem;
class TargetInterfaceHelperFunctions;
class TargetInterfacePropertyValue;
class TargetJTAGInterface;
class TargetMemoryInterface;
class TargetRegisterInterface;
class XMLElement;
struct ESObjectRecord;
struct ESValue;
struct TargetScriptCall;

class TargetInterface
{
public:
    TargetInterface(unsigned interfaceKind, const QString &name, TargetInterfaceHelperFunctions *helperFunctions);
    TargetInterface(const TargetInterface &) = delete;
    TargetInterface &operator=(const TargetInterface &) = delete;
    virtual ~TargetInterface();

    // Properties, project binding and connection.
    virtual void setProjectSystem(StandardProjectSystem *system);
    virtual void save(XMLElement *element);
    virtual bool load(XMLElement *element);
    virtual bool hasConnections();
    virtual QString connectionDescription();
    virtual QStringList connections();
    virtual void setConnection(const QString &text);
    virtual QString connectionName();
    virtual void connect(const QString &connection, bool reconnecting) = 0;
    virtual void connectTo(const QString &connection);
    virtual void disconnect() = 0;
    virtual bool connected() = 0;
    // True once an established connection has been lost.
    virtual bool connectionLost();
    // True when the connection can vanish without notice, so that its user polls connectionLost.
    virtual bool needsDisconnectionPolling() { return false; }
    virtual bool isStopped() = 0;
    virtual void debugBegin();
    virtual void debugEnd();

    // Memory.
    // The interface loads go through: a flash loader's while one is active, else the target's own.
    virtual TargetMemoryInterface *memoryInterface() = 0;
    virtual TargetMemoryInterface *targetMemoryInterface() = 0;
    virtual TargetMemoryInterface *eepromMemoryInterface();
    virtual QStringList applicableLoaders();
    // True when the target can program its memory: through one of its loaders, or itself.
    virtual bool hasLoader();
    // Makes the named loader the one loads go through; an empty name the target's default.
    virtual void selectLoader(const QString &text);
    // The memory interface of the selected loader; the target's own where it has no loaders.
    virtual TargetMemoryInterface *loaderMemoryInterface();
    virtual TargetMemoryInterface *debugMemoryInterface();
    virtual void flush();
    virtual TargetRegisterInterface *registers();
    virtual bool matchPartName(const QString &name);
    virtual unsigned interfaceKind();
    virtual unsigned setInterfaceKindBits(unsigned mask, bool on);

    // Execution control.
    // Resets the core, leaving it halted when stayStopped is set and prepared for a download when
    // forDownload is.
    virtual void resetTarget(bool stayStopped, bool forDownload) = 0;
    virtual void go() = 0;
    virtual void runFrom(bool flag, uint64_t address, bool stay) = 0;
    virtual bool attach();
    virtual void stepInstruction() = 0;
    virtual void stop() = 0;
    virtual void invalidateCaches(bool flag) = 0;
    // The status-bar text after a stop (a core's security state, say); none by default.
    virtual QString stopStatusText() { return QString(); }
    // The cycle (or instruction) counter of targets that have one; a target without one neither
    // counts nor changes.
    virtual bool cycleCountEnabled() { return false; }
    virtual void setCycleCounter(bool /*enable*/, bool /*reset*/) {}
    // A project debugged over the target left the session with that message; targets that keep
    // state per debugged project drop it here.
    virtual void projectFailed(ProjectElement * /*project*/, const QString & /*configuration*/,
                               const QString & /*message*/) {}
    virtual uint64_t cycleCount() { return 0; }
    virtual void prepareLoad();
    virtual void finishLoad();

    // Erase, lock, unlock, download and verify, each in its logged operation frame.
    virtual void eraseAll();
    // True when a download erases the whole memory once instead of under each file.
    virtual bool eraseAllBeforeDownload() { return false; }
    // Probe targets write their software breakpoints into the file's section copies.
    virtual void insertSoftwareBreakpoints(LoadFileInterface *) {}
    virtual void eraseAllOfKind(TargetMemoryInterface *memory, const QString &kind);
    virtual void eraseRange(TargetMemoryInterface *memory, MemorySegmentList &erased, uint64_t address,
                            uint32_t size);
    virtual void lockAll();
    virtual void lockAllOfKind(TargetMemoryInterface *memory, const QString &kind);
    virtual void lockRange(TargetMemoryInterface *memory, uint64_t address, uint32_t size);
    virtual void unlockAll();
    // True when all non-volatile memory is blank; a target without a blank check throws.
    virtual bool blankCheck();
    virtual void unlockAllOfKind(TargetMemoryInterface *memory, const QString &kind);
    virtual void unlockRange(TargetMemoryInterface *memory, uint64_t address, uint32_t size);
    virtual void eraseFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential);
    virtual void downloadFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential);
    // Reads back the memory the file's sections occupy, as new sections appended to `uploaded`,
    // inside a log group of its own; nothing for a file that cannot be read.
    virtual void upload(LoadFileInterface *file, const char *fileName, LoadFileSections &uploaded);
    virtual void checkLoadFileFits(LoadFileInterface *file);
    virtual bool verifyFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential);

    // Scripts.
    virtual void registerScriptFunctions(ESContext *context, ESObjectRecord *object);
    virtual void callScriptFunction(ESContext *context, TargetInterfaceHelperFunctions *helper,
                                    const TargetScriptCall &call, ESValue *result);
    virtual TargetIcon icon();
    // Probes of this kind found attached; 0 when the kind cannot tell.
    virtual int presentCount();
    virtual bool isConnected();
    virtual bool reset(bool forDownload);
    virtual bool hasDebugInterfaceResetScript();
    virtual bool debugInterfaceReset();
    virtual bool attachScript();
    virtual bool goScript();
    virtual bool stopScript();
    virtual bool debugBeginScript();
    virtual bool debugEndScript();
    virtual bool connectScript();
    virtual bool disconnectScript();
    virtual bool loadBeginScript();
    virtual bool loadEndScript();
    virtual void properties(std::vector<PropertyValue *> &list);
    virtual void savedProperties(std::vector<PropertyValue *> &list);
    // The names of the entries the extras script gives while connected; their scripts are kept
    // for runExtraScript, which runs the first entry of the name.
    virtual QStringList runExtrasScript();
    virtual void runExtraScript(const QString &name);
    virtual QString formatAddress(uint64_t address);
    virtual void setProject(ProjectElement *project, const QString &configuration);
    virtual void setConnected(bool flag);
    virtual bool isNoLoadSection(const char *name, uint64_t address, uint32_t size);
    virtual bool isLoading();
    virtual QString loaderConfiguration();
    // The loader configurations a debug start downloads through, one after the other; a target
    // without them downloads once, through the empty one.
    virtual QStringList loaderConfigurations() { return {QString()}; }
    virtual void selectLoaderConfiguration(const QString &) {}
    // True when a restart finds the program still in target memory.
    virtual bool canRestartWithoutReload() { return false; }
    virtual bool projectPropertyEquals(const QString &name, bool expand, const QString &configuration,
                                       const QString &text);
    virtual void *rttInterface();
    virtual void *commsInterface();
    [[noreturn]] virtual void throwError(const QString &text);
    [[noreturn]] virtual void throwError(const std::string &text);
    [[noreturn]] virtual void throwError(const char *text);

    // Project properties of the target's project; empty when the target is not bound to one.
    QString propertyValue(PropertyClass *propertyClass, bool expand, const QString &configuration = QString());
    QString getProjectProperty(const QString &name, bool expand, const QString &configuration = QString());
    // The text with its "$(...)" references expanded by the callback object; as it stands without one.
    QString expandMacros(const QString &text);
    // The name the project system gives the bound project's debug session; probe and simulator
    // targets key their sessions by it.
    QString projectSystemValue();
    void setDeviceTypeProperty(const QString &text);
    QString deviceType() const;

    // Load nesting: only the outermost pair prepares and finishes the load and runs its scripts.
    void beginLoad(const void *loadContext);
    void endLoad();
    MemorySegmentList &memorySegments();
    void clearMemorySegmentsCache();
    void checkLoadSectionsFit(TargetMemoryInterface *memoryInterface, const LoadFileSections &sections);
    void reconnect();
    void callPollHook();
    void setPollHook(void (*hook)(TargetInterface *)) { pollHook = hook; }

    // Section workers of the load flows; no log group of their own.
    void programSections(TargetMemoryInterface *memory, MemorySegmentList &erased, const LoadFileSections &sections,
                         uint32_t total, bool useCopy, bool differential);
    bool verifySections(TargetMemoryInterface *memory, MemorySegmentList &erased, const LoadFileSections &sections,
                        uint32_t total, bool useCopy, bool differential);
    void eraseSections(TargetMemoryInterface *memory, MemorySegmentList &erased, const LoadFileSections &sections,
                       uint32_t total, bool useCopy, bool differential, bool skipUnneededErase);
    void lockSections(TargetMemoryInterface *memory, const LoadFileSections &sections, uint32_t total);
    void unlockSections(TargetMemoryInterface *memory, const LoadFileSections &sections, uint32_t total);
    // Reads back the ranges of the sections, except no-load ones, as new sections appended to
    // `uploaded`, which owns them; nothing without a memory interface.
    void uploadSections(TargetMemoryInterface *memory, const LoadFileSections &sections, uint32_t total,
                        LoadFileSections &uploaded);

    // Event scripts.
    QString targetScriptFilePath();
    QString loadTargetScriptText(QString &path, bool quiet);
    bool runTargetScript(const QString &groupTitle, const QString &scriptText, bool quiet, const QString &name);
    QStringList executeScript(const QString &groupTitle, const QString &scriptText, bool quiet,
                              const QStringList &arguments);
    void registerScriptFunction(ESContext *context, ESObjectRecord *object, const char *name,
                                const char *qualifiedName, int argumentCount, int flags, int id,
                                const char *helpText);
    // One member of the low-level debug family by selector (50-72; 51 and 52 define each other's
    // function, 58 both names of its id), and the whole family.
    void registerARM7JTAGScriptFunction(ESContext *context, ESObjectRecord *object, int selector);
    void registerARM7JTAGScriptFunctions(ESContext *context, ESObjectRecord *object);
    static void registerScriptProperties(ProjectSystem *projectSystem);
    // The bypass-bit options of the JTAG chain, in the order the readers below take them.
    static void registerJTAGChainProperties(ProjectSystem *projectSystem);
    // Scripts reach host files only below the project's and the target's own folders unless this is set.
    void setScriptFileAccessUnrestricted(bool on) { scriptFileAccessUnrestricted = on; }

    // The bypass bits around the device in a JTAG chain, from the project of the JTAG part's target.
    static unsigned jtagPadPreIR(TargetJTAGInterface *jtag);
    static unsigned jtagPadPostIR(TargetJTAGInterface *jtag);
    static unsigned jtagPadPreDR(TargetJTAGInterface *jtag);
    static unsigned jtagPadPostDR(TargetJTAGInterface *jtag);

    // Memory-map checks.
    bool isReadOnlyRange(TargetMemoryInterface *memory, uint64_t address, uint32_t length);
    bool checkRangeAccess(TargetMemoryInterface *memory, uint64_t start, uint32_t length, bool forRead,
                          const MemorySegment *&segment);

    TargetInterfaceHelperFunctions *helper() const { return helperFunctions; }
    // The host's event processing, once; every wait loop of the debug layers calls it each pass so
    // that the host stays responsive. Nothing without a host.
    void idleCallback();
    StandardProjectSystem *boundProjectSystem() const { return projectSystem; }
    ProjectElement *boundProject() const { return project; }
    const QString &boundConfiguration() const { return configuration; }
    const QString &targetName() const { return name; }
    void setTargetName(const QString &text) { name = text; }
    bool debugSessionIsActive() const { return debugSessionActive; }
    // The ranges known to be erased in the current load.
    MemorySegmentList &erasedRangeList() { return erasedRanges; }

protected:
    // The event script of a property: true when it is empty, else the script's result.
    bool runEventScript(const char *propertyName, const QString &groupTitle, const QString &logName);
    // Runs a whole-memory flow on the Flash and EEPROM memories that are there (and, to erase, need it).
    void forEachWholeMemory(bool eraseOnly, const char *flashCaption, const char *eepromCaption,
                            void (TargetMemoryInterface::*operation)());
    void runWholeMemoryStep(TargetMemoryInterface *memory, const QString &caption,
                            void (TargetMemoryInterface::*operation)());
    // The host file a script names, macros expanded; throws when it lies outside the allowed folders.
    QString scriptFilePath(const QString &name);

private:
    struct MemorySegmentCacheEntry {
        ProjectElement *project;
        QString configuration;
        std::unique_ptr<MemorySegmentList> segments;
    };

    QString name;
    unsigned kind;
    std::unique_ptr<PropertyClass> deviceTypeProperty;
    std::unique_ptr<TargetInterfacePropertyValue> deviceTypeValue;
    std::unique_ptr<ConnectionPropertyClass> connectionProperty;
    std::unique_ptr<TargetInterfacePropertyValue> connectionValue;
    TargetInterfaceHelperFunctions *helperFunctions;
    const void *loadContext = nullptr;
    int loadNesting = 0;
    MemorySegmentList erasedRanges;
    MemorySegmentList wholeMemoryErasedRanges;
    bool debugSessionActive = false;
    QStringList extras;
    StandardProjectSystem *projectSystem = nullptr;
    ProjectElement *project = nullptr;
    QString configuration;
    void (*pollHook)(TargetInterface *);
    CachedFile scriptFileCache;
    std::vector<MemorySegmentCacheEntry> memorySegmentCache;
    bool scriptFileAccessUnrestricted = false;
};

