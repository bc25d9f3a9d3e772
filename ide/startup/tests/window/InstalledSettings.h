#pragma once
// The installation's setting descriptions read into the string table, as the start-up reads them
// before the settings are made, so that enumerated settings know their choices.
#include <base/core/SystemMacros.h>
#include <settings/tests/StringTableProvider.h>

#include <QDomDocument>
#include <QFile>

inline bool describeInstalledSettings(StringTableProvider &strings, SystemMacros &macros)
{
    QFile file(QUENMARK_INSTALL_DIR "/bin/environment.xml");
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return false;
    strings.addSchemeItems(document.documentElement(), &macros);
    StringProvider::setGlobal(&strings);
    return true;
}
