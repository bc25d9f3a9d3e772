// Download and verify of load files: the file operations of TargetInterface and their section workers.
#include "LoadFlowProgress.h"
#include "LoadOperationFrame.h"

#include "base/core/HException.h"
#include "base/loadfile/LoadFileInterface.h"
#include "base/loadfile/UploadLoadFileSection.h"
#include "target/core/TargetInterface.h"
#include "target/core/TargetInterfaceHelperFunctions.h"
#include "target/memory/TargetMemoryInterface.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

const LoadFlowProgress::Texts programTexts = {"Not loading section %1", "Not loading addresses %1 - %2",
                                              "Programming %1 of %2 addresses %3 - %4",
                                              "Programming %1 of addresses %2 - %3"};
const LoadFlowProgress::Texts verifyTexts = {"Not verifying section %1", "Not verifying addresses %1 - %2",
                                             "Verifying %1 of %2 addresses %3 - %4",
                                             "Verifying %1 of addresses %2 - %3"};


} // namespace

void TargetInterface::programSections(TargetMemoryInterface *memory, MemorySegmentList &erased,
                                      const LoadFileSections &sections, uint32_t total, bool useCopy,
                                      bool differential)
{
    if (!memory)
        return;
    LoadFlowProgress progress(*this, total);
    progress.start("Programming");
    for (const auto &section : sections) {
        if (progress.announce(*section, programTexts, true))
            continue;
        const uint64_t start = section->address();
        const unsigned char *data = section->data(useCopy);
        if (progress.differentialApplies(memory, differential)) {
            const uint32_t sectionEnd = uint32_t(start + section->size() - 1);
            for (const auto &range : erased) {
                uint32_t lo = std::max(uint32_t(start), uint32_t(range->start()));
                const uint32_t hi = std::min(sectionEnd, uint32_t(range->end()));
                uint32_t count = hi - lo + 1;
                if (hi < lo || count == 0)
                    continue;
                while (count != 0) {
                    uint32_t chunk;
                    if (data) {
                        chunk = std::min(count, memory->maxWriteSize());
                        memory->programBytes(lo, chunk, data + (lo - uint32_t(start)), true);
                    } else {
                        chunk = std::min(count, memory->maxFillSize());
                        memory->fill(lo, chunk, 0);
                    }
                    lo += chunk;
                    count -= chunk;
                    progress.advance(chunk);
                }
            }
            continue;
        }
        uint64_t address = start;
        uint32_t remaining = section->size();
        while (remaining > 0) {
            progress.pollCancel();
            uint32_t chunk;
            if (data) {
                chunk = std::min(remaining, memory->maxWriteSize());
                progress.done += chunk;
                memory->programBytes(address, chunk, data, progress.done == total);
                data += chunk;
            } else {
                chunk = std::min(remaining, memory->maxFillSize());
                memory->fill(address, chunk, 0);
                progress.done += chunk;
            }
            address += chunk;
            remaining -= chunk;
            progress.report();
        }
    }
    progress.finish();
}

bool TargetInterface::verifySections(TargetMemoryInterface *memory, MemorySegmentList &erased,
                                     const LoadFileSections &sections, uint32_t total, bool useCopy,
                                     bool differential)
{
    if (!memory)
        throw HException("Verification is not possible: the target has no memory interface");
    LoadFlowProgress progress(*this, total);
    progress.start("Verifying");
    for (const auto &section : sections) {
        if (progress.announce(*section, verifyTexts, true))
            continue;
        const uint64_t start = section->address();
        const unsigned char *data = section->data(useCopy);
        if (progress.differentialApplies(memory, differential)) {
            const uint64_t sectionEnd = start + section->size() - 1;
            bool matched = true;
            for (const auto &range : erased) {
                uint64_t lo = std::max(start, range->start());
                const uint64_t hi = std::min(sectionEnd, range->end());
                uint32_t count = uint32_t(hi - lo + 1);
                if (hi < lo || count == 0)
                    continue;
                while (count != 0) {
                    const uint32_t chunk = std::min(count, memory->maxVerifySize());
                    // A mismatch ends the verify where it stands: the progress never claims completion.
                    if (!memory->verify(lo, chunk, progress.expected(data, lo - start, chunk))) {
                        matched = false;
                        break;
                    }
                    progress.pollCancel();
                    lo += chunk;
                    count -= chunk;
                    progress.advance(chunk);
                }
            }
            if (!matched)
                return false;
            continue;
        }
        uint64_t address = start;
        uint32_t remaining = section->size();
        while (remaining > 0) {
            const uint32_t chunk = std::min(remaining, memory->maxVerifySize());
            if (!memory->verify(address, chunk, progress.expected(data, 0, chunk)))
                return false;
            progress.pollCancel();
            address += chunk;
            if (data)
                data += chunk;
            remaining -= chunk;
            progress.advance(chunk);
        }
    }
    progress.finish();
    return true;
}

