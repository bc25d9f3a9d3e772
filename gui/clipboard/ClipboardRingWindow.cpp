#include "ClipboardRingWindow.h"
#include "ClipboardRing.h"
#include "ClipboardScrollView.h"

#include <gui/actions/GUIBuilder.h>
#include <gui/frames/WidgetStrip.h>

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QFontMetrics>
#include <QToolButton>

ClipboardRingWindow::ClipboardRingWindow(QWidget *parent, const char *name)
    : CorvelDockWindow(QStringLiteral("Clipboard &Ring"), QIcon(), "ClipboardRingWindow", parent, name)
{
    scroll = new ClipboardScrollView(this);
    scroll->setFrameStyle(0);
    scroll->setLineWidth(1);
    scroll->setHScrollBarMode(ClipboardScrollView::AlwaysOff);
    scroll->setVScrollBarMode(ClipboardScrollView::AlwaysOn);
    container = new QWidget;
    buttons = new QVBoxLayout(container);
    buttons->setContentsMargins(2, 2, 2, 2);
    buttons->setSpacing(4);
    buttons->setAlignment(Qt::AlignTop);
    scroll->addChild(container);
    group = new QButtonGroup(this);
    group->setExclusive(true);
    connect(group, &QButtonGroup::idClicked, this, [](int id) { ClipboardRing::instance()->setCurrentIndex(id); });
    contentLayout()->addWidget(scroll, 100);
    for (const char *action : {"EditPasteAll", "EditClearClipboardRing"})
        if (auto *a = qobject_cast<QAction *>(GUIBuilder::findObject(QLatin1String(action)))) {
            auto *b = new QToolButton;
            b->setDefaultAction(a);
            dockToolbar()->addWidget(b);
        }
    setFocusProxy(container);
    ClipboardRing::instance()->restore();
    rebuild();
}

void ClipboardRingWindow::addClipboardItem(const QString &text)
{
    ClipboardRing::instance()->addClipboardItem(text);
    rebuild();
}

void ClipboardRingWindow::clearClipboardRing()
{
    ClipboardRing::instance()->clear();
    rebuild();
}

void ClipboardRingWindow::rebuild()
{
    for (QAbstractButton *b : group->buttons()) {
        group->removeButton(b);
        delete b;
    }
    const ClipboardRing *ring = ClipboardRing::instance();
    const QFontMetrics metrics(font());
    // Newest first.
    for (int i = ring->entries().size() - 1; i >= 0; --i) {
        const QString &text = ring->entries()[i];
        auto *b = new QToolButton(container);
        b->setObjectName(QStringLiteral("clipboard-ring-button"));
        b->setCheckable(true);
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setFixedHeight(metrics.lineSpacing() * qMin(int(text.count(QLatin1Char('\n'))) + 1, 3) + 4);
        group->addButton(b, i);
        buttons->addWidget(b);
        b->setChecked(i == ring->currentIndex());
    }
    fitContents();
}

void ClipboardRingWindow::resizeEvent(QResizeEvent *event)
{
    CorvelDockWindow::resizeEvent(event);
    fitContents();
}

void ClipboardRingWindow::fitContents()
{
    // The buttons take the width of the view; the view scrolls vertically only.
    const int width = scroll->viewport()->width();
    container->resize(width, container->sizeHint().height());
    scroll->resizeContents(width, container->height());
}
