#include "CPURegistersXMLPP2.h"

#include <memory>

XMLDocument *CPURegistersXMLPP2::load(const QString &path, SystemMacros *macros, QString &error)
{
    auto document = std::make_unique<CPURegistersXMLPP2>(macros);
    if (!document->loadWithMacros(path, QString(), true) || !document->root) {
        error = QStringLiteral("Failed to load ") + path;
        return nullptr;
    }
    return document.release();
}
