/*
 * Rebuilds a thread's call stack from its saved registers and the stack memory in a dump. Starting
 * from the context frame, walk derives each caller from the frame before it, trying call-frame
 * rules, then the frame pointer chain, then a scan of the stack words. Each method fills in the
 * caller's registers, marks which of them are known and records how the frame was found. A caller
 * is kept only if liesAbove accepts it, and it is symbolised before the next step, which looks up
 * rules at its instruction.
 */
#include "StackWalker.h"

#include "Minidump.h"
#include "SourceLineResolver.h"

#include <map>

namespace {

// The context frame counts too, so at most 1023 callers are added to it.
const size_t MaximumFrames = 1024;

// Memory callback for the postfix evaluator, which hands the dump back as an untyped pointer. It
// only reads, so the const_cast where the evaluator is made changes nothing in the dump.
bool readFromDump(void *context, uint64_t address, uint64_t &value)
{
    return static_cast<const Minidump *>(context)->readWord(address, value);
}

} // namespace

const char *StackFrame::foundBy() const
{
    switch (trust) {
    case Context:
        return "given as instruction pointer in context";
    case CallFrameInfo:
        return "call frame info";
    case FramePointer:
        return "previous frame's frame pointer";
    case Scan:
        return "stack scanning";
    case Inline:
        return "inline record";
    }
    return "unknown";
}

// Returns false without touching the caller when there are no rules, or when .cfa or .ra is
// missing or cannot be evaluated; walk then tries the other methods. An .undef return address also
// returns false but sets endOfStack, which keeps walk from trying them.
bool StackWalker::byCallFrameInfo(const StackFrame &callee, StackFrame &caller, bool &endOfStack) const
{
    const CodeModule *module = dump.moduleAt(callee.instruction);
    const ModuleSymbols *symbols = module ? resolver.symbols(*module) : nullptr;
    std::map<std::string, std::string> rules;
    if (!symbols || !symbols->cfiRules(callee.instruction - module->base, rules))
        return false;
    auto ra = rules.find(".ra");
    if (ra != rules.end() && ra->second == ".undef") {
        endOfStack = true;
        return false;
    }
    // Only registers known in the callee are offered to the rules, so a leftover value is never
    // passed in as a real one.
    std::map<std::string, uint64_t> values;
    for (int i = 0; i < cpu.count; ++i)
        if (callee.validRegisters & (1u << i))
            values[std::string("$") + cpu.name(i)] = callee.context.registers[i];
    const PostfixEvaluator evaluator(values, readFromDump, const_cast<Minidump *>(&dump));
    uint64_t cfa, returnAddress;
    auto cfaRule = rules.find(".cfa");
    if (cfaRule == rules.end() || ra == rules.end() || !evaluator.evaluate(cfaRule->second, cfa))
        return false;
    // Entered before the return address and register rules are evaluated, as such rules are
    // commonly written relative to .cfa. With $rsp at 0x7000, a .cfa rule of "$rsp 16 +" gives
    // 0x7010.
    values[".cfa"] = cfa;
    if (!evaluator.evaluate(ra->second, returnAddress))
        return false;
    caller.context = callee.context;
    // A called function must preserve the callee-saved registers, so those known in the callee
    // stay known in the caller. Others become valid only through a rule of their own.
    caller.validRegisters = callee.validRegisters & cpu.calleeSaved;
    for (int i = 0; i < cpu.count; ++i) {
        auto rule = rules.find(std::string("$") + cpu.name(i));
        uint64_t value;
        if (rule != rules.end() && evaluator.evaluate(rule->second, value)) {
            caller.context.registers[i] = value;
            caller.validRegisters |= 1u << i;
        }
    }
    // Set after the loop, so that .cfa and .ra decide these two registers even if a rule named
    // them.
    caller.context.registers[cpu.stackPointer] = cfa;
    caller.context.registers[cpu.instructionPointer] = returnAddress;
    caller.validRegisters |= (1u << cpu.stackPointer) | (1u << cpu.instructionPointer);
    caller.trust = StackFrame::CallFrameInfo;
    return true;
}

