#pragma once
// The Qt 3 header over QHeaderView: sections addressed by logical number and by index (visual
// place), Qt 3 signal shapes, and stretching only when asked (adjustHeaderSize).
#include <QHeaderView>
#include <QSet>

class QStandardItemModel;

class Q3Header : public QHeaderView
{
    Q_OBJECT

public:
    explicit Q3Header(QWidget *parent = nullptr, const char *name = nullptr);
    Q3Header(int sections, QWidget *parent = nullptr, const char *name = nullptr);

    int addLabel(const QString &text, int size = -1);
    void setLabel(int section, const QString &text, int size = -1);
    QString label(int section) const;
    void removeLabel(int section);
    int count() const;

    int sectionSize(int section) const { return QHeaderView::sectionSize(section); }
    int sectionPos(int section) const { return sectionPosition(section); }
    // The logical section at a position measured from the header's left end (offset included).
    int sectionAt(int pos) const;
    QRect sectionRect(int section) const;
    int mapToIndex(int section) const { return visualIndex(section); }
    int mapToSection(int index) const { return logicalIndex(index); }
    int mapToLogical(int index) const { return logicalIndex(index); }
    int mapToActual(int section) const { return visualIndex(section); }
    int headerWidth() const { return length(); }

    void setMovingEnabled(bool on) { setSectionsMovable(on); }
    bool isMovingEnabled() const { return sectionsMovable(); }
    void setResizeEnabled(bool on, int section = -1);
    void setClickEnabled(bool on, int section = -1);
    void setStretchEnabled(bool on, int section);
    bool isStretchEnabled(int section) const { return stretched.contains(section); }
    // Gives the free width (or takes the excess) to the sections that may stretch.
    void adjustHeaderSize();
    void setSortIndicator(int section, bool ascending);

signals:
    void sizeChange(int section, int oldSize, int newSize);
    void clicked(int section);
    void pressed(int section);
    void released(int section);
    void indexChange(int section, int fromIndex, int toIndex);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QStandardItemModel *labels;
    QSet<int> stretched;
    int pressedSection = -1;
};
