#pragma once
// The class of the global object: the global values and functions, and the directories "load" searches.
#include "script/ESClass.h"

#include <QStringList>

class ESNativeGlobal : public ESClass
{
public:
    ESNativeGlobal() : ESClass("global") {}
    void setUp(ESContext *context);
    void addLoadDirectory(const QString &directory) { m_loadDirectories << directory; }
    const QStringList &loadDirectories() const { return m_loadDirectories; }

private:
    QStringList m_loadDirectories;
};
