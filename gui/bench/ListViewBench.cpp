// A build log of 100,000 rows in the IDE's list view against QTreeWidget with the same rows: fill
// and first paint, sorting by a column, scrolling one page. Prints our time over theirs per case.
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>

#include <QApplication>
#include <QScrollBar>
#include <QWindow>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

namespace {

constexpr int Rows = 100000;

// A build-log line: message, file, line number, kind.
QStringList logLine(int i)
{
    static const char *const files[] = {"main.c", "startup_stm32.s", "drivers/uart.c", "lib/printf.c", "app/task.c"};
    static const char *const kinds[] = {"note", "warning", "error"};
    // Scatters the line numbers over 1 to 5000: i = 1 gives 2920, i = 2 gives 839. The product
    // must fit an int; the largest here is 99,999 * 7919 = 791,892,081, and it would overflow from
    // about 271,000 rows on.
    const int line = (i * 7919) % 5000 + 1;
    return {QStringLiteral("%1: implicit declaration of function 'helper_%2'").arg(kinds[i % 3]).arg(i % 977),
            QString::fromLatin1(files[i % 5]), QString::number(line), QString::fromLatin1(kinds[i % 3])};
}

// The rows are built by the first call and shared by reference afterwards, so only that call bears
// the cost.
const std::vector<QStringList> &lines()
{
    static const std::vector<QStringList> all = [] {
        std::vector<QStringList> v;
        v.reserve(Rows);
        for (int i = 0; i < Rows; ++i)
            v.push_back(logLine(i));
        return v;
    }();
    return all;
}

// Painting happens only once the window is mapped.
void exposed(QWidget *widget)
{
    // Loops without a time limit, so the widget must have been shown before. The window handle is
    // checked first because it can still be null.
    while (!widget->windowHandle() || !widget->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

std::unique_ptr<CorvelListView> corvelView()
{
    auto view = std::make_unique<CorvelListView>(nullptr, "Build Log");
    for (const char *title : {"Message", "File", "Line", "Kind"})
        view->addColumn(title, 160);
    // A column of -1 turns sorting off, so filling measures plain insertion and the rows keep
    // their log order.
    view->setSorting(-1);
    view->setAllColumnsShowFocus(true);
    view->resize(800, 600);
    view->show();
    exposed(view.get());
    return view;
}

void fill(CorvelListView *view)
{
    // Each row is inserted after the previous one; without that anchor the view would put new rows
    // at the top and reverse the log.
    Q3ListViewItem *after = nullptr;
    for (const QStringList &l : lines())
        after = new CorvelListViewItem(view, after, l[0], l[1], l[2], l[3]);
}

std::unique_ptr<QTreeWidget> treeView()
{
    auto tree = std::make_unique<QTreeWidget>();
    tree->setHeaderLabels({"Message", "File", "Line", "Kind"});
    tree->setRootIsDecorated(false);
    // Lets Qt measure one row and reuse its height instead of asking each of the 100,000 for its
    // size.
    tree->setUniformRowHeights(true);
    tree->resize(800, 600);
    tree->show();
    exposed(tree.get());
    return tree;
}

void fill(QTreeWidget *tree)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(Rows);
    for (const QStringList &l : lines())
        items.append(new QTreeWidgetItem(l));
    // Hands over all rows in a single insertion, and the tree becomes their owner.
    tree->addTopLevelItems(items);
}

// repaint() draws before it returns, whereas update() would only queue the work and let it fall
// outside the measured time.
void paint(Q3ListView *view) { view->viewport()->repaint(); }
void paint(QTreeWidget *tree) { tree->viewport()->repaint(); }

// Times creating the view, waiting until it is exposed, filling it and the first paint. Only its
// destruction is left out, by pausing the clock around the reset; the QTreeWidget case is built
// the same way.
void Fill_CorvelListView(benchmark::State &state)
{
    for (auto _ : state) {
        auto view = corvelView();
        fill(view.get());
        paint(view.get());
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}

void Fill_QTreeWidget(benchmark::State &state)
{
    for (auto _ : state) {
        auto tree = treeView();
        fill(tree.get());
        paint(tree.get());
        state.PauseTiming();
        tree.reset();
        state.ResumeTiming();
    }
}

void Sort_CorvelListView(benchmark::State &state)
{
    auto view = corvelView();
    fill(view.get());
    paint(view.get());
    // The direction flips on every pass, so the view never gets an order it already has. Column 1
    // holds just five file names, so there are about 20,000 equal keys for each.
    bool ascending = true;
    for (auto _ : state) {
        view->setSorting(1, ascending);
        paint(view.get());
        ascending = !ascending;
    }
}

void Sort_QTreeWidget(benchmark::State &state)
{
    auto tree = treeView();
    fill(tree.get());
    paint(tree.get());
    bool ascending = true;
    for (auto _ : state) {
        tree->sortItems(1, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        // Painting is part of the time, so that work a view puts off until it draws is counted
        // too.
        paint(tree.get());
        ascending = !ascending;
    }
}

template <typename View> void scrollPages(benchmark::State &state, View *view)
{
    QScrollBar *bar = view->verticalScrollBar();
    for (auto _ : state) {
        // Starts again at the top when a full page no longer fits: with a maximum of 1000 and a
        // page of 100, 950 would lead to 1050 and becomes 0. The run can therefore take any number
        // of steps.
        const int next = bar->value() + bar->pageStep();
        bar->setValue(next > bar->maximum() ? 0 : next);
        paint(view);
    }
    // With no more than one page to scroll, the loop would mostly jump back to the top, so the
    // result is reported as an error instead of a time.
    if (bar->maximum() <= bar->pageStep())
        state.SkipWithError("the list does not scroll");
}

void ScrollPage_CorvelListView(benchmark::State &state)
{
    auto view = corvelView();
    fill(view.get());
    paint(view.get());
    scrollPages(state, view.get());
}

void ScrollPage_QTreeWidget(benchmark::State &state)
{
    auto tree = treeView();
    fill(tree.get());
    paint(tree.get());
    scrollPages(state, tree.get());
}

// Filling is slow enough for a fixed, small number of passes. Sorting gets an even number, three
// in each direction, while for scrolling the library picks the count itself.
BENCHMARK(Fill_CorvelListView)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Fill_QTreeWidget)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Sort_CorvelListView)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(Sort_QTreeWidget)->Unit(benchmark::kMillisecond)->Iterations(6);
BENCHMARK(ScrollPage_CorvelListView)->Unit(benchmark::kMicrosecond);
BENCHMARK(ScrollPage_QTreeWidget)->Unit(benchmark::kMicrosecond);

// Keeps each case's time so that the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        // Keyed by the bare function name, without the suffix that a fixed iteration count adds to
        // the full name, so that Finalize() can look it up.
        for (const Run &run : runs)
            times[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const char *phase : {"Fill", "Sort", "ScrollPage"}) {
            const std::string ours = std::string(phase) + "_CorvelListView";
            const std::string theirs = std::string(phase) + "_QTreeWidget";
            auto o = times.find(ours);
            auto t = times.find(theirs);
            // A case left out by a filter has no entry, and then no ratio is printed. Both cases
            // of a pair use the same time unit, so it cancels out: 120 against 80 prints 1.50,
            // meaning our view takes half as long again.
            if (o != times.end() && t != times.end() && t->second > 0)
                std::printf("%-10s CorvelListView / QTreeWidget = %.2f\n", phase, o->second / t->second);
        }
    }

private:
    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char **argv)
{
    // Has to happen before QApplication is constructed, which picks the platform then. A value
    // already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    lines(); // the rows are made once, outside every timing
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
