#include "BlockTranslator.h"
#include "BlockEmitter.h"

bool BlockTranslator::available()
{
#ifdef BLOCK_TRANSLATOR_HOST
    return true;
#else
    return false;
#endif
}

#ifndef BLOCK_TRANSLATOR_HOST

bool BlockTranslator::translate(DecodedBlock &, const TranslationTarget &) { return false; }

#else

using namespace translation;

namespace {

// One runtime for the process: its code memory outlives every engine, and a block's code is
// released when the last owner of the block lets it go.
JitRuntime &runtime()
{
    static JitRuntime *shared = new JitRuntime;
    return *shared;
}

// Notes an instruction the assembler refused: the block's code would lack it, so the block
// stays interpreted.
class Refusal : public ErrorHandler
{
public:
    void handleError(Error, const char *, BaseEmitter *) override { refused = true; }
    bool refused = false;
};

} // namespace

bool BlockTranslator::translate(DecodedBlock &block, const TranslationTarget &target)
{
    if (!block.thumb || block.instructions.empty())
        return false;
    CodeHolder code;
    code.init(runtime().environment());
    Refusal refusal;
    code.setErrorHandler(&refusal);
    x86::Assembler assembler(&code);
    // At most two exits for each instruction: taken and not.
    std::vector<TranslatedExit> exits;
    exits.reserve(2 * block.instructions.size() + 1);
    BlockEmitter emitter(target, block, exits, assembler);
    if (!emitter.emit() || refusal.refused)
        return false;
    uint32_t (*function)(uint32_t, uint32_t, uint32_t) = nullptr;
    if (runtime().add(&function, &code) != kErrorOk)
        return false;
    block.translated = function;
    block.linkedEntry = reinterpret_cast<const uint8_t *>(function) + code.labelOffsetFromBase(emitter.linkedEntry());
    block.keptEntryOffset = uint8_t(code.labelOffset(emitter.keptEntry()) - code.labelOffset(emitter.linkedEntry()));
    block.exits = std::move(exits);
    block.translation = std::shared_ptr<void>(reinterpret_cast<void *>(function),
                                              [](void *code) { runtime().release(code); });
    return true;
}

#endif
