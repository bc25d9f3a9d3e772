#pragma once
// A window whose messages the main window's "next" and "previous" location commands step through.
class LocateInterface
{
public:
    virtual ~LocateInterface() = default;
    virtual void locateNext() = 0;
    virtual void locatePrevious() = 0;
};
