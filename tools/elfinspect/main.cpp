// elfinspect: dumps ELF files and archives, and prints the memory usage a build shows.
#include "QuickHeaderDump.h"

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string.h>
#include <dlfcn.h>
#include <unistd.h>

namespace {

const char dumpsModule[] = "elfinspect-dumps.so";

} // namespace

// The program itself links only the C library: a header dump answers at once, and every other run
// loads the dumps, with Qt, from the module beside the program.
int main(int argc, char **argv)
{
    // The locale is the one piece of an application object's set-up that output depends on.
    std::setlocale(LC_ALL, "");
    const int quick = QuickHeaderDump::run(argc, argv);
    if (quick >= 0)
        return quick;
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - sizeof dumpsModule);
    char *slash = length > 0 ? static_cast<char *>(memrchr(path, '/', size_t(length))) : nullptr;
    if (!slash) {
        std::fprintf(stderr, "elfinspect: cannot find the program's own folder\n");
        return 1;
    }
    std::memcpy(slash + 1, dumpsModule, sizeof dumpsModule);
    void *module = dlopen(path, RTLD_LAZY);
    void *entry = module ? dlsym(module, "elfinspectMain") : nullptr;
    if (!entry) {
        std::fprintf(stderr, "elfinspect: %s\n", dlerror());
        return 1;
    }
    return reinterpret_cast<int (*)(int, char **)>(entry)(argc, argv);
}
