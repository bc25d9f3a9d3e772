/*
 * Holds the small file commands of the build: remove, make directory, set mode and echo, with the
 * helpers they share. All but echo follow one path: scanUtilityWords() sorts the words into
 * options and operands, showHelp() ends a run without operands, and the operands are then handled
 * in order until the first failure. What was done to earlier operands stays done. Trees are walked
 * through open directory descriptors, not through growing path names.
 */
#include "FileUtilities.h"

#include "ProductInformation.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool UtilityWords::has(const char *option) const
{
    return std::find(options.begin(), options.end(), option) != options.end();
}

bool scanUtilityWords(int argc, char **argv, const std::vector<std::string> &known, bool plusOptions,
                      UtilityWords &words, size_t maxOperands)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        // An empty word counts as an operand. A word starting with "+" is an option only where the
        // caller asks for it, as modeset does for "+w".
        if (word.empty() || (word[0] != '-' && !(plusOptions && word[0] == '+'))) {
            if (words.operands.size() == maxOperands) {
                fprintf(stderr, "error: too many arguments supplied\n");
                return false;
            }
            words.operands.push_back(word);
        } else if (std::find(known.begin(), known.end(), word) != known.end()) {
            words.options.push_back(word);
        } else {
            fprintf(stderr, "error: unrecognised option %s\n", word.c_str());
            return false;
        }
    }
    return true;
}

void printUtilityHelp(const char *tool, const char *usage)
{
    showBanner(tool, stderr);
    fputs(usage, stderr);
}

// True means there is nothing to do. With "-help" and operands, the help is printed and the
// command still runs.
bool showHelp(const UtilityWords &words, const char *tool, const char *usage)
{
    if (words.has("-help") || words.operands.empty())
        printUtilityHelp(tool, usage);
    return words.operands.empty();
}

namespace {
// Works below an open directory, one name at a time, so that trees of any depth go; takes the descriptor.
bool removeContentsAt(int descriptor)
{
    // From here on the stream owns the descriptor and closedir() closes it; only when this fails
    // must it be closed by hand.
    DIR *stream = fdopendir(descriptor);
    if (!stream) {
        close(descriptor);
        return false;
    }
    const int directory = dirfd(stream);
    bool ok = true;
    while (const dirent *entry = readdir(stream)) {
        const char *name = entry->d_name;
        if (strcmp(name, ".") == 0 || strcmp(name, "..") == 0)
            continue;
        unsigned char type = entry->d_type;
        struct stat status;
        // Some file systems leave the type to a status query.
        if (type == DT_UNKNOWN && fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) == 0)
            type = S_ISDIR(status.st_mode) ? DT_DIR : S_ISREG(status.st_mode) ? DT_REG : S_ISLNK(status.st_mode) ? DT_LNK : DT_UNKNOWN;
        if (type == DT_DIR) {
            // O_NOFOLLOW makes the open fail if the name has become a link since it was read, so
            // the walk can't leave the tree.
            const int below = openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            // The order matters: a directory can be removed only once it is empty. The call below
            // closes its descriptor in every case.
            ok = below >= 0 && removeContentsAt(below) && unlinkat(directory, name, AT_REMOVEDIR) == 0;
        } else if (type == DT_REG || type == DT_LNK) {
            ok = unlinkat(directory, name, 0) == 0;
        }
        if (!ok)
            break;
    }
    closedir(stream);
    return ok;
}
}

bool removeDirectoryContents(const std::string &directory)
{
    // A link in place of the directory fails to open, so nothing behind it is touched.
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    return descriptor >= 0 && removeContentsAt(descriptor);
}

