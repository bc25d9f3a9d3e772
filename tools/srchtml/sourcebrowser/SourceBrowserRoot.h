#pragma once
// The top of a source browser model: the file scope, with the line counts of every parsed file, able
// to forget what one file contributed so that the file can be parsed again.
#include "SourceBrowserContainer.h"
#include "SourceBrowserStatistics.h"

#include <QMap>

class SourceBrowserRoot : public SourceBrowserContainer
{
public:
    SourceBrowserRoot();

    void removeFile(const QString &path);
    void setFileStatistics(const QString &path, const SourceBrowserStatistics &statistics);
    bool fileStatistics(const QString &path, SourceBrowserStatistics &out) const;

private:
    QMap<QString, SourceBrowserStatistics> m_statistics;
};
