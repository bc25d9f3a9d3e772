#pragma once
// A callable object held by a script word: invoking it runs the operation it wraps.
class MethodWrapper
{
public:
    virtual ~MethodWrapper() = default;
    virtual void invoke() = 0;
};
