#pragma once
// One undo step: the records of an outermost edit group, in the order they were made.
#include "CodeEditAction.h"

#include <buffer/CodeEditBufferPosition.h>

#include <memory>
#include <vector>

class CodeEditTransaction
{
public:
    explicit CodeEditTransaction(int kind) : kind(kind) {}

    void append(std::unique_ptr<CodeEditAction> action) { actions.push_back(std::move(action)); }
    // Moves the source's records after the target's and gives the target the source's final caret.
    static void appendActions(CodeEditTransaction &target, CodeEditTransaction &source);
    void undo(CodeEditEditing &edit);
    void redo(CodeEditEditing &edit);
    bool isEmpty() const { return actions.empty(); }

    std::vector<std::unique_ptr<CodeEditAction>> actions;
    int kind;
    CodeEditBufferPosition caret;
    // Tells undo positions apart: every step has its own, and a step that takes in a newer one takes its number.
    unsigned long long serial = nextSerial();

private:
    static unsigned long long nextSerial();
};
