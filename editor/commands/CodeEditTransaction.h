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
    // The name the undo and redo menus show for a kind; kinds without one of their own are "Macro".
    static QString name(int kind);
    static QString name(const CodeEditTransaction &transaction) { return name(transaction.kind); }

    std::vector<std::unique_ptr<CodeEditAction>> actions;
    int kind;
    // Where the caret was when the outermost group opened, and where it was when it closed.
    CodeEditBufferPosition caretBefore;
    CodeEditBufferPosition caret;
    // Tells undo positions apart: every step has its own, and a step that takes in a newer one takes its number.
    unsigned long long serial = nextSerial();

private:
    static unsigned long long nextSerial();
};
