#pragma once
// The target of probes supplied as plug-ins: it loads the shared library that "DLLFileName"
// names, drives its ARMGenericDebugInterface object through the hardware target's connection,
// download, breakpoint and trace flows, and serves the plug-in's callbacks (its own target
// properties, log lines, progress, the terminal). One plug-in is loaded at a time: storing a new
// file name releases the one before.
#include "ARMGenericDebugInterface.h"
#include "target/hardware/ARMHardwareTargetInterface.h"

#include <memory>
#include <vector>

class ARMGenericTargetInterfaceDLLPropertyValue;
class ARMGenericTracepoint;
class TargetInterfacePropertyValue;
class XMLElement;

class ARMGenericTargetInterface : public ARMHardwareTargetInterface, public ARMGenericDebugInterfaceHelpers
{
public:
    ARMGenericTargetInterface(TargetInterfaceHelperFunctions *helperFunctions, bool cortexMOnly);
    ~ARMGenericTargetInterface() override;

    // Loading and releasing the plug-in.
    void loadPlugin(const QString &text);
    void releasePlugin();
    bool pluginLoaded() const { return loaded; }
    ARMGenericDebugInterface *plugin() const { return object; }

    // The target's answers.
    bool load(XMLElement *element) override;
    void properties(std::vector<PropertyValue *> &list) override;
    void savedProperties(std::vector<PropertyValue *> &list) override;
    QString implementation() override;
    bool hasConnections() override;
    QString connectionDescription() override;
    QStringList connections() override;
    int presentCount() override;
    TargetIcon icon() override;
    bool canConnectWithNSRST() override;
    bool canChangeDeviceWhileConnected() override;
    unsigned autoSWOSpeed(unsigned traceClock) override;
    unsigned genericDebugInterfaceProperty(const char *name);
    unsigned interfaceKind() override;

    // The hardware target's connection flow.
    void connectProbe(const QString &connection);
    bool setJTAGFrequency(unsigned hz);
    void disconnectProbe();
    void openAdapter(const QString &connection) override { connectProbe(connection); }
    void setMaximumJTAGFrequency(unsigned hz) override { setJTAGFrequency(hz); }
    void closeAdapter() override { disconnectProbe(); }
    std::unique_ptr<ARMDebugInterface> createDebugInterface(int kind, ARMCoreType coreType) override;
    void selectJTAGDevice(unsigned irPre, unsigned irPost, unsigned drPre, unsigned drPost) override;

    // JTAG through the plug-in's scans and single cycles.
    bool jtagAvailable() override;
    void resetTAP() override;
    unsigned maximumScanLength() override { return 8192; }
    void packScanChain(unsigned data, unsigned first, unsigned last) override;
    unsigned unpackScanChain(unsigned first, unsigned last) override;
    void fillScanChain(bool value, unsigned first, unsigned last) override;
    void scanIR(unsigned length, unsigned count) override;
    void scanDR(unsigned length, unsigned count) override;
    void setTMS(bool value) override { tmsLevel = value; }
    void setTDI(bool value) override { tdiLevel = value; }
    bool getTDO() override { return tdoLevel & 1; }
    void clockTCK() override;

