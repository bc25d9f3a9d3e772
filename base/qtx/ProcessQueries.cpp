#include "ProcessQueries.h"

#include <QCoreApplication>

#include <unistd.h>

namespace QTx {

int processorCount()
{
    return int(sysconf(_SC_NPROCESSORS_ONLN));
}

bool isParentProcess(int pid)
{
    return pid == getppid();
}

bool isConsoleApplication()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return !application || !application->inherits("QApplication");
}

} // namespace QTx
