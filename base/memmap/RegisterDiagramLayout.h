#pragma once
// Lays out the register diagram of a register tree: one row per "Register" element, found through
// groups, segments and processors, placed one below the other.
#include "RegisterDiagramRow.h"

#include <vector>

class RegisterDiagramMetrics;
class XMLElement;
class XMLNode;

class RegisterDiagramLayout
{
public:
    static constexpr int kContentsWidth = 1000;

    explicit RegisterDiagramLayout(const RegisterDiagramMetrics &metrics) : metrics(metrics) {}

    // Where the heading of the first row goes before layoutRegisters advances past it.
    int startPosition() const;
    // The height of contents whose last row ended at `position`.
    static int contentsHeight(int position) { return position + 40; }
    // Appends the rows of `first` and its following siblings, advancing `position`.
    void layoutRegisters(const XMLNode *first, int &position);

    std::vector<RegisterDiagramRow> rows;

private:
    void addRow(const XMLElement *element, int &position);

    const RegisterDiagramMetrics &metrics;
};
