#pragma once
// The script interpreter of one threads-script call: it stops a script on its millionth poll,
// so a script that loops for ever cannot hang the window.
#include <script/ESContext.h>

class ThreadsWindowESContext : public ESContext
{
public:
    enum { PollLimit = 999999 };

    bool poll() override { return ++polls <= PollLimit; }
    unsigned pollCount() const { return polls; }

private:
    unsigned polls = 0;
};
