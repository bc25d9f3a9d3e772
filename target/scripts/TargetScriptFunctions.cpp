// The native functions of the "TargetInterface" script object: execution control, memory,
// files, properties and unsigned arithmetic, as TargetInterface registers and executes them.
#include "base/core/AtomicFile.h"
#include "base/core/Crc32.h"
#include "base/core/HException.h"
#include "base/core/SystemServices.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/core/TargetScriptFunction.h"
#include "target/core/TargetScriptCall.h"
#include "target/memory/TargetMemoryInterface.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const TargetScriptFunction functions[] = {
    {0, "reset", 0, "<b>TargetInterface.reset()</b> resets the target, optionally executes the reset script and lets the target run. "},
    {1, "isStopped", 0, "<b>TargetInterface.isStopped()</b> returns true if the target is stopped."},
    {3, "stop", 0, "<b>TargetInterface.stop()</b> stops the target."},
    {2, "go", 0, "<b>TargetInterface.go()</b> allows the target to run."},
    {4, "peekByte", 1, "<b>TargetInterface.peekByte(address)</b> reads a byte of target memory from address and returns it."},
    {5, "pokeByte", 2, "<b>TargetInterface.pokeByte(address, data)</b> writes the byte data to address in target memory."},
    {6, "peekWord", 1, "<b>TargetInterface.peekWord(address)</b> reads a word as an unsigned integer from target memory from address and returns it."},
    {7, "pokeWord", 2, "<b>TargetInterface.pokeWord(address, data)</b> writes data as a word value to address in target memory."},
    {8, "peekUint16", 1, "<b>TargetInterface.peekUint16(address)</b> reads a 16-bit unsigned integer from target memory from address and returns it."},
    {9, "pokeUint16", 2, "<b>TargetInterface.pokeUint16(address, data)</b> writes data as a 16-bit value to address in target memory."},
    {11, "peekUint32", 1, "<b>TargetInterface.peekUint32(address)</b> reads a 32-bit unsigned integer from target memory from address and returns it."},
    {10, "pokeUint32", 2, "<b>TargetInterface.pokeUint32(address, data)</b> writes data as a 32-bit value to address in target memory."},
    {12, "peekBytes", 2, "<b>TargetInterface.peekBytes(address, length)</b> reads a block of bytes from target memory starting at address for length bytes and returns the result as an array containing the bytes read."},
    {13, "pokeBytes", 3, "<b>TargetInterface.pokeBytes(address, data)</b> writes the array data containing 8-bit data to target memory at address."},
    {14, "peekMultUint16", 2, "<b>TargetInterface.peekMultUint16(address, length)</b> reads length unsigned 16-bit integers from target memory starting at address and returns them as an array."},
    {15, "pokeMultUint16", 2, "<b>TargetInterface.pokeMultUint16(address, data)</b> writes the array data containing 16-bit data to target memory at address."},
    {16, "peekMultUint32", 2, "<b>TargetInterface.peekMultUint32(address, length)</b> reads length unsigned 32-bit integers from target memory starting at address and returns them as an array."},
    {17, "pokeMultUint32", 2, "<b>TargetInterface.pokeMultUint32(address, data)</b> writes the array data containing 32-bit data to target memory at address."},
    {18, "setBytes", 3, "<b>TargetInterface.setBytes(address, value, length)</b> writes length unsigned 8-bit integers of value to target memory at address."},
    {19, "setMultUint16", 3, "<b>TargetInterface.setMultUint16(address, value, length)</b> writes length unsigned 16-bit integers of value to target memory at address."},
    {20, "setMultUint32", 3, "<b>TargetInterface.setMultUint32(address, value, length)</b> writes length unsigned 32-bit integers of value to target memory at address."},
    {21, "eraseBytes", 2, "<b>TargetInterface.eraseBytes(address,length)</b> erases a length block of target memory starting at address."},
    {22, "delay", 1, "<b>TargetInterface.delay(ms)</b> waits for ms milliseconds"},
    {23, "message", 1, "<b>TargetInterface.message(message)</b> outputs a target interface message to the target log."},
    {24, "error", 1, "<b>TargetInterface.error(message)</b> terminates execution of the script and outputs a target interface error message to the target log."},
    {25, "readBinary", 1, "<b>TargetInterface.readBinary(filename)</b> reads a block of bytes from filename and returns them in an array."},
    {26, "writeBinary", 2, "<b>TargetInterface.writeBinary(array, filename)</b> write the bytes in array to filename."},
    {27, "setDeviceTypeProperty", 1, "<b>TargetInterface.setDeviceTypeProperty(type)</b> sets the target interface's Device Type property string to type. This would typically be used by a Connect Script to override the default Device Type property and provide a custom description of the connected target."},
    {28, "getProjectProperty", 1, "<b>TargetInterface.getProjectProperty(savename)</b> returns the value of the savename project property."},
    {29, "peekBinary", 3, "<b>TargetInterface.peekBinary(address, length, filename)</b> reads a block of bytes from target memory starting at address for length bytes and writes them to filename."},
    {30, "pokeBinary", 2, "<b>TargetInterface.pokeBinary(address, filename)</b> reads a block of bytes from filename and writes them to target memory starting at address."},
    {31, "getTargetProperty", 1, "<b>TargetInterface.getTargetProperty(savename)</b> returns the value of the savename target property."},
    {32, "setTargetProperty", 2, "<b>TargetInterface.setTargetProperty(savename)</b> set the value of the savename target property."},
    {33, "crc32", 2, "<b>TargetInterface.crc32(address, length)</b> reads a block of bytes from target memory starting at address for length bytes, generates a crc32 on the block of bytes and returns it."},
    {34, "expandMacro", 1, "<b>TargetInterface.expandMacro(string)</b> returns the string with macros expanded."},
    {35, "findByte", 3, "<b>TargetInterface.findByte(address, length, byte)</b> returns the index of the byte in the specified target memory range."},
    {36, "findNotByte", 3, "<b>TargetInterface.findNotByte(address, length, byte)</b> returns the index of the byte that isn't in the specified target memory range."},
    {37, "unsignedToString", 2, "<b>TargetInterface.unsignedToString(number, base=16)</b> returns the number as a base formatted string."},
    {38, "stringToUnsigned", 2, "<b>TargetInterface.stringToUnsigned(string, base=16)</b> returns the C style numeric string as a number."},
    {39, "unsignedOp", 3, "<b>TargetInterface.unsignedOp(op, number1, number2)</b> returns number1 op number2, op can be +,-,*,//,%,&amp;,|,^,&lt;&lt;,&gt;&gt;"},
};

