/*
 * Chooses a debug target by name, connects it, and writes or verifies the listed load files on it.
 * The ways of naming a target all end in createTarget, which asks the factory for the object, so
 * setTargetSources has to supply a factory before selectTarget can succeed. A download needs a
 * connected target; it checks the whole file list first and then goes through either the target
 * itself or a named loader. Unmet conditions are reported as HException. Source lines are served
 * separately, from a cache of one file.
 */
#include "Loader.h"

#include "simulator/targetinterface/ARMTargetInterfaceFactory.h"
#include "base/xml/BoundedDomContent.h"
#include "base/xml/DomLoading.h"
#include "settings/PropertyClass.h"
#include "settings/PropertyValue.h"

#include "base/core/HException.h"
#include "base/core/InstallDirectories.h"
#include "base/loadfile/LoadFileInterface.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <algorithm>
#include <cstring>
#include <utility>

namespace {
[[noreturn]] void throwVerificationFailed(const std::string &fileName)
{
    throw HException("Verification of " + fileName + " has failed");
}

// The end of a load runs however the load ends, so the target never stays mid-load.
class LoadScope
{
public:
    LoadScope(TargetInterface *target, const void *context, const QString &loader) : target(target), loader(loader)
    {
        // The loader is chosen before the load begins and deselected after it ends. An empty name
        // leaves the target's selection alone at both points.
        if (!loader.isEmpty())
            target->selectLoader(loader);
        target->beginLoad(context);
    }
    ~LoadScope()
    {
        // An exception leaving a destructor would end the program, above all while a failed load
        // is already unwinding, so one from endLoad stops here.
        try {
            target->endLoad();
        } catch (...) {
            // The failure that ended the load is the one to report.
        }
        if (!loader.isEmpty())
            target->selectLoader(QString());
    }
    LoadScope(const LoadScope &) = delete;
    LoadScope &operator=(const LoadScope &) = delete;

private:
    TargetInterface *target;
    QString loader;
};
}

Loader::Loader() : ESClass("debug") {}

Loader::~Loader() = default;

void Loader::setTarget(std::unique_ptr<TargetInterface> target)
{
    // The old target goes also when its disconnect fails, while what it reads still exists.
    const std::unique_ptr<TargetInterface> old = std::exchange(selectedTarget, std::move(target));
    // The entry describes the class of the target just replaced. The new target is already in
    // place, so if the disconnect below throws, that one stays selected, with no entry. Passing
    // null just deselects.
    targetEntry = nullptr;
    if (old && old->connected())
        old->disconnect();
}

TargetInterface *Loader::target() const
{
    // Callers get a usable pointer or an exception, so they need no null check of their own.
    if (!selectedTarget)
        throw HException("No target selected");
    return selectedTarget.get();
}

void Loader::setTargetSources(ARMTargetInterfaceFactory *targetFactory, const QString &userTargets,
                              const QStringList &initialisedTargets)
{
    factory = targetFactory;
    userTargetsText = userTargets;
    // These are matched against the keys from definitionDisplayName: a definition-file target
    // whose key is here is neither listed nor selectable through that file.
    initialisedTargetKeys = initialisedTargets;
}

bool Loader::createTarget(const QString &className)
{
    // The new object is made before the old one is given up, so a class the factory does not know
    // returns false and leaves the current target as it was.
    TargetInterface *created = factory ? factory->createTargetInterface(className) : nullptr;
    if (!created)
        return false;
    setTarget(std::unique_ptr<TargetInterface>(created));
    const QByteArray name = className.toLatin1();
    // Stays null if the table has no row for this class; the target is selected all the same.
    targetEntry = nullptr;
    for (const ARMTargetInterfaceFactory::TargetKindEntry &entry : ARMTargetInterfaceFactory::table())
        if (std::strcmp(entry.className, name.constData()) == 0) {
            targetEntry = &entry;
            break;
        }
    return true;
}

bool Loader::createTargetFromDefinition(const QDomElement &element)
{
    // The element's tag is the class name and its attributes are property values. The target has
    // to exist first because it is the one that lists its properties. Attributes that match no
    // property are ignored, and properties without an attribute keep their value.
    if (!createTarget(element.tagName()))
        return false;
    std::vector<PropertyValue *> values;
    selectedTarget->properties(values);
    for (PropertyValue *value : values)
        if (value->propertyClass() && element.hasAttribute(value->propertyClass()->name()))
            value->setValue(element.attribute(value->propertyClass()->name()));
    return true;
}

