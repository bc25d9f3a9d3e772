#include "ElfFileESClass.h"

#include "base/core/Crc32.h"
#include "base/core/HException.h"
#include "base/link/Endian.h"
#include "script/ESContext.h"
#include "script/ESMemberTable.h"
#include "script/ESName.h"
#include "script/ESObjectRecord.h"

#include <cstring>

namespace {

enum Member {
    Load, Save, PeekUint32, PokeUint32, PeekBytes, PokeBytes, Crc32, SymbolValue, IsLittleEndian, GetEntryPoint,
    FindProgram, GetSection, MemberCount
};

const ESMemberRow members[MemberCount] = {
    {"load", "ElfFile.prototype.load", 1, "<b>ElfFile.load(path)</b> loads Elf file from <i>path</i>."},
    {"save", "ElfFile.prototype.save", 1, "<b>ElfFile.save(path)</b> saves Elf file to <i>path</i>."},
    {"peekUint32", "ElfFile.prototype.peekUint32", 2,
     "<b>ElfFile.peekUint32(address, virtualNotPhysical)</b> returns a 32-bit word peeked from <i>address</i>. If "
     "<i>virtualNotPhysical</i> is true or undefined, <i>address</i> is a virtual address otherwise it is a physical "
     "address."},
    {"pokeUint32", "ElfFile.prototype.pokeUint32", 3,
     "<b>ElfFile.pokeUint32(address, value, virtualNotPhysical)</b> poke a <i>value</i> to 32-bit word located at "
     "<i>address</i>. If <i>virtualNotPhysical</i> is true or undefined, <i>address</i> is a virtual address "
     "otherwise it is a physical address."},
    {"peekBytes", "ElfFile.prototype.peekBytes", 5,
     "<b>ElfFile.peekBytes(address, length, virtualNotPhysical, padding, programNotSection)</b> returns byte array "
     "containing <i>length</i> bytes peeked from <i>address</i>. If <i>virtualNotPhysical</i> is true or undefined, "
     "<i>address</i> is a virtual address otherwise it is a physical address. If <i>padding</i> is defined, it "
     "specifies the byte value used to fill gaps in the program. If <i>programNotSection</i> is true or undefined, "
     "data is read using program headers rather than section headers."},
    {"pokeBytes", "ElfFile.prototype.pokeBytes", 3,
     "<b>ElfFile.pokeBytes(address, byteArray, virtualNotPhysical)</b> poke byte array <i>byteArray</i> to "
     "<i>address</i>. If <i>virtualNotPhysical</i> is true or undefined, <i>address</i> is a virtual address "
     "otherwise it is a physical address."},
    {"crc32", "ElfFile.prototype.crc32", 5,
     "<b>ElfFile.crc32(address, length, virtualNotPhysical, padding, programNotSection)</b> returns the CRC-32 "
     "checksum of an address range <i>length</i> bytes long, located at <i>address</i>. If "
     "<i>virtualNotPhysical</i> is true or undefined, <i>address</i> is a virtual address otherwise it is a "
     "physical address. If <i>padding</i> is defined, it specifies the byte value used to fill gaps in the program. "
     "If <i>programNotSection</i> is true or undefined, data is read using program headers rather than section "
     "headers. This function computes a CRC-32 checksum on a block of data using the standard CRC-32 polynomial "
     "(0x04C11DB7) with an initial value of 0xFFFFFFFF. Note that this implementation doesn't reflect the input or "
     "the output and the result is inverted."},
    {"symbolValue", "ElfFile.prototype.symbolValue", 1,
     "<b>ElfFile.symbolValue(symbol)</b> returns the value of <i>symbol</i> in Elf file."},
    {"isLittleEndian", "ElfFile.prototype.isLittleEndian", 0,
     "<b>ElfFile.isLittleEndian()</b> returns true if the Elf file has numbers encoded as little endian."},
    {"getEntryPoint", "ElfFile.prototype.getEntryPoint", 0,
     "<b>ElfFile.getEntryPoint()</b> returns the entry point in the ELF file."},
    {"findProgram", "ElfFile.prototype.findProgram", 1,
     "<b>ElfFile.findProgram(address)</b> returns an object with <i>start</i>, the <i>data</i> and the <i>size</i> "
     "to allocate of the Elf program that contains <i>address</i>."},
    {"getSection", "ElfFile.prototype.getSection", 1,
     "<b>ElfFile.getSection(name)</b> returns an object with <i>start</i> and the <i>data</i> of the Elf section "
     "corresponding to the <i>name</i>."},
};

// A script asks for ranges by number; more than this is refused instead of allocated.
const int32_t MaxScriptRange = 256 * 1024 * 1024;

uint32_t addressArgument(ESContext *context, int argc, const ESValue *argv, int i)
{
    return uint32_t(context->toInt32(esArgument(argc, argv, i)));
}

bool flagArgument(ESContext *context, int argc, const ESValue *argv, int i)
{
    const ESValue v = esArgument(argc, argv, i);
    return ESContext::isUndefined(v) || context->toBoolean(v);
}

uint8_t paddingArgument(ESContext *context, int argc, const ESValue *argv, int i)
{
    const ESValue v = esArgument(argc, argv, i);
    return ESContext::isUndefined(v) ? 0 : uint8_t(context->toInt32(v) & 0xFF);
}

ESValue booleanValue(bool b)
{
    ESValue v;
    v.type = ESBoolean;
    v.number = b ? 1.0 : 0.0;
    return v;
}

void putProperty(ESContext *context, ESObjectRecord *object, const char *name, const ESValue &value)
{
    context->put(object, 0, esInternName(QString::fromLatin1(name)), &value);
}

ESValue byteArray(ESContext *context, const uint8_t *bytes, uint64_t count)
{
    if (count > uint64_t(MaxScriptRange))
        context->throwPlainError(QStringLiteral("ElfFile: %1 bytes are too many for a script array").arg(count));
    return esObjectValue(context->newByteArray(bytes, int(count)));
}

} // namespace

