/*
 * Keeps entries in a vector that sort must order by name after the last append, because find
 * relies on binary search.
 */
#include "ProjectTemplateNodeList.h"
#include "XMLElement.h"

#include <algorithm>

ProjectTemplateNodeList::~ProjectTemplateNodeList() = default;

void ProjectTemplateNodeList::append(const QString &name, XMLElement *element)
{
    entries.push_back(std::make_unique<ProjectTemplateNode>(ProjectTemplateNode{name, element}));
}

void ProjectTemplateNodeList::sort()
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto &a, const auto &b) { return a->name < b->name; });
}

XMLElement *ProjectTemplateNodeList::find(const QString &name, unsigned target) const
{
    auto it = std::lower_bound(entries.begin(), entries.end(), name,
                               [](const auto &node, const QString &key) { return node->name < key; });
    if (it == entries.end() || (*it)->name != name)
        return nullptr;
    // Zero means no filter, so the entry returned may carry any template_target, for example 5.
    if (target == 0)
        return (*it)->element;
    // Equal names are adjacent once sorted, so the scan can stop at the first different name.
    for (; it != entries.end() && (*it)->name == name; ++it) {
        bool present = false;
        if (targetOf((*it)->element, &present) == target && present)
            return (*it)->element;
    }
    return nullptr;
}

unsigned ProjectTemplateNodeList::targetOf(const XMLElement *element, bool *present)
{
    const char *text = element->attribute("template_target");
    if (present)
        *present = text != nullptr;
    // Base 0 lets the prefix choose: "0x10" gives 16, "010" gives 8 and "10" gives 10.
    return text ? QString::fromLatin1(text).toUInt(nullptr, 0) : 0;
}
