/*
 * Turns a recorded instruction, held as an array of 32-bit words, back into a typed member call on
 * a simulator engine, through a table with one Executor per instruction form. Control runs from a
 * table entry to unpack, which casts the engine reference and reads the parameter types off the
 * member's signature, and then to unpackIndexed, which converts word i into parameter i and makes
 * the call. Entries from virtualCalls() reach the member by virtual dispatch, entries from
 * of<Engine>() by a name qualified with the engine class. Both kinds of table are function-local
 * constants shared by their callers. An entry must be run on an engine that fits its table,
 * because the cast in unpack is unchecked.
 */
#pragma once
// For each decoder form, the function that runs its recorded fields on an engine. The default
// table calls each form's virtual member; an engine class names its own table with of<Engine>(),
// whose entries call the overriders that class sees directly, one indirect call per instruction.
// A class that overrides forms below an engine asks for the table of its own type.
#include "DecodedInstructionCache.h"

#include <cstdint>
#include <utility>

// Holds nothing but Executors, so a table has no link to a particular engine object and can serve
// many of them. A new form needs a member in Simulator, a field here with its virtualCall default,
// and an assignment in qualifiedCalls. If the assignment is left out the form still runs correctly
// in an engine's table, only through the vtable, because qualifiedCalls starts from these
// defaults.
struct DecodedExecutorTable {
    using Executor = DecodedInstruction::Executor;
    using Simulator = ARMInstructionSetSimulator;

    // Each default is the address of a wrapper function made for one member, which is passed as a
    // template argument. Default member initialisers are compiled as if the class were already
    // complete, which is why they can name virtualCall although it is declared further down, and
    // why it can stay private.
    Executor armLoadStoreImmediate = &virtualCall<&Simulator::armLoadStoreImmediate>;
    Executor armLoadStoreRegister = &virtualCall<&Simulator::armLoadStoreRegister>;
    // Naming the member through Simulator is enough to reach an engine's own version, since a call
    // through a pointer to a virtual member looks at the dynamic type of the object. For an engine
    // class that overrides armBranch, this entry runs that override, even though the template
    // argument reads Simulator::armBranch.
    Executor armBranch = &virtualCall<&Simulator::armBranch>;
    Executor armLoadStoreMultiple = &virtualCall<&Simulator::armLoadStoreMultiple>;
    Executor armDataProcessingImmediate = &virtualCall<&Simulator::armDataProcessingImmediate>;
    Executor armDataProcessingShiftImmediate = &virtualCall<&Simulator::armDataProcessingShiftImmediate>;
    // This form and the shift-by-immediate form above get separate wrapper functions. Nothing
    // tests at run time which form an instruction has: that choice is already made when the field
    // is picked, and the words handed over carry operands for the chosen member only. Words
    // recorded for one form must therefore not be run with the Executor of another.
    Executor armDataProcessingShiftRegister = &virtualCall<&Simulator::armDataProcessingShiftRegister>;
    Executor armSwap = &virtualCall<&Simulator::armSwap>;
    Executor armLoadStoreExclusive = &virtualCall<&Simulator::armLoadStoreExclusive>;
    Executor armLoadStoreExtra = &virtualCall<&Simulator::armLoadStoreExtra>;
    Executor armMoveFromStatus = &virtualCall<&Simulator::armMoveFromStatus>;
    Executor armMoveToStatusImmediate = &virtualCall<&Simulator::armMoveToStatusImmediate>;
    Executor armMoveToStatusRegister = &virtualCall<&Simulator::armMoveToStatusRegister>;
    Executor armBranchExchange = &virtualCall<&Simulator::armBranchExchange>;
    Executor armBranchLinkExchangeImmediate = &virtualCall<&Simulator::armBranchLinkExchangeImmediate>;
    // Names without the arm prefix stand between prefixed ones here. The prefix has no effect on
    // the code, as every field is reached by its full name, and the wrapper tells the member
    // nothing about the group in which its field is listed.
    Executor coprocessorLoadStore = &virtualCall<&Simulator::coprocessorLoadStore>;
    Executor coprocessorMoveTwoRegisters = &virtualCall<&Simulator::coprocessorMoveTwoRegisters>;
    Executor coprocessorDataProcessing = &virtualCall<&Simulator::coprocessorDataProcessing>;
    Executor coprocessorMoveRegister = &virtualCall<&Simulator::coprocessorMoveRegister>;
    Executor countLeadingZeros = &virtualCall<&Simulator::countLeadingZeros>;
    Executor armBreakpoint = &virtualCall<&Simulator::armBreakpoint>;
    Executor armSecureMonitorCall = &virtualCall<&Simulator::armSecureMonitorCall>;
    Executor multiplyAccumulate = &virtualCall<&Simulator::multiplyAccumulate>;
    Executor multiplySubtract = &virtualCall<&Simulator::multiplySubtract>;
    Executor multiply = &virtualCall<&Simulator::multiply>;
    Executor signedMultiplyLong = &virtualCall<&Simulator::signedMultiplyLong>;
    Executor signedMultiplyAccumulateLong = &virtualCall<&Simulator::signedMultiplyAccumulateLong>;
    // The doubled word belongs to the name and sets this field apart from
    // unsignedMultiplyAccumulateLong just below. Every field has the same type, Executor, so a
    // field paired with the wrong member compiles without complaint and shows up only as the wrong
    // operation at run time. When editing these long, similar names, compare the field with the
    // member in its initialiser word by word.
    Executor unsignedMultiplyAccumulateAccumulateLong =
        &virtualCall<&Simulator::unsignedMultiplyAccumulateAccumulateLong>;
    Executor unsignedMultiplyLong = &virtualCall<&Simulator::unsignedMultiplyLong>;
    Executor unsignedMultiplyAccumulateLong = &virtualCall<&Simulator::unsignedMultiplyAccumulateLong>;
    Executor signedMultiplyAccumulateHalfwords = &virtualCall<&Simulator::signedMultiplyAccumulateHalfwords>;
    Executor signedMultiplyAccumulateWordHalfword = &virtualCall<&Simulator::signedMultiplyAccumulateWordHalfword>;
    Executor signedMultiplyWordHalfword = &virtualCall<&Simulator::signedMultiplyWordHalfword>;
    Executor signedMultiplyAccumulateLongHalfwords = &virtualCall<&Simulator::signedMultiplyAccumulateLongHalfwords>;
    Executor signedMultiplyHalfwords = &virtualCall<&Simulator::signedMultiplyHalfwords>;
    Executor signedMultiplyAccumulateDual = &virtualCall<&Simulator::signedMultiplyAccumulateDual>;
    Executor signedMultiplyAccumulateLongDual = &virtualCall<&Simulator::signedMultiplyAccumulateLongDual>;
    Executor signedDualMultiplyAdd = &virtualCall<&Simulator::signedDualMultiplyAdd>;
    Executor signedMultiplySubtractDual = &virtualCall<&Simulator::signedMultiplySubtractDual>;
    Executor signedMultiplySubtractLongDual = &virtualCall<&Simulator::signedMultiplySubtractLongDual>;
    Executor signedDualMultiplySubtract = &virtualCall<&Simulator::signedDualMultiplySubtract>;
    Executor signedMostSignificantMultiply = &virtualCall<&Simulator::signedMostSignificantMultiply>;
    Executor signedMostSignificantMultiplyAccumulate =
        &virtualCall<&Simulator::signedMostSignificantMultiplyAccumulate>;
    Executor signedMostSignificantMultiplySubtract = &virtualCall<&Simulator::signedMostSignificantMultiplySubtract>;
    Executor unsignedSumAbsoluteDifferences = &virtualCall<&Simulator::unsignedSumAbsoluteDifferences>;
    Executor unsignedSumAbsoluteDifferencesAccumulate =
        &virtualCall<&Simulator::unsignedSumAbsoluteDifferencesAccumulate>;
    Executor armDivide = &virtualCall<&Simulator::armDivide>;
    // Undefined encodings have entries like any other form, so an instruction that decodes to
    // nothing valid can also be recorded and run through the same call. What then happens is up to
    // the member. Since each field has a default, a table built here has no empty entry, and a
    // caller that takes an Executor from it needs no null test.
    Executor armUndefined = &virtualCall<&Simulator::armUndefined>;
    Executor armPermanentlyUndefined = &virtualCall<&Simulator::armPermanentlyUndefined>;
    Executor armSupervisorCall = &virtualCall<&Simulator::armSupervisorCall>;
    Executor armChangeProcessorState = &virtualCall<&Simulator::armChangeProcessorState>;
    Executor armSetEndianness = &virtualCall<&Simulator::armSetEndianness>;
    Executor armPreload = &virtualCall<&Simulator::armPreload>;
    Executor armStoreReturnState = &virtualCall<&Simulator::armStoreReturnState>;
    Executor armReturnFromException = &virtualCall<&Simulator::armReturnFromException>;
    Executor packHalfword = &virtualCall<&Simulator::packHalfword>;
    Executor armSaturate = &virtualCall<&Simulator::armSaturate>;
    Executor armSaturate16 = &virtualCall<&Simulator::armSaturate16>;
    Executor selectBytes = &virtualCall<&Simulator::selectBytes>;
    Executor armReverseBytes = &virtualCall<&Simulator::armReverseBytes>;
    Executor armBitFieldClearInsert = &virtualCall<&Simulator::armBitFieldClearInsert>;
    Executor armBitFieldExtract = &virtualCall<&Simulator::armBitFieldExtract>;
    Executor armMoveWide = &virtualCall<&Simulator::armMoveWide>;
    Executor reverseBits = &virtualCall<&Simulator::reverseBits>;

