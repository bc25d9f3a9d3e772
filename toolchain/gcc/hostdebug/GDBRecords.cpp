#include "GDBRecords.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <unistd.h>

QString GDBThread::columnText(int column) const
{
    if (column >= 0 && column < 3)
        return texts[column];
    if (column == 3)
        return stateNumber == 1 ? QStringLiteral("stopped") : stateNumber == 2 ? QStringLiteral("running") : QString();
    return QString();
}

uint64_t GDBBreakpoint::address() const
{
    bool ok = false;
    const uint64_t value = addressText.trimmed().toULongLong(&ok, 0);
    return ok ? value : 0;
}

QString escapeSpaces(const QString &text)
{
    if (!text.contains(QLatin1Char(' ')))
        return text;
    QString escaped = text;
    return escaped.replace(QLatin1Char(' '), QStringLiteral("\\ "));
}

bool forwardAvailableBytes(int source, int destination)
{
    char buffer[4096];
    for (;;) {
        int available = 0;
        if (ioctl(source, FIONREAD, &available) != 0 || available < 1)
            return true;
        const ssize_t count = read(source, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        for (ssize_t done = 0; done < count;) {
            const ssize_t written = write(destination, buffer + done, size_t(count - done));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += written;
        }
    }
}
