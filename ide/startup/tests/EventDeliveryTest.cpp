#include "QtSingleApplication.h"

#include <base/core/HException.h>
#include <target/core/CorvelCancelException.h>

#include <gtest/gtest.h>
#include <stdexcept>

// An exception thrown by a receiver never crosses Qt's event delivery: it is reported and the event
// counts as not handled, so the IDE stays up.
TEST(EventDelivery, ExceptionsFromReceiversAreReportedNotLetThrough)
{
    QStringList reports;
    const auto report = [&](const QString &text) { reports << text; };
    EXPECT_TRUE(QtSingleApplication::deliverGuarded([] { return true; }, report));
    EXPECT_FALSE(QtSingleApplication::deliverGuarded([]() -> bool { throw HException("cannot open x.c"); }, report));
    EXPECT_FALSE(QtSingleApplication::deliverGuarded([]() -> bool { throw CorvelCancelException(); }, report));
    EXPECT_FALSE(QtSingleApplication::deliverGuarded([]() -> bool { throw std::runtime_error("bad"); }, report));
    EXPECT_EQ(reports, QStringList({"cannot open x.c", "Internal error detected: bad"}));
}
