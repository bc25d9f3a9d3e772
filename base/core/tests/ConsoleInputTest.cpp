/*
 * Puts a pipe in place of standard input and checks that poll delivers nothing while the pipe is
 * empty and "key" once it is written.
 */
#include "ConsoleInput.h"

#include "RunApart.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

// Reads whatever the watcher reports.
class Reader : public ConsoleInput
{
public:
    std::string received;

protected:
    void inputAvailable() override
    {
        char buffer[16];
        const long got = read(sizeof buffer, buffer);
        if (got > 0)
            received.append(buffer, size_t(got));
    }
};

} // namespace

TEST(ConsoleInput, ReportsReadableInputOnly)
{
    EXPECT_APART([] {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        dup2(fds[0], STDIN_FILENO);
        Reader reader;
        // The write end is still open, so the empty pipe is not at end of file, which would count
        // as readable.
        reader.poll();
        const bool quietWhenEmpty = reader.received.empty();
        if (write(fds[1], "key", 3) != 3)
            return false;
        reader.poll();
        return quietWhenEmpty && reader.received == "key";
    });
}
