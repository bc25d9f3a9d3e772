#pragma once
// The host callbacks of a target interface: everything a target needs of the IDE or a
// command-line tool (log lines and groups, progress, questions, macros, the terminal, scripts
// and script value conversion) goes through this one object.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

class ESContext;
class ElfFile;
class LoadFileInterface;
class MemorySegmentList;
struct ESObjectRecord;
struct ESValue;
struct TargetScriptCall;

class TargetInterfaceHelperFunctions
{
public:
    virtual ~TargetInterfaceHelperFunctions();

    // A maximum below 0 keeps the current range.
    virtual void setProgress(int value, int maximum, const QString &caption, const QString &unit, bool flag) = 0;
    virtual void message(const QString &text, unsigned flags) = 0;
    virtual void error(const QString &text) = 0;
    virtual bool ask(const QString &text) = 0;
    virtual void logMessage(const QString &text, bool isError, bool flag) = 0;
    // The target's own properties changed (its device type, say); a host that shows them reads
    // them again. By default nothing is shown, so nothing happens.
    virtual void propertiesChanged();
    virtual void beginGroup(const QString &title, bool flagA, bool flagB, bool flagC) = 0;
    virtual void endGroup(const QString &text) = 0;
    // The user's stop request, polled by long operations.
    virtual bool hostFlag();
    // The option "Target/Enable Differential Download".
    virtual bool environmentFlag() = 0;
    virtual uint32_t evaluate(const QString &expression) = 0;
    virtual bool readProgramInstruction(uint64_t address, bool thumb, uint32_t &value) = 0;
    // What the host shows of a range the project's memory map forbids the probe to touch (a segment
    // of access None), in units of one, two or four bytes; false when it has nothing to show.
    virtual bool readNoAccessBytes(uint64_t address, uint32_t count, uint8_t *data);
    virtual bool readNoAccessHalfWords(uint64_t address, uint32_t count, uint16_t *data);
    virtual bool readNoAccessWords(uint64_t address, uint32_t count, uint32_t *data);
    virtual void processEvents() = 0;
    virtual bool runScript(const QString &text, const QString &filePath, const QString &name) = 0;
    virtual QStringList runScriptWithResult(const QString &text, const QString &filePath,
                                            const QStringList &arguments) = 0;
    virtual QString expandMacros(const QString &text) = 0;
    virtual QString expandMacrosNoDefaults(const QString &text) = 0;
    virtual QString expandMacrosWith(const QString &text, const QStringList &macros) = 0;
    virtual LoadFileInterface *openLoadFile(const QString &path, const QString &type);
    virtual void closeLoadFile(LoadFileInterface *file);
    // A flash loader's ELF file, displaced by the load offset, from the host's file cache; null when
    // it cannot be read. The target gives it back through releaseLoaderFile.
    virtual ElfFile *loadLoaderFile(const QString &path, uint64_t loadOffset);
    virtual void releaseLoaderFile(ElfFile *file);
    virtual QString formatAddress(uint64_t address) = 0;
    virtual QString formatSize(uint32_t bytes) = 0;
    // Empty when the user cancels.
    virtual QString chooseItem(const QString &title, const QString &label, const QStringList &items) = 0;
    // The next character of the debug terminal, or -1.
    virtual int terminalRead() = 0;
    virtual void terminalWrite(const QString &text) = 0;
    virtual void programSections(MemorySegmentList &ranges) = 0;
    // The address ranges trace is kept to, as start and end pairs; a host without them traces everything.
    virtual std::vector<std::pair<uint32_t, uint32_t>> traceAddressRanges();

    // Script functions and values.
    virtual void registerScriptFunction(ESContext *context, ESObjectRecord *object, const char *name,
                                        const char *qualifiedName, int argumentCount, int flags, int id,
                                        const char *helpText) = 0;
    virtual int callId(const TargetScriptCall &call) = 0;
    virtual void setUndefined(ESValue *result) = 0;
    virtual void setBoolean(ESValue *result, bool value) = 0;
    virtual void setNumber(ESValue *result, uint32_t value) = 0;
    // An 8-byte array in the byte order (0 little-endian).
    virtual void setUnsigned64(ESValue *result, uint64_t value, int byteOrder) = 0;
    virtual void setString(ESValue *result, const QString &text) = 0;
    virtual bool argBoolean(const TargetScriptCall &call, int index) = 0;
    // A number as 32 bits, an array as the bytes of an integer in the byte order, else 0xFFFFFFFF.
    virtual uint64_t argUnsigned(const TargetScriptCall &call, int index, int byteOrder) = 0;
    virtual int argByte(const TargetScriptCall &call, int index) = 0;
    virtual QString argString(const TargetScriptCall &call, int index) = 0;
    virtual void setByteArray(ESValue *result, const unsigned char *data, uint32_t size) = 0;
    // A new buffer, released with freeByteArray; null for no array.
    virtual unsigned char *argByteArray(const TargetScriptCall &call, int index, uint32_t &size) = 0;
    virtual void freeByteArray(unsigned char *buffer) = 0;
    virtual void setUint16Array(ESValue *result, const uint16_t *data, uint32_t count) = 0;
    virtual uint16_t *argUint16Array(const TargetScriptCall &call, int index, uint32_t &count) = 0;
    virtual void freeUint16Array(uint16_t *buffer) = 0;
    virtual void setUint32Array(ESValue *result, const uint32_t *data, uint32_t count) = 0;
    virtual uint32_t *argUint32Array(const TargetScriptCall &call, int index, uint32_t &count) = 0;
    virtual void freeUint32Array(uint32_t *buffer) = 0;
};
