#pragma once
// A thread that fails fatally a moment after it starts, so that the crash handler's path for a
// thread other than the GUI thread can be exercised.
#include <QThread>

class CrashThread : public QThread
{
    Q_OBJECT

public:
    CrashThread();

    // Ends the process the way a fault does: through the crash handler.
    [[noreturn]] static void failFatally();

protected:
    void run() override;
};
