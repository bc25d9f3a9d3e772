#pragma once
// A read-only text log for showing a plain text: no cursor, copies without escape sequences, keeps
// its selection visible without focus, and its red is the colour scheme's error colour, so tool
// output marked red reads as an error in every scheme.
#include "TextLogWidget.h"

class TextView : public TextLogWidget
{
    Q_OBJECT
public:
    explicit TextView(QWidget *parent = nullptr, const char *name = nullptr);

    // As wide as the longest line, as high as the log's usual 25 lines.
    QSize sizeHint() const override;
    QColor terminalColor(int index, bool bright) const override;
    bool showsSelection() const override { return true; }
};
