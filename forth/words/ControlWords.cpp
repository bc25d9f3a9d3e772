/*
 * Compiles branches, loops and CASE into the open definition, and runs the items so compiled. An
 * opening word leaves labels on the control stack and its closing word pops them, so wrong nesting
 * shows up as an entry of the wrong kind. A jump holds a pointer to its label, which is how it can
 * be compiled before the label has a place. At run time DO's item pushes a frame on the loop
 * stack, the loop-end items update or drop it, and code at a loop's exit label runs with that
 * frame gone.
 */
#include "ControlWords.h"
#include "StackWords.h"

#include <forth/core/ForthException.h>
#include <forth/core/ForthInterpreter.h>
#include <forth/core/PBranch.h>
#include <forth/core/PCFA.h>

#include <typeinfo>

namespace {

const char *const noOrig = "no <orig> on control stack; missing IF?";
const char *const noDest = "no <dest> on control stack; missing BEGIN?";
const char *const noDoSys = "no <do-sys> on control stack; missing DO?";

// The first item from here on that is not a plain label, which does nothing when run: where each
// iteration of a loop starts, so that no iteration dispatches the loop's label.
pcode *pastLabels(pcode *item)
{
    // The exact type is tested, because a class derived from PLabel may do work when run. The end
    // of the list gives null.
    while (item && typeid(*item) == typeid(PLabel))
        item = item->next;
    return item;
}

// Puts the label at the current end of the code list.
void place(ForthInterpreter &forth, PLabel *label)
{
    forth.compileToken(label);
}

// Compiles a jump of that class to a new label and leaves the label pending as an orig.
template <typename Jump> void compileForwardJump(ForthInterpreter &forth)
{
    PLabel *label = forth.make<PLabel>();
    forth.compileToken(forth.make<Jump>(label));
    forth.controlStack.push(std::make_shared<CSOrig>(label));
}

template <typename Jump> void compileBackwardJump(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    forth.compileToken(forth.make<Jump>(popEntry<CSDest>(forth.controlStack, noDest)->label));
}

// Both labels are made here though only start is placed, because LEAVE needs exit as a target
// before the loop's end is compiled. The item, the control-stack entry and later the loop-end item
// share one CSDoSys.
template <typename Start> void compileDo(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    auto loop = std::make_shared<CSDoSys>(forth.make<PLabel>(), forth.make<PLabel>());
    forth.compileToken(forth.make<Start>(loop));
    place(forth, loop->start);
    forth.controlStack.push(loop);
}

template <typename End> void compileLoopEnd(ForthInterpreter &forth)
{
    const std::shared_ptr<CSDoSys> loop = popEntry<CSDoSys>(forth.controlStack, noDoSys);
    forth.compileToken(forth.make<End>(loop));
    place(forth, loop->exit);
}

// The loop entry n levels out (1 the innermost); -22 with the message when there are fewer loops.
CSDoSys *enclosingLoop(ForthInterpreter &forth, int n, const char *message)
{
    forth.requireOpenDefinition();
    // The entry is looked up and left in place, because LOOP or +LOOP still has to pop it.
    const int distance = forth.controlStack.findKind(typeid(CSDoSys), n);
    if (distance < 0)
        throw ForthException(ForthException::ControlMismatch, QLatin1String(message));
    return static_cast<CSDoSys *>(forth.controlStack.pick(distance));
}

// The innermost running loop; -1 "loop stack underflow" when none runs.
LoopFrame &innermostFrame(ForthInterpreter &forth)
{
    if (forth.loopStack.empty())
        throw ForthException(ForthException::Abort, QStringLiteral("loop stack underflow"));
    return forth.loopStack.back();
}

// Returns a copy, since pop_back ends the life of the frame that innermostFrame refers to.
LoopFrame popFrame(ForthInterpreter &forth)
{
    const LoopFrame frame = innermostFrame(forth);
    forth.loopStack.pop_back();
    return frame;
}

// Starts the next iteration when the loop goes on; otherwise the run continues after the loop.
void iterate(ForthInterpreter &forth, const LoopFrame &frame, qint64 index, bool goOn)
{
    if (!goOn)
        return;
    // The caller has popped the frame, so going on means pushing it back with the new index.
    forth.loopStack.push_back({index, frame.limit, frame.start});
    forth.ip = frame.start;
}

} // namespace

