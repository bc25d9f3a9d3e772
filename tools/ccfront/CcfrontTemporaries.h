#pragma once
// The driver's private temporary directory: made with mkdtemp on first use, its files made with
// mkstemp, and the whole directory removed at exit, also after a failure or SIGINT/SIGTERM.
#include <QString>

class CcfrontTemporaries
{
public:
    static CcfrontTemporaries &instance();
    // The directory, made on first use.
    QString directory();
    // A new empty file in the directory whose name starts with the stem and ends with the suffix.
    QString newFile(const QString &stem, const QString &suffix = QString());
    void remove();

private:
    CcfrontTemporaries() = default;
    QString path;
};

// Removes the temporary files and ends the process with the status.
[[noreturn]] void exitDriver(int status);
