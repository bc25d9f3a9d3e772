// The tree counts behind the explorer's badges, and deleting elements held outside the tree.
#include "ProjectElement.h"
#include "StandardProjectSystem.h"

namespace {
// Looks at direct children only; a null element should have no first child to offer, and the tree
// counts below do the descending.
int countChildrenOfKind(const ProjectElement *element, unsigned kind)
{
    int count = 0;
    for (ProjectElement *child = StandardProjectSystem::firstChildElement(element); child;
         child = StandardProjectSystem::nextSiblingElement(child))
        count += child->kind == kind;
    return count;
}
}

int StandardProjectSystem::countProjectChildren(const ProjectElement *element)
{
    return countChildrenOfKind(element, ProjectElement::Project);
}

// Counts the element, the siblings after it and everything below them, so passing a project in the
// middle of a list includes the later ones. A null element gives 0, which ends the recursion.
int StandardProjectSystem::countProjectsInTree(const ProjectElement *element)
{
    int count = 0;
    for (; element; element = nextSiblingElement(element))
        count += (isProject(element) ? 1 : 0) + countProjectsInTree(firstChildElement(element));
    return count;
}

int StandardProjectSystem::countFileChildren(const ProjectElement *element)
{
    return countChildrenOfKind(element, ProjectElement::File);
}

// Starts at the children and descends into folders only. For a solution, the files inside its
// projects are therefore not counted.
int StandardProjectSystem::countFilesInTree(const ProjectElement *element)
{
    int count = 0;
    for (ProjectElement *child = firstChildElement(element); child; child = nextSiblingElement(child))
        count += isFile(child) ? 1 : isFolder(child) ? countFilesInTree(child) : 0;
    return count;
}

// Neither detaches the element nor calls releaseReferences; for an element in the tree,
// removeElement does both.
void StandardProjectSystem::deleteElement(ProjectElement *element)
{
    delete element;
}