void PIf::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    compileForwardJump<PZBranch>(forth);
}

// The new jump is compiled before the old label is placed: the true part runs into the jump and
// skips the false part, while IF's jump lands just behind it.
void PElse::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    const std::shared_ptr<CSOrig> orig = popEntry<CSOrig>(forth.controlStack, noOrig);
    compileForwardJump<PBranch>(forth);
    place(forth, orig->label);
}

void PThen::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    place(forth, popEntry<CSOrig>(forth.controlStack, noOrig)->label);
}

void PAhead::execute(ForthInterpreter &forth)
{
    compileForwardJump<PBranch>(forth);
}

void PBegin::execute(ForthInterpreter &forth)
{
    PLabel *label = forth.make<PLabel>();
    place(forth, label);
    forth.controlStack.push(std::make_shared<CSDest>(label));
}

void PAgain::execute(ForthInterpreter &forth)
{
    compileBackwardJump<PBranch>(forth);
}

void PUntil::execute(ForthInterpreter &forth)
{
    compileBackwardJump<PZBranch>(forth);
}

void PWhile::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    const std::shared_ptr<CSDest> dest = popEntry<CSDest>(forth.controlStack, noDest);
    compileForwardJump<PZBranch>(forth);
    // The dest goes back on top of the new orig, because REPEAT pops the dest first and the orig
    // second.
    forth.controlStack.push(dest);
}

void PRepeat::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    const auto dest = popEntry<CSDest>(forth.controlStack, "no <dest> on control stack, missing BEGIN?");
    forth.compileToken(forth.make<PBranch>(dest->label));
    place(forth, popEntry<CSOrig>(forth.controlStack, "no <orig> on control stack; missing WHILE?")->label);
}

void PDo::execute(ForthInterpreter &forth)
{
    compileDo<PDoRun>(forth);
}

void PQuestionDo::execute(ForthInterpreter &forth)
{
    compileDo<PQuestionDoRun>(forth);
}

void PLoop::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    compileLoopEnd<PLoopRun>(forth);
}

void PPlusLoop::execute(ForthInterpreter &forth)
{
    compileLoopEnd<PPlusLoopRun>(forth);
}

void PI::execute(ForthInterpreter &forth)
{
    enclosingLoop(forth, 1, "I not in DO-LOOP");
    forth.compileToken(forth.make<PIRun>());
}

void PJ::execute(ForthInterpreter &forth)
{
    enclosingLoop(forth, 2, "J not in DO-LOOP");
    forth.compileToken(forth.make<PJRun>());
}

void PLeave::execute(ForthInterpreter &forth)
{
    forth.compileToken(forth.make<PLeaveRun>(enclosingLoop(forth, 1, "LEAVE not in DO-LOOP")->exit));
}

void PCase::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    forth.controlStack.push(std::make_shared<CSCaseSys>(forth.make<PLabel>()));
}

void POf::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    // This pop fails if another structure is still open inside the CASE. The entry then goes back
    // beneath the clause, the order PEndOf expects.
    const std::shared_ptr<CSCaseSys> caseSys = popEntry<CSCaseSys>(forth.controlStack, "OF not within CASE");
    auto clause = std::make_shared<CSOfSys>(forth.make<PLabel>());
    forth.compileToken(forth.make<POfBranch>(clause->label));
    forth.controlStack.push(caseSys);
    forth.controlStack.push(clause);
}

