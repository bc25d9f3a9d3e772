#include "HelpFindWidget.h"

#include <gui/edits/CorvelLineEdit.h>
#include <gui/edits/SearchBox.h>

#include <QCheckBox>
#include <QHBoxLayout>

HelpFindWidget::HelpFindWidget(QWidget *parent)
    : QWidget(parent), search(new SearchBox(this, nullptr, SearchBox::CloseButton)),
      caseBox(new QCheckBox(QStringLiteral("Mat&ch Case"), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(search, 100);
    layout->addWidget(caseBox);
    search->setHintText(QStringLiteral("Find in page"));
    search->setEscapeMode(SearchBox::EscapeCloses);
    connect(search->lineEdit(), &QLineEdit::textChanged, this, &HelpFindWidget::find);
    connect(search->lineEdit(), &QLineEdit::returnPressed, this, &HelpFindWidget::findNext);
    connect(search, &SearchBox::closeClicked, this, &HelpFindWidget::cancelFind);
    connect(caseBox, &QCheckBox::toggled, this, &HelpFindWidget::settingChanged);
    setFocusProxy(search);
}

bool HelpFindWidget::matchCase() const
{
    return caseBox->isChecked();
}

QString HelpFindWidget::searchText() const
{
    return isVisible() ? search->lineEdit()->text() : QString();
}

// Hiding the bar ends the search: the view then searches for nothing, which clears its marks.
void HelpFindWidget::cancelFind()
{
    hide();
    emit find();
}

void HelpFindWidget::settingChanged()
{
    emit find();
}