namespace {
QList<QDomElement> objectElements(const QDomDocument &document)
{
    QList<QDomElement> elements;
    const QDomElement objects = document.documentElement().tagName() == QLatin1String("objects")
                                    ? document.documentElement()
                                    : document.firstChildElement(QStringLiteral("objects"));
    // A null element has no children, so a document without an objects element at its top gives an
    // empty list.
    for (QDomElement child = objects.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        elements.append(child);
    return elements;
}
}

QList<QDomElement> Loader::userTargetElements()
{
    if (userTargetsText.isEmpty())
        return {};
    QDomDocument document;
    QString message;
    int line = 0, column = 0;
    // Text that does not parse is an error with its line and column, unlike empty text, which just
    // means no user targets.
    if (!setBoundedDomContent(document, userTargetsText, &message, &line, &column))
        throw HException(message.toStdString(), line, column);
    // The elements keep the document alive.
    return objectElements(document);
}

QList<QDomElement> Loader::definitionFileElements()
{
    const QString path = QTx::installDirectory() + QStringLiteral("/targets/targets.xml");
    // A missing definition file is not an error; it adds no targets.
    if (!QFileInfo::exists(path))
        return {};
    QDomDocument document;
    loadDomDocument(document, path, QStringLiteral("Halvane_Target_Definition_File"));
    return objectElements(document);
}

QString Loader::definitionDisplayName(const QDomElement &element, QString &key) const
{
    const QString name = element.attribute(QStringLiteral("name"));
    if (!name.isEmpty()) {
        key = name;
        return name;
    }
    // Without a name attribute the tag serves as key and the factory supplies the text: an
    // ARMSimulatorTargetInterface element has that tag as key and is shown as "Simulator". A tag
    // the factory does not know gives an empty display name.
    key = element.tagName();
    const TargetInterfaceFactory::TargetKind *kind = factory ? factory->kindOfClass(element.tagName()) : nullptr;
    return kind ? kind->displayName : QString();
}

void Loader::selectTarget(const QString &name)
{
    // The old target goes first, so a name that matches nothing leaves none selected. The order
    // below decides which meaning of a name wins: user target, definition file, class name, short
    // identifier. A matching element whose class cannot be made does not end the search.
    setTarget(nullptr);
    for (const QDomElement &element : userTargetElements())
        if (element.attribute(QStringLiteral("name")) == name && createTargetFromDefinition(element))
            return;
    for (const QDomElement &element : definitionFileElements()) {
        QString key;
        if (definitionDisplayName(element, key) == name && !initialisedTargetKeys.contains(key) &&
            createTargetFromDefinition(element))
            return;
    }
    if (createTarget(name))
        return;
    // For "sim", createTarget above fails because no class has that name; the identifier lookup
    // then yields ARMSimulatorTargetInterface, which can be made.
    if (const TargetInterfaceFactory::TargetKind *kind = factory ? factory->kindOfIdentifier(name) : nullptr)
        if (createTarget(kind->className))
            return;
    throw HException(("unknown target \"" + name + "\"\n\n" + targetList()).toStdString());
}

QString Loader::targetList()
{
    QStringList lines{QStringLiteral("Halvane Target Interfaces"), QString(29, QLatin1Char('-'))};
    for (const QDomElement &element : userTargetElements()) {
        const QString name = element.attribute(QStringLiteral("name"));
        // A user target is listed only if it has a name to select it by and a tag the factory
        // knows.
        if (!name.isEmpty() && factory && factory->kindOfClass(element.tagName()))
            lines << name;
    }
    for (const QDomElement &element : definitionFileElements()) {
        QString key;
        const QString display = definitionDisplayName(element, key);
        if (!initialisedTargetKeys.contains(key))
            lines << display;
    }
    lines << QString() << QStringLiteral("Default Target Interfaces") << QString(25, QLatin1Char('-'));
    if (factory)
        for (const TargetInterfaceFactory::TargetKind &kind : factory->kinds())
            lines << (kind.shortName.isEmpty() ? kind.className : kind.shortName);
    return lines.join(QLatin1Char('\n'));
}

void Loader::connect()
{
    TargetInterface *selected = target();
    if (selected->connected())
        throw HException("Target already connected");
    selected->connect(selected->connectionName(), true);
}

void Loader::disconnect()
{
    TargetInterface *selected = target();
    if (!selected->connected())
        throw HException("Target is not connected");
    // The target stays selected and can be connected again, whereas setTarget gives it up.
    selected->disconnect();
}

void Loader::download(bool eraseAll, bool download, bool verify)
{
    TargetInterface *selected = target();
    if (!selected->connected())
        throw HException("Target is not connected");
    // The checks on the list all come before the first erase, so a list that fails one changes
    // nothing on the target. The sort also makes both routes below handle the files in ascending
    // address order.
    loadFileEntries.sortByAddress();
    if (loadFileEntries.overlaps())
        throw HException("cannot download multiple load files because they overlap");
    for (const LoadFileListEntry &entry : loadFileEntries)
        selected->checkLoadFileFits(entry.file);
    if (loaderName.isEmpty())
        downloadThroughTarget(selected, eraseAll, download, verify);
    else
        downloadThroughLoader(selected, download, verify);
}

void Loader::downloadThroughTarget(TargetInterface *target, bool eraseAll, bool download, bool verify)
{
    // Without a helper the load is not differential. With the command-line loader's helper the
    // flag is the one given to setDifferential.
    const bool differential = target->helper() && target->helper()->environmentFlag();
    LoadScope scope(target, &loadFileEntries, QString());
    if (download) {
        if (eraseAll || target->eraseAllBeforeDownload())
            target->eraseAll();
        else {
            // The erases for the whole list finish before the first write. If two files share an
            // erase block, erasing for the second after writing the first would wipe data just
            // written.
            for (const LoadFileListEntry &entry : loadFileEntries)
                target->eraseFile(entry.file, entry.fileName.c_str(), false, differential);
        }
        for (const LoadFileListEntry &entry : loadFileEntries)
            target->downloadFile(entry.file, entry.fileName.c_str(), false, differential);
        // Comes before the verify, so that writes a target may hold back are out before they are
        // compared.
        target->flush();
    }
    if (verify) {
        for (const LoadFileListEntry &entry : loadFileEntries) {
            if (!target->verifyFile(entry.file, entry.fileName.c_str(), false, differential))
                throwVerificationFailed(entry.fileName);
        }
    }
}

// Every load file goes through the named loader, not only the first.
void Loader::downloadThroughLoader(TargetInterface *target, bool download, bool verify)
{
    const QStringList loaders = target->applicableLoaders();
    // Tested before the scope opens, so an unsupported name never starts a load; the error lists
    // the names this target does take.
    if (!loaders.contains(loaderName)) {
        QString text = QStringLiteral("Supported loaders:");
        for (const QString &loader : loaders)
            text += QStringLiteral("\n\t") + loader;
        throw HException(text.toStdString());
    }
    const bool differential = target->helper() && target->helper()->environmentFlag();
    LoadScope scope(target, &loadFileEntries, loaderName);
    // The selected loader writes the memory; a target without its own loader memory writes its ordinary one.
    TargetMemoryInterface *memory = target->loaderMemoryInterface();
    if (!memory)
        memory = target->memoryInterface();
    for (const LoadFileListEntry &entry : loadFileEntries) {
        const LoadFileSections &sections = entry.file->sections();
        // The calls below take a 32-bit total, so a larger size is capped: 0x100000000 bytes
        // becomes 0xFFFFFFFF, where a plain cast would give 0.
        const uint32_t total = uint32_t(std::min<uint64_t>(sections.totalSize(), UINT32_MAX));
        // Starts afresh for each file: the erase step receives it first, then programming and
        // verifying get the same list. When only verifying, it is still empty.
        MemorySegmentList erased;
        if (download) {
            target->eraseSections(memory, erased, sections, total, false, differential, false);
            target->programSections(memory, erased, sections, total, false, differential);
            target->flush();
        }
        if (verify && !target->verifySections(memory, erased, sections, total, false, differential))
            throwVerificationFailed(entry.fileName);
    }
}

void Loader::loadSourceFile(const QString &path)
{
    // A repeated request for the same path is answered from memory, so a change on disk is not
    // seen until another file has taken its place in the cache.
    if (path == sourceCachePath)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList lines;
    QTextStream stream(&file);
    while (!stream.atEnd())
        lines.append(stream.readLine());
    sourceCacheLines = lines;
    sourceCachePath = path;
}

QString Loader::sourceLine(const QString &path, int line)
{
    loadSourceFile(path);
    return line >= 1 && line <= sourceCacheLines.size() ? sourceCacheLines.at(line - 1) : QString();
}
