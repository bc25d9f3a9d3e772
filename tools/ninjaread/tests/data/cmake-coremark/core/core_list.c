/*
 * Links the caller's array into a list in index order, without allocating, and sums it; a count of
 * zero gives a null list, whose sum is 0.
 */
#include "coremark.h"

list_item *core_list_init(list_item *items, int count, int seed)
{
    int i;
    for (i = 0; i < count; ++i) {
        items[i].value = (seed * (i + 1)) ^ (i << 3);
        items[i].next = i + 1 < count ? &items[i + 1] : 0;
    }
    return count ? items : 0;
}

int core_list_sum(const list_item *list)
{
    int sum = 0;
    for (; list; list = list->next)
        sum += list->value;
    return sum;
}
