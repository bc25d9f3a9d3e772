#pragma once
// A folder of Eclipse projects, as a workspace holds them: the ".project" file of each visible
// subfolder that has one (the workspace's own ".metadata" is hidden), in name order.
#include <QString>
#include <QStringList>

class EclipseWorkspace
{
public:
    explicit EclipseWorkspace(const QString &folder) : folder(folder) {}

    QStringList projectFiles() const;

private:
    QString folder;
};