    // The blank lines between groups are for reading only. Both tables are filled by field name
    // and not by position, so moving a field within the struct changes its layout but not which
    // function it holds.
    Executor thumbShiftImmediate = &virtualCall<&Simulator::thumbShiftImmediate>;
    Executor thumbAddSubtractRegister = &virtualCall<&Simulator::thumbAddSubtractRegister>;
    Executor thumbAddSubtractImmediate3 = &virtualCall<&Simulator::thumbAddSubtractImmediate3>;
    Executor thumbImmediate8 = &virtualCall<&Simulator::thumbImmediate8>;
    Executor thumbDataProcessingRegister = &virtualCall<&Simulator::thumbDataProcessingRegister>;
    Executor thumbHighRegisterOperation = &virtualCall<&Simulator::thumbHighRegisterOperation>;
    Executor thumbBranchExchange = &virtualCall<&Simulator::thumbBranchExchange>;
    Executor thumbLoadLiteral = &virtualCall<&Simulator::thumbLoadLiteral>;
    Executor thumbLoadStoreRegisterOffset = &virtualCall<&Simulator::thumbLoadStoreRegisterOffset>;
    Executor thumbLoadStoreImmediate = &virtualCall<&Simulator::thumbLoadStoreImmediate>;
    Executor thumbLoadStoreHalfwordImmediate = &virtualCall<&Simulator::thumbLoadStoreHalfwordImmediate>;
    Executor thumbLoadStoreStackRelative = &virtualCall<&Simulator::thumbLoadStoreStackRelative>;
    Executor thumbAddressGenerate = &virtualCall<&Simulator::thumbAddressGenerate>;
    Executor thumbAdjustStackPointer = &virtualCall<&Simulator::thumbAdjustStackPointer>;
    Executor thumbExtend = &virtualCall<&Simulator::thumbExtend>;
    Executor reverseBytes = &virtualCall<&Simulator::reverseBytes>;
    Executor thumbPushPop = &virtualCall<&Simulator::thumbPushPop>;
    Executor thumbBreakpoint = &virtualCall<&Simulator::thumbBreakpoint>;
    Executor thumbSetEndianness = &virtualCall<&Simulator::thumbSetEndianness>;
    Executor thumbChangeProcessorState = &virtualCall<&Simulator::thumbChangeProcessorState>;
    Executor thumbCompareBranchZero = &virtualCall<&Simulator::thumbCompareBranchZero>;
    Executor thumbIfThen = &virtualCall<&Simulator::thumbIfThen>;
    // Separate from nop further down, as thumbSendEvent, thumbWaitForEvent, thumbWaitForInterrupt
    // and thumbYield are separate from their unprefixed namesakes. Each pair names two different
    // members, so an engine that overrides only one of the two changes only the instructions
    // recorded with that one's Executor.
    Executor thumbNop = &virtualCall<&Simulator::thumbNop>;
    Executor thumbSendEvent = &virtualCall<&Simulator::thumbSendEvent>;
    Executor thumbPermanentlyUndefined = &virtualCall<&Simulator::thumbPermanentlyUndefined>;
    Executor thumbWaitForEvent = &virtualCall<&Simulator::thumbWaitForEvent>;
    Executor thumbWaitForInterrupt = &virtualCall<&Simulator::thumbWaitForInterrupt>;
    Executor thumbYield = &virtualCall<&Simulator::thumbYield>;
    Executor thumbLoadStoreMultiple = &virtualCall<&Simulator::thumbLoadStoreMultiple>;
    Executor thumbConditionalBranch = &virtualCall<&Simulator::thumbConditionalBranch>;
    Executor thumbSupervisorCall = &virtualCall<&Simulator::thumbSupervisorCall>;
    Executor thumbBranch = &virtualCall<&Simulator::thumbBranch>;
    Executor thumbBranchLinkExchangeSuffix = &virtualCall<&Simulator::thumbBranchLinkExchangeSuffix>;
    // An entry receives the engine and the words of its own instruction, nothing else. The prefix
    // and the two suffixes are separate entries and so separate calls, which means that anything
    // the prefix hands on to a suffix has to be kept in the engine between the two calls. It can't
    // travel through the table or the recorded words of the other half.
    Executor thumbBranchLinkPrefix = &virtualCall<&Simulator::thumbBranchLinkPrefix>;
    Executor thumbBranchLinkSuffix = &virtualCall<&Simulator::thumbBranchLinkSuffix>;
    Executor thumbUndefined = &virtualCall<&Simulator::thumbUndefined>;

