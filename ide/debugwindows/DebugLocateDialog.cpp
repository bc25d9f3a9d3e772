/*
 * Lists the core registers with their values in the innermost frame, lets the user edit the
 * values, and on OK hands them all to the debugger as one set. Rows are made in the order of the
 * debugger's register names and read back in that order, so a value's position is its register's
 * number. The list is filled once, in the constructor, while the debugger is looked up again on
 * OK.
 */
#include "DebugLocateDialog.h"

#include <mainwindow/CorvelWindow.h>

#include <base/core/HException.h>
#include <base/link/ExpressionValue.h>
#include <debugger/arm/core/ARMDebugger.h>
#include <debugger/elfdwarf/ElfDwarfDebuggerDwarfExpressionEvaluator.h>
#include <gui/lists/CorvelListView.h>
#include <gui/lists/CorvelListViewItem.h>
#include <gui/q3/Q3Header.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
SymbolicDebuggerInterface *mainDebugger()
{
    return corvelWindow ? corvelWindow->debugger() : nullptr;
}

// The register's value in the frame; empty when it does not evaluate.
QString registerText(SymbolicDebuggerInterface *debugger, ElfDwarfFrame *frame, const QString &name)
{
    EvaluationContext scope;
    scope.frame = frame;
    ExpressionValue value;
    // Evaluation can fail by returning false or by throwing; both end in the empty text, so one
    // bad register does not stop the list from being filled.
    try {
        if (debugger->evaluateExpressionValue(scope, QLatin1Char('@') + name, value))
            return value.toString(16);
    } catch (const HException &) {
    }
    return QString();
}
} // namespace

DebugLocateDialog::DebugLocateDialog(QWidget *parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Debug Locate"));
    setMinimumSize(450, 350);
    list = new CorvelListView(this, "debug-locate-registers");
    list->addColumn(QStringLiteral("Register"));
    list->addColumn(QStringLiteral("Value"));
    list->header()->setStretchEnabled(true, 1);
    // Sorting stays off because values() takes a row's position as its register number.
    list->setSorting(-1);
    list->setAllColumnsShowFocus(true);
    // A value is edited where it stands, kept when the editor loses the focus.
    list->setDefaultRenameAction(Q3ListView::Accept);
    // Column 1 is the value, the only column fillFrom enables for editing.
    auto editValue = [](Q3ListViewItem *row) {
        if (row)
            row->startRename(1);
    };
    connect(list, qOverload<Q3ListViewItem *>(&Q3ListView::doubleClicked), this, editValue);
    connect(list, &Q3ListView::returnPressed, this, editValue);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &DebugLocateDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &DebugLocateDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(list);
    layout->addLayout(buttons);
    // Without a debugger the list stays empty.
    if (SymbolicDebuggerInterface *debugger = mainDebugger())
        fillFrom(debugger);
}

void DebugLocateDialog::fillFrom(SymbolicDebuggerInterface *debugger)
{
    ElfDwarfFrame *innermost = debugger->frame(0);
    const QStringList names = debugger->coreRegisterNames();
    auto *arm = dynamic_cast<ARMDebugger *>(debugger);
    Q3ListViewItem *previous = nullptr;
    for (int number = 0; number < names.size(); ++number) {
        QString text = registerText(debugger, innermost, names[number]);
        // The program counter reads without the Thumb bit, which the located values carry in
        // bit 0: without it an unedited OK would take Thumb code for ARM code.
        bool read = false;
        // An empty text leaves the flag false, so a register that did not evaluate is not touched
        // below.
        const uint64_t pc = text.toULongLong(&read, 16);
        if (arm && number == 15 && read && !(pc & 1) && arm->instructionSetAt(uint32_t(pc)) == 2)
            text = QStringLiteral("0x%1").arg(pc | 1, text.size() - 2, 16, QLatin1Char('0'));
        auto *row = new CorvelListViewItem(list, previous, names[number], text);
        row->setRenameEnabled(1, true);
        previous = row;
    }
}

std::vector<uint64_t> DebugLocateDialog::values() const
{
    std::vector<uint64_t> result;
    for (Q3ListViewItem *row = list->firstChild(); row; row = row->nextSibling()) {
        bool ok = false;
        // Base 0 lets the prefix choose: "0x20" is 32, "020" is 16 and "20" is 20.
        const uint64_t value = row->text(1).trimmed().toULongLong(&ok, 0);
        // A text that does not parse, an empty one included, still takes its place; skipping it
        // would move every later value to the wrong register.
        result.push_back(ok ? value : 0);
    }
    return result;
}

void DebugLocateDialog::accept()
{
    // If there is no debugger by now, the dialog just closes.
    if (SymbolicDebuggerInterface *debugger = mainDebugger())
        debugger->setFramesFromRegisters(values());
    QDialog::accept();
}
