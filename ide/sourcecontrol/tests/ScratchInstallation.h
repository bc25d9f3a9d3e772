#pragma once
// The installation's folder moved for the length of a test.
#include <base/core/InstallDirectories.h>

#include <QString>

struct Installation
{
    explicit Installation(const QString &root) : saved(QTx::installDirectory())
    {
        QTx::setInstallDirectories(root + "/bin/halvane", 1);
    }
    ~Installation() { QTx::setInstallDirectories(saved + "/bin/halvane", 1); }
    const QString saved;
};