// A script asks for lengths by number; more than this is refused instead of allocated.
constexpr uint32_t MaxScriptBlock = 256u * 1024 * 1024;

uint32_t checkedLength(uint64_t length)
{
    if (length > MaxScriptBlock)
        throw HException("Script memory block of " + std::to_string(length) + " bytes is too large");
    return uint32_t(length);
}

// An array the helper made for a script argument, released through the helper however the call ends.
template <typename T>
struct HelperArray {
    T *data;
    std::function<void(T *)> release;
    ~HelperArray() { release(data); }
};

// A file a script writes: complete or not at all, the old content kept until the new one is on disk,
// and every failure an error of the script's call.
class ScriptFileWriter
{
public:
    explicit ScriptFileWriter(const QString &name) : name(name), file(name)
    {
        if (!file.open(0666))
            fail();
    }
    void write(const unsigned char *bytes, uint32_t count)
    {
        if (!file.write(bytes, count))
            fail();
    }
    void commit()
    {
        if (!file.commit())
            fail();
    }

private:
    [[noreturn]] void fail() const
    {
        throw HException("cannot write " + name.toStdString() + ": " + std::strerror(errno));
    }

    QString name;
    AtomicFile file;
};

uint64_t unsignedOperation(const QString &op, uint64_t a, uint64_t b)
{
    if (op == "+")
        return a + b;
    if (op == "-")
        return a - b;
    if (op == "*")
        return a * b;
    // Division by zero has no defined result; 0 keeps the host alive.
    if (op == "//")
        return b ? a / b : 0;
    if (op == "%")
        return b ? a % b : 0;
    if (op == "&")
        return a & b;
    if (op == "|")
        return a | b;
    if (op == "^")
        return a ^ b;
    if (op == "<<")
        return a << (b & 63);
    if (op == ">>")
        return a >> (b & 63);
    return 0;
}

} // namespace

void TargetInterface::registerScriptFunction(ESContext *context, ESObjectRecord *object, const char *functionName,
                                             const char *qualifiedName, int argumentCount, int flags, int id,
                                             const char *helpText)
{
    helperFunctions->registerScriptFunction(context, object, functionName, qualifiedName, argumentCount, flags, id,
                                            helpText);
}

void TargetInterface::registerScriptFunctions(ESContext *context, ESObjectRecord *object)
{
    registerScriptFunctionTable(*this, context, object, "TargetInterface.prototype.", functions);
}

