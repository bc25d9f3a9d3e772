/* A table-driven checksum and a list of records: a constant table of a typedef's type, a byte buffer, records linked through pointers, a visitor through a function pointer and one-statement helpers. */
typedef unsigned long UNS_32_BITS;
volatile int sink;
static const UNS_32_BITS crc_tab[16] = {0x00000000, 0x1db71064, 0x3b6e20c8, 0x26d930ac, 0x76dc4190, 0x6b6b51f4,
                                        0x4db26158, 0x5005713c, 0xedb88320, 0xf00f9344, 0xd6d6a3e8, 0xcb61b38c,
                                        0x9b64c2b0, 0x86d3d2d4, 0xa00ae278, 0xbdbdf21c};
unsigned char buffer[256];
struct record { int key; const char *name; struct record *next; };
struct record records[3] = {{3, "three", 0}, {1, "one", 0}, {2, "two", 0}};
struct record *head;
typedef int (*visit_fn)(struct record *);
static UNS_32_BITS __attribute__((noinline)) update(UNS_32_BITS crc, unsigned char octet) { return crc_tab[(crc ^ octet) & 0xf] ^ (crc >> 4); }
UNS_32_BITS __attribute__((noinline)) checksum(const unsigned char *p, int n)
{
    UNS_32_BITS crc = ~0ul;
    int i;
    for (i = 0; i < n; i++)
        crc = update(crc, p[i]); /* call update */
    return ~crc;
}
static int __attribute__((noinline)) count_key(struct record *r) { return r->key > 1; }
int __attribute__((noinline)) walk(struct record *list, visit_fn visit)
{
    int total = 0;
    struct record *r;
    for (r = list; r; r = r->next)
        total += visit(r); /* call visit */
    return total;
}
int main(void)
{
    int i;
    for (i = 0; i < 3; i++) {
        records[i].next = head;
        head = &records[i];
    }
    for (i = 0; i < 256; i++)
        buffer[i] = (unsigned char)i;
    sink = (int)checksum(buffer, 16) + walk(head, count_key);
    return 0;
}
