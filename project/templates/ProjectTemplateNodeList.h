#pragma once
// A name-sorted index into the element trees of the template files: project templates by
// "template_name", configuration templates by "name". Nodes are owned; elements are not.
#include <QString>
#include <memory>
#include <vector>

class XMLElement;

// One entry: a key and the template element it names.
struct ProjectTemplateNode
{
    QString name;
    XMLElement *element;
};

class ProjectTemplateNodeList
{
public:
    ProjectTemplateNodeList() = default;
    ProjectTemplateNodeList(const ProjectTemplateNodeList &) = delete;
    ProjectTemplateNodeList &operator=(const ProjectTemplateNodeList &) = delete;
    // Deletes the nodes; the elements stay with their template files.
    virtual ~ProjectTemplateNodeList();

    void append(const QString &name, XMLElement *element);
    // Entries of equal names keep the order they were added in, so lookups do not depend on the sort.
    void sort();
    // Target 0: the first entry of the name; otherwise the first whose "template_target" is that number.
    XMLElement *find(const QString &name, unsigned target) const;
    const std::vector<std::unique_ptr<ProjectTemplateNode>> &nodes() const { return entries; }

    // "template_target" read as an unsigned number with C prefixes; absent or unreadable gives 0.
    static unsigned targetOf(const XMLElement *element, bool *present = nullptr);

private:
    std::vector<std::unique_ptr<ProjectTemplateNode>> entries;
};
