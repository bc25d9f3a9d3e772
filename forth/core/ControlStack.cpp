#include "ControlStack.h"
#include "ForthException.h"

void ControlStack::push(std::shared_ptr<CSEntry> entry)
{
    if (top >= capacity)
        throw ForthException(ForthException::ControlMismatch, QStringLiteral("control stack overflow"));
    entries[size_t(top++)] = std::move(entry);
}

std::shared_ptr<CSEntry> ControlStack::pop()
{
    if (top == 0)
        throw ForthException(ForthException::ControlMismatch, QStringLiteral("control stack underflow"));
    return std::move(entries[size_t(--top)]);
}

CSEntry *ControlStack::pick(int i) const
{
    if (i < 0 || i >= top)
        throw ForthException(ForthException::ControlMismatch, QStringLiteral("CS-PICK outside stack"));
    return entries[size_t(top - 1 - i)].get();
}

int ControlStack::findKind(const std::type_info &kind, int n) const
{
    for (int i = 0; i < top; ++i) {
        const CSEntry &entry = *entries[size_t(top - 1 - i)];
        if (typeid(entry) == kind && --n == 0)
            return i;
    }
    return -1;
}

void ControlStack::clear()
{
    while (top > 0)
        entries[size_t(--top)].reset();
}

std::vector<std::shared_ptr<CSEntry>> ControlStack::saved() const
{
    return std::vector<std::shared_ptr<CSEntry>>(entries.begin(), entries.begin() + top);
}

void ControlStack::restore(const std::vector<std::shared_ptr<CSEntry>> &held)
{
    clear();
    for (const std::shared_ptr<CSEntry> &entry : held)
        entries[size_t(top++)] = entry;
}