void TargetInterface::downloadFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential)
{
    LoadOperationFrame::requireReadable(file, fileName);
    LoadOperationFrame frame(*this, "Downloading '" + LoadOperationFrame::fileNamePart(fileName) + "' to " + deviceType(),
                             "Download successful", "Download cancelled", "Download failed");
    frame.run([&] {
        const LoadFileSections &sections = file->sections();
        programSections(memoryInterface(), erasedRangeList(), sections, uint32_t(sections.totalSize()), useCopy,
                        differential);
        return true;
    });
}

bool TargetInterface::verifyFile(LoadFileInterface *file, const char *fileName, bool useCopy, bool differential)
{
    LoadOperationFrame::requireReadable(file, fileName);
    LoadOperationFrame frame(*this, "Verifying '" + LoadOperationFrame::fileNamePart(fileName) + "' on " + deviceType(),
                             "Verify successful", "Verify cancelled", "Verify failed");
    return frame.run([&] {
        const LoadFileSections &sections = file->sections();
        return verifySections(memoryInterface(), erasedRangeList(), sections, uint32_t(sections.totalSize()),
                              useCopy, differential);
    });
}

void TargetInterface::upload(LoadFileInterface *file, const char *fileName, LoadFileSections &uploaded)
{
    if (!file || !file->isLoadable())
        return;
    LoadOperationFrame frame(*this, "Uploading " + LoadOperationFrame::fileNamePart(fileName) + " from " + deviceType(),
                             "Upload successful", "Upload cancelled", "Upload failed");
    frame.run([&] {
        TargetMemoryInterface *memory = memoryInterface();
        // Without memory nothing would be read, and the upload must not claim success.
        if (!memory)
            throwError("The target has no memory interface");
        const LoadFileSections &sections = file->sections();
        uploadSections(memory, sections, uint32_t(sections.totalSize()), uploaded);
        helper()->logMessage(QStringLiteral("Upload complete"), false, true);
        return true;
    });
}

void TargetInterface::uploadSections(TargetMemoryInterface *memory, const LoadFileSections &sections, uint32_t total,
                                     LoadFileSections &uploaded)
{
    if (!memory)
        return;
    if (total != 0)
        helper()->setProgress(0, int(total), QStringLiteral("Uploading"), QStringLiteral("bytes"), true);
    uint32_t done = 0;
    for (const auto &section : sections) {
        const char *sectionName = section->name() ? section->name() : "";
        if (isNoLoadSection(sectionName, section->address(), section->size()))
            continue;
        helper()->message(QStringLiteral("uploading section %1: size 0x%2, addr 0x%3")
                              .arg(QString::fromUtf8(sectionName))
                              .arg(section->size(), 0, 16)
                              .arg(qulonglong(section->address()), 0, 16),
                          0);
        auto copy = std::make_unique<UploadLoadFileSection>(sectionName, section->address(), section->size());
        uint64_t address = section->address();
        uint32_t offset = 0;
        while (offset < section->size()) {
            const uint32_t block = std::min(section->size() - offset, std::max(memory->maxReadSize(), 1u));
            if (!memory->peekBytes(address, block, copy->buffer() + offset))
                throwError(QString::asprintf("Cannot read target memory at 0x%08llx",
                                             static_cast<unsigned long long>(address)));
            address += block;
            offset += block;
            done += block;
            helper()->setProgress(int(done), -1, QString(), QString(), true);
        }
        uploaded.add(copy.release());
    }
}
