/*
 * Shows one expression and its value, evaluated in the current debugger frame. The constructor
 * stores the source position in the view, and setExpression reads it from there for each
 * evaluation. Pressing Return in the edit field runs the same path again with the edited text.
 */
#include "QuickWatchDialog.h"

#include "QuickWatchVariableView.h"
#include "VariableViewItem.h"

#include <mainwindow/CorvelWindow.h>

#include <base/link/ParserException.h>
#include <gui/edits/CorvelLineEdit.h>
#include <gui/frames/CorvelFrame.h>

#include <QLabel>
#include <QVBoxLayout>

QuickWatchDialog::QuickWatchDialog(QWidget *parent, const Path &path, int line)
    : CorvelDialog(parent, "Quick Watch Dialog", true, "Quick Watch Dialog", QSize(400, 300),
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(QStringLiteral("Quick Watch"));
    auto *layout = new QVBoxLayout(mainFrame());
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(4);
    auto *expressionLabel = new QLabel(QStringLiteral("&Expression:"), mainFrame());
    edit = new CorvelLineEdit(mainFrame(), "quick-watch-expression-edit:flat");
    expressionLabel->setBuddy(edit);
    auto *valueLabel = new QLabel(QStringLiteral("Current &value:"), mainFrame());
    view = new QuickWatchVariableView(mainFrame());
    view->setFrameStyle(QFrame::Box | QFrame::Plain);
    view->setLineWidth(1);
    valueLabel->setBuddy(view);
    layout->addWidget(expressionLabel);
    layout->addWidget(edit);
    layout->addSpacing(5);
    layout->addWidget(valueLabel);
    layout->addWidget(view);
    layout->addSpacing(5);
    view->contextLine = line;
    // The path is mapped through the main window when there is one. Otherwise it is used as given
    // and contextFileName is not set here.
    if (corvelWindow && !path.isEmpty()) {
        const QPair<QString, Path> mapped = corvelWindow->mapDebugFilePath(path);
        view->contextFileName = mapped.first;
        view->contextPath = mapped.second;
    } else {
        view->contextPath = path;
    }
    addButtons(0x2412);
    connect(edit, &QLineEdit::returnPressed, this, &QuickWatchDialog::updateExpression);
}

void QuickWatchDialog::setExpression(const QString &text)
{
    // An empty text leaves the dialog as it is, including an earlier result.
    if (text.isEmpty())
        return;
    edit->setText(text);
    edit->selectAll();
    view->expression = text;
    // Removes the previous result first, so the view shows one expression at a time.
    view->clear();
    try {
        ElfDwarfFrame *frame = corvelWindow ? corvelWindow->currentFrame() : nullptr;
        // Thrown inside the try block so that a missing frame ends in the same error row as an
        // expression that cannot be evaluated.
        if (!frame)
            throw ParserException(QStringLiteral("(no context to evaluate expression)"));
        view->setCurrentParent(nullptr);
        EvaluationContext context;
        context.fileName = view->contextFileName;
        context.frame = frame;
        context.path = view->contextPath;
        context.line = view->contextLine;
        view->addExpression(context, text, text);
    } catch (const ParserException &error) {
        // The error text takes the place of the value, so a failure shows up in the list without a
        // message box. Other exception types pass through to the caller.
        new VariableViewItem(view, nullptr, view->contextFileName, view->contextPath, view->contextLine, text, text,
                             error.text(), 10);
    }
    // Opens the top row so that the members of a structure are visible at once; the list may be
    // empty, hence the test.
    if (Q3ListViewItem *first = view->firstChild())
        first->setOpen(true);
}

void QuickWatchDialog::updateExpression()
{
    // Blank input is ignored, and the last result stays in view.
    const QString text = edit->text().trimmed();
    if (!text.isEmpty())
        setExpression(text);
}