// Expects the saved frame pointer at the address in the frame pointer register and the return
// address one word above it. With 8-byte words and a frame pointer of 0x7ff0 they are read at
// 0x7ff0 and 0x7ff8, and the caller's stack pointer is 0x8000. Whether the result makes sense is
// left to liesAbove.
bool StackWalker::byFramePointer(const StackFrame &callee, StackFrame &caller) const
{
    if (!(callee.validRegisters & (1u << cpu.framePointer)))
        return false;
    const uint64_t word = cpu.wordSize, framePointer = callee.context.registers[cpu.framePointer];
    uint64_t savedFramePointer, returnAddress;
    if (framePointer == 0 || framePointer % word != 0 || !dump.readWord(framePointer, savedFramePointer)
        || !dump.readWord(framePointer + word, returnAddress))
        return false;
    caller.context = callee.context;
    caller.context.registers[cpu.framePointer] = savedFramePointer;
    caller.context.registers[cpu.stackPointer] = framePointer + 2 * word;
    caller.context.registers[cpu.instructionPointer] = returnAddress;
    caller.validRegisters = (1u << cpu.framePointer) | (1u << cpu.stackPointer) | (1u << cpu.instructionPointer);
    caller.trust = StackFrame::FramePointer;
    return true;
}

// The comparison is strict, so the stack pointer grows with each accepted frame and a chain that
// points back at itself cannot keep the walk going in circles.
bool StackWalker::liesAbove(const StackFrame &callee, const StackFrame &caller) const
{
    const uint64_t instruction = caller.context.registers[cpu.instructionPointer];
    return instruction != 0 && dump.moduleAt(instruction)
           && caller.context.registers[cpu.stackPointer] > callee.context.registers[cpu.stackPointer];
}

bool StackWalker::plausibleReturnAddress(uint64_t address) const
{
    const CodeModule *module = dump.moduleAt(address);
    if (!module)
        return false;
    // Symbolising the call's address loads the module's symbols when they are there.
    StackFrame probe;
    // A call can be the last instruction of a function, and its return address then lies past the
    // function's end; one byte less is still inside the call.
    probe.instruction = address - 1;
    symbolise(probe);
    // Without symbols for the module, lying within it is all that can be asked of the address.
    return !resolver.symbols(*module) || probe.location.hasFunction();
}

// Takes the first plausible word at or above the callee's stack pointer and gives up at the first
// one the dump cannot supply. Returning pops the address, so the caller's stack pointer is one
// word further: from 0x7000 with 8-byte words, a hit at i = 3 is read at 0x7018 and gives 0x7020.
bool StackWalker::byScanning(const StackFrame &callee, StackFrame &caller, bool first) const
{
    // The innermost frame's own return address may lie a little further up than a caller's.
    const int words = first ? 40 : 30;
    const uint64_t start = callee.context.registers[cpu.stackPointer];
    for (int i = 0; i < words; ++i) {
        const uint64_t address = start + cpu.wordSize * uint64_t(i);
        uint64_t value;
        if (!dump.readWord(address, value))
            return false;
        if (!plausibleReturnAddress(value))
            continue;
        caller.context = callee.context;
        caller.context.registers[cpu.instructionPointer] = value;
        caller.context.registers[cpu.stackPointer] = address + cpu.wordSize;
        // A known frame pointer stays marked as known, so the next step can try the frame pointer
        // chain again.
        caller.validRegisters = (callee.validRegisters & (1u << cpu.framePointer)) | (1u << cpu.stackPointer)
                                | (1u << cpu.instructionPointer);
        caller.trust = StackFrame::Scan;
        return true;
    }
    return false;
}

CallStack StackWalker::walk(const CpuContext &context) const
{
    CallStack stack;
    StackFrame frame;
    frame.context = context;
    frame.validRegisters = cpu.allRegisters();
    frame.instruction = context.registers[cpu.instructionPointer];
    frame.trust = StackFrame::Context;
    symbolise(frame);
    stack.frames.push_back(frame);
    while (stack.frames.size() < MaximumFrames) {
        // This reference is invalid once push_back moves the vector's storage, so it is taken anew
        // in each round and not used after the push.
        const StackFrame &callee = stack.frames.back();
        StackFrame caller;
        bool endOfStack = false;
        // Code without call-frame rules (a library's assembly, the instructions around a system
        // call) may hold anything in the frame pointer register: a chain that leads nowhere is
        // dropped for the stack's own words.
        if (!byCallFrameInfo(callee, caller, endOfStack)
            && (endOfStack
                || (!(byFramePointer(callee, caller) && liesAbove(callee, caller))
                    && !byScanning(callee, caller, stack.frames.size() == 1))))
            break;
        // For a caller found by call-frame rules this is the first such check; if it fails the
        // walk ends, without a try at the other methods.
        if (!liesAbove(callee, caller))
            break;
        // The call instruction ends just before the return address: that is where the caller is.
        caller.instruction = caller.context.registers[cpu.instructionPointer] - 1;
        // The instruction pointer register keeps the return address itself; only the instruction
        // used for lookups is one less.
        symbolise(caller);
        stack.frames.push_back(caller);
    }
    return stack;
}
