/*
 * Declares the list node and the functions shared across the sources; the nodes live in the
 * caller's array.
 */
#ifndef COREMARK_H
#define COREMARK_H

typedef struct list_item {
    struct list_item *next;
    int value;
} list_item;

list_item *core_list_init(list_item *items, int count, int seed);
int core_list_sum(const list_item *list);
unsigned short crc16(int value, unsigned short crc);
const char *core_flags(void);
int legacy_checksum(const char *text);

#endif