// Makes every missing directory along the path and accepts those that exist. For "a//b/", the
// first round takes "a" and opens it; the next skips both slashes, takes "b", finds only a slash
// after it and stops there.
bool makeDirectoryPath(const std::string &path)
{
    struct stat status;
    // Neither path has a component to make: "/" exists and gives true, the empty path fails the
    // query and gives false.
    if (path.empty() || path == "/")
        return lstat(path.c_str(), &status) == 0;
    // One component at a time below an open directory, so no call sees more than one name.
    int directory = open(path[0] == '/' ? "/" : ".", O_RDONLY | O_DIRECTORY);
    size_t start = 0;
    bool exists = false;
    while (directory >= 0) {
        start = path.find_first_not_of('/', start);
        if (start == std::string::npos)
            break;
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string name = path.substr(start, end - start);
        start = end;
        // An existing name is no failure here, as the parents are usually there already.
        exists = mkdirat(directory, name.c_str(), 0777) == 0 || errno == EEXIST;
        const bool last = path.find_first_not_of('/', end) == std::string::npos;
        if (!exists || last)
            break;
        // Opened relative to the current directory, which can therefore be closed only afterwards.
        const int next = openat(directory, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(directory);
        directory = next;
        // If the open failed, the loop ends with a descriptor of -1, and this makes the result
        // false although the name itself existed.
        exists = false;
    }
    if (directory >= 0)
        close(directory);
    return exists;
}

int runFileRemove(int argc, char **argv)
{
    UtilityWords words;
    if (!scanUtilityWords(argc, argv, {"-f", "-r", "-fr", "-rf", "-help"}, false, words))
        return 1;
    if (showHelp(words, "fileremove", "\nUsage: fileremove [options] file...\n\n"
                                       "  -f           Ignore non-existent files\n"
                                       "  -r           Remove directories and their contents recursively\n"
                                       "  -help        Print options help\n\n"))
        return 0;
    const bool force = words.has("-f") || words.has("-fr") || words.has("-rf");
    const bool recursive = words.has("-r") || words.has("-fr") || words.has("-rf");
    for (const std::string &operand : words.operands) {
        const char *name = operand.c_str();
        // The kind is that of what a link leads to; a link that leads nowhere counts as missing.
        struct stat status, own;
        if (stat(name, &status) != 0 || lstat(name, &own) != 0) {
            if (force)
                continue;
            fprintf(stderr, "fileremove failed: can't delete %s - no such file or directory\n", name);
            return 1;
        }
        // The kind is the target's, but unlink() works on the name: for a link to a file, the link
        // goes and the file stays.
        if (S_ISREG(status.st_mode)) {
            if (unlink(name) == 0)
                continue;
        } else if (S_ISDIR(status.st_mode)) {
            if (!recursive) {
                fprintf(stderr, "fileremove failed: can't delete %s - it is a directory\n", name);
                return 1;
            }
            // A link to a directory goes by itself: nothing is removed through it.
            if (S_ISLNK(own.st_mode) ? unlink(name) == 0 : removeDirectoryContents(operand) && rmdir(name) == 0)
                continue;
        }
        // Reached when a removal failed, and for kinds that are neither file nor directory. "-f"
        // excuses only missing names, not these.
        fprintf(stderr, "fileremove failed: can't delete %s\n", name);
        return 1;
    }
    return 0;
}

int runDirMake(int argc, char **argv)
{
    UtilityWords words;
    if (!scanUtilityWords(argc, argv, {"-p", "-help"}, false, words))
        return 1;
    if (showHelp(words, "dirmake", "\nUsage: dirmake [options] file...\n\n"
                                    "  -p          Make parent directories if needed and no error if directory exists\n"
                                    "  -help       Print options help\n\n"))
        return 0;
    const bool parents = words.has("-p");
    for (const std::string &operand : words.operands) {
        // Without "-p" an existing directory or a missing parent is a failure. The mode of 0777 is
        // reduced by the umask.
        const bool made = parents ? makeDirectoryPath(operand) : mkdir(operand.c_str(), 0777) == 0;
        if (!made) {
            fprintf(stderr, "dirmake failed: can't make directory %s\n", operand.c_str());
            return 1;
        }
    }
    return 0;
}

int runModeSet(int argc, char **argv)
{
    UtilityWords words;
    if (!scanUtilityWords(argc, argv, {"-w", "+w", "-help"}, true, words))
        return 1;
    if (showHelp(words, "modeset", "\nUsage: modeset [option] file\n\n"
                                    "  -help                  Print options help\n"
                                    "  +w                     Make file writeable\n"
                                    "  -w                     Make file non-writeable\n\n"))
        return 0;
    // The last of the two options counts: "+w -w" gives read-only. With neither, the files are
    // made read-only as well.
    bool writable = false;
    for (const std::string &option : words.options)
        if (option == "-w" || option == "+w")
            writable = option == "+w";
    for (const std::string &operand : words.operands) {
        const int descriptor = open(operand.c_str(), O_RDONLY);
        struct stat status;
        bool ok = descriptor >= 0 && fstat(descriptor, &status) == 0;
        if (descriptor >= 0)
            close(descriptor);
        if (ok) {
            // Drops the file type but keeps the special bits such as set-user-ID. Only the owner's
            // write bit changes: "-w" turns 0664 into 0464, "+w" turns 0444 into 0644.
            const mode_t mode = status.st_mode & 07777;
            ok = chmod(operand.c_str(), writable ? mode | S_IWUSR : mode & ~S_IWUSR) == 0;
        }
        if (!ok) {
            fprintf(stderr, "modeset failed: can't make %s %s", operand.c_str(), writable ? "writable" : "readonly");
            return 1;
        }
    }
    return 0;
}

// Does its own scan instead of using scanUtilityWords(), since an unknown word with a dash is text
// to print here and not an error.
int runEcho(int argc, char **argv)
{
    bool newline = true;
    bool help = false;
    std::string text;
    bool first = true;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "-n") {
            newline = false;
            continue;
        }
        if (word == "-help") {
            help = true;
            continue;
        }
        // A flag is used rather than a test for empty text, so that an empty first argument still
        // gets its space: "" and "a" print as " a".
        text += first ? "" : " ";
        // The shell has taken the quotes off, so an argument with a space gets them back: the
        // words a b and c print as "a b" c.
        text += word.find(' ') == std::string::npos ? word : "\"" + word + "\"";
        first = false;
    }
    if (help)
        printUtilityHelp("echo", "\nUsage: echo [options] arg\n\n"
                                 "  -n           do not append a newline\n"
                                 "  -help        Print options help\n\n");
    // The text is printed even with -help; the two don't mix, as the help goes to stderr.
    fputs(text.c_str(), stdout);
    if (newline)
        fputc('\n', stdout);
    // Output is buffered, so a failed write, for instance to a full disk, may show up only here.
    return fflush(stdout) == 0 ? 0 : 1;
}
