#pragma once
// Commands that many windows understand are enabled by the widget with the keyboard focus: the first
// object up its parent chain that has the command's slot decides, editors by their command codes.
class Edit;
class Q3Action;
class QObject;

// The first object from the focus widget up through its parents whose class has the slot (as "cut()");
// null when none has it.
QObject *focusChainSlotOwner(const char *slot);
// Enabled when an object of the chain has the slot and, when the property is given and that object
// has it, the property reads true.
void enableFromFocusChain(Q3Action *action, const char *slot, const char *property = nullptr);
// The editor's answer for the command code; without an editor the focus chain's for the slot, and
// disabled when no slot is given.
void enableForCommand(Q3Action *action, Edit *edit, int command, const char *slot = nullptr,
                      const char *property = nullptr);
