/*
 * Gives a threads script its "Threads" object. install puts the member table on the object, and
 * call picks the action by the member's id: it changes a list or the shared display settings. Rows
 * go through a Target, which ties a list view to its open queue row and its last added row; main
 * stands for the thread list, queues for the extra ones. Extra lists are found by name in the
 * shared queueNames, which outlasts this object, so a list declared by init() is found again by
 * update().
 */
#include "ThreadsWindowScriptObjectClass.h"

#include "ThreadsWindow.h"
#include "ThreadsWindowListViewItem.h"

#include <gui/lists/CorvelListView.h>
#include <scripthost/ScriptArrayConversion.h>
#include <gui/q3/Q3Header.h>
#include <script/ESErrorClass.h>
#include <script/ESMemberTable.h>
#include <script/ESName.h>
#include <script/ESObjectRecord.h>

#include <iterator>

namespace {
// The order follows kMembers row for row, and call() compares memberId with these values; a new
// member goes to the same place in both.
enum { Clear, NewQueue, Add, SetColumns, SetSortByNumber, SetColor, SetColumns2, NewQueue2, Add2, Shown };

const ESMemberRow kMembers[] = {
    {"clear", "Debug.prototype.clear", 0, nullptr},
    {"newqueue", "Debug.prototype.newqueue", 1, nullptr},
    {"add", "Debug.prototype.add", 1, nullptr},
    {"setColumns", "Debug.prototype.setColumns", 1, nullptr},
    {"setSortByNumber", "Debug.prototype.setSortByNumber", 1, nullptr},
    {"setColor", "Debug.prototype.setColor", 1, nullptr},
    {"setColumns2", "Debug.prototype.setColumns2", 1, nullptr},
    {"newqueue2", "Debug.prototype.newqueue2", 1, nullptr},
    {"add2", "Debug.prototype.add2", 1, nullptr},
    {"shown", "Debug.prototype.shown", 1, nullptr},
};

// The first column with exactly this title, or -1.
int columnTitled(CorvelListView *view, const QString &title)
{
    for (int column = 0; column < view->columns(); ++column)
        if (view->columnText(column) == title)
            return column;
    return -1;
}

Q3ListViewItem *lastChildOf(Q3ListViewItem *first)
{
    return lastSiblingOf(first);
}

} // namespace

// The maximum is copied, so it stays fixed for the whole script run.
ThreadsWindowScriptObjectClass::ThreadsWindowScriptObjectClass(ThreadsWindow *window)
    : ESClass("Object"), window(window), threadMaximum(window->threadMaximum())
{
    main.view = window->listView();
    for (int i = 0; i < ThreadsWindow::QueueViewCount; ++i)
        queues[size_t(i)].view = window->queueView(i);
}

// Copies the script's array into a vector that the row owns. A length of 0 gives null, which add()
// treats as a row without registers.
std::unique_ptr<std::vector<uint64_t>> ThreadsWindowScriptObjectClass::registerArray(ESContext *context,
                                                                                   ESObjectRecord *object)
{
    const uint32_t length = context->toUint32(context->get(object, esInternName(QStringLiteral("length"))));
    if (length == 0)
        return nullptr;
    const std::unique_ptr<uint64_t[]> values = scriptArrayToUInt64(context, esObjectValue(object), length);
    return std::make_unique<std::vector<uint64_t>>(values.get(), values.get() + length);
}

ESObjectRecord *ThreadsWindowScriptObjectClass::install(ESContext *context)
{
    ESObjectRecord *object = installNamed(context, "Threads");
    esInstallMemberTable(context, object, this, kMembers);
    return object;
}

// A name's position in queueNames is the index of its list: the first name declared gets list 0,
// the second list 1. An unknown name is appended while a list is free; after that the result is
// null and the callers skip the request.
ThreadsWindowScriptObjectClass::Target *ThreadsWindowScriptObjectClass::queueTarget(const QString &name)
{
    QStringList &names = ThreadsDisplaySettings::shared().queueNames;
    int index = names.indexOf(name);
    if (index < 0 && names.size() < int(queues.size())) {
        names.append(name);
        index = names.size() - 1;
    }
    return index < 0 ? nullptr : &queues[size_t(index)];
}

// The row pointers must go with the rows, because newQueue and newRow would otherwise insert after
// deleted items.
void ThreadsWindowScriptObjectClass::clear()
{
    const auto empty = [](Target &target) {
        target.view->clear();
        target.queueRow = nullptr;
        target.lastRow = nullptr;
    };
    empty(main);
    for (Target &target : queues)
        empty(target);
}

// setColumns passes 0 for first; setColumns2 passes 1 to step over the list's name.
void ThreadsWindowScriptObjectClass::addColumns(ESContext *context, Target &target, int first, int argc, ESValue *argv)
{
    for (int i = first; i < argc; ++i)
        target.view->addColumn(context->toString(argv[i], 10));
    target.view->header()->show();
}

