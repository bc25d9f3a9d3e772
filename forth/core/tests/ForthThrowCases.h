#pragma once
// What a call throws as the Forth tests compare it, and a table of calls with the codes and texts
// they must throw.
#include <forth/core/ForthException.h>

#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

// The code and shown text of what the call throws; code 0 when it throws nothing.
inline std::pair<qint64, QString> thrownBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ForthException &e) {
        return {e.code, e.text()};
    }
    return {0, QString()};
}

struct ForthThrowCase {
    const char *name;
    std::function<void()> call;
    qint64 code;
    const char *text;
};

template <size_t count> void expectThrows(const ForthThrowCase (&cases)[count])
{
    for (const ForthThrowCase &c : cases) {
        const auto [code, text] = thrownBy(c.call);
        EXPECT_EQ(code, c.code) << c.name;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.name;
    }
}
