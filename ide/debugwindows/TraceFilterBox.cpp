/*
 * Builds the symbol filter as a bordered frame around a frameless edit, so that the edit and the
 * mode button look like one field. The mode flag changes only in flipFilter, which keeps the icon
 * in step and tells listeners through filterFlipped.
 */
#include "TraceFilterBox.h"

#include <gui/edits/CorvelLineEdit.h>

#include <QBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace {

// A green tick keeps the named symbols, a red cross drops them.
QIcon modeIcon(bool include)
{
    QPixmap image(16, 16);
    // A new QPixmap holds undefined pixels, so it is cleared before the strokes are drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(include ? QColor(0, 150, 0) : QColor(200, 0, 0), 2));
    if (include) {
        painter.drawLine(3, 8, 7, 12);
        painter.drawLine(7, 12, 13, 4);
    } else {
        painter.drawLine(4, 4, 12, 12);
        painter.drawLine(12, 4, 4, 12);
    }
    return QIcon(image);
}

} // namespace

TraceFilterBox::TraceFilterBox(QWidget *parent, const char *name) : QFrame(parent)
{
    setObjectName(QLatin1String(name));
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    edit = new CorvelLineEdit(this, nullptr);
    edit->setFrame(false);
    layout->addWidget(edit, 100);
    layout->addSpacing(2);
    button = new QToolButton(this);
    button->setObjectName(QStringLiteral("clear-toolbutton-no-background"));
    button->setAutoRaise(true);
    button->setFixedSize(16, 16);
    button->setToolTip(QStringLiteral("Include/Exclude Symbols"));
    layout->addWidget(button, 0);
    layout->addSpacing(2);
    // The flag starts false, so this first flip makes include the initial mode and sets the first
    // icon; nothing is connected yet to hear the signal.
    flipFilter();
    connect(edit, &CorvelLineEdit::badgeClicked, this, &TraceFilterBox::badgeClicked);
    connect(button, &QToolButton::clicked, this, &TraceFilterBox::flipFilter);
    setFocusProxy(edit);
}

void TraceFilterBox::flipFilter()
{
    including = !including;
    button->setIcon(modeIcon(including));
    emit filterFlipped();
}
