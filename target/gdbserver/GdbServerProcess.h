#pragma once
// The GDB server program a target starts for its session: a child that ends with the session
// (also when the session dies) and whose output goes to the target log.
#include <QProcess>
#include <QStringList>

class TargetInterfaceHelperFunctions;

class GdbServerProcess : public QProcess
{
    Q_OBJECT
public:
    explicit GdbServerProcess(TargetInterfaceHelperFunctions *messages);
    // Ends the program: asked first, then killed.
    ~GdbServerProcess() override;

    // The first word is the program, the others its arguments; false when it did not start
    // within 30 seconds.
    bool startServer(const QStringList &words);
    // Hands what the program wrote so far to the target log; the slots do the same from the
    // event loop, which a command-line session may not run while it waits for the server.
    void forwardOutput();

public slots:
    void onStandardError();
    void onStandardOutput();

protected:
    void setupChildProcess() override;

private:
    void forward(const QByteArray &bytes);

    TargetInterfaceHelperFunctions *messages;
};
