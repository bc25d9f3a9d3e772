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
uint64_t evaluateStart(const char *text)
{
    return text ? evaluateExpressionToUnsigned(SimpleExpressionParser::instance(), QString::fromUtf8(text)) : 0;
}
}

RegisterGroupTable::RegisterGroupTable(SymbolicDebuggerInterfaceHelpers *helpers) : helpers(helpers) {}

RegisterGroupTable::~RegisterGroupTable() = default;

void RegisterGroupTable::addGroup(const QString &name, const XMLElement *element)
{
    Group &group = groups[name];
    group.element = element;
    group.registers.reset();
}

const DebuggerRegisterList *RegisterGroupTable::connectionGroupRegisters(const QString &)
{
    return nullptr;
}

const DebuggerRegisterList *RegisterGroupTable::registersOfGroup(const QString &name)
{
    const DebuggerRegisterList *connection = connectionGroupRegisters(name);
    return connection && !connection->empty() ? connection : groupRegisters(name);
}

const DebuggerRegisterList *RegisterGroupTable::groupRegisters(const QString &name)
{
    auto found = groups.find(name);
    if (found == groups.end())
        return nullptr;
    Group &group = found->second;
    if (group.registers)
        return group.registers.get();
    group.registers = std::make_unique<DebuggerRegisterList>();
    if (!group.element)
        return group.registers.get();
    // "+offset" starts are relative to the group, as everywhere in register trees; a memory map has
    // worked the group's own address out already.
    auto *mapped = dynamic_cast<const MemoryMapElement *>(group.element);
    const uint64_t base = mapped ? mapped->start() : evaluateStart(group.element->attribute("start"));
    forEachChildElement<const XMLElement>(group.element, [&](const XMLElement *child) {
        const char *start = child->attribute("start");
        // A register without an address would be read at address 0: leave it out.
        if (!child->tagName || std::strcmp(child->tagName, "Register") != 0 || !start
            || !helpers->acceptsElement(child))
            return;
        auto description = std::make_unique<XMLDebuggerRegister>(helpers, child, "value");
        if (*start == '@') {
            description->number = coreRegisterNumber(QString::fromUtf8(start + 1));
            description->isRegisterNumber = true;
        }
        else
            description->number = evaluateStart(start) + (*start == '+' ? base : 0);
        group.registers->push_back(std::move(description));
    });
    return group.registers.get();
}
