// packmake packing, extracting and comparing a 3 GiB sparse file, each run in a child of its own:
// prints the time and the child's peak resident memory of each, and whether the file came back
// whole (its size and the bytes marking its start and end). The members stream through small
// buffers, so every peak stays far below the file's size.
#include <QByteArray>
#include <QList>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct ChildRun {
    int status;
    double seconds;
    double peakMegabytes;
};

ChildRun runPackmake(const QByteArray &folder, const QList<QByteArray> &arguments)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (chdir(folder.constData()) != 0)
            _exit(127);
        const QByteArray program = QUENMARK_INSTALL_DIR "/bin/packmake";
        std::vector<char *> argv{const_cast<char *>(program.constData())};
        for (const QByteArray &argument : arguments)
            argv.push_back(const_cast<char *>(argument.constData()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, elapsed.count(), double(usage.ru_maxrss) / 1024.0};
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const qint64 size = qint64(3) << 30;
    QFile file(dir.filePath("s3.bin"));
    if (!file.open(QIODevice::WriteOnly) || file.write("head") != 4 || !file.resize(size - 4) || !file.seek(size - 4) ||
        file.write("tail") != 4)
        return 1;
    file.close();
    const QByteArray folder = dir.path().toLocal8Bit();
    const ChildRun packed = runPackmake(folder, {"-c", "s3.duq", "s3.bin"});
    printf("packmake -c of a 3 GiB sparse file: status %d, %.1f s, peak RSS %.1f MB\n", packed.status, packed.seconds,
           packed.peakMegabytes);
    QFile::remove(dir.filePath("s3.bin"));
    const ChildRun extracted = runPackmake(folder, {"-x", "s3.duq", "out"});
    printf("packmake -x of it: status %d, %.1f s, peak RSS %.1f MB\n", extracted.status, extracted.seconds,
           extracted.peakMegabytes);
    QFile::copy(dir.filePath("s3.duq"), dir.filePath("copy.duq"));
    const ChildRun compared = runPackmake(folder, {"-compare", "s3.duq", "copy.duq"});
    printf("packmake -compare with a copy: status %d, %.1f s, peak RSS %.1f MB\n", compared.status, compared.seconds,
           compared.peakMegabytes);
    QFile out(dir.filePath("out/s3.bin"));
    bool whole = out.open(QIODevice::ReadOnly) && out.size() == size && out.read(4) == "head";
    whole = whole && out.seek(size - 4) && out.read(4) == "tail";
    printf("round trip %s; packed size %lld bytes\n", whole ? "whole" : "BROKEN",
           (long long)QFile(dir.filePath("s3.duq")).size());
    return packed.status == 0 && extracted.status == 0 && compared.status == 0 && whole ? 0 : 1;
}
