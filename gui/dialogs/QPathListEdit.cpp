/*
 * Stacks a caption, hidden until it gets a text, over a plain text box and turns a string list
 * into the box's lines and back. The box holds the only copy of the entries, so the list read back
 * reflects what the user typed.
 */
#include "QPathListEdit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QPathListEdit::QPathListEdit(QWidget *parent, const char *name)
    : QWidget(parent), caption(new QLabel(this)), edit(new QPlainTextEdit(this))
{
    setObjectName(QString::fromLatin1(name));
    auto *column = new QVBoxLayout(this);
    column->setSpacing(1);
    column->setContentsMargins(0, 0, 0, 0);
    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(0);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->addWidget(caption);
    labelRow->addStretch(100);
    column->addLayout(labelRow);
    column->addWidget(edit);
    caption->hide();
    edit->setFrameStyle(QFrame::Box | QFrame::Plain);
    edit->setLineWidth(1);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Focus given to the whole widget lands in the text box.
    setFocusProxy(edit);
    setBackgroundRole(parent ? parent->backgroundRole() : QPalette::Window);
}

void QPathListEdit::setLabel(const QString &text)
{
    caption->setText(text);
    caption->setBuddy(edit);
    caption->show();
}

QString QPathListEdit::label() const
{
    return caption->text();
}

QStringList QPathListEdit::paths() const
{
    // Only empty lines drop out: a line of spaces remains an entry.
    return edit->toPlainText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void QPathListEdit::setPaths(const QStringList &list)
{
    edit->setPlainText(list.join(QLatin1Char('\n')));
}
