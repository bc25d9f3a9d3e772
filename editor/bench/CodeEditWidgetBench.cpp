// The editor widget against Qt's QPlainTextEdit on the same 200,000-line C file: opening and
// painting it, scrolling through it a page at a time and typing 1,000 characters in its middle.
// Each editor runs in a child process of its own so that its peak memory is its own; the parent
// prints both and the ratios (ours over QPlainTextEdit; below 1 is better).
#include <parsers/CodeEditCParser.h>
#include <view/CodeEditView.h>
#include <widget/CodeEdit.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScrollBar>
#include <QTextBlock>

#include <cstdio>

namespace {

// Measures two editors through one small interface, so that both go through the same steps. The
// parent starts this program again with --child and a name, the child runs the steps on one editor
// and prints its figures on a single line, and the parent splits that line at the spaces. The
// order of the printed fields is therefore shared between the printing child and the reading
// parent, and both must change together. A separate child times repaints of one very long line.
constexpr int LineCount = 200000;
constexpr int Keystrokes = 1000;
constexpr int Pages = 2000;

QStringList cSource()
{
    QStringList lines;
    lines.reserve(LineCount);
    // Each pass adds the eight lines of one function, so 25,000 passes fill the file. For i = 100
    // the total line reads "value * 3 + 0x0064", since 100 % 97 is 3.
    for (int i = 0; lines.size() < LineCount; ++i) {
        lines << QStringLiteral("/* Function %1 scales its argument and keeps a running total. */").arg(i)
              << QStringLiteral("static int scale_%1(int value, const char *name)").arg(i) << QStringLiteral("{")
              << QStringLiteral("    int total = value * %1 + 0x%2; // running total").arg(i % 97).arg(i, 4, 16, QLatin1Char('0'))
              << QStringLiteral("    if (name && name[0] == 'x')") << QStringLiteral("        total += printf(\"%s\\n\", name);")
              << QStringLiteral("    return total;") << QStringLiteral("}");
    }
    // Cuts a last function that runs past LineCount; needed once LineCount is no multiple of
    // eight.
    lines.erase(lines.begin() + LineCount, lines.end());
    return lines;
}

long peakKilobytes()
{
    // VmHWM is the kernel's high-water mark of resident memory, so one reading at the end covers
    // the whole life of the process. A line "VmHWM:   5120 kB" gives 5120; a file that can't be
    // opened gives 0.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

struct Figures {
    // The field order is that of the child's output and of the braces that fill this struct in
    // runInChild.
    double openMs = 0;
    double repaintUs = 0;
    double keystrokeUs = 0;
    long peakKb = 0;
};

// What one editor has to do; the two editors implement it.
struct Subject {
    virtual ~Subject() = default;
    virtual QWidget *widget() = 0;
    virtual void open(const QStringList &lines) = 0;
    // Must have painted by the time it returns, as measure reads its timer straight afterwards.
    // Both editors call repaint, which paints at once, where update would only queue a paint.
    virtual void paint() = 0;
    virtual void pageDown() = 0;
    virtual void placeInMiddle() = 0;
    virtual void type(QChar c) = 0;
};

struct Ours : Subject {
    // Declared before the editor, so it is destroyed after the editor that was given its address.
    CodeEditCParser parser{false};
    CodeEdit edit{nullptr, Qt::WindowFlags(), 0, true};
    QWidget *widget() override { return &edit; }
    void open(const QStringList &lines) override
    {
        edit.setParser(&parser);
        edit.setLines(lines);
    }
    void paint() override { edit.view(0)->repaint(); }
    void pageDown() override { edit.view(0)->setTopLine(edit.view(0)->topLine() + edit.view(0)->visibleRows()); }
    void placeInMiddle() override
    {
        edit.setCaret({LineCount / 2, 10});
        edit.scrollMiddle();
    }
    void type(QChar c) override { edit.insertCharacter(c); }
};

struct Plain : Subject {
    QPlainTextEdit edit;
    QWidget *widget() override { return &edit; }
    void open(const QStringList &lines) override
    {
        // Takes the font of a CodeEdit, so that glyph size doesn't set the two editors apart.
        edit.setFont(defaultFont());
        edit.setPlainText(lines.join(QLatin1Char('\n')));
    }
    void paint() override { edit.viewport()->repaint(); }
    void pageDown() override
    {
        QScrollBar *bar = edit.verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
    }
    void placeInMiddle() override
    {
        // Block numbers start at 0, so block 100,000 is the comment line above function 12500, and
        // column 10 lies inside the word "Function".
        QTextCursor cursor(edit.document()->findBlockByNumber(LineCount / 2));
        cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 10);
        edit.setTextCursor(cursor);
        edit.centerCursor();
    }
    void type(QChar c) override { edit.insertPlainText(QString(c)); }
    static QFont defaultFont()
    {
        CodeEdit probe(nullptr, Qt::WindowFlags(), 0, false);
        return probe.editorFont;
    }
};

Figures measure(Subject &subject)
{
    const QStringList lines = cSource();
    QWidget *w = subject.widget();
    w->resize(900, 700);
    w->show();
    // Shows the window and handles its first events before the timer starts, which keeps that work
    // out of the opening time. The source lines are built beforehand for the same reason.
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    subject.open(lines);
    subject.paint();
    Figures figures;
    figures.openMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    for (int page = 0; page < Pages; ++page) {
        subject.pageDown();
        subject.paint();
    }
    // Nanoseconds to microseconds, then per page: 3 seconds for 2,000 pages give 1,500.
    figures.repaintUs = timer.nsecsElapsed() / 1e3 / Pages;
    subject.placeInMiddle();
    subject.paint();
    // Restarted after the jump to the middle has been painted, so only typing and its repaints
    // count.
    timer.restart();
    for (int i = 0; i < Keystrokes; ++i) {
        subject.type(QChar('a' + i % 26));
        subject.paint();
    }
    figures.keystrokeUs = timer.nsecsElapsed() / 1e3 / Keystrokes;
    // Read last, so the peak spans opening, scrolling and typing. It also holds the source lines,
    // which both children build alike.
    figures.peakKb = peakKilobytes();
    return figures;
}

// A minified 10 MB line: repaints at its start and in its middle.
int runLongLine()
{
    QString text;
    text.reserve(10 * 1024 * 1024);
    // Whole statements are appended, so the text can end slightly past the limit. The argument
    // replaces every %1: i = 7 gives function f7, the factor 7 and the string "s7".
    for (int i = 0; text.size() < 10 * 1024 * 1024; ++i)
        text += QStringLiteral("function f%1(a,b){return a*%1+b;};var v%1=\"s%1\";").arg(i);
    Ours ours;
    ours.edit.resize(900, 700);
    ours.edit.show();
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    ours.open({text});
    ours.paint();
    const double openMs = timer.nsecsElapsed() / 1e6;
    const auto perRepaint = [&](int column) {
        ours.edit.view(0)->setLeftColumn(column);
        // One untimed paint at the new column first, so that work done only after the jump stays
        // out of the average of 100.
        ours.paint();
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 100; ++i)
            ours.paint();
        return t.nsecsElapsed() / 1e3 / 100;
    };
    const double start = perRepaint(0), middle = perRepaint(5 * 1024 * 1024);
    // Three fields here against four from runChild; main checks for exactly three.
    std::printf("%f %f %f\n", openMs, start, middle);
    return 0;
}

