#pragma once
// The owner of a GDB-server link as the link sees it: where the server's console output goes.
class GdbServerClientLinkHelper
{
public:
    virtual ~GdbServerClientLinkHelper() = default;
    // One piece of the server's console output, NUL-terminated.
    virtual void output(const char *text) = 0;
};