    // These have members of their own even where a thumb or arm field has a similar name, as
    // thumb2Divide and armDivide do. The parameter lists of two such members may differ, and each
    // wrapper reads the words by the list of its own member, so similar fields are not
    // interchangeable.
    Executor thumb2DataProcessingModifiedImmediate = &virtualCall<&Simulator::thumb2DataProcessingModifiedImmediate>;
    Executor thumb2AddSubtractWide = &virtualCall<&Simulator::thumb2AddSubtractWide>;
    Executor thumb2MoveWide = &virtualCall<&Simulator::thumb2MoveWide>;
    Executor thumb2SaturateBitField = &virtualCall<&Simulator::thumb2SaturateBitField>;
    Executor thumb2DataProcessingShiftedRegister = &virtualCall<&Simulator::thumb2DataProcessingShiftedRegister>;
    Executor thumb2ScalarShiftConditionalSelect = &virtualCall<&Simulator::thumb2ScalarShiftConditionalSelect>;
    Executor thumb2ShiftRegister = &virtualCall<&Simulator::thumb2ShiftRegister>;
    Executor thumb2Divide = &virtualCall<&Simulator::thumb2Divide>;
    Executor thumb2LoadLiteral = &virtualCall<&Simulator::thumb2LoadLiteral>;
    Executor thumb2LoadStoreImmediate12 = &virtualCall<&Simulator::thumb2LoadStoreImmediate12>;
    Executor thumb2LoadStoreNegativeImmediate8 = &virtualCall<&Simulator::thumb2LoadStoreNegativeImmediate8>;
    Executor thumb2LoadStoreUnprivileged = &virtualCall<&Simulator::thumb2LoadStoreUnprivileged>;
    Executor thumb2LoadStorePostIndexed = &virtualCall<&Simulator::thumb2LoadStorePostIndexed>;
    Executor thumb2LoadStorePreIndexed = &virtualCall<&Simulator::thumb2LoadStorePreIndexed>;
    Executor thumb2LoadStoreRegisterOffset = &virtualCall<&Simulator::thumb2LoadStoreRegisterOffset>;
    Executor thumb2PreloadLiteral = &virtualCall<&Simulator::thumb2PreloadLiteral>;
    Executor thumb2PreloadImmediate12 = &virtualCall<&Simulator::thumb2PreloadImmediate12>;
    Executor thumb2PreloadNegativeImmediate8 = &virtualCall<&Simulator::thumb2PreloadNegativeImmediate8>;
    Executor thumb2PreloadRegister = &virtualCall<&Simulator::thumb2PreloadRegister>;
    Executor thumb2LoadStoreDual = &virtualCall<&Simulator::thumb2LoadStoreDual>;
    Executor thumb2LoadStoreExclusive = &virtualCall<&Simulator::thumb2LoadStoreExclusive>;
    Executor thumb2LoadStoreExclusiveOther = &virtualCall<&Simulator::thumb2LoadStoreExclusiveOther>;
    Executor thumb2LoadStoreMultiple = &virtualCall<&Simulator::thumb2LoadStoreMultiple>;
    Executor thumb2ReturnFromException = &virtualCall<&Simulator::thumb2ReturnFromException>;
    Executor thumb2StoreReturnState = &virtualCall<&Simulator::thumb2StoreReturnState>;
    Executor thumb2Branch = &virtualCall<&Simulator::thumb2Branch>;
    Executor thumb2BranchLink = &virtualCall<&Simulator::thumb2BranchLink>;
    Executor thumb2BranchLinkExchange = &virtualCall<&Simulator::thumb2BranchLinkExchange>;
    Executor thumb2ConditionalBranch = &virtualCall<&Simulator::thumb2ConditionalBranch>;
    Executor thumb2SecureMonitorCall = &virtualCall<&Simulator::thumb2SecureMonitorCall>;
    Executor thumb2MoveToStatus = &virtualCall<&Simulator::thumb2MoveToStatus>;
    Executor thumb2ChangeProcessorState = &virtualCall<&Simulator::thumb2ChangeProcessorState>;
    Executor thumb2BranchExchangeJazelle = &virtualCall<&Simulator::thumb2BranchExchangeJazelle>;
    Executor thumb2ExceptionReturn = &virtualCall<&Simulator::thumb2ExceptionReturn>;
    Executor thumb2MoveFromStatus = &virtualCall<&Simulator::thumb2MoveFromStatus>;
    // One of three undefined entries, next to armUndefined and thumbUndefined. They lead to
    // different members, so the entry has to be picked by the kind of encoding that failed to
    // decode; using another one would call a member that may expect other words.
    Executor thumb2Undefined = &virtualCall<&Simulator::thumb2Undefined>;
    Executor thumb2PermanentlyUndefined = &virtualCall<&Simulator::thumb2PermanentlyUndefined>;
    Executor thumb2SecureGateway = &virtualCall<&Simulator::thumb2SecureGateway>;
    Executor thumb2TestTarget = &virtualCall<&Simulator::thumb2TestTarget>;
    Executor thumb2LoadAcquireStoreRelease = &virtualCall<&Simulator::thumb2LoadAcquireStoreRelease>;
    Executor thumb2LowOverheadLoop = &virtualCall<&Simulator::thumb2LowOverheadLoop>;
    Executor thumb2BranchFuture = &virtualCall<&Simulator::thumb2BranchFuture>;

    // The fields from here on carry neither an arm nor a thumb prefix. The wrapper adds no hint
    // about the instruction set the instruction came from, so a member that depends on it must
    // receive it as one of its recorded parameters or read it from the engine's state.
    Executor saturatingAddSubtract = &virtualCall<&Simulator::saturatingAddSubtract>;
    Executor parallelAddSubtract = &virtualCall<&Simulator::parallelAddSubtract>;
    Executor extendAndAdd = &virtualCall<&Simulator::extendAndAdd>;
    Executor crc32Instruction = &virtualCall<&Simulator::crc32Instruction>;
    // Don't use the address of an entry to find out which form it is. The same form has one
    // function in the default table and another in each engine's table, and some linkers merge
    // functions whose machine code is identical, which is likely for forms with little to do.
    // Compare the form by other means and keep the Executor for calling.
    Executor nop = &virtualCall<&Simulator::nop>;
    Executor sendEvent = &virtualCall<&Simulator::sendEvent>;
    Executor waitForEvent = &virtualCall<&Simulator::waitForEvent>;
    Executor waitForInterrupt = &virtualCall<&Simulator::waitForInterrupt>;
    Executor yield = &virtualCall<&Simulator::yield>;
    Executor sendEventLocal = &virtualCall<&Simulator::sendEventLocal>;
    Executor errorSynchronizationBarrier = &virtualCall<&Simulator::errorSynchronizationBarrier>;
    Executor speculativeDataBarrier = &virtualCall<&Simulator::speculativeDataBarrier>;
    Executor authenticate = &virtualCall<&Simulator::authenticate>;
    Executor thumb2AuthenticateRegister = &virtualCall<&Simulator::thumb2AuthenticateRegister>;
    Executor branchTargetIdentification = &virtualCall<&Simulator::branchTargetIdentification>;
    Executor pointerAuthentication = &virtualCall<&Simulator::pointerAuthentication>;
    Executor pointerAuthenticationBranchTarget = &virtualCall<&Simulator::pointerAuthenticationBranchTarget>;
    Executor thumb2PointerAuthenticationGeneric = &virtualCall<&Simulator::thumb2PointerAuthenticationGeneric>;
    Executor debugHint = &virtualCall<&Simulator::debugHint>;
    Executor clearExclusive = &virtualCall<&Simulator::clearExclusive>;
    Executor dataSynchronizationBarrier = &virtualCall<&Simulator::dataSynchronizationBarrier>;
    Executor dataMemoryBarrier = &virtualCall<&Simulator::dataMemoryBarrier>;
    Executor instructionSynchronizationBarrier = &virtualCall<&Simulator::instructionSynchronizationBarrier>;
    // Whatever the number of operands a form has, its entry has the same two-argument shape: the
    // engine and a pointer to the words. That uniform shape lets forms with very different
    // parameter lists sit in fields of one type; the differences are resolved inside the wrapper
    // when it is compiled.
    Executor simdDataProcessing = &virtualCall<&Simulator::simdDataProcessing>;
    Executor simdLoadStore = &virtualCall<&Simulator::simdLoadStore>;
    Executor exceptionReturn = &virtualCall<&Simulator::exceptionReturn>;
    Executor haltOrHypervisorCall = &virtualCall<&Simulator::haltOrHypervisorCall>;
    Executor simdExtension = &virtualCall<&Simulator::simdExtension>;
    Executor vfpLoadStore = &virtualCall<&Simulator::vfpLoadStore>;
    Executor vfpDataProcessing = &virtualCall<&Simulator::vfpDataProcessing>;
    Executor vfpExtension = &virtualCall<&Simulator::vfpExtension>;
    Executor vfpMoveSingle = &virtualCall<&Simulator::vfpMoveSingle>;
    Executor vfpMoveTwoRegisters = &virtualCall<&Simulator::vfpMoveTwoRegisters>;
    Executor mveLoadStore = &virtualCall<&Simulator::mveLoadStore>;
    Executor mveDataProcessing = &virtualCall<&Simulator::mveDataProcessing>;
    Executor mveMoveTwoLanes = &virtualCall<&Simulator::mveMoveTwoLanes>;

