/*
 * Builds flash writes and erases as script text and has the target run it. Both go through run,
 * which turns a false result into an HException with the caller's message, so a write that fails
 * part way leaves its earlier pieces sent. Starting is left to the base class, and stopping needs
 * no action here.
 */
#include "TargetScriptMemoryInterface.h"

#include "base/core/HException.h"
#include "target/arm/ARMTargetInterface.h"

TargetScriptMemoryInterface::TargetScriptMemoryInterface(const QString &, ARMTargetInterface *target,
                                                         uint32_t loaderTimeout, uint32_t eraseAllTimeout)
    : ARMChannelMemoryInterface(target, loaderTimeout, eraseAllTimeout)
{
}

void TargetScriptMemoryInterface::startLoader(uint32_t entry, bool parameterGiven, uint32_t parameter, bool option,
                                              uint32_t loaderRamTop)
{
    ARMChannelMemoryInterface::startLoader(entry, parameterGiven, parameter, option, loaderRamTop);
}

void TargetScriptMemoryInterface::stopLoader() {}

// A script that fails has not written or erased the flash; that is a failure, not a success.
void TargetScriptMemoryInterface::run(const QString &text, const char *name, const char *failure)
{
    if (!target->runTargetScript(QString(), text, true, QString::fromLatin1(name)))
        throw HException(failure);
}

void TargetScriptMemoryInterface::loaderWrite(uint32_t address, uint32_t length, const unsigned char *data)
{
    // A piece holds 512 bytes at most: 1024 bytes from 0x8000000 run as two scripts, the second at
    // 0x8000200. A length of zero runs none.
    while (length > 0) {
        const uint32_t n = std::min(length, WritePiece);
        QString text = QStringLiteral("LoaderWrite(0x%1,[").arg(address, 0, 16);
        for (uint32_t i = 0; i < n; ++i)
            text += (i ? QStringLiteral(",0x") : QStringLiteral("0x")) + QString::number(data[i], 16);
        text += QStringLiteral("])");
        run(text, "Loader Write", "Memory write operation failed");
        address += n;
        data += n;
        length -= n;
    }
}

void TargetScriptMemoryInterface::loaderErase(uint32_t address, uint32_t length, uint32_t *erasedStart,
                                              uint32_t *erasedLength)
{
    // The address is written in hex and the length in decimal, as in LoaderErase(0x8000000,4096).
    run(QStringLiteral("LoaderErase(0x%1,%2)").arg(address, 0, 16).arg(length), "Loader Erase",
        "Memory erase operation failed");
    // Reached only when the script succeeded. The range reported is the one asked for, not widened
    // to sectors, and either pointer may be null.
    if (erasedStart)
        *erasedStart = address;
    if (erasedLength)
        *erasedLength = length;
}

void TargetScriptMemoryInterface::loaderRead(uint32_t address, uint32_t length, unsigned char *data)
{
    targetMemory().peekBytes(address, length, data);
}

void TargetScriptMemoryInterface::loaderFill(uint32_t address, uint32_t length, uint8_t value)
{
    targetMemory().fill(address, length, value);
}

bool TargetScriptMemoryInterface::loaderVerify(uint32_t address, uint32_t length, const unsigned char *expected)
{
    return targetMemory().verify(address, length, expected);
}

uint32_t TargetScriptMemoryInterface::maxWriteSize() { return 1024; }
