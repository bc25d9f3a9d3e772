/*
 * Turns project settings into a loaded and configured memory model. segmentDefinitions writes a
 * segment list as one escaped definition, splitDefinitions undoes the escaping, and
 * specificationItems cuts a parameter into the strings a model takes. load opens the library,
 * allocates the model through an export and configures it, in that order; release frees the model
 * and then closes the library, and load also uses it when the configuration is refused.
 */
#include "SimMemoryPlugin.h"

#include "SimMemoryInterface.h"
#include "base/core/HException.h"
#include "base/loadfile/MemorySegmentList.h"
#include "base/qtx/SharedLibraries.h"

#include <QStringList>

namespace {

using AllocateFunction = SimMemoryInterface *(*)();
using ReleaseFunction = void (*)(SimMemoryInterface *);

const char hostSuffix[] = ".so_x64";

} // namespace

QString SimMemoryPlugin::hostFileName(const QString &fileName)
{
    // The match is case-sensitive, so a name ending in ".DLL" passes through unchanged.
    if (!fileName.endsWith(QLatin1String(".dll")))
        return fileName;
    return fileName.left(fileName.size() - 4) + QLatin1String(hostSuffix);
}

QString SimMemoryPlugin::segmentDefinitions(const MemorySegmentList &segments)
{
    QStringList items;
    for (const auto &segment : segments)
        items << QString::asprintf("%s 0x%llx 0x%llx", segment->access() == 1 ? "RX" : "RWX",
                                   static_cast<unsigned long long>(segment->start()),
                                   static_cast<unsigned long long>(segment->size()));
    // The separator is an escaped semicolon, so splitDefinitions keeps the whole segment list
    // together as one definition instead of breaking it at each segment.
    return QStringLiteral("MemorySegments=") + items.join(QStringLiteral("\\;"));
}

QStringList SimMemoryPlugin::splitDefinitions(const QString &definitions)
{
    QStringList parts;
    QString current;
    for (int i = 0; i < definitions.size(); ++i) {
        // The index check keeps the look-ahead inside the text; a backslash that ends it, or
        // stands before another character, is copied as it is.
        if (definitions[i] == '\\' && i + 1 < definitions.size() && definitions[i + 1] == ';') {
            current += ';';
            ++i;
        } else if (definitions[i] == ';') {
            parts << current;
            current.clear();
        } else {
            current += definitions[i];
        }
    }
    parts << current;
    parts.removeAll(QString());
    return parts;
}

std::vector<std::string> SimMemoryPlugin::specificationItems(const QString &parameter)
{
    std::vector<std::string> items;
    for (const QString &part : parameter.split(';', Qt::SkipEmptyParts)) {
        // Items past the limit are dropped without an error.
        if (items.size() == maximumItems)
            break;
        items.push_back(part.toLatin1().toStdString());
    }
    return items;
}

LoadedSimMemory SimMemoryPlugin::load(const QString &fileName, const QString &parameter, bool littleEndian)
{
    if (fileName.isEmpty())
        throw HException("Memory Simulation Filename project property not set");
    const QByteArray file = fileName.toLocal8Bit();
    void *library = QTx::loadLibrary(file.constData());
    if (!library) {
        std::string text = "Cannot access " + file.toStdString();
        if (const char *reason = QTx::libraryError())
            text += std::string(": ") + reason;
        throw HException(text);
    }
    auto allocate = reinterpret_cast<AllocateFunction>(QTx::resolveSymbol(library, "AllocateSimMemoryInterface"));
    if (!allocate) {
        QTx::unloadLibrary(library);
        throw HException("AllocateSimMemoryInterface not found in dll");
    }
    // The pointers borrow the text of items, which therefore has to stay alive and unchanged until
    // setSpecification returns.
    const std::vector<std::string> items = specificationItems(parameter);
    std::vector<const char *> pointers;
    for (const std::string &item : items)
        pointers.push_back(item.c_str());
    LoadedSimMemory loaded{allocate(), library,
                           reinterpret_cast<SimMemoryHostBytesFunction>(QTx::resolveSymbol(library, "FindSimMemoryHostBytes"))};
    if (!loaded.model
        || !loaded.model->setSpecification(littleEndian, unsigned(pointers.size()), pointers.data())) {
        release(loaded);
        throw HException("unsupported memory simulation parameter");
    }
    return loaded;
}

void SimMemoryPlugin::release(const LoadedSimMemory &loaded)
{
    if (!loaded.library)
        return;
    // The model's code lives in the library, so the model has to be freed before the library is
    // closed.
    if (auto free = reinterpret_cast<ReleaseFunction>(QTx::resolveSymbol(loaded.library, "ReleaseSimMemoryInterface")))
        free(loaded.model);
    QTx::unloadLibrary(loaded.library);
}
