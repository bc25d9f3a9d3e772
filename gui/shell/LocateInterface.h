#pragma once
// A window whose messages the main window's "next" and "previous" location commands step through.
class LocateInterface
{
public:
    virtual ~LocateInterface() = default;
    virtual void next() = 0;
    virtual void previous() = 0;
};
