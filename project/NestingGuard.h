#pragma once
// Counts one level of an input-driven recursion for as long as it lives, exceptions included.
class NestingGuard
{
public:
    explicit NestingGuard(int &depth) : depth(depth) { ++depth; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;
    ~NestingGuard() { --depth; }

private:
    int &depth;
};
