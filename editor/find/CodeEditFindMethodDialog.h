#pragma once
// The chooser over an editor's functions or included files: typing narrows the list, Tab shows the
// current entry in the editor, and choosing goes to the function or opens the included file.
#include <gui/narrowing/ChoiceNarrowingWidget.h>

#include <QPair>
#include <QPointer>
#include <QVector>

class CodeEdit;

class CodeEditFindMethodDialog : public ChoiceNarrowingWidget
{
    Q_OBJECT

public:
    // Over the function list when methods is set, else over the included-files list; both hold
    // (0-based line, text) pairs. The opener refreshes the matches.
    CodeEditFindMethodDialog(bool methods, CodeEdit *editor, const QVector<QPair<int, QString>> &list,
                             QWidget *parent, const char *name, Qt::WindowFlags flags);

public slots:
    void syncItem(int index) override;
    void itemClicked(Q3ListBoxItem *item) override;

private:
    bool methods;
    QPointer<CodeEdit> editor;
};
