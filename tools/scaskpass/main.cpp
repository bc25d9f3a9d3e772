// scaskpass: answers a version-control tool's prompt for a user name or a password with what the
// IDE's provider handed that tool in its environment, so that neither stands on a command line.
#include <cstdio>
#include <cstdlib>
#include <strings.h>

int main(int argc, char **argv)
{
    const char *prompt = argc > 1 ? argv[1] : "";
    const bool user = strncasecmp(prompt, "username", 8) == 0;
    const char *answer = std::getenv(user ? "QUENMARK_SC_USER" : "QUENMARK_SC_PASSWORD");
    // Without an answer the tool's own prompt fails, as a wrong password would.
    if (!answer)
        return 1;
    std::printf("%s\n", answer);
    return 0;
}
