#pragma once
// The compile-time control-flow stack: the entries that IF, BEGIN, DO and : leave for the words that
// close them.
#include <QtGlobal>

#include <array>
#include <memory>
#include <typeinfo>
#include <vector>

// One entry of the control stack; the compiling words derive their kinds from it.
class CSEntry
{
public:
    virtual ~CSEntry() = default;
};

class ControlStack
{
public:
    static constexpr int capacity = 100;

    // Throws -22 "control stack overflow" when all places are taken.
    void push(std::shared_ptr<CSEntry> entry);
    // The top entry, removed; -22 "control stack underflow" when empty.
    std::shared_ptr<CSEntry> pop();
    // The entry i places below the top, kept; -22 "CS-PICK outside stack" outside the stack.
    CSEntry *pick(int i) const;
    // Distance from the top of the n-th entry of exactly that class, or -1 when there are fewer.
    int findKind(const std::type_info &kind, int n) const;
    void clear();
    // The entries, bottom first, and the stack made to hold exactly such a list again.
    std::vector<std::shared_ptr<CSEntry>> saved() const;
    void restore(const std::vector<std::shared_ptr<CSEntry>> &held);

    qint32 top = 0;
    std::array<std::shared_ptr<CSEntry>, capacity> entries{};
};