int runChild(const QString &which)
{
    if (which == QLatin1String("long"))
        return runLongLine();
    std::unique_ptr<Subject> subject;
    // Any name other than "long" and "ours" measures QPlainTextEdit.
    if (which == QLatin1String("ours"))
        subject = std::make_unique<Ours>();
    else
        subject = std::make_unique<Plain>();
    const Figures f = measure(*subject);
    std::printf("%f %f %f %ld\n", f.openMs, f.repaintUs, f.keystrokeUs, f.peakKb);
    return 0;
}

bool runInChild(const QString &program, const QString &which, Figures &figures)
{
    QProcess child;
    child.start(program, {QStringLiteral("--child"), which});
    // Waits without a time limit. A child that can't start or exits with an error gives false and
    // leaves figures untouched.
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 4)
        return false;
    figures = {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(), values[3].toLong()};
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Set before QApplication is built, because its constructor loads the platform plugin. The
    // children inherit it, and a platform chosen by the user stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("--child"))
        return runChild(arguments[2]);
    Figures ours, plain;
    // The children run one after the other, so they don't compete for the machine; if the first
    // fails, the second isn't started.
    if (!runInChild(app.applicationFilePath(), QStringLiteral("ours"), ours) ||
        !runInChild(app.applicationFilePath(), QStringLiteral("plain"), plain)) {
        std::fprintf(stderr, "error: a measuring child failed\n");
        return 1;
    }
    std::printf("%d lines, %d pages scrolled, %d characters typed in the middle\n", LineCount, Pages, Keystrokes);
    std::printf("%-22s %14s %16s %14s %12s\n", "", "open+paint ms", "us per repaint", "us per key", "peak MB");
    const auto row = [](const char *name, const Figures &f) {
        std::printf("%-22s %14.1f %16.1f %14.1f %12.1f\n", name, f.openMs, f.repaintUs, f.keystrokeUs, f.peakKb / 1024.0);
    };
    row("CodeEdit", ours);
    row("QPlainTextEdit", plain);
    // Peak memory is cast to double because dividing the integers would cut 150000 / 200000 to 0.
    std::printf("%-22s %14.2f %16.2f %14.2f %12.2f\n", "ratio (ours / Qt)", ours.openMs / plain.openMs,
                ours.repaintUs / plain.repaintUs, ours.keystrokeUs / plain.keystrokeUs,
                double(ours.peakKb) / double(plain.peakKb));
    QProcess longLine;
    longLine.start(app.applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("long")});
    // This part is optional: if the child fails, its line is left out and the exit code stays 0.
    if (longLine.waitForFinished(-1) && longLine.exitCode() == 0) {
        const QList<QByteArray> values = longLine.readAllStandardOutput().trimmed().split(' ');
        if (values.size() == 3)
            std::printf("CodeEdit, one 10 MB line: open+paint %.1f ms, us per repaint %.1f at its start, %.1f in its "
                        "middle\n",
                        values[0].toDouble(), values[1].toDouble(), values[2].toDouble());
    }
    return 0;
}
