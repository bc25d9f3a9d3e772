#pragma once
// The assertion a failing program states just before it aborts, kept where the crash handler takes
// it into the dump (the minidump's assertion record) without allocating after the crash.
#include <QString>
#include <QtGlobal>
#include <cstdint>

struct MinidumpAssertion
{
    enum Type : uint32_t { Failed = 0, InvalidParameter = 1, PureVirtualCall = 2 };
    static constexpr int TextLength = 128; // UTF-16 units, the last one always 0
    uint16_t expression[TextLength] = {};
    uint16_t function[TextLength] = {};
    uint16_t file[TextLength] = {};
    uint32_t line = 0;
    uint32_t type = Failed;
};

class CrashAssertion
{
public:
    // The first assertion of the process is kept (it is the one that ends it); texts are cut to
    // 127 UTF-16 units. function and file may be null.
    static void record(const QString &expression, const char *function, const char *file, unsigned line);
    // Records a fatal Qt message (qFatal, a failed Q_ASSERT); other messages are not assertions.
    static void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);
    // The recorded assertion, or null; safe inside a signal handler.
    static const MinidumpAssertion *recorded();
    // From now on a fatal Qt message (qFatal, a failed Q_ASSERT) is recorded before it goes on to
    // the message handler installed before, or to standard error.
    static void recordFatalMessages();
};
