#pragma once
// Builds the test flash algorithms with arm-none-eabi-gcc at test time: a CMSIS-Pack algorithm in the
// public FLM layout and an external loader with a StorageInfo record, both for the NOR flash of
// UnicornARMTarget (8 sectors of 4 KiB, then 2 of 16 KiB; -DFLASH_START= and -DFLASH_SIZE= move and
// grow it, in 16 KiB sectors past the first 32 KiB), a memkit loader program and a DCC server. Each has a TestControl block in its
// data: [0] operations that fail, [1] operations that hang, [2] the call count.
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <string>

class FlashAlgorithmFiles
{
public:
    enum Operation { InitOp = 1, UnInitOp = 2, EraseOp = 4, ProgramOp = 8, VerifyOp = 16, ChipOp = 32 };

    // Empty when the cross compiler failed; `error` says why. Options go to the compiler as they stand.
    QString buildFlm(const QString &name, const QString &options = QString());
    QString buildStldr(const QString &name, const QString &options = QString());
    // A memkit RPC loader program for the same flash: V1 functions, with -DV2 also a driver list;
    // -DEXIT_NAME= names its exit function otherwise.
    QString buildMemkit(const QString &name, const QString &options = QString());
    // The same V1 loader for a flash of `size` bytes at `start`, with a 4 KiB buffer to keep the
    // remote calls few.
    QString buildMemkitForFlash(const QString &name, uint32_t start, uint32_t size);
    // A DCC memory server ("dcc_start") that speaks through the mailbox of DCCDeviceTarget.
    QString buildDccServer(const QString &name);
    // Runs a peer tool and gives its standard output.
    static QByteArray run(const QString &program, const QStringList &arguments);

    QTemporaryDir dir;
    std::string error;

private:
    QString build(const QString &name, const char *source, const char *script, const QString &options);
};