    // Downloads and erases through the plug-in when it programs memory itself.
    void downloadFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential) override;
    void eraseAll() override;
    void eraseFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential) override;
    bool eraseAllBeforeLoad() override;
    void prepareLoader() override;
    void finishLoader() override;
    bool matchPartName(const QString &name) override;
    QStringList applicableLoaders() override;
    bool hasLoader() override;
    TargetMemoryInterface *loaderMemoryInterface() override;
    void insertBreakpointsIntoLoadFile(LoadFileInterface *loadFile) override;
    bool loadInProgress() override;

    // Breakpoints, watchpoints and trace points that the plug-in keeps, and its own trace.
    ARMBreakpoint *setBreakpoint(uint64_t address, uint32_t size, uint32_t value, uint32_t mask, uint32_t ignoreCount,
                                 uint32_t flags, bool hardware) override;
    void deleteBreakpoint(ARMBreakpoint *breakpoint) override;
    void insertBreakpoints() override;
    ARMRangedBreakpoint *makeDebugIOBreakpoint(uint32_t address, uint32_t length, uint32_t flags) override;
    void startTraceCapture() override;
    void stopTraceCapture() override;
    void initializeTrace() override;
    void decodeTrace() override;
    unsigned traceCapabilities() override;
    size_t tracePointCount() const { return tracePoints.size(); }
    // Real-time transfer through the plug-in's channels when it offers them, else the host's own
    // reading of the control block in target memory.
    void enableRTT(bool enable, uint32_t controlBlockAddress) override;
    void pollRTT(int channel, bool is64) override;

    // The plug-in's callbacks.
    PropertyHandle createChoiceProperty(const char *name, const char *choices, const char *group,
                                        const char *shortText, const char *longText, const char *defaultValue,
                                        int order) override;
    PropertyHandle createFileProperty(const char *name, const char *group, const char *shortText,
                                      const char *longText, const char *defaultValue, int order) override;
    PropertyHandle createIntegerProperty(const char *name, int minimum, int maximum, const char *suffix,
                                         const char *specialValueText, const char *group, const char *shortText,
                                         const char *longText, int defaultValue, int order) override;
    PropertyHandle createStringProperty(const char *name, const char *group, const char *shortText,
                                        const char *longText, const char *defaultValue, bool isList,
                                        int order) override;
    PropertyHandle createInfoProperty(const char *group, const char *shortText, const char *longText) override;
    PropertyHandle createInfoIntegerProperty(const char *suffix, const char *specialValueText, const char *group,
                                             const char *shortText, const char *longText) override;
    const char *propertyValue(PropertyHandle property) override;
    int propertyIntValue(PropertyHandle property) override;
    void setPropertyValue(PropertyHandle property, const char *value) override;
    void setPropertyIntValue(PropertyHandle property, int value) override;
    void message(const char *text, bool error) override;
    void startProgress(const char *text, unsigned total) override;
    void updateProgress(unsigned value) override;
    void finishProgress() override;
    unsigned symbolAddress(const char *name) override;
    void terminalWrite(const char *text) override;
    int terminalRead() override;
    void addPCSample(unsigned address) override;
    void addExecutionCount(unsigned address, unsigned count) override;
    const char *expandMacros(const char *text) override;
    void setDebugInterfaceProperty(const char *name, unsigned value) override;
    void decodeSWOData(const unsigned char *data, unsigned length) override;
    void setPropertyRefreshOnChange(PropertyHandle property, bool refresh) override;

    // The texts handed to the plug-in since the last disconnect.
    size_t textCopyCount() const { return textCopies.size(); }

private:
    struct PropertyRecord {
        std::unique_ptr<PropertyClass> propertyClass;
        std::unique_ptr<TargetInterfacePropertyValue> value;
    };
    PropertyHandle addProperty(std::vector<std::unique_ptr<PropertyRecord>> &list,
                               std::unique_ptr<PropertyClass> propertyClass, const QString &defaultValue);
    const char *copyText(const QString &text);
    void freeTextCopies();
    // Sets bit 0 for Thumb code: always on M profiles, else on addresses not a multiple of 4.
    uint32_t withThumbBit(uint32_t address);
    bool pluginLoads();
    bool pluginBreakpoints();
    bool pluginTraces();
    // The trace kind the project's trace interface type names.
    unsigned projectTraceKind();
    void erasePass(LoadFileInterface *file, const char *fileName, uint32_t total);
    void programPass(LoadFileInterface *file, const char *fileName, uint32_t total, bool useCopy);

    std::vector<std::unique_ptr<PropertyRecord>> userProperties;
    std::vector<std::unique_ptr<PropertyRecord>> infoProperties;
    std::vector<char *> textCopies;
    std::unique_ptr<PropertyClass> dllClass;
    std::unique_ptr<ARMGenericTargetInterfaceDLLPropertyValue> dllValue;
    std::unique_ptr<PropertyClass> hostClass;
    std::unique_ptr<TargetInterfacePropertyValue> hostValue;
    bool loaded = false;
    void *library = nullptr;
    ARMGenericDebugInterface *object = nullptr;
    unsigned char sendBits[1024] = {};
    unsigned char receiveBits[1024] = {};
    unsigned chainPosition[4] = {};
    unsigned char tmsLevel = 0, tdiLevel = 0, tdoLevel = 0;
    unsigned progressTotal = 0;
    bool loaderActive = false;
    std::vector<std::unique_ptr<ARMGenericTracepoint>> tracePoints;
};