    // Gives the table that works for any engine, at the cost of a virtual dispatch inside each
    // entry. It is the choice when the concrete engine class isn't known at compile time, or when
    // a class overrides forms and has not asked for a table of its own type.
    static const DecodedExecutorTable &virtualCalls()
    {
        // A const object declared without an initialiser compiles only if each field has a default
        // member initialiser. A new field added without one is thus rejected here instead of
        // becoming an entry with an indeterminate value. The table lives until the program ends,
        // so the returned reference may be kept.
        static const DecodedExecutorTable table;
        return table;
    }
    // Engine must be a complete class derived from Simulator at the point where this is
    // instantiated, because the entries cast to it and call its members by qualified name. Calling
    // it from the body of one of the engine's own members meets that, constructors included:
    // building the table touches no engine object.
    template <typename Engine>
    static const DecodedExecutorTable &of()
    {
        // Each Engine type gets its own static, so of<A>() and of<B>() return different tables,
        // while repeated calls with the same type return the same one. C++ guarantees that the
        // initialisation runs once even if several threads make the first call together; later
        // calls only return the reference.
        static const DecodedExecutorTable table = qualifiedCalls<Engine>();
        return table;
    }

private:
    // Calls call on the engine with the recorded fields as the parameters of the form member.
    template <typename Engine, typename Class, typename... Params, typename Call>
    static void unpack(Simulator &s, const uint32_t *f, void (Class::*)(Params...), Call call)
    {
        // The unnamed member pointer argument is there for its type. From void
        // (Class::*)(Params...) the compiler deduces Params, so the parameter list is written
        // nowhere in this table. Only non-const members returning void match. Class is deduced
        // separately because a member that Simulator inherits from a base has that base in its
        // pointer type. The static_cast is not checked at run time: s must really be an Engine or
        // a class derived from it, otherwise the behaviour is undefined.
        unpackIndexed<Params...>(static_cast<Engine &>(s), f, call, std::index_sequence_for<Params...>{});
    }
    template <typename... Params, typename Engine, typename Call, size_t... I>
    static void unpackIndexed(Engine &e, const uint32_t *f, Call call, std::index_sequence<I...>)
    {
        // Expands to one cast per parameter. For a member taking (uint32_t, int32_t, bool), the
        // words {3, 0xFFFFFFFC, 2} arrive as 3, -4 and true. A narrower type keeps the low bits,
        // so 0x1FF becomes 0xFF as a uint8_t, and a 64-bit parameter gets one zero-extended word.
        // The explicit cast also admits scoped enums. Words must be recorded in parameter order
        // and f must hold at least as many as there are parameters; neither is checked.
        call(e, static_cast<Params>(f[I])...);
    }

    // The auto template parameter accepts a pointer to a member of any signature, so one template
    // covers the different forms. Being a compile-time constant, the pointer needs no storage, and
    // each member yields a plain static function with the signature that Executor takes.
    template <auto member>
    static void virtualCall(Simulator &s, const uint32_t *f)
    {
        // With Simulator as the engine type the cast in unpack changes nothing, so this is valid
        // for whichever engine s refers to. The lambda needs no capture for member, which is a
        // template parameter and not a local variable. The dispatch through the vtable happens in
        // the .* call.
        unpack<Simulator>(s, f, member, [](Simulator &e, auto... a) { (e.*member)(a...); });
    }

