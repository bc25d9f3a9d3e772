#pragma once
// A box layout that turns from a row into a column when it gets narrower than its threshold.
#include <QBoxLayout>

namespace QTx {

class AutoBoxLayout : public QBoxLayout
{
public:
    explicit AutoBoxLayout(QWidget *parent);

    // The width below which the layout turns vertical; -1 is the sum of the items' minimum widths.
    void setThreshold(int width) { threshold = width; }
    void setGeometry(const QRect &rect) override;

private:
    int threshold = -1;
};

} // namespace QTx
