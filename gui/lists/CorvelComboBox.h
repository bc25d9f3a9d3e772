#pragma once
// The toolkit's combo box; while it has no items it shows its empty text, grey or as a badge.
#include <gui/paint/FillStyle.h>

#include <QComboBox>

class CorvelComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit CorvelComboBox(QWidget *parent = nullptr, const char *name = nullptr);

    // A null style shows the text grey; any other as a centred badge of that style.
    void setEmptyText(const QString &text, const FillStyle &style = FillStyle());
    QString emptyText() const { return empty; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QString empty;
    FillStyle emptyStyle;
};
