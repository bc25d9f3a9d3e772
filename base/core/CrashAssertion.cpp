/*
 * Keeps one assertion in static storage, guarded by an atomic state that moves from Empty through
 * Writing to Ready. A Qt message handler puts fatal messages into it before passing any message
 * on. A reader gets the record only once it is complete.
 */
#include "CrashAssertion.h"

#include <QtGlobal>
#include <atomic>
#include <cstdio>

namespace {

enum State { Empty, Writing, Ready };
std::atomic<int> state{Empty};
MinidumpAssertion assertion;
QtMessageHandler previousHandler = nullptr;

void copyText(uint16_t *to, const QString &text)
{
    const int length = qMin(text.size(), MinidumpAssertion::TextLength - 1);
    for (int i = 0; i < length; ++i)
        to[i] = text.at(i).unicode();
    to[length] = 0;
}

void recordingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    CrashAssertion::recordMessage(type, context, message);
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

} // namespace

void CrashAssertion::record(const QString &expression, const char *function, const char *file, unsigned line)
{
    int expected = Empty;
    // One caller alone can move Empty to Writing, so a later or concurrent assertion returns
    // without touching the texts.
    if (!state.compare_exchange_strong(expected, Writing))
        return;
    copyText(assertion.expression, expression);
    copyText(assertion.function, QString::fromUtf8(function ? function : ""));
    copyText(assertion.file, QString::fromUtf8(file ? file : ""));
    assertion.line = line;
    assertion.type = MinidumpAssertion::Failed;
    // This release store pairs with the acquire load in recorded: a reader that sees Ready also
    // sees the fields filled.
    state.store(Ready, std::memory_order_release);
}

void CrashAssertion::recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtFatalMsg)
        record(message, context.function, context.file, unsigned(qMax(context.line, 0)));
}

const MinidumpAssertion *CrashAssertion::recorded()
{
    return state.load(std::memory_order_acquire) == Ready ? &assertion : nullptr;
}

void CrashAssertion::recordFatalMessages()
{
    const QtMessageHandler previous = qInstallMessageHandler(recordingHandler);
    // On a repeated call Qt returns recordingHandler itself; stored as the previous handler, it
    // would call itself without end.
    if (previous != recordingHandler)
        previousHandler = previous;
}
