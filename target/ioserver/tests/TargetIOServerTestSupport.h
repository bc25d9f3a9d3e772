/*
 * Most host callbacks append a text line to one shared list, so a test can check their order as
 * well as their content; terminal raises are counted and an exit is stored apart. In the fixture,
 * startServer sets the policy, hooks up the host and terminal and resets the server with the
 * test's arguments.
 */
#pragma once
// A host that records what the target I/O server asks of it, and a server over a memory image
// whose files live in a sandbox folder.
#include "target/terminal/tests/RecordingTerminal.h"
#include "TargetIOServer.h"
#include "TargetIOServerHelperFunctions.h"
#include "target/core/tests/TargetTestDoubles.h"

#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class RecordingIOHost : public TargetIOServerHelperFunctions
{
public:
    void targetServerError(const QString &text) override { events << "error " + text; }
    void targetBreak() override { events << "break"; }
    void showTerminalForInput() override { ++inputRaised; }
    void showTerminalForOutput() override { ++outputRaised; }
    void targetExit(int status) override;
    void setDebugLoadBreakpoint(const QString &file, uint64_t address, const QString &symbol) override
    {
        // The address is written in decimal and a null symbol as "-": a.elf at 0x100 without a
        // symbol gives "load a.elf 256 -".
        events << QStringLiteral("load %1 %2 %3").arg(file).arg(address).arg(symbol.isNull() ? "-" : symbol);
    }
    void addDebugLoadedFile(const QString &file) override { events << "loaded " + file; }
    void printExpression(const QString &expression) override { events << "print " + expression; }

    QStringList events;
    int inputRaised = 0;
    int outputRaised = 0;
    int exitStatus = -1;
    // Tells an exit with status -1 from no exit at all.
    bool exited = false;
};

class SandboxedTargetIOServerTest : public ::testing::Test
{
protected:
    void startServer(const QStringList &arguments)
    {
        // A failed ASSERT_TRUE returns from this function only; the calling test goes on with a
        // server that was not set up.
        ASSERT_TRUE(sandbox.isValid());
        TargetIOServerPolicy policy;
        policy.fileFolders << sandbox.path();
        server.setPolicy(policy);
        initTargetIOServerOperations(server, &host, &terminal);
        targetIOServerReset(server, arguments);
    }
    QByteArray bytesAt(uint64_t address, int n)
    {
        // Zero-filled first, so bytes that the read leaves untouched come back as 0.
        QByteArray bytes(n, '\0');
        memory.readBytes(address, uint32_t(n), reinterpret_cast<unsigned char *>(bytes.data()));
        return bytes;
    }

    // Members are destroyed in reverse order, so the server goes before the host and terminal
    // whose pointers it was given.
    QTemporaryDir sandbox;
    RecordingMemory memory;
    RecordingTerminal terminal;
    RecordingIOHost host;
    TargetIOServer server;
};
