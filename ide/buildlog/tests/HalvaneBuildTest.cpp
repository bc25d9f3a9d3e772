// The installed IDE builds the example from its Build menu on a virtual X server, as a user does:
// the log fills, the result reaches the status bar, and a broken copy's error opens its source.
#include <QDirIterator>
#include <QFile>
#include <QThread>

// Last: Xlib's macros would clash with the names of the headers above.
#include "ExampleOnDisplay.h"

namespace {

// "Build Solution" of the Build menu, from the keyboard: the menu, then its second entry.
void buildSolutionFromTheMenu(Display *display, Window window)
{
    XSetInputFocus(display, window, RevertToParent, CurrentTime);
    XFlush(display);
    QThread::msleep(200);
    pressKey(display, XK_b, {XK_Alt_L});
    pressKey(display, XK_Down);
    pressKey(display, XK_Return);
}

int linesBefore(const QByteArray &text, const QByteArray &marker)
{
    return text.left(text.indexOf(marker)).count('\n') + 1;
}

using HalvaneBuild = ExampleOnDisplay;

} // namespace

TEST_F(HalvaneBuild, TheBuildMenuBuildsTheExampleAndAnErrorOpensItsSource)
{
    ASSERT_NO_FATAL_FAILURE(startIde({example + "/hello.duz"}));
    QThread::msleep(500);

    buildSolutionFromTheMenu(display.display, window);
    EXPECT_TRUE(waitFor([&] { return readWholeFile(log).contains("Build complete\n"); }, 120000))
        << readWholeFile(log).toStdString();
    QStringList executables;
    QDirIterator outputs(example, {"*.elf"}, QDir::Files, QDirIterator::Subdirectories);
    while (outputs.hasNext())
        executables.append(outputs.next());
    EXPECT_EQ(executables.size(), 1) << executables.join(' ').toStdString();
    QThread::msleep(700);
    display.grab().save(screenshotPath("built"));

    // The copy breaks: the failed build's first error opens main.c at its line (found after the build).
    QFile source(example + "/app/main.c");
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    source.close();
    text.replace("int main(", "int broken(void) { return undeclared_name; }\nint main(");
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    source.write(text);
    source.close();
    const int errorLine = linesBefore(text, "undeclared_name");
    buildSolutionFromTheMenu(display.display, window);
    EXPECT_TRUE(waitFor([&] { return readWholeFile(log).contains("Build failed\n"); }, 120000))
        << readWholeFile(log).toStdString();
    EXPECT_TRUE(waitFor([&] {
        return readWholeFile(log).contains(QString("Located %1:%2\n").arg(example + "/app/main.c").arg(errorLine).toUtf8());
    })) << readWholeFile(log).toStdString();
    QThread::msleep(700);
    display.grab().save(screenshotPath("failed"));
}
