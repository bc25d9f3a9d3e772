#include "ESTestContext.h"

#include <script/ESCompletion.h>
#include <script/console/MyESContext2.h>
#include <script/hosts/BinaryFileESClass.h>

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {
// Counts how many times the event loop ran a posted call.
struct PostedCalls {
    int ran = 0;
    void post()
    {
        QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { ++ran; }, Qt::QueuedConnection);
    }
};
} // namespace

TEST(ConsoleContext, EventsEveryEleventhPollAcrossLines)
{
    MyESContext2 context;
    EXPECT_EQ(context.callCount(), 0);
    EXPECT_FALSE(context.isKeepRunning());
    context.setKeepRunning(true);
    PostedCalls calls;
    std::vector<int> processedAt;
    for (int poll = 1; poll <= 33; ++poll) {
        calls.post();
        const int before = calls.ran;
        EXPECT_TRUE(context.poll());
        if (calls.ran != before)
            processedAt.push_back(poll);
    }
    EXPECT_EQ(processedAt, std::vector<int>({11, 22, 33}));
    // A stop requested while the events run ends the script at that same poll.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(context.poll());
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { context.setKeepRunning(false); }, Qt::QueuedConnection);
    EXPECT_FALSE(context.poll());
    QCoreApplication::processEvents();
}

TEST(ConsoleContext, StopEndsARunningLine)
{
    auto *context = new MyESContext2;
    ESTestContext::setUp(context);
    context->setKeepRunning(true);
    QTimer::singleShot(0, [context] { context->setKeepRunning(false); });
    ESCompletion completion;
    context->evaluate(&completion, QString(), QStringLiteral("var n = 0; while (true) n++;"));
    EXPECT_FALSE(context->isKeepRunning());
    // The count runs on into the next line.
    const int left = context->callCount();
    context->setKeepRunning(true);
    context->evaluate(&completion, QString(), QStringLiteral("1 + 2"));
    EXPECT_NE(context->callCount(), left);
    delete context;
}

TEST(BinaryFileClass, StartsEmpty)
{
    BinaryFileESClass binaryFile;
    EXPECT_STREQ(binaryFile.className(), "BinaryFile");
    EXPECT_EQ(binaryFile.buffer(), nullptr);
    EXPECT_EQ(binaryFile.length(), 0u);
}
