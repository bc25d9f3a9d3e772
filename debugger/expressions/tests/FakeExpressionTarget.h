/*
 * Stands in for a debugged target by keeping memory, registers and named entities in containers
 * that a test fills directly. Lookups resolve names from one map, valueOf reads an entity through
 * a memory block, and the memory hooks end in the two space functions at the bottom, which log the
 * access and then copy bytes. Operations that need type information throw. Accesses are not
 * bounds-checked, so a test must keep them inside the arrays.
 */
#pragma once
// A debugger parser over a fake target: one byte array per memory space and per register, with a
// log of every target access, so tests see which reads a block makes.
#include "CStyleLexer.h"
#include "DebugExpressionParser.h"
#include "ParserException.h"

#include <QByteArray>
#include <QStringList>
#include <map>

class FakeExpressionTarget : public DebugExpressionParser
{
public:
    explicit FakeExpressionTarget(Endian::EndianType order = Endian::LittleEndian)
        : DebugExpressionParser(&cStyleLexer, 4, order)
    {
        for (QByteArray &space : spaces)
            space = QByteArray(8192, '\0');
    }

    // Scoped names are looked up under their joined form, so parts "a" and "b" need an entity
    // stored as "a::b".
    MarkerReference lookupScopedIdentifier(const QStringList &parts) override { return lookupIdentifier(parts.join("::")); }
    MarkerReference lookupIdentifier(const QString &name) override
    {
        // A missing name throws instead of adding an empty entry to the map, as operator[] would.
        const auto found = entities.find(name);
        if (found == entities.end())
            throw ParserException(name + " symbol not found");
        return found->second;
    }
    // Registers share the map with variables; the "@" prefix keeps a register "sp" apart from a
    // variable "sp".
    MarkerReference lookupRegister(const QString &name) override { return lookupIdentifier("@" + name); }
    bool isTypeName(const QString &) override { return false; }
    bool isTemplateName(const QString &) override { return false; }
    ExpressionValue cast(BaseType *, const ExpressionValue &) override { throw ParserException("cannot cast"); }
    ExpressionValue index(MarkerType *, int32_t) override { throw ParserException("cannot dereference"); }
    ExpressionValue member(MarkerType *, const QString &) override { throw ParserException("cannot dereference"); }
    ExpressionValue scopedMember(MarkerType *, const QStringList &) override { throw ParserException("cannot dereference"); }
    ExpressionValue pointerToMember(MarkerType *, MarkerType *) override { throw ParserException("cannot dereference"); }
    ExpressionValue arraySlice(MarkerType *, uint32_t, uint32_t) override { throw ParserException("cannot array slice"); }
    ExpressionValue assign(MarkerType *, const ExpressionValue &) override { throw ParserException("this symbol not found"); }
    ExpressionValue valueOf(MarkerType *marker) override;

    // The unqualified call picks this class's readSpace, which does the copying. The base class
    // function of that name dispatches to these hooks, so calling it here would recurse.
    void readMemory(uint64_t a, uint32_t n, unsigned char *b) override { readSpace(3, a, n, b); }
    void writeMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeSpace(3, a, n, b); }
    QByteArray readMemoryBlock(uint64_t a, int maxLength) override
    {
        log << QStringLiteral("string %1").arg(a);
        // The constructor copies up to the first zero, and left then cuts the result: "hello" with
        // maxLength 3 gives "hel". The scan ends even in a completely filled space, because
        // QByteArray keeps a zero after its data.
        return QByteArray(spaces[3].constData() + a).left(maxLength);
    }
    void readTargetMemory(uint64_t a, uint32_t n, unsigned char *b) override { readSpace(2, a, n, b); }
    void writeTargetMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeSpace(2, a, n, b); }
    void readAlternateMemory(uint64_t a, uint32_t n, unsigned char *b) override { readSpace(1, a, n, b); }
    void writeAlternateMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeSpace(1, a, n, b); }
    void readDebuggerMemory(uint64_t a, uint32_t n, unsigned char *b) override { readSpace(0, a, n, b); }
    void writeDebuggerMemory(uint64_t a, uint32_t n, const unsigned char *b) override { writeSpace(0, a, n, b); }
    void readRegisterBytes(uint32_t r, uint32_t n, uint32_t first, unsigned char *b) override
    {
        log << QStringLiteral("read r%1 %2 %3").arg(r).arg(n).arg(first);
        // Indexing the map creates an empty array for an unknown register, so a test must store at
        // least first + n bytes before reading one.
        memcpy(b, registers[r].constData() + first, n);
    }
    void writeRegisterBytes(uint32_t r, uint32_t n, uint32_t first, const unsigned char *b) override
    {
        log << QStringLiteral("write r%1 %2 %3").arg(r).arg(n).arg(first);
        // Replacing n bytes by n bytes keeps the register's length when the range lies within it.
        registers[r].replace(int(first), int(n), QByteArray(reinterpret_cast<const char *>(b), int(n)));
    }
    // Only "sp" is known here, as number 13, matching the name given back below; other names go to
    // the base class.
    uint32_t registerNumber(const QString &name) override { return name == "sp" ? 13 : DebugExpressionParser::registerNumber(name); }
    QString registerLocationName(uint32_t number, int32_t, int32_t) override { return number == 13 ? "sp" : "r?"; }

    // Hides the base class's non-virtual function and does not override it. A block holding a
    // DebugExpressionParser pointer calls the base version, which goes through the virtual hooks
    // and arrives here, so each block read is logged once.
    void readSpace(int space, uint64_t a, uint32_t n, unsigned char *b)
    {
        // Logs space, address and byte count: the first small read of a long lazy block at address
        // 256 in the data space gives "read 3 256 1024", and a second read within that window adds
        // no line.
        log << QStringLiteral("read %1 %2 %3").arg(space).arg(a).arg(n);
        memcpy(b, spaces[space].constData() + a, n);
    }
    void writeSpace(int space, uint64_t a, uint32_t n, const unsigned char *b)
    {
        log << QStringLiteral("write %1 %2 %3").arg(space).arg(a).arg(n);
        spaces[space].replace(int(a), int(n), QByteArray(reinterpret_cast<const char *>(b), int(n)));
    }

    CStyleLexer cStyleLexer;
    // Indexed by space number, with the data space at 3.
    QByteArray spaces[4];
    std::map<uint32_t, QByteArray> registers;
    // Keyed by plain name, by "a::b" for scoped names and by "@name" for registers.
    std::map<QString, MarkerReference> entities;
    QStringList log;
};
