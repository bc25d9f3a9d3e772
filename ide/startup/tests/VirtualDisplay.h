#pragma once
// A virtual X server of the tests' own and what they ask of it: the mapped windows of a class, their
// titles and a grab of the screen; and the copy of a folder tree that a program is started on.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QThread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

inline bool waitFor(const std::function<bool()> &condition, int milliseconds = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

inline void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &entry : QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.isDir())
            copyTree(entry.filePath(), to + "/" + entry.fileName());
        else
            QFile::copy(entry.filePath(), to + "/" + entry.fileName());
    }
}

// A virtual X server on a display of its own, stopped with the test.
class VirtualDisplay
{
public:
    VirtualDisplay()
    {
        for (int number = 200 + getpid() % 300; number < 1000 && name.isEmpty(); ++number) {
            if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(number)))
                continue;
            server.start("Xvfb", {QString(":%1").arg(number), "-screen", "0", "1280x900x24", "-nolisten", "tcp"});
            server.waitForStarted();
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(number);
            if (waitFor([&] { return QFileInfo::exists(socket) || server.state() == QProcess::NotRunning; }, 10000) &&
                server.state() == QProcess::Running)
                name = QString(":%1").arg(number);
            else
                stop();
        }
        if (!name.isEmpty())
            display = XOpenDisplay(name.toLatin1().constData());
        if (display)
            XSetErrorHandler(&VirtualDisplay::ignoreVanishedWindows);
    }
    ~VirtualDisplay()
    {
        if (display)
            XCloseDisplay(display);
        stop();
    }
    // What an installed program started on this display sees: the display instead of the offscreen
    // platform, and the user directories under the root.
    QProcessEnvironment environment(const QString &userRoot) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("DISPLAY", name);
        environment.insert("QUENMARK_ROOT_USER_DIR", userRoot);
        return environment;
    }
    void stop()
    {
        server.terminate();
        if (!server.waitForFinished(5000)) {
            server.kill();
            server.waitForFinished();
        }
    }

    // The mapped top-level windows whose class hint is the class (any, for null), in stacking order.
    QList<Window> windowsOfClass(const char *className)
    {
        Window root, parent, *children = nullptr;
        unsigned count = 0;
        QList<Window> found;
        XSync(display, False);
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
            for (unsigned i = 0; i < count; ++i) {
                XClassHint hint{};
                XWindowAttributes attributes;
                if (XGetClassHint(display, children[i], &hint)) {
                    if ((!className || QByteArray(hint.res_class) == className) && XGetWindowAttributes(display, children[i], &attributes) &&
                        attributes.map_state == IsViewable)
                        found.append(children[i]);
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
            }
            XFree(children);
        }
        return found;
    }
    // The first of them; 0 when there is none.
    Window windowOfClass(const char *className)
    {
        const QList<Window> windows = windowsOfClass(className);
        return windows.isEmpty() ? 0 : windows.first();
    }
    // Those of them whose title holds the text: a program's splash screen shares its class with its
    // main window and is gone a moment later.
    QList<Window> windowsTitled(const char *className, const QString &text)
    {
        QList<Window> found;
        for (Window window : windowsOfClass(className))
            if (title(window).contains(text))
                found.append(window);
        return found;
    }
    Window windowTitled(const char *className, const QString &text)
    {
        const QList<Window> windows = windowsTitled(className, text);
        return windows.isEmpty() ? 0 : windows.first();
    }
    QString title(Window window)
    {
        char *text = nullptr;
        QString result;
        if (XFetchName(display, window, &text) && text) {
            result = QString::fromUtf8(text);
            XFree(text);
        }
        return result;
    }
    QImage grab()
    {
        const int width = DisplayWidth(display, 0), height = DisplayHeight(display, 0);
        XImage *image = XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
        QImage result(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                result.setPixel(x, y, QRgb(XGetPixel(image, x, y)) | 0xff000000u);
        XDestroyImage(image);
        return result;
    }
    QProcess server;
    QString name;
    Display *display = nullptr;

private:
    // A window found in one request can be destroyed before the next asks about it (a splash screen);
    // Xlib's own handler would end the test for that. Other errors are still shown.
    static int ignoreVanishedWindows(Display *, XErrorEvent *error)
    {
        if (error->error_code != BadWindow)
            std::fprintf(stderr, "X error %d in request %d\n", int(error->error_code), int(error->request_code));
        return 0;
    }
};
