#pragma once
// What differs between STM32 device families behind an ST-LINK, decided from the device name
// (matched case-sensitively by prefix and suffix) and the core's CPUID: the access ports, the
// DBGMCU block and the debug-bus window, the device identity, the programming data base and the
// default flash loader in a programmer installation, and the debug and watchdog freeze bits set
// after a core reset.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

class STM32DeviceSupport
{
public:
    using ReadWord = std::function<uint32_t(uint32_t address)>;
    using WriteWord = std::function<void(uint32_t address, uint32_t value)>;

    struct DebugBus {
        uint32_t dbgmcu = 0xE0042000;
        int apb = -1;
        uint32_t windowStart = 0, windowSize = 0;
        uint32_t tpiu = 0xE0040000;
        // The STM32H7's trace clock word to write to DBGMCU + 4 first.
        bool enableTraceClock = false;
    };
    struct DataBase {
        QString deviceName;
        uint32_t ramStart = 0, ramSize = 0, flashStart = 0, flashSize = 0;
    };

    // The Cortex-A7 of an STM32MP1 ("STM32MP..." not ending in "M4").
    static bool isAProfile(const QByteArray &name);
    static uint32_t memoryAccessPort(const QByteArray &name);
    static DebugBus debugBus(const QByteArray &name, uint32_t cpuid);
    // The 12-bit identity; for STM32WB0 parts it is read elsewhere than at the DBGMCU.
    static uint32_t deviceIdentity(const QByteArray &name, uint32_t dbgmcu, const ReadWord &read);
    static QString dataBasePath(const QString &directory, uint32_t identity);
    static QString defaultLoaderPath(const QString &directory, uint32_t identity);
    // False when the file cannot be read as XML.
    static bool readDataBase(const QString &path, DataBase &result);
    // The low-power debug and watchdog freeze bits of the device family after a core reset.
    static void configureAfterReset(const ReadWord &read, const WriteWord &write);
};
