// Colours a 200,000-line C file from the top as the line model does (each line's end state
// feeding the next) and lexes the same file with clang's token dump in the same run; prints
// both times, the memory each needed and the ratio.
#include <parsers/CodeEditCParser.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// Builds one large C file from sources found on the machine and repeats them until the line count
// is reached. The parser colours the lines inside this process, while clang reads the same text
// from a temporary file in a child process. Each side runs three times, and the shortest time and
// the largest memory figure count.
const int LineCount = 200000;

// Real sources, with includes and conditionals dropped so that both sides see every line.
QStringList sourceLines()
{
    QStringList files;
    for (const char *folder : {QUENMARK_SOURCE_DIR "/examples/hello", "/usr/lib/arm-none-eabi/include",
                               "/usr/share/doc"}) {
        QDirIterator it(folder, {"*.c", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    // Directory order isn't fixed, so sorting keeps the joined text the same from run to run.
    files.sort();
    static const QRegularExpression dropped("^\\s*#\\s*(include|if|ifdef|ifndef|elif|else|endif)\\b");
    QStringList lines;
    for (const QString &path : files) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QString &line : QString::fromUtf8(file.readAll()).split('\n'))
            lines << (dropped.match(line).hasMatch() ? QString() : line);
    }
    return lines;
}

long residentKilobytes()
{
    long pages = 0, resident = 0;
    if (FILE *statm = fopen("/proc/self/statm", "r")) {
        if (fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        fclose(statm);
    }
    // statm counts pages: 1,000 pages of 4096 bytes are 4,000 KiB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct ClangRun {
    double seconds = 0;
    long peakKilobytes = 0;
};

ClangRun runClang(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        // Discards the token dump and the messages, so that no terminal or pipe slows clang down.
        dup2(null, 1);
        dup2(null, 2);
        const QByteArray file = QFile::encodeName(path);
        execlp("clang-14", "clang-14", "-Xclang", "-dump-tokens", "-fsyntax-only", "-w", "-x", "c", file.constData(),
               static_cast<char *>(nullptr));
        // Reached only if execlp fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage {};
    // wait4 reports the usage of this one child, so earlier rounds don't affect its peak. Linux
    // gives ru_maxrss in KiB.
    wait4(child, &status, 0, &usage);
    return {timer.nsecsElapsed() / 1e9, usage.ru_maxrss};
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList sources = sourceLines();
    QStringList lines;
    // With 80,000 source lines this adds 80,000, 80,000 and then 40,000.
    while (lines.size() < LineCount)
        lines += sources.mid(0, LineCount - lines.size());
    QTemporaryDir dir;
    const QString path = dir.filePath("big.c");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(lines.join('\n').toUtf8());
    // Closing writes out buffered text before clang opens the file.
    file.close();

    // The line model keeps a start state and state text per line and one shared output buffer.
    double best = 1e9;
    long modelKilobytes = 0;
    for (int round = 0; round < 3; ++round) {
        const long before = residentKilobytes();
        QElapsedTimer timer;
        timer.start();
        // A new parser each round starts at the top of the file with no state left from the round
        // before.
        CodeEditCParser parser(false);
        std::vector<qint32> states(lines.size());
        std::vector<QString> texts(lines.size());
        std::vector<ushort> output;
        for (int i = 0; i < lines.size(); ++i) {
            const QString &line = lines[i];
            // The shared buffer only grows, so after the longest line it is not allocated again.
            if (output.size() < size_t(CodeEditParser::outputRoom(line.size())))
                output.resize(CodeEditParser::outputRoom(line.size()));
            // Saved before parseLine moves the parser on, so entry i is the state in which line i
            // starts; saved afterwards, it would be the end state.
            states[i] = parser.state;
            texts[i] = parser.carriedText;
            ParseLineInfo info;
            parser.parseLine(line.utf16(), output.data(), info);
        }
        best = qMin(best, timer.nsecsElapsed() / 1e9);
        // Read while the vectors are still alive. Later rounds can reuse memory the allocator
        // kept, so the largest growth counts.
        modelKilobytes = qMax(modelKilobytes, residentKilobytes() - before);
    }
    ClangRun clang;
    clang.seconds = 1e9;
    for (int round = 0; round < 3; ++round) {
        const ClangRun run = runClang(path);
        clang.seconds = qMin(clang.seconds, run.seconds);
        clang.peakKilobytes = qMax(clang.peakKilobytes, run.peakKilobytes);
    }
    printf("file: %d lines, %lld bytes\n", int(lines.size()), static_cast<long long>(QFileInfo(path).size()));
    printf("parser: %.3f s, %ld KiB for the line states (process %ld KiB)\n", best, modelKilobytes,
           residentKilobytes());
    printf("clang -Xclang -dump-tokens -fsyntax-only: %.3f s, %ld KiB peak\n", clang.seconds, clang.peakKilobytes);
    // 0.2 s against 0.8 s prints 0.250.
    printf("time ratio parser/clang: %.3f (goal at most 0.5)\n", best / clang.seconds);
    return 0;
}
