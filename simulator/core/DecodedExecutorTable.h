#pragma once
// For each decoder form, the function that runs its recorded fields on an engine. The default
// table calls each form's virtual member; an engine class names its own table with of<Engine>(),
// whose entries call the overriders that class sees directly, one indirect call per instruction.
// A new executor (an override of a form in the engine or any class it derives from) is picked up
// by both without being listed anywhere; a class that overrides forms below an engine asks for
// the table of its own type.
#include "DecodedInstructionCache.h"

#include <cstdint>
#include <utility>

struct DecodedExecutorTable {
    using Executor = DecodedInstruction::Executor;

#define EXECUTOR_TABLE_FORM(name, params, args) Executor name = nullptr;
#define EXECUTOR_TABLE_UNDEFINED_FORM(name, params, args, fallback) EXECUTOR_TABLE_FORM(name, params, args)
    ARM_INSTRUCTION_FORMS(EXECUTOR_TABLE_FORM, EXECUTOR_TABLE_UNDEFINED_FORM)
#undef EXECUTOR_TABLE_UNDEFINED_FORM
#undef EXECUTOR_TABLE_FORM

    static const DecodedExecutorTable &virtualCalls()
    {
        static const DecodedExecutorTable table = filledWith<Calls<ARMInstructionSetSimulator, false>>();
        return table;
    }
    template <typename Engine>
    static const DecodedExecutorTable &of()
    {
        static const DecodedExecutorTable table = filledWith<Calls<Engine, true>>();
        return table;
    }

    // Unpacks the recorded fields as the form's parameters for Call::call.
    template <typename Member>
    struct Fields;
    template <typename Class, typename... Params>
    struct Fields<void (Class::*)(Params...)> {
        template <typename Call, size_t... I>
        static void unpack(ARMInstructionSetSimulator &s, const uint32_t *f, std::index_sequence<I...>)
        {
            Call::call(s, static_cast<Params>(f[I])...);
        }
        template <typename Call>
        static void execute(ARMInstructionSetSimulator &s, const uint32_t *f)
        {
            unpack<Call>(s, f, std::index_sequence_for<Params...>{});
        }
    };

    // One struct per form whose call runs it on the engine: through the vtable, or qualified by
    // the engine class so that no vtable is read.
    template <typename Engine, bool Qualified>
    struct Calls {
#define EXECUTOR_CALL_FORM(name, params, args)                    \
    struct name {                                                 \
        template <typename... A>                                  \
        static void call(ARMInstructionSetSimulator &s, A... a)   \
        {                                                         \
            if constexpr (Qualified)                              \
                static_cast<Engine &>(s).Engine::name(a...);      \
            else                                                  \
                s.name(a...);                                     \
        }                                                         \
    };
#define EXECUTOR_CALL_UNDEFINED_FORM(name, params, args, fallback) EXECUTOR_CALL_FORM(name, params, args)
        ARM_INSTRUCTION_FORMS(EXECUTOR_CALL_FORM, EXECUTOR_CALL_UNDEFINED_FORM)
#undef EXECUTOR_CALL_UNDEFINED_FORM
#undef EXECUTOR_CALL_FORM
    };

    template <typename Callers>
    static DecodedExecutorTable filledWith()
    {
        DecodedExecutorTable table;
#define EXECUTOR_FILL_FORM(name, params, args) \
    table.name = &Fields<decltype(&ARMInstructionSetSimulator::name)>::template execute<typename Callers::name>;
#define EXECUTOR_FILL_UNDEFINED_FORM(name, params, args, fallback) EXECUTOR_FILL_FORM(name, params, args)
        ARM_INSTRUCTION_FORMS(EXECUTOR_FILL_FORM, EXECUTOR_FILL_UNDEFINED_FORM)
#undef EXECUTOR_FILL_UNDEFINED_FORM
#undef EXECUTOR_FILL_FORM
        return table;
    }
};
