#pragma once
// The style option and control codes of the Qt 3 list view, which Qt 5 styles no longer know:
// a style that draws list-view branches receives the parent row and its children through it.
#include <QList>
#include <QStyle>
#include <QStyleOption>

namespace Q3Style {
// Values past Qt's own ranges, as Qt reserves them for custom controls and options.
constexpr QStyle::ComplexControl CC_Q3ListView = QStyle::ComplexControl(QStyle::CC_CustomBase + 1);
constexpr QStyle::SubControl SC_Q3ListView = QStyle::SubControl(0x00000001);
constexpr QStyle::SubControl SC_Q3ListViewBranch = QStyle::SubControl(0x00000002);
constexpr QStyle::SubControl SC_Q3ListViewExpand = QStyle::SubControl(0x00000004);
constexpr int SO_Q3ListView = QStyleOption::SO_CustomBase + 1;
constexpr int SO_Q3ListViewItem = QStyleOption::SO_CustomBase + 2;
} // namespace Q3Style

// One row as the branch drawing sees it.
class QStyleOptionQ3ListViewItem : public QStyleOption
{
public:
    enum { Version = 1 };
    enum ItemFeature { None = 0x00, Expandable = 0x01, MultiLine = 0x02, Visible = 0x04, ParentControl = 0x08 };
    Q_DECLARE_FLAGS(ItemFeatures, ItemFeature)

    QStyleOptionQ3ListViewItem() : QStyleOption(Version, Q3Style::SO_Q3ListViewItem) {}

    ItemFeatures features = None;
    int height = 0;
    int totalHeight = 0;
    int itemY = 0;
    int childCount = 0;
};

// The parent row first, then its children in order.
class QStyleOptionQ3ListView : public QStyleOptionComplex
{
public:
    enum { Version = 1 };

    QStyleOptionQ3ListView() : QStyleOptionComplex(Version, Q3Style::SO_Q3ListView) {}

    QList<QStyleOptionQ3ListViewItem> items;
    QPalette viewportPalette;
    QPalette::ColorRole viewportBGRole = QPalette::Base;
    int sortColumn = 0;
    int itemMargin = 0;
    int treeStepSize = 0;
    bool rootIsDecorated = false;
};
