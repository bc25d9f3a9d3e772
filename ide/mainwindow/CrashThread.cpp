#include "CrashThread.h"

#include <csignal>
#include <cstdlib>

CrashThread::CrashThread()
{
    setObjectName(QStringLiteral("CrashThread"));
}

void CrashThread::failFatally()
{
    std::raise(SIGSEGV);
    std::abort();
}

void CrashThread::run()
{
    QThread::usleep(1000);
    failFatally();
}
