/*
 * Builds the environment settings for a git child process, locating the askpass program through
 * the path of the loaded library that contains this code.
 */
#include "GitAskpass.h"

#include <dlfcn.h>

std::vector<std::string> GitAskpass::environment(const std::string &loginUser, const std::string &loginPassword)
{
    std::vector<std::string> settings{"GIT_TERMINAL_PROMPT=0"};
    if (loginPassword.empty())
        return settings;
    const std::string askpass = program();
    // "sam <mail>" gives "sam"; without " <" the search yields npos and substr keeps the whole
    // name.
    const size_t address = loginUser.find(" <");
    settings.insert(settings.end(), {"GIT_ASKPASS=" + askpass, "SSH_ASKPASS=" + askpass, "SSH_ASKPASS_REQUIRE=force",
                                     "QUENMARK_SC_USER=" + loginUser.substr(0, address),
                                     "QUENMARK_SC_PASSWORD=" + loginPassword});
    return settings;
}

std::string GitAskpass::program()
{
    Dl_info library{};
    if (!dladdr(reinterpret_cast<void *>(&GitAskpass::program), &library) || !library.dli_fname)
        return "scaskpass";
    const std::string path = library.dli_fname;
    // The slash is kept, so "/opt/p/lib.so" gives "/opt/p/scaskpass".
    const size_t slash = path.rfind('/');
    return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "scaskpass";
}
