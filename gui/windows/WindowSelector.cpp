/*
 * Builds a checkable button for each recent editor, keeps one of them checked as the choice, and
 * activates its window when the keys are released or a button is clicked. buttonList holds the
 * order that index refers to, while windows leads from a button to its editor. The editors are
 * read once, in the constructor. Both ways of choosing call done() first, which ends the nested
 * loop of exec(), and then ask ShellHost to activate the window.
 */
#include "WindowSelector.h"

#include "WindowsWindow.h"

#include <base/core/Path.h>
#include <gui/groups/ShellHost.h>
#include <gui/helpers/FileTypeFilters.h>
#include <gui/labels/MessageBoxTitleLabel.h>
#include <gui/paint/FillStyle.h>

#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

WindowSelector::WindowSelector(QWidget *parent, const char *name, int direction)
    : CorvelFrame(parent, name, Qt::Popup | Qt::FramelessWindowHint)
{
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(400, 200);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);

    title = new MessageBoxTitleLabel(QString(), this, false);
    title->setFixedHeight(50);
    title->setText(QStringLiteral("No documents"));
    title->setFillStyle(FillStyle(46));
    layout->addWidget(title, 0);

    auto *info = new CorvelFrame(this, "window-selector-info-frame");
    info->setFrameStyle(QFrame::NoFrame);
    info->setBackgroundRole(QPalette::Base);
    info->setAutoFillBackground(true);
    auto *infoLayout = new QVBoxLayout(info);
    infoLayout->setSpacing(4);
    type = new QLabel(info);
    path = new QLabel(info);
    infoLayout->addWidget(type);
    infoLayout->addWidget(path);

    const QList<QWidget *> editors = ShellHost::current()->recentEditorWindows();
    const int count = editors.size();
    // Up to 11 buttons go in columns of three or four: 9 give 3 by 3, 7 give columns of 4 and 3.
    // From 12 on a column holds 15. The result is never 0, as the grid position below divides by
    // it.
    const int rows = count > 11 ? 15 : count % 3 == 0 ? 3 : 4;
    grid = new QGridLayout();
    auto *column = new QVBoxLayout();
    column->addLayout(grid);
    column->addStretch(100);
    auto *area = new QHBoxLayout();
    area->setContentsMargins(10, 10, 10, 10);
    area->addLayout(column);

    layout->addSpacing(3);
    layout->addLayout(area);
    layout->addSpacing(10);
    layout->addStretch(1);
    layout->addWidget(info);
    layout->addStretch(100);

    for (int i = 0; i < count; ++i) {
        QWidget *window = editors.at(i);
        auto *button = new QToolButton(this);
        button->setText(window->windowTitle());
        button->setToolTip(window->windowTitle());
        button->setCheckable(true);
        button->setIcon(window->windowIcon().isNull() ? QIcon(defaultPageIcon()) : window->windowIcon());
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, &WindowSelector::switchFocus);
        grid->addWidget(button, i % rows, i / rows);
        buttonList.append(button);
        windows.insert(button, window);
    }
    if (count > 0) {
        // Entry 0 is the most recent editor, so the start is direction steps from it, wrapped into
        // 0 to count - 1: with 5 editors, 1 gives 1 and -1 gives 4; with one editor both give 0.
        index = ((count + direction) % count + count) % count;
        buttonList.at(index)->setChecked(true);
        updateInfoFrame();
    }
}

QWidget *WindowSelector::windowAt(int i) const
{
    return i >= 0 && i < buttonList.size() ? windows.value(buttonList.at(i)) : nullptr;
}

void WindowSelector::exec()
{
    // Deleting on close is put off while the nested loop runs, since the lines after it still use
    // this object; deleteLater() then makes up for it.
    const bool deleteOnClose = testAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_DeleteOnClose, false);
    show();
    QEventLoop nested;
    loop = &nested;
    inLoop = true;
    nested.exec(QEventLoop::DialogExec);
    loop = nullptr;
    if (deleteOnClose)
        deleteLater();
}

void WindowSelector::done()
{
    // exit() only marks the loop to end, so a caller's remaining lines run before exec() returns.
    // Without a running loop, or on a second call, this just hides the panel.
    if (inLoop) {
        inLoop = false;
        if (loop)
            loop->exit();
    }
    hide();
}

void WindowSelector::select(int newIndex)
{
    buttonList.at(index)->setChecked(false);
    index = newIndex;
    buttonList.at(index)->setChecked(true);
}

void WindowSelector::updateInfoFrame()
{
    QWidget *window = windowAt(index);
    if (!window)
        return;
    title->setText(window->windowTitle());
    ShellHost *host = ShellHost::current();
    if (!host->isEditor(window)) {
        type->clear();
        path->clear();
        return;
    }
    const QFileInfo file(host->editorPath(window));
    path->setText(abbreviatePath(QDir::toNativeSeparators(file.absolutePath()), 0, 40));
    type->setText(FileTypeFilters::instance().singularTypeName(file.suffix()));
}

void WindowSelector::switchFocus()
{
    auto *button = qobject_cast<QToolButton *>(sender());
    QWidget *window = button ? windows.value(button) : nullptr;
    if (!window)
        return;
    done();
    ShellHost::current()->activateWidget(window);
}

void WindowSelector::keyPressEvent(QKeyEvent *event)
{
    const int count = buttonList.size();
    if (count == 0)
        return;
    event->accept();
    // Both wrap round; adding count - 1 instead of subtracting 1 keeps the result from going
    // negative, so 0 of 5 goes to 4.
    if (event->key() == Qt::Key_Tab)
        select((index + 1) % count);
    else if (event->key() == Qt::Key_Backtab)
        select((index + count - 1) % count);
    updateInfoFrame();
}

void WindowSelector::keyReleaseEvent(QKeyEvent *event)
{
    // Letting go of Tab while Ctrl is held must not switch. Shift is not in the mask, so releasing
    // Ctrl switches even with Shift still down.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return;
    done();
    if (QWidget *window = windowAt(index))
        ShellHost::current()->activateWidget(window);
}

void WindowSelector::showEvent(QShowEvent *event)
{
    if (QWidget *p = parentWidget()) {
        const QRect g = p->geometry();
        move((g.left() + g.right()) / 2 - width() / 2, (g.top() + g.bottom()) / 2 - height() / 2);
    }
    CorvelFrame::showEvent(event);
}