ElfFileESClass::ElfFileESClass() : ESClass("ElfFile"), elfFile(true, 0, 0)
{
}

ElfFileESClass::~ElfFileESClass() = default;

ESObjectRecord *ElfFileESClass::install(ESContext *context)
{
    ESObjectRecord *object = ESClass::install(context);
    esInstallMemberTable(context, object, this, members);
    return object;
}

void ElfFileESClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
                          ESValue *argv)
{
    const int member = function->memberId;
    if (member < 0 || member >= MemberCount) {
        ESClass::call(context, function, thisObject, argc, argv);
        return;
    }
    ESValue result;
    try {
        result = callMember(context, member, argc, argv);
    } catch (const HException &e) {
        // Reader failures reach the script as errors it can catch.
        context->throwPlainError(QString::fromLocal8Bit(e.message.c_str()));
    }
    argv[0] = result;
}

bool ElfFileESClass::gatherBytes(ESContext *context, int argc, const ESValue *argv, std::vector<uint8_t> &bytes)
{
    const int32_t length = context->toInt32(esArgument(argc, argv, 1));
    if (length < 1)
        return false;
    if (length > MaxScriptRange)
        context->throwPlainError(QStringLiteral("ElfFile: a range of %1 bytes is too long").arg(length));
    bytes.assign(size_t(length), 0);
    const uint8_t padding = paddingArgument(context, argc, argv, 3);
    elfFile.peekBytes(addressArgument(context, argc, argv, 0), uint32_t(length), flagArgument(context, argc, argv, 2),
                      bytes.data(), padding, flagArgument(context, argc, argv, 4));
    return true;
}

uint8_t *ElfFileESClass::rangeAt(ESContext *context, int argc, const ESValue *argv, int flagIndex, uint32_t size)
{
    return elfFile.peekBytes(addressArgument(context, argc, argv, 0), size, flagArgument(context, argc, argv, flagIndex),
                             nullptr, 0, true);
}

ESValue ElfFileESClass::callMember(ESContext *context, int member, int argc, const ESValue *argv)
{
    const Endian::EndianType order = elfFile.byteOrder();
    switch (member) {
    case Load: elfFile.load(Path(context->toString(esArgument(argc, argv, 0)))); break;
    case Save: elfFile.save(Path(context->toString(esArgument(argc, argv, 0)))); break;
    case PeekUint32:
        if (const uint8_t *word = rangeAt(context, argc, argv, 1, 4))
            return esNumberValue(Endian::unpackUINT32(word, 0, order));
        break;
    case PokeUint32:
        if (uint8_t *word = rangeAt(context, argc, argv, 2, 4))
            Endian::packUINT32(word, 0, uint32_t(context->toInt32(esArgument(argc, argv, 1))), order);
        break;
    case PeekBytes: {
        std::vector<uint8_t> bytes;
        if (gatherBytes(context, argc, argv, bytes))
            return byteArray(context, bytes.data(), bytes.size());
        break;
    }
    case PokeBytes: {
        int count = 0;
        std::unique_ptr<uint8_t[]> bytes(context->toByteArray(esArgument(argc, argv, 1), &count));
        uint8_t *target = count > 0 ? rangeAt(context, argc, argv, 2, uint32_t(count)) : nullptr;
        if (target)
            std::memcpy(target, bytes.get(), size_t(count));
        return booleanValue(target != nullptr);
    }
    case Crc32: {
        std::vector<uint8_t> bytes;
        if (gatherBytes(context, argc, argv, bytes))
            return esNumberValue(crc32(bytes.data(), bytes.size()));
        break;
    }
    case SymbolValue:
        if (const ElfSymbol *symbol = elfFile.findSymbol(context->toString(esArgument(argc, argv, 0))))
            return esNumberValue(double(symbol->address()));
        break;
    case IsLittleEndian: return booleanValue(elfFile.identification(5) == 1);
    case GetEntryPoint: return esNumberValue(double(elfFile.e_entry));
    case FindProgram: {
        const uint32_t address = uint32_t(context->toString(esArgument(argc, argv, 0)).toLongLong(nullptr, 10));
        const ElfProgram *program = elfFile.findProgram(address);
        if (!program)
            break;
        ESObjectRecord *result = context->newObject(context->objectPrototype, context->objectClass);
        putProperty(context, result, "start", esNumberValue(double(program->p_paddr)));
        putProperty(context, result, "size", esNumberValue(double(program->p_memsz)));
        putProperty(context, result, "data", byteArray(context, program->data, program->p_filesz));
        return esObjectValue(result);
    }
    case GetSection: {
        const ElfSection *section = elfFile.findSection(context->toString(esArgument(argc, argv, 0)));
        if (!section)
            break;
        ESObjectRecord *result = context->newObject(context->objectPrototype, context->objectClass);
        putProperty(context, result, "start", esNumberValue(double(section->sh_addr)));
        putProperty(context, result, "data", byteArray(context, section->data, section->data ? section->sh_size : 0));
        return esObjectValue(result);
    }
    }
    return ESValue();
}
