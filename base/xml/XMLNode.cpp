/*
 * Maintains a singly linked child list with pointers to both ends. Each change has to leave
 * lastChild on the true end, since appending relies on it instead of walking. Removing or
 * replacing a node does not delete it, so the caller is then responsible for it; nodes still
 * linked are deleted with their parent.
 */
#include "XMLNode.h"

XMLNode::~XMLNode()
{
    XMLNode *child = firstChild;
    while (child) {
        // Read before the delete, which takes the link with it.
        XMLNode *next = child->nextSibling;
        delete child;
        child = next;
    }
}

XMLNode *XMLNode::previousOf(XMLNode *node) const
{
    for (XMLNode *child = firstChild; child; child = child->nextSibling)
        if (child->nextSibling == node)
            return child;
    return nullptr;
}

void XMLNode::findLastChild()
{
    lastChild = firstChild;
    while (lastChild && lastChild->nextSibling)
        lastChild = lastChild->nextSibling;
}

void XMLNode::appendChild(XMLNode *node)
{
    if (lastChild)
        lastChild->nextSibling = node;
    else
        firstChild = node;
    // The node becomes the end as it is, so its nextSibling must be null; a chain goes through
    // insertChild instead.
    lastChild = node;
    node->parent = this;
}

void XMLNode::prependChild(XMLNode *node)
{
    node->nextSibling = firstChild;
    firstChild = node;
    if (!lastChild)
        lastChild = node;
    node->parent = this;
}

void XMLNode::removeChild(XMLNode *node)
{
    if (!node)
        return;
    if (firstChild == node) {
        firstChild = node->nextSibling;
    } else if (XMLNode *previous = previousOf(node)) {
        previous->nextSibling = node->nextSibling;
    } else {
        return;
    }
    // The walk only when the end may have moved: removing many children one by one stays linear.
    if (node == lastChild || !lastChild || lastChild->nextSibling)
        findLastChild();
}

void XMLNode::replaceChild(XMLNode *oldChild, XMLNode *newChild)
{
    XMLNode *previous = nullptr;
    bool isChild = firstChild == oldChild || (previous = previousOf(oldChild)) != nullptr;
    // The null test is needed because previousOf(nullptr) finds the last child, whose link is
    // null, and would pass as a match.
    if (!isChild || !oldChild) {
        // Taking over a foreign node's sibling link would splice another list into this one.
        newChild->nextSibling = nullptr;
        appendChild(newChild);
        return;
    }
    newChild->parent = oldChild->parent;
    newChild->nextSibling = oldChild->nextSibling;
    if (previous)
        previous->nextSibling = newChild;
    else
        firstChild = newChild;
    findLastChild();
}

void XMLNode::insertChild(XMLNode *after, XMLNode *node)
{
    XMLNode *chainEnd = node;
    while (chainEnd->nextSibling)
        chainEnd = chainEnd->nextSibling;
    // Behind the last child no walk is needed, so a list built chain by chain stays linear.
    bool isChild = after && after == lastChild;
    for (XMLNode *child = firstChild; child && !isChild; child = child->nextSibling)
        isChild = child == after;
    if (!isChild)
        after = lastChild;
    if (after) {
        // Inserting X, Y behind A in the list A, B links Y to B and then A to X, giving A, X, Y,
        // B.
        chainEnd->nextSibling = after->nextSibling;
        after->nextSibling = node;
    } else {
        chainEnd->nextSibling = nullptr;
        firstChild = node;
    }
    for (XMLNode *child = node; child; child = child->nextSibling)
        child->parent = this;
    if (!chainEnd->nextSibling)
        lastChild = chainEnd;
    else
        findLastChild();
}
