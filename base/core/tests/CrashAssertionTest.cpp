// The assertion a crash dump carries: a fatal Qt message is recorded, the first of the process
// kept, its texts cut to the record's size; every message still reaches the handler before.
#include "CrashAssertion.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

QStringList *passedOn = nullptr;

void earlierHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (passedOn)
        passedOn->append(QString::number(type) + ' ' + message);
}

QString textOf(const uint16_t *units)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(units));
}

TEST(CrashAssertion, TheFirstFatalMessageIsRecordedAndEveryMessageGoesOn)
{
    QStringList messages;
    passedOn = &messages;
    const QtMessageHandler before = qInstallMessageHandler(earlierHandler);
    CrashAssertion::recordFatalMessages();
    const QtMessageHandler recording = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(recording);
    ASSERT_NE(recording, earlierHandler);

    const QMessageLogContext context("rows.cpp", 42, "void Rows::check()", "default");
    recording(QtWarningMsg, context, QStringLiteral("only a warning"));
    EXPECT_EQ(CrashAssertion::recorded(), nullptr);
    // Called as Qt calls it for qFatal, just before Qt aborts.
    recording(QtFatalMsg, context, QString(200, QLatin1Char('x')));
    recording(QtFatalMsg, context, QStringLiteral("a later one"));
    const MinidumpAssertion *assertion = CrashAssertion::recorded();
    ASSERT_NE(assertion, nullptr);
    EXPECT_EQ(textOf(assertion->expression), QString(127, QLatin1Char('x')));
    EXPECT_EQ(textOf(assertion->function), QStringLiteral("void Rows::check()"));
    EXPECT_EQ(textOf(assertion->file), QStringLiteral("rows.cpp"));
    EXPECT_EQ(assertion->line, 42u);
    EXPECT_EQ(assertion->type, uint32_t(MinidumpAssertion::Failed));
    EXPECT_EQ(messages, (QStringList{QString::number(QtWarningMsg) + " only a warning",
                                     QString::number(QtFatalMsg) + ' ' + QString(200, QLatin1Char('x')),
                                     QString::number(QtFatalMsg) + " a later one"}));
    qInstallMessageHandler(before);
    passedOn = nullptr;
}

} // namespace
