#include "StandardColors.h"

#include <QMap>

namespace {

constexpr int colorCount = 40;

struct Table {
    QColor colors[colorCount];
    QList<const QColor *> list;
    QMap<QString, QColor> byName;
    bool built = false;
};

Table &table()
{
    static Table instance;
    return instance;
}

void ensureBuilt()
{
    if (!table().built)
        initStandardColors();
}

} // namespace

void addStandardColor(const QColor &color, int index, const QString &name)
{
    if (index < 0 || index >= colorCount)
        return;
    table().colors[index] = color;
    registerColorName(name, color);
}

void registerColorName(const QString &name, const QColor &color)
{
    table().byName.insert(name, color);
}

void initStandardColors()
{
    Table &t = table();
    if (t.built)
        return;
    t.built = true;
    static const struct {
        const char *name;
        int red, green, blue;
    } rows[colorCount] = {
        {"Black", 0, 0, 0},           {"Brown", 153, 51, 0},          {"Olive Green", 51, 51, 0},
        {"Dark Green", 0, 51, 0},     {"Dark Teal", 0, 51, 102},      {"Dark Blue", 0, 0, 128},
        {"Indigo", 51, 51, 153},      {"Gray-80%", 51, 51, 51},       {"Dark Red", 128, 0, 0},
        {"Orange", 255, 102, 0},      {"Dark Yellow", 128, 128, 0},   {"Green", 0, 128, 0},
        {"Teal", 0, 128, 128},        {"Blue", 0, 0, 255},            {"Blue-Gray", 102, 102, 153},
        {"Grey-50%", 128, 128, 128},  {"Red", 255, 0, 0},             {"Light Orange", 255, 153, 0},
        {"Lime", 153, 204, 0},        {"Sea Green", 51, 153, 102},    {"Aqua", 51, 204, 204},
        {"Light Blue", 51, 102, 255}, {"Violet", 128, 0, 128},        {"Gray-40%", 153, 153, 153},
        {"Pink", 255, 0, 255},        {"Gold", 255, 204, 0},          {"Yellow", 255, 255, 0},
        {"Bright Green", 0, 255, 0},  {"Turquoise", 0, 255, 255},     {"Sky Blue", 0, 204, 255},
        {"Plum", 153, 51, 102},       {"Grey-25%", 192, 192, 192},    {"Rose", 255, 153, 204},
        {"Tan", 255, 204, 153},       {"Light Yellow", 255, 255, 153}, {"Light Green", 204, 255, 204},
        {"Light Turquoise", 204, 255, 255}, {"Pale Blue", 153, 204, 255}, {"Lavender", 204, 153, 255},
        {"White", 255, 255, 255},
    };
    for (int i = 0; i < colorCount; ++i)
        addStandardColor(QColor(rows[i].red, rows[i].green, rows[i].blue), i, QString::fromLatin1(rows[i].name));
    for (const QColor &color : t.colors)
        t.list.append(&color);
}

const QList<const QColor *> &standardColorList()
{
    ensureBuilt();
    return table().list;
}

const QColor *standardColorAt(int index)
{
    ensureBuilt();
    return index >= 0 && index < colorCount ? &table().colors[index] : nullptr;
}

QColor standardColorByName(const QString &name)
{
    ensureBuilt();
    return table().byName.value(name);
}

QString colorDisplayName(const QColor &color)
{
    ensureBuilt();
    return color.name();
}
