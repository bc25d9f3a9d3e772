#pragma once
// A child process that a page drives step by step: started with an argument list (never through
// a shell), fed on its standard input, read line by line, waited for and killed. Output reads
// one byte per character up to the first zero byte.
#include <QObject>
#include <QProcess>

class JavaScriptProcessObject : public QObject
{
    Q_OBJECT

public:
    // With inheritEnvironment the child gets a copy of the IDE's environment taken now, which the
    // page may change; without it the IDE's own until the page sets a first variable, which then
    // makes up the child's whole environment.
    JavaScriptProcessObject(QObject *parent, bool inheritEnvironment);

    // The environment a child gets: the explicit table when there is one, else the IDE's.
    static void applyEnvironment(QProcess &process, const QProcessEnvironment *table);
    // Bytes as Latin-1 characters, cut at the first zero byte.
    static QString bytesToText(const QByteArray &bytes);

public slots:
    // False only when the program could not be started; a running process is left alone.
    bool start(const QString &program, const QStringList &arguments);
    bool start(const QString &program) { return start(program, QStringList()); }
    bool isRunning() const { return process.state() != QProcess::NotRunning; }
    void kill() { process.kill(); }
    QString getEnvironmentVariable(const QString &variable, const QString &defaultValue) const;
    void setEnvironmentVariable(const QString &variable, const QString &value);
    void removeEnvironmentVariable(const QString &variable);
    void setWorkingDirectory(const QString &dir) { process.setWorkingDirectory(dir); }
    QString readStandardOutput();
    QString readStandardOutputLine();
    bool canReadStandardOutputLine();
    QString readStandardError();
    QString readStandardErrorLine();
    bool canReadStandardErrorLine();
    // UTF-8, nothing added.
    void writeStandardInput(const QString &str);
    int exitCode() const { return process.exitCode(); }
    bool normalExit() const { return process.exitStatus() == QProcess::NormalExit; }
    // -1 waits without limit; true when the process is not running afterwards.
    bool waitForFinished(int msecs);

signals:
    void standardOutputAvailable();
    void standardErrorAvailable();
    void finished();

private:
    QString readLine(QProcess::ProcessChannel channel);
    bool canReadLine(QProcess::ProcessChannel channel);

    QProcess process;
    bool hasTable = false;
    QProcessEnvironment table;
};
