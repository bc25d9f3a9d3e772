/*
 * Combines a line edit with tool buttons over one path setting. Browsing only replaces the text in
 * the edit; the setting itself changes when acceptProperty runs. Opening uses the text as it
 * stands, stored or not.
 */
#include "PathEditPropertyAcceptor.h"
#include "PropertyEditorHost.h"

#include <gui/edits/CorvelLineEdit.h>
#include <settings/PropertyValue.h>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

// The text serves as the tooltip as well, since a tool button shows only its icon by default.
QToolButton *textButton(QWidget *parent, const QString &text, QStyle::StandardPixmap picture)
{
    auto *button = new QToolButton(parent);
    button->setIcon(parent->style()->standardIcon(picture));
    button->setText(text);
    button->setToolTip(text);
    return button;
}

} // namespace

PathEditPropertyAcceptor::PathEditPropertyAcceptor(bool directoryMode, bool showOpen, const QString &filter,
                                                   const QString &caption, QWidget *parent, PropertyValue *value)
    : QWidget(parent), PropertyAcceptorInterface(value), directoryMode(directoryMode), caption(caption),
      filter(filter)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    edit = new CorvelLineEdit(value ? value->value() : QString(), this, nullptr);
    edit->setWhatsThis(helpText());
    layout->addWidget(edit, 10);
    browseTool = textButton(this, QStringLiteral("Browse"), QStyle::SP_DirOpenIcon);
    connect(browseTool, &QToolButton::clicked, this, &PathEditPropertyAcceptor::browse);
    layout->addWidget(browseTool);
    if (showOpen) {
        openTool = textButton(this, QStringLiteral("Open"), QStyle::SP_FileIcon);
        connect(openTool, &QToolButton::clicked, this, &PathEditPropertyAcceptor::open);
        layout->addWidget(openTool);
    }
}

void PathEditPropertyAcceptor::acceptProperty()
{
    if (settingValue)
        settingValue->setPropertyValue(edit->text());
}

// Hides QWidget's setEnabled, which is not virtual: a call through a QWidget pointer disables the
// whole widget instead of its parts. The open button is checked for null because it exists only
// when asked for.
void PathEditPropertyAcceptor::setEnabled(bool on)
{
    edit->setEnabled(on);
    browseTool->setEnabled(on);
    if (openTool)
        openTool->setEnabled(on);
}

void PathEditPropertyAcceptor::browse()
{
    // The chooser starts from the path now in the edit, and a directory chooser gets no name
    // filter.
    QFileDialog chooser(this, caption, edit->text(), directoryMode ? QString() : filter);
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    if (directoryMode) {
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOption(QFileDialog::ShowDirsOnly);
    } else {
        chooser.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling leaves the text as it was.
    if (chooser.exec() != QDialog::Accepted || chooser.selectedFiles().isEmpty())
        return;
    const QString chosen = chooser.selectedFiles().first();
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

void PathEditPropertyAcceptor::open()
{
    // Without a current host the click does nothing.
    if (PropertyEditorHost *host = PropertyEditorHost::current())
        host->openFile(edit->text());
}
