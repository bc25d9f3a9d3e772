/*
 * Cuts a template name into its base and its top-level arguments: "A<B,C<D>>" gives "A", "B" and
 * "C<D>", while a name without an angle bracket gives an empty list.
 */
#include "TemplateName.h"

QStringList splitTemplateName(const QString &name)
{
    QStringList parts;
    int open = name.indexOf('<');
    if (open < 0)
        return parts;
    parts << name.left(open);
    int depth = 1;
    int start = open + 1;
    for (int i = start; i < name.size(); ++i) {
        QChar c = name[i];
        if (c == '<') {
            ++depth;
        } else if (c == '>') {
            if (--depth == 0) {
                // Empty brackets add no argument, so "A<>" gives just "A". Text after the closing
                // bracket is ignored.
                if (i > start)
                    parts << name.mid(start, i - start);
                break;
            }
        } else if (c == ',' && depth == 1) {
            parts << name.mid(start, i - start);
            start = i + 1;
        }
    }
    return parts;
}