    // Each form's call qualified by the engine class, so that no vtable is read.
    template <typename E>
    static DecodedExecutorTable qualifiedCalls()
    {
        // Starts as a copy of the default table in content, with a virtualCall wrapper in each
        // field. The assignments below replace them one by one, so at no point does the table hold
        // an unset entry.
        DecodedExecutorTable t;
        // The outer lambda captures nothing, which is what lets it convert to an ordinary function
        // pointer. Capturing anything, an engine pointer for instance, would take that conversion
        // away; the engine has to come in through s on each call. The type E is known inside
        // without capture because it is a template parameter.
        t.armLoadStoreImmediate = [](Simulator &s, const uint32_t *f) {
            // Only the engine type is given explicitly; the rest is deduced. The pointer to
            // Simulator's member supplies the parameter types and is not called through, while the
            // inner lambda makes the actual call. So the words are read by the signature declared
            // in Simulator, and the body that runs is the one E sees.
            unpack<E>(s, f, &Simulator::armLoadStoreImmediate, [](E &e, auto... a) { e.E::armLoadStoreImmediate(a...); });
        };
        t.armLoadStoreRegister = [](Simulator &s, const uint32_t *f) {
            // The E:: in front of the name is what turns off virtual dispatch. A pointer to member
            // would not do, even one written as &E::armLoadStoreRegister, because calls through
            // such a pointer still dispatch virtually. C++ has no way to pass a bare member name
            // as a template argument, hence a written-out entry for each form instead of one
            // shared template like virtualCall.
            unpack<E>(s, f, &Simulator::armLoadStoreRegister, [](E &e, auto... a) { e.E::armLoadStoreRegister(a...); });
        };
        t.armBranch = [](Simulator &s, const uint32_t *f) {
            // Suppose class F derives from E and overrides armBranch. An F object run with of<E>()
            // executes E's armBranch and skips the override without any diagnostic; run with
            // of<F>() it executes F's. An engine class that gains an override must therefore also
            // be the type its table is requested for.
            unpack<E>(s, f, &Simulator::armBranch, [](E &e, auto... a) { e.E::armBranch(a...); });
        };
        t.armLoadStoreMultiple = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armLoadStoreMultiple, [](E &e, auto... a) { e.E::armLoadStoreMultiple(a...); });
        };
        t.armDataProcessingImmediate = [](Simulator &s, const uint32_t *f) {
            // E need not override the form itself. Name lookup starts in E and goes up its bases,
            // so if an intermediate class between Simulator and E provides the body, that one is
            // called. The choice is fixed when the entry is compiled.
            unpack<E>(s, f, &Simulator::armDataProcessingImmediate,
                      [](E &e, auto... a) { e.E::armDataProcessingImmediate(a...); });
        };
        t.armDataProcessingShiftImmediate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armDataProcessingShiftImmediate,
                      [](E &e, auto... a) { e.E::armDataProcessingShiftImmediate(a...); });
        };
        t.armDataProcessingShiftRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armDataProcessingShiftRegister,
                      [](E &e, auto... a) { e.E::armDataProcessingShiftRegister(a...); });
        };
        t.armSwap = [](Simulator &s, const uint32_t *f) {
            // The call is compiled inside DecodedExecutorTable, so the member found in E has to be
            // accessible from here. An override that E declares private would still be reachable
            // through virtualCall, where access is checked against Simulator's declaration, but
            // would stop this entry from compiling.
            unpack<E>(s, f, &Simulator::armSwap, [](E &e, auto... a) { e.E::armSwap(a...); });
        };
        t.armLoadStoreExclusive = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armLoadStoreExclusive, [](E &e, auto... a) { e.E::armLoadStoreExclusive(a...); });
        };
        t.armLoadStoreExtra = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armLoadStoreExtra, [](E &e, auto... a) { e.E::armLoadStoreExtra(a...); });
        };
        t.armMoveFromStatus = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armMoveFromStatus, [](E &e, auto... a) { e.E::armMoveFromStatus(a...); });
        };
        t.armMoveToStatusImmediate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armMoveToStatusImmediate,
                      [](E &e, auto... a) { e.E::armMoveToStatusImmediate(a...); });
        };
        t.armMoveToStatusRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armMoveToStatusRegister,
                      [](E &e, auto... a) { e.E::armMoveToStatusRegister(a...); });
        };
        t.armBranchExchange = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armBranchExchange, [](E &e, auto... a) { e.E::armBranchExchange(a...); });
        };
        t.armBranchLinkExchangeImmediate = [](Simulator &s, const uint32_t *f) {
            // Since lookup stops at the first class that declares the name, a function in E with
            // this name but other parameters hides the one from Simulator. The entry would then
            // either fail to compile or call the hiding function through implicit conversions.
            // Marking overrides with the override keyword in the engine catches such a mismatch at
            // its source.
            unpack<E>(s, f, &Simulator::armBranchLinkExchangeImmediate,
                      [](E &e, auto... a) { e.E::armBranchLinkExchangeImmediate(a...); });
        };
        t.coprocessorLoadStore = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::coprocessorLoadStore, [](E &e, auto... a) { e.E::coprocessorLoadStore(a...); });
        };
        t.coprocessorMoveTwoRegisters = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::coprocessorMoveTwoRegisters,
                      [](E &e, auto... a) { e.E::coprocessorMoveTwoRegisters(a...); });
        };
        t.coprocessorDataProcessing = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::coprocessorDataProcessing,
                      [](E &e, auto... a) { e.E::coprocessorDataProcessing(a...); });
        };
        t.coprocessorMoveRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::coprocessorMoveRegister,
                      [](E &e, auto... a) { e.E::coprocessorMoveRegister(a...); });
        };
        t.countLeadingZeros = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::countLeadingZeros, [](E &e, auto... a) { e.E::countLeadingZeros(a...); });
        };
        t.armBreakpoint = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armBreakpoint, [](E &e, auto... a) { e.E::armBreakpoint(a...); });
        };
        t.armSecureMonitorCall = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armSecureMonitorCall, [](E &e, auto... a) { e.E::armSecureMonitorCall(a...); });
        };
        t.multiplyAccumulate = [](Simulator &s, const uint32_t *f) {
            // The pack a takes its values by copy, with the types that unpackIndexed cast them to.
            // The member thus sees arguments of the types declared in Simulator and not raw
            // uint32_t words, which matters for signed and bool parameters. A member that changes
            // its by-value parameters doesn't alter the recorded words, so the same words can be
            // run again.
            unpack<E>(s, f, &Simulator::multiplyAccumulate, [](E &e, auto... a) { e.E::multiplyAccumulate(a...); });
        };
        t.multiplySubtract = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::multiplySubtract, [](E &e, auto... a) { e.E::multiplySubtract(a...); });
        };
        t.multiply = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::multiply, [](E &e, auto... a) { e.E::multiply(a...); });
        };
        t.signedMultiplyLong = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyLong, [](E &e, auto... a) { e.E::signedMultiplyLong(a...); });
        };
        t.signedMultiplyAccumulateLong = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyAccumulateLong,
                      [](E &e, auto... a) { e.E::signedMultiplyAccumulateLong(a...); });
        };
        t.unsignedMultiplyAccumulateAccumulateLong = [](Simulator &s, const uint32_t *f) {
            // An entry spells the form three times: the field assigned, the member whose signature
            // is used, and the member called. They have to agree. If the last two differ but their
            // parameters convert to each other, the code compiles and the words are read with the
            // types of one form and executed by another. Check the three together after copying an
            // entry.
            unpack<E>(s, f, &Simulator::unsignedMultiplyAccumulateAccumulateLong,
                      [](E &e, auto... a) { e.E::unsignedMultiplyAccumulateAccumulateLong(a...); });
        };
        t.unsignedMultiplyLong = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::unsignedMultiplyLong, [](E &e, auto... a) { e.E::unsignedMultiplyLong(a...); });
        };
        t.unsignedMultiplyAccumulateLong = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::unsignedMultiplyAccumulateLong,
                      [](E &e, auto... a) { e.E::unsignedMultiplyAccumulateLong(a...); });
        };
        t.signedMultiplyAccumulateHalfwords = [](Simulator &s, const uint32_t *f) {
            // When a parameter is added to a form or changes its type, nothing in its entry needs
            // editing, because the list is deduced afresh. The code that records the words does
            // need the same change, at the same position: a parameter inserted in second place
            // shifts the later ones up by one word, and the compiler can't notice if the recorder
            // still uses the old order.
            unpack<E>(s, f, &Simulator::signedMultiplyAccumulateHalfwords,
                      [](E &e, auto... a) { e.E::signedMultiplyAccumulateHalfwords(a...); });
        };
        t.signedMultiplyAccumulateWordHalfword = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyAccumulateWordHalfword,
                      [](E &e, auto... a) { e.E::signedMultiplyAccumulateWordHalfword(a...); });
        };
        t.signedMultiplyWordHalfword = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyWordHalfword,
                      [](E &e, auto... a) { e.E::signedMultiplyWordHalfword(a...); });
        };
        t.signedMultiplyAccumulateLongHalfwords = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyAccumulateLongHalfwords,
                      [](E &e, auto... a) { e.E::signedMultiplyAccumulateLongHalfwords(a...); });
        };
        t.signedMultiplyHalfwords = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyHalfwords,
                      [](E &e, auto... a) { e.E::signedMultiplyHalfwords(a...); });
        };
        t.signedMultiplyAccumulateDual = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyAccumulateDual,
                      [](E &e, auto... a) { e.E::signedMultiplyAccumulateDual(a...); });
        };
        t.signedMultiplyAccumulateLongDual = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplyAccumulateLongDual,
                      [](E &e, auto... a) { e.E::signedMultiplyAccumulateLongDual(a...); });
        };
        t.signedDualMultiplyAdd = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedDualMultiplyAdd, [](E &e, auto... a) { e.E::signedDualMultiplyAdd(a...); });
        };
        t.signedMultiplySubtractDual = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplySubtractDual,
                      [](E &e, auto... a) { e.E::signedMultiplySubtractDual(a...); });
        };
        t.signedMultiplySubtractLongDual = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMultiplySubtractLongDual,
                      [](E &e, auto... a) { e.E::signedMultiplySubtractLongDual(a...); });
        };
        t.signedDualMultiplySubtract = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedDualMultiplySubtract,
                      [](E &e, auto... a) { e.E::signedDualMultiplySubtract(a...); });
        };
        t.signedMostSignificantMultiply = [](Simulator &s, const uint32_t *f) {
            // The words come in through a const pointer and are read within the call; the entry
            // keeps no copy and no pointer to them afterwards. They need to stay in place only
            // until the parameters have been built, which happens before the member's body begins.
            unpack<E>(s, f, &Simulator::signedMostSignificantMultiply,
                      [](E &e, auto... a) { e.E::signedMostSignificantMultiply(a...); });
        };
        t.signedMostSignificantMultiplyAccumulate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMostSignificantMultiplyAccumulate,
                      [](E &e, auto... a) { e.E::signedMostSignificantMultiplyAccumulate(a...); });
        };
        t.signedMostSignificantMultiplySubtract = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::signedMostSignificantMultiplySubtract,
                      [](E &e, auto... a) { e.E::signedMostSignificantMultiplySubtract(a...); });
        };
        t.unsignedSumAbsoluteDifferences = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::unsignedSumAbsoluteDifferences,
                      [](E &e, auto... a) { e.E::unsignedSumAbsoluteDifferences(a...); });
        };
        t.unsignedSumAbsoluteDifferencesAccumulate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::unsignedSumAbsoluteDifferencesAccumulate,
                      [](E &e, auto... a) { e.E::unsignedSumAbsoluteDifferencesAccumulate(a...); });
        };
        t.armDivide = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armDivide, [](E &e, auto... a) { e.E::armDivide(a...); });
        };
        t.armUndefined = [](Simulator &s, const uint32_t *f) {
            // If neither E nor a class between it and Simulator overrides this form, the qualified
            // name resolves to Simulator's own body. That body must exist: for a member left pure
            // virtual without a definition, a qualified call compiles but fails at link time,
            // whereas the virtualCall wrapper would link.
            unpack<E>(s, f, &Simulator::armUndefined, [](E &e, auto... a) { e.E::armUndefined(a...); });
        };
        t.armPermanentlyUndefined = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armPermanentlyUndefined,
                      [](E &e, auto... a) { e.E::armPermanentlyUndefined(a...); });
        };
        t.armSupervisorCall = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armSupervisorCall, [](E &e, auto... a) { e.E::armSupervisorCall(a...); });
        };
        t.armChangeProcessorState = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armChangeProcessorState,
                      [](E &e, auto... a) { e.E::armChangeProcessorState(a...); });
        };
        t.armSetEndianness = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armSetEndianness, [](E &e, auto... a) { e.E::armSetEndianness(a...); });
        };
        t.armPreload = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armPreload, [](E &e, auto... a) { e.E::armPreload(a...); });
        };
        t.armStoreReturnState = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armStoreReturnState, [](E &e, auto... a) { e.E::armStoreReturnState(a...); });
        };
        t.armReturnFromException = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armReturnFromException, [](E &e, auto... a) { e.E::armReturnFromException(a...); });
        };
        t.packHalfword = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::packHalfword, [](E &e, auto... a) { e.E::packHalfword(a...); });
        };
        t.armSaturate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armSaturate, [](E &e, auto... a) { e.E::armSaturate(a...); });
        };
        t.armSaturate16 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armSaturate16, [](E &e, auto... a) { e.E::armSaturate16(a...); });
        };
        t.selectBytes = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::selectBytes, [](E &e, auto... a) { e.E::selectBytes(a...); });
        };
        t.armReverseBytes = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armReverseBytes, [](E &e, auto... a) { e.E::armReverseBytes(a...); });
        };
        t.armBitFieldClearInsert = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armBitFieldClearInsert, [](E &e, auto... a) { e.E::armBitFieldClearInsert(a...); });
        };
        t.armBitFieldExtract = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armBitFieldExtract, [](E &e, auto... a) { e.E::armBitFieldExtract(a...); });
        };
        t.armMoveWide = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::armMoveWide, [](E &e, auto... a) { e.E::armMoveWide(a...); });
        };
        t.reverseBits = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::reverseBits, [](E &e, auto... a) { e.E::reverseBits(a...); });
        };

        t.thumbShiftImmediate = [](Simulator &s, const uint32_t *f) {
            // Only this outermost call bypasses the vtable. If the member's body calls another
            // virtual member by its plain name, that inner call dispatches on the object's dynamic
            // type as usual. In an object of a class derived from E, a form body taken from E can
            // therefore still reach overridden helpers of the derived class.
            unpack<E>(s, f, &Simulator::thumbShiftImmediate, [](E &e, auto... a) { e.E::thumbShiftImmediate(a...); });
        };
        t.thumbAddSubtractRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbAddSubtractRegister,
                      [](E &e, auto... a) { e.E::thumbAddSubtractRegister(a...); });
        };
        t.thumbAddSubtractImmediate3 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbAddSubtractImmediate3,
                      [](E &e, auto... a) { e.E::thumbAddSubtractImmediate3(a...); });
        };
        t.thumbImmediate8 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbImmediate8, [](E &e, auto... a) { e.E::thumbImmediate8(a...); });
        };
        t.thumbDataProcessingRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbDataProcessingRegister,
                      [](E &e, auto... a) { e.E::thumbDataProcessingRegister(a...); });
        };
        t.thumbHighRegisterOperation = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbHighRegisterOperation,
                      [](E &e, auto... a) { e.E::thumbHighRegisterOperation(a...); });
        };
        t.thumbBranchExchange = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbBranchExchange, [](E &e, auto... a) { e.E::thumbBranchExchange(a...); });
        };
        t.thumbLoadLiteral = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbLoadLiteral, [](E &e, auto... a) { e.E::thumbLoadLiteral(a...); });
        };
        t.thumbLoadStoreRegisterOffset = [](Simulator &s, const uint32_t *f) {
            // Default arguments declared on the member play no part here. They are not in the type
            // of a member pointer, so each parameter is taken from a recorded word, and a form
            // with an optional last parameter still needs that word to be written.
            unpack<E>(s, f, &Simulator::thumbLoadStoreRegisterOffset,
                      [](E &e, auto... a) { e.E::thumbLoadStoreRegisterOffset(a...); });
        };
        t.thumbLoadStoreImmediate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbLoadStoreImmediate,
                      [](E &e, auto... a) { e.E::thumbLoadStoreImmediate(a...); });
        };
        t.thumbLoadStoreHalfwordImmediate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbLoadStoreHalfwordImmediate,
                      [](E &e, auto... a) { e.E::thumbLoadStoreHalfwordImmediate(a...); });
        };
        t.thumbLoadStoreStackRelative = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbLoadStoreStackRelative,
                      [](E &e, auto... a) { e.E::thumbLoadStoreStackRelative(a...); });
        };
        t.thumbAddressGenerate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbAddressGenerate, [](E &e, auto... a) { e.E::thumbAddressGenerate(a...); });
        };
        t.thumbAdjustStackPointer = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbAdjustStackPointer,
                      [](E &e, auto... a) { e.E::thumbAdjustStackPointer(a...); });
        };
        t.thumbExtend = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbExtend, [](E &e, auto... a) { e.E::thumbExtend(a...); });
        };
        t.reverseBytes = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::reverseBytes, [](E &e, auto... a) { e.E::reverseBytes(a...); });
        };
        t.thumbPushPop = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbPushPop, [](E &e, auto... a) { e.E::thumbPushPop(a...); });
        };
        t.thumbBreakpoint = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbBreakpoint, [](E &e, auto... a) { e.E::thumbBreakpoint(a...); });
        };
        t.thumbSetEndianness = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbSetEndianness, [](E &e, auto... a) { e.E::thumbSetEndianness(a...); });
        };
        t.thumbChangeProcessorState = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbChangeProcessorState,
                      [](E &e, auto... a) { e.E::thumbChangeProcessorState(a...); });
        };
        t.thumbCompareBranchZero = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbCompareBranchZero, [](E &e, auto... a) { e.E::thumbCompareBranchZero(a...); });
        };
        t.thumbIfThen = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbIfThen, [](E &e, auto... a) { e.E::thumbIfThen(a...); });
        };
        t.thumbNop = [](Simulator &s, const uint32_t *f) {
            // For a member without parameters the pack is empty, the index sequence is empty and
            // the call becomes e.E::thumbNop(). No word is read, so in that case the contents of f
            // don't matter. For other forms, f must point to the recorded words.
            unpack<E>(s, f, &Simulator::thumbNop, [](E &e, auto... a) { e.E::thumbNop(a...); });
        };
        t.thumbSendEvent = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbSendEvent, [](E &e, auto... a) { e.E::thumbSendEvent(a...); });
        };
        t.thumbPermanentlyUndefined = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbPermanentlyUndefined,
                      [](E &e, auto... a) { e.E::thumbPermanentlyUndefined(a...); });
        };
        t.thumbWaitForEvent = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbWaitForEvent, [](E &e, auto... a) { e.E::thumbWaitForEvent(a...); });
        };
        t.thumbWaitForInterrupt = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbWaitForInterrupt, [](E &e, auto... a) { e.E::thumbWaitForInterrupt(a...); });
        };
        t.thumbYield = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbYield, [](E &e, auto... a) { e.E::thumbYield(a...); });
        };
        t.thumbLoadStoreMultiple = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbLoadStoreMultiple, [](E &e, auto... a) { e.E::thumbLoadStoreMultiple(a...); });
        };
        t.thumbConditionalBranch = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbConditionalBranch, [](E &e, auto... a) { e.E::thumbConditionalBranch(a...); });
        };
        t.thumbSupervisorCall = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbSupervisorCall, [](E &e, auto... a) { e.E::thumbSupervisorCall(a...); });
        };
        t.thumbBranch = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbBranch, [](E &e, auto... a) { e.E::thumbBranch(a...); });
        };
        t.thumbBranchLinkExchangeSuffix = [](Simulator &s, const uint32_t *f) {
            // An Executor returns nothing and reports no status. What a form did, a taken branch
            // or a change of state, can be seen only in the engine after the call, so code that
            // loops over recorded instructions has to look there to learn whether to go on with
            // the next one.
            unpack<E>(s, f, &Simulator::thumbBranchLinkExchangeSuffix,
                      [](E &e, auto... a) { e.E::thumbBranchLinkExchangeSuffix(a...); });
        };
        t.thumbBranchLinkPrefix = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbBranchLinkPrefix, [](E &e, auto... a) { e.E::thumbBranchLinkPrefix(a...); });
        };
        t.thumbBranchLinkSuffix = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbBranchLinkSuffix, [](E &e, auto... a) { e.E::thumbBranchLinkSuffix(a...); });
        };
        t.thumbUndefined = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumbUndefined, [](E &e, auto... a) { e.E::thumbUndefined(a...); });
        };

        t.thumb2DataProcessingModifiedImmediate = [](Simulator &s, const uint32_t *f) {
            // The pointer stored here has E built into its code. Whoever keeps it with a decoded
            // instruction ties that instruction to engines of class E or derived from it. Passing
            // the record to a sibling engine class compiles, since both are Simulators, but the
            // cast in unpack would then be invalid.
            unpack<E>(s, f, &Simulator::thumb2DataProcessingModifiedImmediate,
                      [](E &e, auto... a) { e.E::thumb2DataProcessingModifiedImmediate(a...); });
        };
        t.thumb2AddSubtractWide = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2AddSubtractWide, [](E &e, auto... a) { e.E::thumb2AddSubtractWide(a...); });
        };
        t.thumb2MoveWide = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2MoveWide, [](E &e, auto... a) { e.E::thumb2MoveWide(a...); });
        };
        t.thumb2SaturateBitField = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2SaturateBitField, [](E &e, auto... a) { e.E::thumb2SaturateBitField(a...); });
        };
        t.thumb2DataProcessingShiftedRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2DataProcessingShiftedRegister,
                      [](E &e, auto... a) { e.E::thumb2DataProcessingShiftedRegister(a...); });
        };
        t.thumb2ScalarShiftConditionalSelect = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2ScalarShiftConditionalSelect,
                      [](E &e, auto... a) { e.E::thumb2ScalarShiftConditionalSelect(a...); });
        };
        t.thumb2ShiftRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2ShiftRegister, [](E &e, auto... a) { e.E::thumb2ShiftRegister(a...); });
        };
        t.thumb2Divide = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2Divide, [](E &e, auto... a) { e.E::thumb2Divide(a...); });
        };
        t.thumb2LoadLiteral = [](Simulator &s, const uint32_t *f) {
            // Because the callee is known at compile time, the compiler may inline the member's
            // body into the entry when its definition is visible where the table is instantiated.
            // If only the declaration is visible the call stays a direct one, which still saves
            // the load of the vtable pointer and of the slot.
            unpack<E>(s, f, &Simulator::thumb2LoadLiteral, [](E &e, auto... a) { e.E::thumb2LoadLiteral(a...); });
        };
        t.thumb2LoadStoreImmediate12 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreImmediate12,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreImmediate12(a...); });
        };
        t.thumb2LoadStoreNegativeImmediate8 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreNegativeImmediate8,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreNegativeImmediate8(a...); });
        };
        t.thumb2LoadStoreUnprivileged = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreUnprivileged,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreUnprivileged(a...); });
        };
        t.thumb2LoadStorePostIndexed = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStorePostIndexed,
                      [](E &e, auto... a) { e.E::thumb2LoadStorePostIndexed(a...); });
        };
        t.thumb2LoadStorePreIndexed = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStorePreIndexed,
                      [](E &e, auto... a) { e.E::thumb2LoadStorePreIndexed(a...); });
        };
        t.thumb2LoadStoreRegisterOffset = [](Simulator &s, const uint32_t *f) {
            // The entry does no clean-up and catches nothing. An exception thrown by the member
            // passes straight through to the code that called the Executor, with the engine in
            // whatever state the member left it.
            unpack<E>(s, f, &Simulator::thumb2LoadStoreRegisterOffset,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreRegisterOffset(a...); });
        };
        t.thumb2PreloadLiteral = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2PreloadLiteral, [](E &e, auto... a) { e.E::thumb2PreloadLiteral(a...); });
        };
        t.thumb2PreloadImmediate12 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2PreloadImmediate12,
                      [](E &e, auto... a) { e.E::thumb2PreloadImmediate12(a...); });
        };
        t.thumb2PreloadNegativeImmediate8 = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2PreloadNegativeImmediate8,
                      [](E &e, auto... a) { e.E::thumb2PreloadNegativeImmediate8(a...); });
        };
        t.thumb2PreloadRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2PreloadRegister, [](E &e, auto... a) { e.E::thumb2PreloadRegister(a...); });
        };
        t.thumb2LoadStoreDual = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreDual, [](E &e, auto... a) { e.E::thumb2LoadStoreDual(a...); });
        };
        t.thumb2LoadStoreExclusive = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreExclusive,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreExclusive(a...); });
        };
        t.thumb2LoadStoreExclusiveOther = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreExclusiveOther,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreExclusiveOther(a...); });
        };
        t.thumb2LoadStoreMultiple = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadStoreMultiple,
                      [](E &e, auto... a) { e.E::thumb2LoadStoreMultiple(a...); });
        };
        t.thumb2ReturnFromException = [](Simulator &s, const uint32_t *f) {
            // The comma between the member pointer and the lambda separates two independent
            // deductions: Params comes from the pointer alone, and Call is the lambda's own unique
            // type. As each lambda has a distinct type, unpack is instantiated anew for each
            // entry, and the call to the lambda inside it is direct rather than through another
            // pointer.
            unpack<E>(s, f, &Simulator::thumb2ReturnFromException,
                      [](E &e, auto... a) { e.E::thumb2ReturnFromException(a...); });
        };
        t.thumb2StoreReturnState = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2StoreReturnState, [](E &e, auto... a) { e.E::thumb2StoreReturnState(a...); });
        };
        t.thumb2Branch = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2Branch, [](E &e, auto... a) { e.E::thumb2Branch(a...); });
        };
        t.thumb2BranchLink = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2BranchLink, [](E &e, auto... a) { e.E::thumb2BranchLink(a...); });
        };
        t.thumb2BranchLinkExchange = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2BranchLinkExchange,
                      [](E &e, auto... a) { e.E::thumb2BranchLinkExchange(a...); });
        };
        t.thumb2ConditionalBranch = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2ConditionalBranch,
                      [](E &e, auto... a) { e.E::thumb2ConditionalBranch(a...); });
        };
        t.thumb2SecureMonitorCall = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2SecureMonitorCall,
                      [](E &e, auto... a) { e.E::thumb2SecureMonitorCall(a...); });
        };
        t.thumb2MoveToStatus = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2MoveToStatus, [](E &e, auto... a) { e.E::thumb2MoveToStatus(a...); });
        };
        t.thumb2ChangeProcessorState = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2ChangeProcessorState,
                      [](E &e, auto... a) { e.E::thumb2ChangeProcessorState(a...); });
        };
        t.thumb2BranchExchangeJazelle = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2BranchExchangeJazelle,
                      [](E &e, auto... a) { e.E::thumb2BranchExchangeJazelle(a...); });
        };
        t.thumb2ExceptionReturn = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2ExceptionReturn, [](E &e, auto... a) { e.E::thumb2ExceptionReturn(a...); });
        };
        t.thumb2MoveFromStatus = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2MoveFromStatus, [](E &e, auto... a) { e.E::thumb2MoveFromStatus(a...); });
        };
        t.thumb2Undefined = [](Simulator &s, const uint32_t *f) {
            // Taking this assignment out would not disable the form. The field would keep its
            // virtualCall default from the start of the function, and for an object whose class is
            // exactly E both ways run the same body. The difference would show only in speed, or
            // for a class derived from E that overrides the form.
            unpack<E>(s, f, &Simulator::thumb2Undefined, [](E &e, auto... a) { e.E::thumb2Undefined(a...); });
        };
        t.thumb2PermanentlyUndefined = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2PermanentlyUndefined,
                      [](E &e, auto... a) { e.E::thumb2PermanentlyUndefined(a...); });
        };
        t.thumb2SecureGateway = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2SecureGateway, [](E &e, auto... a) { e.E::thumb2SecureGateway(a...); });
        };
        t.thumb2TestTarget = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2TestTarget, [](E &e, auto... a) { e.E::thumb2TestTarget(a...); });
        };
        t.thumb2LoadAcquireStoreRelease = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LoadAcquireStoreRelease,
                      [](E &e, auto... a) { e.E::thumb2LoadAcquireStoreRelease(a...); });
        };
        t.thumb2LowOverheadLoop = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2LowOverheadLoop, [](E &e, auto... a) { e.E::thumb2LowOverheadLoop(a...); });
        };
        t.thumb2BranchFuture = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2BranchFuture, [](E &e, auto... a) { e.E::thumb2BranchFuture(a...); });
        };

        t.saturatingAddSubtract = [](Simulator &s, const uint32_t *f) {
            // From here the shared forms follow. An entry exists once per engine type and not once
            // per instruction set, so an override in E applies to instructions from either set
            // that are recorded with this Executor.
            unpack<E>(s, f, &Simulator::saturatingAddSubtract, [](E &e, auto... a) { e.E::saturatingAddSubtract(a...); });
        };
        t.parallelAddSubtract = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::parallelAddSubtract, [](E &e, auto... a) { e.E::parallelAddSubtract(a...); });
        };
        t.extendAndAdd = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::extendAndAdd, [](E &e, auto... a) { e.E::extendAndAdd(a...); });
        };
        t.crc32Instruction = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::crc32Instruction, [](E &e, auto... a) { e.E::crc32Instruction(a...); });
        };
        t.nop = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::nop, [](E &e, auto... a) { e.E::nop(a...); });
        };
        t.sendEvent = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::sendEvent, [](E &e, auto... a) { e.E::sendEvent(a...); });
        };
        t.waitForEvent = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::waitForEvent, [](E &e, auto... a) { e.E::waitForEvent(a...); });
        };
        t.waitForInterrupt = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::waitForInterrupt, [](E &e, auto... a) { e.E::waitForInterrupt(a...); });
        };
        t.yield = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::yield, [](E &e, auto... a) { e.E::yield(a...); });
        };
        t.sendEventLocal = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::sendEventLocal, [](E &e, auto... a) { e.E::sendEventLocal(a...); });
        };
        t.errorSynchronizationBarrier = [](Simulator &s, const uint32_t *f) {
            // C++ doesn't fix the order in which the cast arguments of the call are evaluated.
            // This has no effect on the result, since each one only reads its own word and reading
            // changes nothing.
            unpack<E>(s, f, &Simulator::errorSynchronizationBarrier,
                      [](E &e, auto... a) { e.E::errorSynchronizationBarrier(a...); });
        };
        t.speculativeDataBarrier = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::speculativeDataBarrier, [](E &e, auto... a) { e.E::speculativeDataBarrier(a...); });
        };
        t.authenticate = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::authenticate, [](E &e, auto... a) { e.E::authenticate(a...); });
        };
        t.thumb2AuthenticateRegister = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::thumb2AuthenticateRegister,
                      [](E &e, auto... a) { e.E::thumb2AuthenticateRegister(a...); });
        };
        t.branchTargetIdentification = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::branchTargetIdentification,
                      [](E &e, auto... a) { e.E::branchTargetIdentification(a...); });
        };
        t.pointerAuthentication = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::pointerAuthentication, [](E &e, auto... a) { e.E::pointerAuthentication(a...); });
        };
        t.pointerAuthenticationBranchTarget = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::pointerAuthenticationBranchTarget,
                      [](E &e, auto... a) { e.E::pointerAuthenticationBranchTarget(a...); });
        };
        t.thumb2PointerAuthenticationGeneric = [](Simulator &s, const uint32_t *f) {
            // Each engine type that instantiates this function adds one set of entry functions to
            // the program, one for each assignment. Engine types for which of() isn't used add
            // none, as templates are compiled only on use, so errors in an entry for a new engine
            // class appear only once its table is requested.
            unpack<E>(s, f, &Simulator::thumb2PointerAuthenticationGeneric,
                      [](E &e, auto... a) { e.E::thumb2PointerAuthenticationGeneric(a...); });
        };
        t.debugHint = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::debugHint, [](E &e, auto... a) { e.E::debugHint(a...); });
        };
        t.clearExclusive = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::clearExclusive, [](E &e, auto... a) { e.E::clearExclusive(a...); });
        };
        t.dataSynchronizationBarrier = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::dataSynchronizationBarrier,
                      [](E &e, auto... a) { e.E::dataSynchronizationBarrier(a...); });
        };
        t.dataMemoryBarrier = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::dataMemoryBarrier, [](E &e, auto... a) { e.E::dataMemoryBarrier(a...); });
        };
        t.instructionSynchronizationBarrier = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::instructionSynchronizationBarrier,
                      [](E &e, auto... a) { e.E::instructionSynchronizationBarrier(a...); });
        };
        t.simdDataProcessing = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::simdDataProcessing, [](E &e, auto... a) { e.E::simdDataProcessing(a...); });
        };
        t.simdLoadStore = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::simdLoadStore, [](E &e, auto... a) { e.E::simdLoadStore(a...); });
        };
        t.exceptionReturn = [](Simulator &s, const uint32_t *f) {
            // A different member from the thumb2ExceptionReturn assigned earlier, and from
            // armReturnFromException and thumb2ReturnFromException. An engine that needs changed
            // behaviour in these cases has to override each of the members concerned, since the
            // entries don't forward to one another.
            unpack<E>(s, f, &Simulator::exceptionReturn, [](E &e, auto... a) { e.E::exceptionReturn(a...); });
        };
        t.haltOrHypervisorCall = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::haltOrHypervisorCall, [](E &e, auto... a) { e.E::haltOrHypervisorCall(a...); });
        };
        t.simdExtension = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::simdExtension, [](E &e, auto... a) { e.E::simdExtension(a...); });
        };
        t.vfpLoadStore = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::vfpLoadStore, [](E &e, auto... a) { e.E::vfpLoadStore(a...); });
        };
        t.vfpDataProcessing = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::vfpDataProcessing, [](E &e, auto... a) { e.E::vfpDataProcessing(a...); });
        };
        t.vfpExtension = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::vfpExtension, [](E &e, auto... a) { e.E::vfpExtension(a...); });
        };
        t.vfpMoveSingle = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::vfpMoveSingle, [](E &e, auto... a) { e.E::vfpMoveSingle(a...); });
        };
        t.vfpMoveTwoRegisters = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::vfpMoveTwoRegisters, [](E &e, auto... a) { e.E::vfpMoveTwoRegisters(a...); });
        };
        t.mveLoadStore = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::mveLoadStore, [](E &e, auto... a) { e.E::mveLoadStore(a...); });
        };
        t.mveDataProcessing = [](Simulator &s, const uint32_t *f) {
            unpack<E>(s, f, &Simulator::mveDataProcessing, [](E &e, auto... a) { e.E::mveDataProcessing(a...); });
        };
        t.mveMoveTwoLanes = [](Simulator &s, const uint32_t *f) {
            // The last of the assignments, which are independent of each other and may stand in
            // any sequence. Keeping them in the order of the field declarations makes a missing
            // form easy to spot, which is useful because the compiler doesn't report a field that
            // was left at its default.
            unpack<E>(s, f, &Simulator::mveMoveTwoLanes, [](E &e, auto... a) { e.E::mveMoveTwoLanes(a...); });
        };
        // Returned by value and used to initialise the static in of(), so it is that object, and
        // not t, whose address stays valid. Nothing writes to the table afterwards: the static is
        // const, which lets several engines of one type, and several threads, read the entries
        // without locking.
        return t;
    }
};
