/*
 * Turns the pieces of an Eclipse toolChain element into the texts a translator builds up. The walk
 * hands each option to callbacks, which read it with the small accessors and add to strings passed
 * by reference. Nothing is stored here, so text gathered across calls lives with the caller.
 * Libraries and search paths are first collected in lists, then resolved together, because neither
 * is useful without the other.
 */
#include "ToolchainTranslation.h"

#include "CdtOptionReaders.h"

#include <QFileInfo>

namespace ToolchainTranslation {

void walk(const QDomElement &toolChain, const OptionFunction &toolchainOption, const ToolOptionFunction &toolOption,
          const ToolFunction &toolDone)
{
    for (QDomElement child = toolChain.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("option")) {
            toolchainOption(child);
        } else if (child.tagName() == QLatin1String("tool")) {
            const QString tool = child.attribute(QLatin1String("name"));
            for (QDomElement option = child.firstChildElement(QLatin1String("option")); !option.isNull();
                 option = option.nextSiblingElement(QLatin1String("option")))
                toolOption(tool, option);
            // The callback is optional, and calling an empty std::function throws
            // std::bad_function_call.
            if (toolDone)
                toolDone(tool);
        }
    }
}

QString value(const QDomElement &option)
{
    return option.attribute(QLatin1String("value"));
}

QString superClass(const QDomElement &option)
{
    return option.attribute(QLatin1String("superClass"));
}

QStringList listValues(const QDomElement &option)
{
    return getListOptions(option.firstChild());
}

bool endsWithAny(const QString &text, std::initializer_list<const char *> endings)
{
    for (const char *ending : endings)
        if (text.endsWith(QLatin1String(ending)))
            return true;
    return false;
}

bool flag(const QDomElement &option)
{
    return value(option).toLower() == QLatin1String("true");
}

void appendEntry(QString &output, const QString &entry)
{
    if (!output.isEmpty())
        output += QLatin1Char(';');
    output += entry;
}

void appendFlags(QString &linkerOptions, std::initializer_list<std::pair<bool, const char *>> flags)
{
    // No separator is added, so each text must bring its own, such as a leading ";".
    for (const auto &[on, text] : flags)
        if (on)
            linkerOptions += QLatin1String(text);
}

void appendOtherObjects(const QStringList &values, QString &linkerFiles)
{
    QStringList objects;
    // The prefix "${ProjDirPath}/" is 15 characters long; any other value loses 3, the length of
    // "../". Both "${ProjDirPath}/a.o" and "../a.o" thus become "a.o".
    for (const QString &each : values)
        objects << each.mid(each.startsWith(QLatin1String("${ProjDirPath}")) ? 15 : 3);
    linkerFiles += objects.join(QLatin1Char(';'));
}

void resolveLibraries(const QString &projectDirectory, QStringList &searchPaths, QStringList &libraries,
                      QString &linkerFiles)
{
    // Search paths form the outer loop, so entries are grouped by path: x.a present in both p and
    // q gives "p/x.a;q/x.a".
    for (const QString &path : searchPaths)
        for (const QString &library : libraries)
            if (QFileInfo::exists(projectDirectory + QLatin1Char('/') + path + QLatin1Char('/') + library))
                appendEntry(linkerFiles, path + QLatin1Char('/') + library);
    // Clearing both lists keeps a later call from adding the same files twice; names that were not
    // found are dropped as well.
    searchPaths.clear();
    libraries.clear();
}

} // namespace ToolchainTranslation