void TargetInterface::callScriptFunction(ESContext *, TargetInterfaceHelperFunctions *h, const TargetScriptCall &call,
                                         ESValue *result)
{
    TargetMemoryInterface *memory = targetMemoryInterface();
    const int order = memory ? memory->isBigEndian() : 0;
    auto arg = [&](int i) { return h->argUnsigned(call, i, order); };
    auto requireMemory = [&] {
        if (!memory)
            throwError("The target has no memory interface");
    };
    auto setWide = [&](uint64_t value) {
        if (memory && memory->wordSizeInBytes() == 8)
            h->setUnsigned64(result, value, order);
        else
            h->setNumber(result, uint32_t(value));
    };
    auto readBlock = [&](uint64_t address, uint32_t length) {
        requireMemory();
        std::vector<unsigned char> bytes(length);
        if (length && !memory->readBytes(address, length, bytes.data()))
            throwError(QString::asprintf("Cannot read target memory at 0x%08llx",
                                         static_cast<unsigned long long>(address)));
        return bytes;
    };
    switch (h->callId(call)) {
    case 0:
        resetTarget(false, false);
        break;
    case 1:
        h->setBoolean(result, isStopped());
        break;
    case 2:
        go();
        break;
    case 3:
        stop();
        break;
    case 4:
        requireMemory();
        h->setNumber(result, memory->peekUint8(arg(0)));
        break;
    case 5:
        requireMemory();
        memory->pokeUint8(arg(0), uint8_t(arg(1)));
        break;
    case 6:
        requireMemory();
        setWide(memory->peekWord(arg(0)));
        break;
    case 7:
        requireMemory();
        memory->pokeWord(arg(0), arg(1));
        break;
    case 8:
        requireMemory();
        h->setNumber(result, memory->peekUint16(arg(0)));
        break;
    case 9:
        requireMemory();
        memory->pokeUint16(arg(0), uint16_t(arg(1)));
        break;
    case 10:
        requireMemory();
        memory->pokeUint32(arg(0), uint32_t(arg(1)));
        break;
    case 11:
        requireMemory();
        h->setNumber(result, memory->peekUint32(arg(0)));
        break;
    case 12: {
        const std::vector<unsigned char> bytes = readBlock(arg(0), checkedLength(arg(1)));
        h->setByteArray(result, bytes.data(), uint32_t(bytes.size()));
        break;
    }
    case 13: {
        requireMemory();
        uint32_t size = 0;
        const HelperArray<unsigned char> bytes{h->argByteArray(call, 1, size), [h](unsigned char *b) { h->freeByteArray(b); }};
        if (bytes.data && size)
            memory->writeBytes(arg(0), size, bytes.data);
        break;
    }
    case 14: {
        requireMemory();
        const uint32_t count = checkedLength(uint64_t(arg(1)) * 2) / 2;
        std::vector<uint16_t> values(count);
        if (count && !memory->peekMultUint16(arg(0), count, values.data()))
            throwError("peekMultUint16 failed");
        h->setUint16Array(result, values.data(), count);
        break;
    }
    case 16: {
        requireMemory();
        const uint32_t count = checkedLength(uint64_t(arg(1)) * 4) / 4;
        std::vector<uint32_t> values(count);
        if (count && !memory->peekMultUint32(arg(0), count, values.data()))
            throwError("peekMultUint32 failed");
        h->setUint32Array(result, values.data(), count);
        break;
    }
    case 15: {
        requireMemory();
        uint32_t count = 0;
        const HelperArray<uint16_t> values{h->argUint16Array(call, 1, count), [h](uint16_t *v) { h->freeUint16Array(v); }};
        if (values.data && count)
            memory->pokeMultUint16(arg(0), count, values.data);
        break;
    }
    case 17: {
        requireMemory();
        uint32_t count = 0;
        const HelperArray<uint32_t> values{h->argUint32Array(call, 1, count), [h](uint32_t *v) { h->freeUint32Array(v); }};
        if (values.data && count)
            memory->pokeMultUint32(arg(0), count, values.data);
        break;
    }
    case 18: {
        requireMemory();
        const std::vector<unsigned char> bytes(checkedLength(arg(2)), uint8_t(arg(1)));
        if (!bytes.empty())
            memory->writeBytes(arg(0), uint32_t(bytes.size()), bytes.data());
        break;
    }
    case 19:
        requireMemory();
        memory->setMultUint16(arg(0), checkedLength(arg(2)), uint16_t(arg(1)));
        break;
    case 20:
        requireMemory();
        memory->setMultUint32(arg(0), checkedLength(arg(2)), uint32_t(arg(1)));
        break;
    case 21: {
        requireMemory();
        memory->beginErase();
        try {
            memory->erase(arg(0), uint32_t(arg(1)), nullptr, nullptr);
        } catch (...) {
            memory->endErase();
            throw;
        }
        memory->endErase();
        break;
    }
    case 22:
        QTx::sleepMilliseconds(int(std::min<uint64_t>(arg(0), 0x7FFFFFFF)));
        break;
    case 23:
        h->message(h->argString(call, 0), 0);
        break;
    case 24: {
        const QString text = h->argString(call, 0);
        h->message("error: " + text, 0);
        throw HException(text.toStdString());
    }
    case 25: {
        QFile file(scriptFilePath(h->argString(call, 0)));
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            h->setByteArray(result, reinterpret_cast<const unsigned char *>(bytes.constData()), uint32_t(bytes.size()));
        }
        break;
    }
    case 26: {
        const QString name = scriptFilePath(h->argString(call, 1));
        uint32_t size = 0;
        const HelperArray<unsigned char> bytes{h->argByteArray(call, 0, size), [h](unsigned char *b) { h->freeByteArray(b); }};
        ScriptFileWriter file(name);
        if (bytes.data)
            file.write(bytes.data, size);
        file.commit();
        break;
    }
    case 27:
        setDeviceTypeProperty(h->argString(call, 0));
        break;
    case 28: {
        const QString value = getProjectProperty(h->argString(call, 0), true);
        if (!value.isNull())
            h->setString(result, value);
        break;
    }
    case 29: {
        requireMemory();
        ScriptFileWriter file(scriptFilePath(h->argString(call, 2)));
        uint64_t address = arg(0);
        uint32_t remaining = checkedLength(arg(1));
        while (remaining > 0) {
            const uint32_t chunk = std::min(remaining, std::min(memory->maxReadSize(), MaxScriptBlock));
            const std::vector<unsigned char> bytes = readBlock(address, chunk);
            file.write(bytes.data(), chunk);
            address += chunk;
            remaining -= chunk;
        }
        file.commit();
        break;
    }
    case 30: {
        requireMemory();
        QFile file(scriptFilePath(h->argString(call, 1)));
        if (!file.open(QIODevice::ReadOnly))
            break;
        const QByteArray bytes = file.readAll();
        uint64_t address = arg(0);
        uint32_t offset = 0;
        while (offset < uint32_t(bytes.size())) {
            const uint32_t chunk = std::min(uint32_t(bytes.size()) - offset, memory->maxWriteSize());
            memory->writeBytes(address, chunk, reinterpret_cast<const unsigned char *>(bytes.constData()) + offset);
            address += chunk;
            offset += chunk;
        }
        break;
    }
    case 31:
    case 32: {
        const QString propertyName = h->argString(call, 0);
        std::vector<PropertyValue *> values;
        properties(values);
        for (PropertyValue *value : values) {
            if (value->propertyClass()->name() != propertyName)
                continue;
            if (h->callId(call) == 31)
                h->setString(result, value->value());
            else
                value->setPropertyValue(h->argString(call, 1));
            break;
        }
        break;
    }
    case 33: {
        const std::vector<unsigned char> bytes = readBlock(arg(0), checkedLength(arg(1)));
        h->setNumber(result, crc32(bytes.data(), bytes.size()));
        break;
    }
    case 34:
        h->setString(result, h->expandMacros(h->argString(call, 0)));
        break;
    case 35:
    case 36: {
        const std::vector<unsigned char> bytes = readBlock(arg(0), checkedLength(arg(1)));
        const unsigned char byte = uint8_t(arg(2));
        const bool wantEqual = h->callId(call) == 35;
        const auto found = std::find_if(bytes.begin(), bytes.end(),
                                        [&](unsigned char b) { return (b == byte) == wantEqual; });
        h->setNumber(result, uint32_t(found - bytes.begin()));
        break;
    }
    case 37: {
        const int base = call.argc >= 2 ? int(arg(1)) : 16;
        h->setString(result, QString::number(qulonglong(arg(0)), base >= 2 && base <= 36 ? base : 16));
        break;
    }
    case 38: {
        const int base = call.argc >= 2 ? int(arg(1)) : 16;
        QString text = h->argString(call, 0).trimmed();
        if (base == 16 && (text.startsWith("0x") || text.startsWith("0X")))
            text = text.mid(2);
        setWide(text.toULongLong(nullptr, base >= 2 && base <= 36 ? base : 16));
        break;
    }
    case 39:
        setWide(unsignedOperation(h->argString(call, 0), arg(1), arg(2)));
        break;
    default:
        break;
    }
}
