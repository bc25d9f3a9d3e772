/*
 * Turns a run that was cut off by the poll limit into a thrown completion.
 */
#include "ThreadsWindowESContext.h"

#include <script/ESCompletion.h>
#include <script/ESException.h>

void ThreadsWindowESContext::reportPollLimit(ESCompletion &completion)
{
    // A script's own error is kept; exactly 999999 polls still count as finished.
    if (completion.status == ESCompletion::Thrown || polls <= PollLimit)
        return;
    try {
        throwPlainError(QStringLiteral("Script stopped after %1 steps").arg(int(PollLimit)));
    } catch (const ESException &stop) {
        completion.status = ESCompletion::Thrown;
        completion.value = stop.value;
    }
}
