#include "DiffDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>

DiffDialog::DiffDialog(QWidget *parent, const QString &heading, const QString &leftTitle,
                       const QStringList &leftLines, const QString &rightTitle, const QStringList &rightLines)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("File Difference"));
    setWindowTitle(QStringLiteral("File Difference"));
    auto *layout = new QVBoxLayout(this);
    auto *headingLabel = new QLabel(heading, this);
    headingLabel->setObjectName(QStringLiteral("diff-heading"));
    layout->addWidget(headingLabel);
    auto *sides = new QHBoxLayout;
    layout->addLayout(sides, 1);
    const QString titles[2] = {leftTitle, rightTitle};
    const QStringList *lines[2] = {&leftLines, &rightLines};
    const int rows = std::max(leftLines.size(), rightLines.size());
    for (int row = 0; row < rows; ++row)
        if (row >= leftLines.size() || row >= rightLines.size() || leftLines[row] != rightLines[row])
            differences.append(row);
    for (int side = 0; side < 2; ++side) {
        auto *column = new QVBoxLayout;
        column->addWidget(new QLabel(titles[side], this));
        panes[side] = new QPlainTextEdit(this);
        panes[side]->setReadOnly(true);
        panes[side]->setLineWrapMode(QPlainTextEdit::NoWrap);
        panes[side]->setPlainText(lines[side]->join(QLatin1Char('\n')));
        QList<QTextEdit::ExtraSelection> marks;
        for (int row : differences) {
            const QTextBlock block = panes[side]->document()->findBlockByNumber(row);
            if (!block.isValid() || row >= lines[side]->size())
                continue;
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(block);
            mark.format.setBackground(QColor(255, 224, 224));
            mark.format.setProperty(QTextFormat::FullWidthSelection, true);
            marks.append(mark);
        }
        panes[side]->setExtraSelections(marks);
        column->addWidget(panes[side], 1);
        sides->addLayout(column, 1);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(800, 500);
}
