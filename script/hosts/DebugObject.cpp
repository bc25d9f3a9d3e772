#include "DebugObject.h"

#include <script/ESContext.h>
#include <script/ESMemberDescriptor.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>

#include <algorithm>
#include <vector>

namespace {
struct Member {
    int id;
    const char *name;
    int length;
    const char *qualifiedName;
    const char *help;
};

// In the order they are defined; ids 2 and 13 are unused.
const Member kMembers[] = {
    {0, "breakexpr", 1, "Debug.property.breakexpr",
     "<b>Debug.breakexpr(expression, count, hardware)</b> set a breakpoint on <i>expression</i> with optional "
     "ignore <i>count</i> and use of <i>hardware</i>. Returns the non-zero breakpoint number."},
    {1, "breakline", 2, "Debug.property.breakline",
     "<b>Debug.breakline(filename, linenumber, temporary, count, hardware)</b> set a breakpoint on "
     "<i>filename</i> and <i>linenumber</i>, optionally <i>temporary</i>, with ignore <i>count</i> and use of "
     "<i>hardware</i>. Returns the breakpoint number."},
    {3, "breaknow", 0, "Debug.property.breaknow", "<b>Debug.breaknow()</b> break execution now."},
    {4, "deletebreak", 1, "Debug.property.deletebreak",
     "<b>Debug.deletebreak(number)</b> delete breakpoint <i>number</i>, all breakpoints when 0."},
    {5, "showbreak", 1, "Debug.property.showbreak",
     "<b>Debug.showbreak(number)</b> show breakpoint <i>number</i>, all breakpoints when 0."},
    {6, "showexceptions", 1, "Debug.property.showexceptions", "<b>Debug.showexceptions()</b> show the exceptions."},
    {7, "enableexception", 1, "Debug.property.enableexception",
     "<b>Debug.enableexception(exception, enable)</b> <i>enable</i> break on <i>exception</i>."},
    {8, "stepinto", 0, "Debug.property.stepinto", "<b>Debug.stepinto()</b> step an instruction or a statement."},
    {9, "stepover", 0, "Debug.property.stepover", "<b>Debug.stepover()</b> step over function calls."},
    {11, "stepout", 0, "Debug.property.stepout",
     "<b>Debug.stepout()</b> run to the return from the current function."},
    {10, "go", 0, "Debug.property.go", "<b>Debug.go()</b> continue execution."},
    {12, "evaluate", 1, "Debug.prototype.evaluate",
     "<b>Debug.evaluate(expression)</b> evaluate debugger <i>expression</i> and return it as a script value."},
    {14, "print", 1, "Debug.property.print",
     "<b>Debug.print(expression, fmt)</b> evaluate and display <i>expression</i> with optional format <i>fmt</i>. "
     "Supported formats are <i>b</i> binary, <i>c</i> character, <i>d</i> decimal, <i>e</i> scientific float, "
     "<i>f</i> decimal float, <i>g</i> scientific or decimal float, <i>i</i> signed decimal, <i>o</i> octal, "
     "<i>p</i> pointer value, <i>s</i> null terminated string, <i>u</i> unsigned decimal, <i>x</i> hexadecimal."},
    {15, "printregisters", 0, "Debug.property.printregisters", "<b>Debug.printregisters()</b> display CPU registers."},
    {16, "printlocals", 1, "Debug.property.printlocals", "<b>Debug.printlocals()</b> display local variables."},
    {17, "printglobals", 1, "Debug.property.printglobals", "<b>Debug.printglobals()</b> display global variables."},
    {18, "wait", 1, "Debug.property.wait",
     "<b>Debug.wait(ms)</b> wait <i>ms</i> millseconds for a breakpoint and return the number of the breakpoint "
     "that hit."},
    {19, "stopped", 0, "Debug.property.stopped", "<b>Debug.stopped()</b> return the stopped state."},
    {20, "quit", 0, "Debug.property.quit", "<b>Debug.quit()</b> stop debugging."},
    {22, "locate", 0, "Debug.property.locate", "<b>Debug.locate(frame)</b> locate to the optional <i>frame</i>."},
    {23, "locatepc", 1, "Debug.property.locatepc", "<b>Debug.locatepc(pc)</b> locate to program counter <i>pc</i>."},
    {24, "locateregisters", 0, "Debug.property.locateregisters",
     "<b>Debug.locateregisters(registers)</b> locate to register context <i>registers</i>."},
    {21, "where", 0, "Debug.property.where", "<b>Debug.where()</b> display the call stack."},
    {25, "disassembly", 0, "debug.property.disassembly",
     "<b>Debug.disassembly(source, labels, before, after)</b> switch to disassembly mode, optionally with "
     "<i>source</i> and <i>labels</i> and the byte counts <i>before</i> and <i>after</i> the program counter."},
    {26, "source", 0, "debug.property.source",
     "<b>Debug.source(before, after)</b> switch to source mode, optionally with the line counts <i>before</i> and "
     "<i>after</i>."},
    {27, "getfilename", 0, "Debug.property.getfilename", "<b>Debug.getfilename()</b> return located filename."},
    {28, "getlinenumber", 0, "Debug.property.getlinenumber", "<b>Debug.getlineumber()</b> return located linenumber."},
    {29, "setprintradix", 1, "Debug.property.setprintradix",
     "<b>Debug.setprintradix(radix)</b> set the default <i>radix</i> for printing."},
    {30, "setprintarray", 1, "Debug.property.setprintarray",
     "<b>Debug.setprintarray(elements)</b> set the maximum array <i>elements</i> for printing."},
    {31, "setprintstring", 1, "Debug.property.setprintstring",
     "<b>Debug.setprintstring(c)</b> print character pointers as strings when <i>c</i> is true."},
    {32, "echo", 1, "Debug.property.echo", "<b>Debug.echo(s)</b> display string <i>s</i>."},
    {33, "getfunction", 1, "Debug.property.getfunction",
     "<b>Debug.getfunction(address)</b> return the name of the function containing <i>address</i>."},
};

// The attribute the global is defined with.
constexpr uint32_t kGlobalAttributes = 2;
} // namespace

ESObjectRecord *installDebugScriptObject(ESContext *context, ESClass *handler)
{
    ESObjectRecord *object = context->newPlainObject();
    const ESValue value = esObjectValue(object);
    context->put(context->globalObject, kGlobalAttributes, esInternName(QStringLiteral("Debug")), &value);
    for (const Member &member : kMembers) {
        ESMemberDescriptor descriptor;
        esDefineBuiltinMember(&descriptor, member.name, member.qualifiedName, member.length, 0, member.id, member.help);
        context->newBuiltinFunction(object, &descriptor, context->functionPrototype, handler);
    }
    return object;
}

QStringList debugObjectMethodNames()
{
    std::vector<const Member *> members;
    for (const Member &member : kMembers)
        members.push_back(&member);
    std::sort(members.begin(), members.end(), [](const Member *a, const Member *b) { return a->id < b->id; });
    QStringList names;
    for (const Member *member : members)
        names << QLatin1String(member->name);
    return names;
}
