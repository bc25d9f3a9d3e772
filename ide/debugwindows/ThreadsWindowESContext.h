#pragma once
// The script interpreter of one threads-script call: it stops a script on its millionth poll,
// so a script that loops for ever cannot hang the window.
#include <script/ESContext.h>

struct ESCompletion;

class ThreadsWindowESContext : public ESContext
{
public:
    enum { PollLimit = 999999 };

    bool poll() override { return ++polls <= PollLimit; }
    unsigned pollCount() const { return polls; }
    // The machine ends a run that its poll stopped as though the script had finished; this makes
    // such an end of the completion the error it is, thrown at the line the script was stopped on.
    void reportPollLimit(ESCompletion &completion);

private:
    unsigned polls = 0;
};
