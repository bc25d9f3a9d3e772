#pragma once
// The script object "Threads" of one threads-script call: its methods fill the threads window's
// thread list and extra lists, and "add" stops the script at the project's thread maximum.
#include <script/ESClass.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CorvelListView;
class Q3ListViewItem;
class ThreadsWindow;
class ThreadsWindowListViewItem;

class ThreadsWindowScriptObjectClass : public ESClass
{
public:
    explicit ThreadsWindowScriptObjectClass(ThreadsWindow *window);

    // Binds the object as the global "Threads" with its ten methods.
    ESObjectRecord *install(ESContext *context) override;
    void call(ESContext *context, ESObjectRecord *function, ESObjectRecord *thisObject, int argc,
              ESValue *argv) override;

    // An array-like object's "length" elements as register values; none for a length of 0.
    static std::unique_ptr<std::vector<uint64_t>> registerArray(ESContext *context, ESObjectRecord *object);

    // Set when "add" stopped the script at the thread maximum.
    bool maximumReached() const { return aborted; }

private:
    // A list with the rows the script added last: its current queue row and its last thread row.
    struct Target
    {
        CorvelListView *view = nullptr;
        Q3ListViewItem *queueRow = nullptr;
        ThreadsWindowListViewItem *lastRow = nullptr;
    };
    // The extra list of the name; a new name takes the next free list; null when all are taken.
    Target *queueTarget(const QString &name);
    void addColumns(ESContext *context, Target &target, int first, int argc, ESValue *argv);
    void newQueue(Target &target, const QString &name);
    // A row under the target's queue row, or at its top level after its last row.
    ThreadsWindowListViewItem *newRow(Target &target);
    void add(ESContext *context, int argc, ESValue *argv);
    void clear();

    ThreadsWindow *window;
    Target main;
    std::array<Target, 16> queues;
    int threadMaximum;
    bool aborted = false;
};