// Later rows of this target go under the new title row until another queue or clear() replaces it.
// The child count is taken before the row is inserted, hence the 1 added to it.
void ThreadsWindowScriptObjectClass::newQueue(Target &target, const QString &name)
{
    auto *row = new ThreadsWindowListViewItem(target.view, target.queueRow, target.view->childCount() + 1);
    row->setText(0, name);
    row->setRowKind(CorvelListViewItem::TopLevelTitle);
    row->setOpen(true);
    target.queueRow = row;
}

// The sequence is set after insertion, when the child count includes the new row: the third row
// under a parent gets 3. Rows go under the open queue row, or straight into the list when there is
// none.
ThreadsWindowListViewItem *ThreadsWindowScriptObjectClass::newRow(Target &target)
{
    ThreadsWindowListViewItem *row;
    if (target.queueRow) {
        Q3ListViewItem *after = lastChildOf(target.queueRow->firstChild());
        row = new ThreadsWindowListViewItem(target.queueRow, after, 0);
        row->sequence = target.queueRow->childCount();
    } else {
        row = new ThreadsWindowListViewItem(target.view, target.lastRow, 0);
        row->sequence = target.view->childCount();
    }
    target.lastRow = row;
    return row;
}

// The last argument identifies the thread and is not shown; those before it are the column texts.
// add("Main", "5", "wait", 7) fills columns 0 to 2 and sets threadId to 7. An array in place of
// the 7 becomes the saved registers, and its length the threadId.
void ThreadsWindowScriptObjectClass::add(ESContext *context, int argc, ESValue *argv)
{
    // A maximum of 0 never matches.
    if (main.lastRow && main.lastRow->sequence == threadMaximum) {
        // Set before the throw, which leaves this function; runScript uses maximumReached() to
        // tell this stop from other script errors.
        aborted = true;
        context->throwError(context->rangeErrorClass->constructorObject(),
                            QStringLiteral("Maximum thread number to display reached"));
    }
    const ESValue identity = esArgument(argc, argv, argc - 1);
    ThreadsWindowListViewItem *row = newRow(main);
    if (ESContext::isNumber(identity)) {
        row->threadId = uint32_t(context->toInt32(identity));
    } else if (ESContext::isObject(identity)) {
        row->savedContext = registerArray(context, identity.object);
        row->threadId = row->savedContext ? uint32_t(row->savedContext->size()) : 0;
    }
    // A sole argument serves as the identity, so such a row gets no column text, though its text
    // still goes into threadNames.
    for (int i = 0; argc > 1 && i < argc - 1; ++i)
        row->setText(i, context->toString(argv[i], 10));
    ThreadsWindow::threadNames().append(context->toString(esArgument(argc, argv, 0), 10));
}

void ThreadsWindowScriptObjectClass::call(ESContext *context, ESObjectRecord *function, ESObjectRecord *, int argc,
                                          ESValue *argv)
{
    const int id = function->memberId;
    const QString first = context->toString(esArgument(argc, argv, 0), 10);
    ThreadsDisplaySettings &settings = ThreadsDisplaySettings::shared();
    ESValue result;
    switch (id) {
    case Clear:
        clear();
        break;
    case NewQueue:
        newQueue(main, first);
        break;
    case Add:
        add(context, argc, argv);
        break;
    case SetColumns:
        addColumns(context, main, 0, argc, argv);
        break;
    // Titles are looked up in the existing columns, so setColumns has to come first; an unknown
    // title is ignored. With the columns Id, Priority and State, "Priority" is column 1 and sets
    // bit value 2.
    case SetSortByNumber:
        if (const int column = columnTitled(main.view, first); column >= 0 && column < 32)
            settings.numericColumns |= 1u << column;
        break;
    case SetColor:
        // An unknown title leaves the state column as it was, while the three texts are replaced
        // regardless.
        if (const int column = columnTitled(main.view, first); column >= 0)
            settings.stateColumn = column;
        settings.runnableText = context->toString(esArgument(argc, argv, 1), 10);
        settings.executingText = context->toString(esArgument(argc, argv, 2), 10);
        settings.waitingText = context->toString(esArgument(argc, argv, 3), 10);
        break;
    case SetColumns2:
        // The columns are added even to a list that stays hidden; only the user's choice in
        // shownQueues makes it visible.
        if (Target *queue = queueTarget(first)) {
            addColumns(context, *queue, 1, argc, argv);
            if (window->shownQueues().contains(first))
                queue->view->show();
        }
        break;
    case NewQueue2:
        if (Target *queue = queueTarget(first))
            newQueue(*queue, context->toString(esArgument(argc, argv, 1), 10));
        break;
    case Add2:
        if (Target *queue = queueTarget(first)) {
            ThreadsWindowListViewItem *row = newRow(*queue);
            // Argument 0 names the list, so argument 1 goes to column 0. These rows get no thread
            // id or registers.
            for (int i = 1; i < argc; ++i)
                row->setText(i - 1, context->toString(argv[i], 10));
        }
        break;
    case Shown:
        // Lets a script find out whether the user shows a list before it spends time on filling
        // it.
        result = esBoolean(window->shownQueues().contains(first));
        break;
    default:
        break;
    }
    // Overwrites the first argument, so this has to follow the cases that read argv.
    argv[0] = result;
}
