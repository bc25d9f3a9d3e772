#pragma once
// qemu's GDB stub as a live server for the GDB-server target, with gdb-multiarch against the same
// stub as the peer, and a small program built at test time.
#include "target/core/tests/TargetProjectFixture.h"
#include "target/core/tests/TargetTestDoubles.h"
#include "target/gdbserver/ARMGdbServerTargetInterface.h"

#include <QProcess>
#include <QStringList>
#include <memory>

// A tool found on the PATH (a peer or the cross toolchain), run to its end; what it wrote.
QString runPeer(const QString &program, const QStringList &arguments, const QString &directory = QString());

class GdbServerQemuFixture : public TargetProjectFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds app.elf for the core; false (with the reason recorded) when it cannot be built.
    void buildProgram(const char *cpu = "cortex-m3");
    void startQemu(const char *machine = "mps2-an385", bool withProgram = true);
    void stopQemu();
    QStringList qemuArguments(const char *machine, bool withProgram) const;
    // gdb-multiarch's output of the commands against the stub (our target must be disconnected).
    QString gdb(const QStringList &commands);
    // A symbol's address in app.elf.
    uint32_t symbol(const char *name);
    // Connects the target; a failure is the test's, with its message.
    bool connectTarget();
    // Polls the target until it stops; false when it did not within the seconds.
    bool waitForStop(int seconds = 10);


    RecordingHelper helper;
    std::unique_ptr<ARMGdbServerTargetInterface> target;
    QProcess qemu;
    int port = 0;
    QString elf;
};
