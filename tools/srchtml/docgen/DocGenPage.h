#pragma once
// One output file of a documentation run: the path the run opens, its title and its whole text.
#include <QString>

struct DocGenPage {
    QString fileName;
    QString title;
    QString text;
};
