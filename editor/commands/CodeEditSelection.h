#pragma once
// A selection between two anchors in either order, streamed or as a column block.
#include <buffer/CodeEditBufferPosition.h>

#include <algorithm>

struct CodeEditSelection {
    enum Mode { Stream = 0, Block = 1 };

    CodeEditBufferPosition earlier() const { return std::min(anchor0, anchor1); }
    CodeEditBufferPosition later() const { return std::max(anchor0, anchor1); }
    bool isEmpty() const { return anchor0 == anchor1; }

    CodeEditBufferPosition anchor0;
    CodeEditBufferPosition anchor1;
    int mode = Stream;
};
