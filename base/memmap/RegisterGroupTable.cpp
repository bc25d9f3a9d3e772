/*
 * Turns elements of register trees into the register descriptions a debugger's register group
 * lists. groupElementRegisters reads one element's direct children and evaluates their start texts
 * itself, while memoryMapGroupRegisters walks whole subtrees and takes over the addresses and
 * sizes the memory map has already resolved. In both, a start written as "@" and a name goes to
 * the caller's numbering callback and the result is marked as a register number instead of an
 * address.
 */
#include "RegisterGroupTable.h"
#include "ChildElements.h"
#include "ExpressionParser.h"
#include "MemoryMapElement.h"
#include "SimpleExpressionParser.h"
#include "SymbolicDebuggerInterfaceHelpers.h"
#include "XMLDebuggerRegister.h"
#include "XMLElement.h"

#include <cstring>

namespace {
// An absent attribute arrives as null and counts as 0, so a group without a start leaves "+offset"
// children at their bare offset.
uint64_t evaluateStart(const char *text)
{
    return text ? evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), QString::fromUtf8(text)) : 0;
}
}

std::unique_ptr<DebuggerRegisterList>
RegisterGroupTable::groupElementRegisters(SymbolicDebuggerInterfaceHelpers *helpers, const XMLElement *element,
                                          const CoreRegisterNumbering &coreNumber)
{
    auto registers = std::make_unique<DebuggerRegisterList>();
    if (!element)
        return registers;
    // "+offset" starts are relative to the group, as everywhere in register trees; a memory map has
    // worked the group's own address out already.
    auto *mapped = dynamic_cast<const MemoryMapElement *>(element);
    const uint64_t base = mapped ? mapped->start() : evaluateStart(element->attribute("start"));
    forEachChildElement<const XMLElement>(element, [&](const XMLElement *child) {
        const char *start = child->attribute("start");
        // A register without an address would be read at address 0: leave it out.
        if (!child->tagName || std::strcmp(child->tagName, "Register") != 0 || !start
            || !helpers->acceptsElement(child))
            return;
        auto description = std::make_unique<XMLDebuggerRegister>(helpers, child, "value");
        // With a group start of 0x40000000, "+0x10" becomes 0x40000010 while "0x20" stays 0x20. An
        // "@" text skips the evaluator, and the group's base is not added to it.
        if (*start == '@') {
            description->number = coreNumber(QString::fromUtf8(start + 1));
            description->isRegisterNumber = true;
        }
        else
            description->number = evaluateStart(start) + (*start == '+' ? base : 0);
        registers->push_back(std::move(description));
    });
    return registers;
}

namespace {
void addMemoryMapRegisters(const MemoryMapElement *element, const CoreRegisterNumbering &coreNumber,
                           DebuggerRegisterList &registers)
{
    // A kind outside these cases ends the walk at that element, so a program section or bit field
    // yields nothing, and neither does anything below it.
    switch (element->kind) {
    case MemoryMapElement::MemorySegment:
    case MemoryMapElement::Root:
    case MemoryMapElement::RegisterGroup:
    case MemoryMapElement::Processor:
        forEachChildElement<const MemoryMapElement>(element, [&](const MemoryMapElement *child) {
            addMemoryMapRegisters(child, coreNumber, registers);
        });
        return;
    case MemoryMapElement::Register:
        break;
    default:
        return;
    }
    // A memory map's named values hold their number in "start", and all of its fields are shown.
    auto description = std::make_unique<XMLDebuggerRegister>(nullptr, element, "start");
    // The raw text is looked at first because only it shows the "@"; start() gives just a number.
    const char *start = element->startText();
    if (start && *start == '@') {
        description->number = coreNumber(QString::fromUtf8(start + 1));
        description->isRegisterNumber = true;
    }
    else
        description->number = element->start();
    description->size = int(element->size());
    // Both tests are needed: a register that lacks the attribute altogether still counts as memory
    // mapped.
    description->notMemoryMapped = element->hasMemoryMapped() && !element->isMemoryMapped();
    registers.push_back(std::move(description));
}
} // namespace

std::unique_ptr<DebuggerRegisterList>
RegisterGroupTable::memoryMapGroupRegisters(const std::vector<const MemoryMapElement *> &elements,
                                            const CoreRegisterNumbering &coreNumber)
{
    auto registers = std::make_unique<DebuggerRegisterList>();
    for (const MemoryMapElement *element : elements)
        addMemoryMapRegisters(element, coreNumber, *registers);
    return registers;
}