// A matched clause ends with a jump to the end of the CASE. The clause's label follows that jump,
// so a failed test resumes at the next OF or the default part. The case entry goes back for
// further clauses.
void PEndOf::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    const std::shared_ptr<CSEntry> first = forth.controlStack.pop();
    const std::shared_ptr<CSEntry> second = forth.controlStack.pop();
    auto *clause = dynamic_cast<CSOfSys *>(first.get());
    auto *caseSys = dynamic_cast<CSCaseSys *>(second.get());
    if (!clause || !caseSys)
        throw ForthException(ForthException::ControlMismatch, QStringLiteral("ENDOF not matched with OF"));
    forth.compileToken(forth.make<PBranch>(caseSys->label));
    place(forth, clause->label);
    forth.controlStack.push(second);
}

// The drop removes a selector that no clause matched. The label goes behind it, because a matched
// OF has already consumed the selector.
void PEndCase::execute(ForthInterpreter &forth)
{
    forth.requireOpenDefinition();
    const auto caseSys = popEntry<CSCaseSys>(forth.controlStack, "ENDCASE not matched with CASE");
    forth.compileToken(forth.make<PDrop>());
    place(forth, caseSys->label);
}

void PDoRun::execute(ForthInterpreter &forth)
{
    const qint64 index = forth.dataStack.pop().asInteger();
    const qint64 limit = forth.dataStack.pop().asInteger();
    forth.loopStack.push_back({index, limit, pastLabels(next)});
}

void PQuestionDoRun::execute(ForthInterpreter &forth)
{
    const qint64 index = forth.dataStack.pop().asInteger();
    const qint64 limit = forth.dataStack.pop().asInteger();
    // No frame has been pushed yet, so jumping past the loop-end item leaves the loop stack as it
    // was.
    if (index == limit)
        forth.ip = loop->exit;
    else
        forth.loopStack.push_back({index, limit, pastLabels(next)});
}

void PLoopRun::execute(ForthInterpreter &forth)
{
    // The frame is updated in place: one iteration ends and the next begins in it.
    LoopFrame &frame = innermostFrame(forth);
    // With limit 3 and a start of 0 the body runs for 0, 1 and 2; at 2 the next index is not below
    // 3 and the frame is dropped.
    if (frame.index + 1 < frame.limit) {
        ++frame.index;
        // The first item of the next iteration runs from here, as one step with this one, which
        // saves every iteration a pass through the code list's loop; an empty body is this item.
        pcode *const first = frame.start;
        // Executing this item from inside itself would nest one call per iteration, so an empty
        // body goes back through ip instead.
        if (first->performer == this) {
            forth.ip = first;
            return;
        }
        // Set before the call, because the item may be a jump that sets ip itself. It may also
        // push or pop loop frames, so frame must not be used after the call.
        forth.ip = first->next;
        first->performer->execute(forth);
    } else {
        forth.loopStack.pop_back();
    }
}

void PPlusLoopRun::execute(ForthInterpreter &forth)
{
    const LoopFrame frame = popFrame(forth);
    const qint64 step = forth.dataStack.pop().asInteger();
    // Added as unsigned, where overflow wraps instead of being undefined. With index 8, limit 10
    // and step 3 the sum is 11 and the loop ends; the sign of the step picks the comparison.
    const qint64 index = qint64(quint64(frame.index) + quint64(step));
    iterate(forth, frame, index, step >= 0 ? index < frame.limit : index > frame.limit);
}

void PIRun::execute(ForthInterpreter &forth)
{
    forth.dataStack.pushInteger(innermostFrame(forth).index);
}

void PJRun::execute(ForthInterpreter &)
{
    throw ForthException(ForthException::Unimplemented);
}

void PLeaveRun::execute(ForthInterpreter &forth)
{
    // The exit label lies past the loop-end item that would otherwise drop the frame, so it is
    // dropped here.
    popFrame(forth);
    forth.ip = target;
}

void POfBranch::execute(ForthInterpreter &forth)
{
    const ForthCell test = forth.dataStack.pop();
    const ForthCell selector = forth.dataStack.pop();
    // With selector 5 and test 3 the 5 goes back for the next OF and the clause is skipped; with
    // test 5 the clause runs without it.
    if (selector.differs(test)) {
        forth.dataStack.push(selector);
        forth.ip = target;
    }
}
