#include "LoadFlowProgress.h"

#include "base/loadfile/LoadFileSectionInterface.h"
#include "target/core/CorvelCancelException.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

LoadFlowProgress::LoadFlowProgress(TargetInterface &target, uint32_t total) : total(total), target(target) {}

void LoadFlowProgress::start(const char *caption)
{
    if (total != 0)
        target.helper()->setProgress(0, int(total), caption, "bytes", true);
}

bool LoadFlowProgress::announce(const LoadFileSectionInterface &section, const Texts &texts, bool noLoadTest)
{
    TargetInterfaceHelperFunctions *helper = target.helper();
    const char *name = section.name();
    const bool named = name && *name;
    const uint64_t address = section.address();
    const QString first = target.formatAddress(address);
    const QString last = target.formatAddress(address + section.size() - 1);
    if (noLoadTest && target.isNoLoadSection(name, address, section.size())) {
        helper->message(named ? QString(texts.skipNamed).arg(QString::fromUtf8(name))
                              : QString(texts.skipUnnamed).arg(first, last),
                        0);
        advance(section.size());
        return true;
    }
    const QString size = helper->formatSize(section.size());
    helper->message(named ? QString(texts.named).arg(size, QString::fromUtf8(name), first, last)
                          : QString(texts.unnamed).arg(size, first, last),
                    0);
    return false;
}

void LoadFlowProgress::advance(uint32_t bytes)
{
    done += bytes;
    report();
}

void LoadFlowProgress::report()
{
    target.helper()->setProgress(int(done), -1, QString(), QString(), true);
}

void LoadFlowProgress::finish()
{
    if (done != total)
        target.helper()->setProgress(int(total), -1, QString(), QString(), true);
}

void LoadFlowProgress::pollCancel()
{
    if (target.helper()->hostFlag())
        throw CorvelCancelException();
}

const unsigned char *LoadFlowProgress::expected(const unsigned char *data, uint64_t offset, uint32_t count)
{
    if (data)
        return data + offset;
    if (zeroBlock.size() < count)
        zeroBlock.assign(count, 0);
    return zeroBlock.data();
}

bool LoadFlowProgress::differentialApplies(TargetMemoryInterface *memory, bool differential)
{
    return differential && target.helper()->environmentFlag() && memory->supportsDifferentialDownload();
}
