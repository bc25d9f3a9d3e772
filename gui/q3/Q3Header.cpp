#include "Q3Header.h"

#include <QMouseEvent>
#include <QStandardItemModel>

Q3Header::Q3Header(QWidget *parent, const char *name) : Q3Header(0, parent, name)
{
}

Q3Header::Q3Header(int sections, QWidget *parent, const char *name)
    : QHeaderView(Qt::Horizontal, parent), labels(new QStandardItemModel(0, sections, this))
{
    if (name)
        setObjectName(QLatin1String(name));
    setModel(labels);
    setSectionResizeMode(QHeaderView::Interactive);
    setStretchLastSection(false);
    setSectionsClickable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMinimumSectionSize(0);
    connect(this, &QHeaderView::sectionResized, this, &Q3Header::sizeChange);
    connect(this, &QHeaderView::sectionClicked, this, &Q3Header::clicked);
    connect(this, &QHeaderView::sectionMoved, this, &Q3Header::indexChange);
}

int Q3Header::addLabel(const QString &text, int size)
{
    const int section = labels->columnCount();
    labels->insertColumn(section);
    labels->setHeaderData(section, Qt::Horizontal, text);
    resizeSection(section, size >= 0 ? size : fontMetrics().horizontalAdvance(text) + 16);
    return section;
}

void Q3Header::setLabel(int section, const QString &text, int size)
{
    labels->setHeaderData(section, Qt::Horizontal, text);
    if (size >= 0)
        resizeSection(section, size);
}

QString Q3Header::label(int section) const
{
    return labels->headerData(section, Qt::Horizontal).toString();
}

void Q3Header::removeLabel(int section)
{
    stretched.remove(section);
    labels->removeColumn(section);
}

int Q3Header::count() const { return labels->columnCount(); }

int Q3Header::sectionAt(int pos) const
{
    return logicalIndexAt(pos - offset());
}

QRect Q3Header::sectionRect(int section) const
{
    return QRect(sectionViewportPosition(section), 0, sectionSize(section), height());
}

void Q3Header::setResizeEnabled(bool on, int section)
{
    const auto mode = on ? QHeaderView::Interactive : QHeaderView::Fixed;
    if (section < 0)
        setSectionResizeMode(mode);
    else
        setSectionResizeMode(section, mode);
}

void Q3Header::setClickEnabled(bool on, int) { setSectionsClickable(on); }

void Q3Header::setStretchEnabled(bool on, int section)
{
    if (on)
        stretched.insert(section);
    else
        stretched.remove(section);
}

void Q3Header::adjustHeaderSize()
{
    if (stretched.isEmpty() || count() == 0)
        return;
    int free = width() - length();
    QList<int> growing;
    for (int section : stretched)
        if (section < count() && !isSectionHidden(section))
            growing.append(section);
    std::sort(growing.begin(), growing.end());
    for (int i = 0; i < growing.size() && free != 0; ++i) {
        const int share = free / (growing.size() - i);
        const int old = sectionSize(growing[i]);
        const int size = qMax(minimumSectionSize(), old + share);
        resizeSection(growing[i], size);
        free -= size - old;
    }
}

void Q3Header::setSortIndicator(int section, bool ascending)
{
    setSortIndicatorShown(section >= 0);
    QHeaderView::setSortIndicator(section, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void Q3Header::mousePressEvent(QMouseEvent *e)
{
    pressedSection = logicalIndexAt(e->pos());
    if (pressedSection >= 0)
        emit pressed(pressedSection);
    QHeaderView::mousePressEvent(e);
}

void Q3Header::mouseReleaseEvent(QMouseEvent *e)
{
    QHeaderView::mouseReleaseEvent(e);
    if (pressedSection >= 0)
        emit released(pressedSection);
    pressedSection = -1;
}
