#pragma once
// A variable, member, element or register that the DWARF-based evaluator hands out: a location
// with the debugging entry of its type; its value and register texts come from that evaluator.
#include "DebugMarkerType.h"

#include <QByteArray>

class DebugExpressionParser;
class DwarfDebuggingInformationEntry;

class VarInfo : public DebugMarkerType
{
public:
    VarInfo(DebugExpressionParser *evaluator, int32_t kind, uint64_t address, DwarfDebuggingInformationEntry *entry,
            int32_t offset, int32_t size, int32_t bitOffset, int32_t bitSize, bool highBitsFirst, int32_t addressSize);
    // Copies the location, entry and evaluator; the copy's context starts at 0.
    VarInfo(const VarInfo &other);
    // A register entity.
    VarInfo(DebugExpressionParser *evaluator, uint32_t registerNumber, int32_t bitOffset, bool highBitsFirst,
            int32_t addressSize);
    VarInfo &operator=(const VarInfo &) = delete;

    ExpressionValue value() override;
    void setLocation(const QString &text) override;
    QString registerText(int32_t offset) override;
    uint64_t context() const override;

    // Not owned; may be null.
    DwarfDebuggingInformationEntry *entry = nullptr;
    // Not owned; outlives the entities it makes.
    DebugExpressionParser *evaluator = nullptr;
    uint64_t contextValue = 0;
    // A computed value whose bytes the debugger holds (negative size): the bytes themselves, so no
    // address the user can edit ever points into the debugger's own memory.
    QByteArray hostBytes;
};
