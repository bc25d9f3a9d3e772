#include "ElfDwarfDebuggerProjectHelperFunctions.h"

#include "StandardProjectSystem.h"
#include "base/core/SystemMacros.h"
#include "base/xml/XMLDocument.h"
#include "base/xml/XMLElement.h"

#include <memory>

ElfDwarfLoadFileFactoryHelpers::~ElfDwarfLoadFileFactoryHelpers() = default;

ElfDwarfDebuggerHelpers::~ElfDwarfDebuggerHelpers() = default;

uint32_t ElfDwarfDebuggerHelpers::readBlockSize()
{
    const int32_t page = memoryUploadPageSize();
    return page > 0 ? uint32_t(page) : 1024;
}

QString ElfDwarfDebuggerProjectHelperFunctions::value(const char *name)
{
    StandardProjectSystem *system = projectSystem();
    return system ? system->namedPropertyValue(debugProject(), name, debugConfiguration()) : QString();
}

QString ElfDwarfDebuggerProjectHelperFunctions::expandedValue(const char *name)
{
    StandardProjectSystem *system = projectSystem();
    const QString text = value(name);
    return system && !text.isEmpty() ? system->expandMacros(debugProject(), text, debugConfiguration()) : text;
}

uint64_t ElfDwarfDebuggerProjectHelperFunctions::number(const char *name, uint64_t largest)
{
    bool ok = false;
    const uint64_t n = value(name).trimmed().toULongLong(&ok, 0);
    return ok && n <= largest ? n : 0;
}

bool ElfDwarfDebuggerProjectHelperFunctions::ignoreAddressRanges()
{
    return isYes("debug_ignore_debug_aranges");
}

bool ElfDwarfDebuggerProjectHelperFunctions::ignoreCallFrames()
{
    return isYes("debug_ignore_debug_frame");
}

bool ElfDwarfDebuggerProjectHelperFunctions::loadSections()
{
    return isYes("debug_load_sections");
}

uint64_t ElfDwarfDebuggerProjectHelperFunctions::loadOffset()
{
    return number("debug_load_file_offset", UINT32_MAX);
}

uint64_t ElfDwarfDebuggerProjectHelperFunctions::loadOffsetLimit(const Path &, uint64_t)
{
    return number("debug_load_file_offset_limit", UINT64_MAX);
}

bool ElfDwarfDebuggerProjectHelperFunctions::restrictMemoryAccess()
{
    return isYes("debug_restrict_memory_access");
}

QString ElfDwarfDebuggerProjectHelperFunctions::reservedMemberName()
{
    const QString text = value("reservedMember_name");
    return text.isNull() ? QStringLiteral("reserved") : expandedValue("reservedMember_name");
}

QString ElfDwarfDebuggerProjectHelperFunctions::expandMacros(const QString &text, const MacroMap &localMacros)
{
    StandardProjectSystem *system = projectSystem();
    return system && system->systemMacros ? system->systemMacros->replaceMacros(localMacros, text, false, false)
                                          : text;
}

int32_t ElfDwarfDebuggerProjectHelperFunctions::memoryUploadPageSize()
{
    const QString text = value("debug_memory_upload_page_size");
    if (text.isNull())
        return 1024;
    return text.toInt();
}

QString ElfDwarfDebuggerProjectHelperFunctions::rttSettings(int32_t &channel)
{
    if (!isYes("debug_enable_RTT")) {
        channel = -1;
        return QString();
    }
    channel = expandedValue("debug_RTT_channel").toInt();
    return expandedValue("debug_RTTCB");
}

QString ElfDwarfDebuggerProjectHelperFunctions::stackPointerStart()
{
    return expandedValue("debug_stack_pointer_start");
}

XMLDocument *ElfDwarfDebuggerProjectHelperFunctions::loadTypeFile(const QString &file)
{
    auto document = std::make_unique<XMLDocument>();
    if (document->load(file.toLocal8Bit().constData()) && document->root)
        return document.release();
    reportError(QStringLiteral("Parsing ") + file + QLatin1Char(':') + QString::number(document->errorLine)
                + QLatin1Char(' ') + QString::fromLocal8Bit(document->errorText));
    return nullptr;
}

XMLDocument *ElfDwarfDebuggerProjectHelperFunctions::typeInterpretationDocument()
{
    const QString first = expandedValue("debug_type_file");
    if (first.isEmpty())
        return nullptr;
    std::unique_ptr<XMLDocument> document(loadTypeFile(first));
    if (!document)
        return nullptr;
    const QString second = expandedValue("debug_type_file_2");
    if (second.isEmpty())
        return document.release();
    std::unique_ptr<XMLDocument> more(loadTypeFile(second));
    if (!more)
        return nullptr;
    for (const XMLNode *child = more->root->firstChild; child; child = child->nextSibling)
        document->importNode(child, document->root);
    return document.release();
}
