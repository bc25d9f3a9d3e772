// Cold start of the installed IDE to its main window shown with the example solution, and its peak
// memory, against Qt Creator opening a CMake project of the same sources; both on one virtual X
// server in the same run. Prints the medians and the ratios (goal: start-up at most half of Qt
// Creator's, memory at most Qt Creator's).
#include "../tests/VirtualDisplay.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run
{
    // To the first window of the class, and to the window whose title says the project is open.
    double windowSeconds = -1;
    double seconds = -1;
    double peakMiB = -1;
};

// The process's peak resident size ("VmHWM") in MiB.
double peakMemory(qint64 pid)
{
    QFile status(QString("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return -1;
}

// Starts the program fresh, times it until a window of the class whose title holds the text is
// mapped, lets it settle and reads its peak memory.
Run timeStart(VirtualDisplay &display, const QString &program, const QStringList &arguments, const char *className,
              const QString &title, const QString &userRoot)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.insert("DISPLAY", display.name);
    // The IDE makes its per-user folder before it reads its command line.
    environment.insert("QUENMARK_ROOT_USER_DIR", userRoot);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    Run run;
    if (waitFor([&] {
            if (run.windowSeconds < 0 && display.windowOfClass(className))
                run.windowSeconds = clock.nsecsElapsed() / 1e9;
            return display.windowTitled(className, title) != 0;
        }, 60000))
        run.seconds = clock.nsecsElapsed() / 1e9;
    QThread::msleep(1500);
    run.peakMiB = peakMemory(process.processId());
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

Run median(std::vector<Run> runs)
{
    Run result;
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.seconds < b.seconds; });
    result.seconds = runs[runs.size() / 2].seconds;
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.windowSeconds < b.windowSeconds; });
    result.windowSeconds = runs[runs.size() / 2].windowSeconds;
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.peakMiB < b.peakMiB; });
    result.peakMiB = runs[runs.size() / 2].peakMiB;
    return result;
}

} // namespace

int main()
{
    const QString creator = QStandardPaths::findExecutable("qtcreator");
    if (creator.isEmpty()) {
        std::fprintf(stderr, "error: qtcreator is not installed (apt-get install qtcreator)\n");
        return 1;
    }
    QTemporaryDir work;
    const QString example = work.path() + "/hello";
    copyTree(QUENMARK_SOURCE_DIR "/examples/hello", example);
    QFile cmake(example + "/CMakeLists.txt");
    cmake.open(QIODevice::WriteOnly);
    cmake.write("cmake_minimum_required(VERSION 3.20)\nproject(hello C CXX)\n"
                "add_library(format format/format.c)\ntarget_include_directories(format PUBLIC format)\n"
                "add_executable(hello app/main.c app/counter.cpp)\ntarget_link_libraries(hello format)\n");
    cmake.close();
    VirtualDisplay display;
    if (!display.display) {
        std::fprintf(stderr, "error: no virtual X server\n");
        return 1;
    }
    const int runs = 5;
    std::vector<Run> ours, theirs;
    // One start of each first, untimed, so that both find their files in the page cache.
    for (int i = 0; i <= runs; ++i) {
        const QString user = work.path() + QString("/user%1").arg(i);
        const Run a = timeStart(display, QUENMARK_INSTALL_DIR "/bin/halvane",
                                {"-rootuserdir", user, example + "/hello.duz"}, "Halvane", QString(), user);
        const Run b = timeStart(display, creator, {"-settingspath", work.path() + QString("/creator%1").arg(i),
                                                   example + "/CMakeLists.txt"},
                                "QtCreator", "hello - Qt Creator", user);
        if (i > 0) {
            ours.push_back(a);
            theirs.push_back(b);
        }
    }
    const Run a = median(ours), b = median(theirs);
    std::printf("start-up to the main window with the example open (median of %d): halvane %.3f s, Qt Creator %.3f s, "
                "ratio %.2f (goal <= 0.50)\n",
                runs, a.seconds, b.seconds, a.seconds / b.seconds);
    std::printf("start-up to the first main window: halvane %.3f s, Qt Creator %.3f s, ratio %.2f\n", a.windowSeconds,
                b.windowSeconds, a.windowSeconds / b.windowSeconds);
    std::printf("peak memory (VmHWM, median): halvane %.1f MiB, Qt Creator %.1f MiB, ratio %.2f (goal <= 1.00)\n",
                a.peakMiB, b.peakMiB, a.peakMiB / b.peakMiB);
    return 0;
}
