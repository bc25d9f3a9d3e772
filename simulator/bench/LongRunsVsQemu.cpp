// Times long compute-bound Cortex-M programs on ulbrac and on qemu-system-arm, the same ELF on
// both (MPS2 AN385 for the Cortex-M3 builds, AN386 for the Cortex-M4 ones), each run for
// seconds so that start-up hardly counts: a CRC-32, a SHA-256 that reads its message big-endian
// (REV) and packs bit fields (BFI), a Montgomery multiply of 256-bit numbers with a 64-bit
// modular multiply, a backtracking regular-expression matcher built -Os (doubleword transfers,
// POP with the PC), a mix of list, matrix, state-machine and CRC-16 work, a SHA-256 digest of a
// message read from bytes, computed again after each change to it, and modular powers by 64-bit
// Montgomery multiplication (128-bit products of 32-bit multiplies with carries). The runs of a
// program alternate between the two, each going first in turn; it prints the medians and their
// ratio for each program, the ratio of their sums, the machine's load and qemu's version.
// LONG_RUNS_PAIRS sets the pairs of runs (3), LONG_RUNS_SCALE divides the programs' lengths and
// LONG_RUNS_COUNTS=1 adds ulbrac's instruction counts from a run of its own; LONG_RUNS_ONLY
// names the programs to run, parted by commas. Each pair's times, ratio and load follow.
#include "../tests/TargetProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One row of the benchmark table, filled by position in programs, so the order of the fields
// matters. A new field fits most easily at the end with a default, as shared has: rows that leave
// it out keep compiling and get the default. The text fields are pointers to literals, which live
// as long as the process, so a row can be copied or referred to freely.
struct LongProgram {
    // Serves both as the first column of the results and as the word that chosen() looks for in
    // LONG_RUNS_ONLY. It must therefore hold no comma, and at most 16 characters if the columns
    // are to line up; "montgomery-power" uses all 16.
    const char *name;
    // Goes to the build, and comes back in Built::board, from where qemuCommand takes the machine
    // name. The two emulators thus can't be given programs built for different boards.
    TargetProgram::Board board;
    // Compiler options for this program alone. main appends " -DSCALE=..." to them, so SCALE must
    // not be set here as well.
    const char *options;
    // SCALE for runs of a few seconds on qemu.
    int scale;
    // A whole C program with its own main. It folds its work into one number that it prints at the
    // end, for two reasons: the compiler can't drop a computation whose result is printed, and a
    // wrong instruction in either emulator shows up as differing output. It returns 0 on success,
    // since main counts any other exit code as a failure.
    const char *source;
    // What it shares with other programs, put before its source.
    const char *shared = "";
};

// The round constants of SHA-256.
const char *const sha256Constants = R"(
static const unsigned k[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};
)";

// Each program multiplies its round count by SCALE: crc32 at 600 makes 30 * 600 = 18000 passes
// over 8192 bytes. Rounds feed on earlier ones, as where crc32 xors the running CRC into its data,
// so that the compiler can't work out one round and reuse it. Programs that include
// sha256Constants find their round constants under the name k. A row's position counts too: its
// index decides which emulator starts its first pair, so a row put in the middle swaps the starter
// for those after it.
const LongProgram programs[] = {
    {"crc32", TargetProgram::an385, "-O2", 600, R"program(
static unsigned char data[8192];
static unsigned crc32(const unsigned char *p, unsigned n, unsigned crc)
{
    crc = ~crc;
    while (n--) {
        crc ^= *p++;
        for (int k = 0; k < 8; k++)
            crc = (crc >> 1) ^ (0xEDB88320u & -(crc & 1));
    }
    return ~crc;
}
int main(void)
{
    unsigned crc = 0, x = 1;
    for (unsigned i = 0; i < sizeof data; i++) {
        x = x * 1664525u + 1013904223u;
        data[i] = (unsigned char)(x >> 24);
    }
    for (int round = 0; round < 30 * SCALE; round++) {
        crc = crc32(data, sizeof data, crc);
        data[round & 8191] ^= (unsigned char)crc;
    }
    put_line("crc", crc);
    return 0;
}
)program"},
    {"sha256-fields", TargetProgram::an386, "-O2", 110, R"program(
/* A SHA-256 compression over a message read big-endian (REV), with its digest packed into
   bit fields (BFI). */
#define ROR(x, n) (((x) >> (n)) | ((x) << (32 - (n))))
static unsigned state[8];
static unsigned message[256];
struct packed { unsigned a : 5, b : 11, c : 7, d : 9; };
static volatile struct packed summary;
static void compress(const unsigned *block)
{
    unsigned w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = __builtin_bswap32(block[i]);
    for (int i = 16; i < 64; ++i) {
        const unsigned s0 = ROR(w[i - 15], 7) ^ ROR(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const unsigned s1 = ROR(w[i - 2], 17) ^ ROR(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    unsigned a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6], h = state[7];
    for (int i = 0; i < 64; ++i) {
        const unsigned t1 = h + (ROR(e, 6) ^ ROR(e, 11) ^ ROR(e, 25)) + ((e & f) ^ (~e & g)) + k[i] + w[i];
        const unsigned t2 = (ROR(a, 2) ^ ROR(a, 13) ^ ROR(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
    }
    state[0] += a; state[1] += b; state[2] += c; state[3] += d;
    state[4] += e; state[5] += f; state[6] += g; state[7] += h;
}
int main(void)
{
    unsigned x = 0x12345678, check = 0;
    for (int i = 0; i < 256; ++i) { x ^= x << 13; x ^= x >> 17; x ^= x << 5; message[i] = x; }
    for (int round = 0; round < 2000 * SCALE; ++round) {
        state[0] = 0x6a09e667; state[1] = 0xbb67ae85; state[2] = 0x3c6ef372; state[3] = 0xa54ff53a;
        state[4] = 0x510e527f; state[5] = 0x9b05688c; state[6] = 0x1f83d9ab; state[7] = 0x5be0cd19;
        for (int b = 0; b < 256; b += 16)
            compress(message + b);
        struct packed p = summary;
        p.a = state[0]; p.b = state[1] >> 3; p.c = state[2] >> 7; p.d = state[3] >> 11;
        summary = p;
        message[round & 255] ^= state[7];
        check += __builtin_bswap32(state[round & 7]) ^ *(volatile unsigned *)&summary;
    }
    put_line("hash", check);
    return 0;
}
)program", sha256Constants},
    {"bignum-multiply", TargetProgram::an385, "-O2", 200, R"program(
/* Montgomery multiplication of 256-bit numbers in 32-bit limbs, and a 64-bit modular
   multiply by shifts and adds. */
#define LIMBS 8
typedef unsigned long long u64;
static void montgomery(unsigned *r, const unsigned *a, const unsigned *b, const unsigned *m, unsigned inverse)
{
    unsigned t[LIMBS + 2] = {0};
    for (int i = 0; i < LIMBS; ++i) {
        u64 carry = 0;
        for (int j = 0; j < LIMBS; ++j) {
            const u64 s = (u64)a[j] * b[i] + t[j] + carry;
            t[j] = (unsigned)s;
            carry = s >> 32;
        }
        u64 s = (u64)t[LIMBS] + carry;
        t[LIMBS] = (unsigned)s;
        t[LIMBS + 1] = (unsigned)(s >> 32);
        const unsigned q = t[0] * inverse;
        carry = ((u64)q * m[0] + t[0]) >> 32;
        for (int j = 1; j < LIMBS; ++j) {
            const u64 s2 = (u64)q * m[j] + t[j] + carry;
            t[j - 1] = (unsigned)s2;
            carry = s2 >> 32;
        }
        s = (u64)t[LIMBS] + carry;
        t[LIMBS - 1] = (unsigned)s;
        t[LIMBS] = t[LIMBS + 1] + (unsigned)(s >> 32);
    }
    for (int j = 0; j < LIMBS; ++j)
        r[j] = t[j];
}
static u64 mulmod(u64 a, u64 b, u64 m)
{
    u64 r = 0;
    a %= m;
    while (b) {
        if (b & 1) { r += a; if (r >= m) r -= m; }
        a <<= 1; if (a >= m) a -= m;
        b >>= 1;
    }
    return r;
}
int main(void)
{
    unsigned a[LIMBS], b[LIMBS], m[LIMBS];
    unsigned x = 0xC0FFEE;
    for (int i = 0; i < LIMBS; ++i) {
        x = x * 69069u + 1; a[i] = x;
        x = x * 69069u + 1; b[i] = x;
        x = x * 69069u + 1; m[i] = x | 1;
    }
    unsigned inverse = 1;
    for (int i = 0; i < 5; ++i) inverse *= 2 - m[0] * inverse;
    inverse = -inverse;
    for (int round = 0; round < 20000 * SCALE; ++round)
        montgomery(a, a, b, m, inverse);
    u64 v = 0x123456789ABCDEFull;
    for (int round = 0; round < 300 * SCALE; ++round)
        v = mulmod(v, 0xFEDCBA987654321ull + round, 0x7FFFFFFFFFFFFFE7ull);
    unsigned check = (unsigned)v ^ (unsigned)(v >> 32);
    for (int i = 0; i < LIMBS; ++i) check = check * 31 + a[i];
    put_line("bignum", check);
    return 0;
}
)program"},
    {"regex-match", TargetProgram::an385, "-Os", 5, R"program(
/* A backtracking matcher of ., *, +, ?, ^, $, character classes and groups over lines of text,
   with its captures in structures passed by value. */
struct capture { const char *start; int length; };
struct state { const char *text; const char *pattern; struct capture groups[4]; int depth; };
static int match_here(struct state *s, const char *p, const char *t);
static int class_end(const char *p) { int n = 1; while (p[n] && p[n] != ']') ++n; return n + 1; }
static int in_class(const char *p, char c)
{
    int negate = p[1] == '^', i = negate ? 2 : 1, hit = 0;
    for (; p[i] && p[i] != ']'; ++i)
        if (p[i + 1] == '-' && p[i + 2] && p[i + 2] != ']') { if (c >= p[i] && c <= p[i + 2]) hit = 1; i += 2; }
        else if (p[i] == c) hit = 1;
    return hit != negate;
}
static int atom_length(const char *p) { return *p == '[' ? class_end(p) : *p == '\\' ? 2 : 1; }
static int atom_matches(const char *p, char c)
{
    if (!c) return 0;
    if (*p == '.') return 1;
    if (*p == '[') return in_class(p, c);
    if (*p == '\\') return p[1] == 'd' ? c >= '0' && c <= '9' : p[1] == 'w' ? (c | 32) >= 'a' && (c | 32) <= 'z' : p[1] == c;
    return *p == c;
}
static int match_repeat(struct state *s, const char *atom, int length, const char *rest, const char *t, int least)
{
    const char *start = t;
    while (atom_matches(atom, *t)) ++t;
    (void)length;
    for (; t >= start + least; --t)
        if (match_here(s, rest, t)) return 1;
    return 0;
}
static int match_here(struct state *s, const char *p, const char *t)
{
    for (;;) {
        if (!*p) { s->groups[0].length = (int)(t - s->groups[0].start); return 1; }
        if (*p == '$' && !p[1]) return !*t;
        if (*p == '(') {
            struct capture saved = s->groups[++s->depth & 3];
            s->groups[s->depth & 3].start = t;
            int r = match_here(s, p + 1, t);
            if (!r) s->groups[s->depth & 3] = saved;
            --s->depth;
            return r;
        }
        if (*p == ')') { s->groups[s->depth & 3].length = (int)(t - s->groups[s->depth & 3].start); ++p; continue; }
        const int n = atom_length(p);
        const char next = p[n];
        if (next == '*' || next == '+') return match_repeat(s, p, n, p + n + 1, t, next == '+');
        if (next == '?') return (atom_matches(p, *t) && match_here(s, p + n + 1, t + 1)) || match_here(s, p + n + 1, t);
        if (!atom_matches(p, *t)) return 0;
        p += n; ++t;
    }
}
__attribute__((noinline)) static struct capture search(const char *pattern, const char *text)
{
    struct state s = {text, pattern, {{0, 0}}, 0};
    struct capture none = {0, -1};
    if (*pattern == '^') { s.groups[0].start = text; return match_here(&s, pattern + 1, text) ? s.groups[0] : none; }
    for (const char *t = text;; ++t) {
        s.groups[0].start = t;
        if (match_here(&s, pattern, t)) return s.groups[0];
        if (!*t) return none;
    }
}
static const char *const lines[] = {
    "GET /index.html HTTP/1.1", "Host: www.example.org:8080", "user-agent: matcher/2.0 (cortex-m)",
    "2027-01-01 12:34:56 error code=42 in module net", "a quick brown fox jumps over the lazy dog 1234567890",
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "mailto:someone@example.com?subject=hello", "x=1;y=22;z=333;w=4444"};
static const char *const patterns[] = {
    "^GET (/[a-z.]*) HTTP", "[0-9]+:[0-9]+:[0-9]+", "(\\w+)@(\\w+)\\.com", "a*a*a*a*b", "z=(\\d+);",
    "o.*o.*o", "^[^:]*: *(.*)$", "error code=(\\d+)", "[aeiou][^aeiou ]+[aeiou]", "(ab|a)+c?"};
int main(void)
{
    unsigned check = 0;
    for (int round = 0; round < 2000 * SCALE; ++round)
        for (unsigned p = 0; p < sizeof patterns / sizeof *patterns; ++p)
            for (unsigned l = 0; l < sizeof lines / sizeof *lines; ++l) {
                const struct capture c = search(patterns[p], lines[(l + round) & 7]);
                check = check * 33 + (unsigned)c.length + (c.start ? (unsigned)(c.start - lines[(l + round) & 7]) : 7u);
            }
    put_line("regex", check);
    return 0;
}
)program"},
    {"coremark-mix", TargetProgram::an386, "-O2", 60, R"program(
/* A mix in the manner of the embedded benchmarks: list search and reversal, a small matrix
   multiply with constants, a state machine over text, and a CRC-16 of the results. */
struct node { struct node *next; short value, index; };
static struct node pool[64];
static short ma[12][12], mb[12][12];
static int mc[12][12];
static unsigned short crc16(unsigned char data, unsigned short crc)
{
    for (int i = 0; i < 8; ++i) {
        const unsigned char x = (data & 1) ^ (crc & 1);
        data >>= 1;
        crc = x ? (crc >> 1) ^ 0xA001 : crc >> 1;
    }
    return crc;
}
static unsigned short crcu32(unsigned v, unsigned short crc)
{
    crc = crc16((unsigned char)v, crc); crc = crc16((unsigned char)(v >> 8), crc);
    crc = crc16((unsigned char)(v >> 16), crc); return crc16((unsigned char)(v >> 24), crc);
}
static struct node *reverse(struct node *list)
{
    struct node *r = 0;
    while (list) { struct node *n = list->next; list->next = r; r = list; list = n; }
    return r;
}
static struct node *find(struct node *list, short value)
{
    while (list && list->value != value) list = list->next;
    return list;
}
enum { START, INT, FLOAT, EXPONENT, INVALID };
static int scan(const char *s)
{
    int state = START, transitions = 0;
    for (; *s && *s != ','; ++s) {
        const char c = *s;
        switch (state) {
        case START: state = c >= '0' && c <= '9' ? INT : c == '.' ? FLOAT : c == '-' || c == '+' ? START : INVALID; break;
        case INT: state = c >= '0' && c <= '9' ? INT : c == '.' ? FLOAT : c == 'e' || c == 'E' ? EXPONENT : INVALID; break;
        case FLOAT: state = c >= '0' && c <= '9' ? FLOAT : c == 'e' || c == 'E' ? EXPONENT : INVALID; break;
        case EXPONENT: state = (c >= '0' && c <= '9') || c == '-' ? EXPONENT : INVALID; break;
        default: break;
        }
        transitions += state;
    }
    return transitions * 8 + state;
}
static const char text[] = "5012,1234,-874,+122,35.54400,.1234500,-110.700,+0.64400,5.500e+3,-.123e-2,-87e+832,+0.6e-12,T0.3e-1F,-T.T++Tq,1T3.4e4z,34.0e-T^,";
int main(void)
{
    unsigned short crc = 0;
    for (int i = 0; i < 64; ++i) { pool[i].next = i < 63 ? &pool[i + 1] : 0; pool[i].value = (short)(i * 37 % 64); pool[i].index = (short)i; }
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 12; ++j) { ma[i][j] = (short)(i * 3 - j * 7); mb[i][j] = (short)(j * 5 + i); }
    struct node *list = pool;
    for (int round = 0; round < 3000 * SCALE; ++round) {
        for (short v = 0; v < 64; v += 5) {
            const struct node *n = find(list, (short)((v + round) & 63));
            crc = crcu32(n ? (unsigned)n->index : 0xFFFFu, crc);
        }
        list = reverse(list);
        for (int i = 0; i < 12; ++i)
            for (int j = 0; j < 12; ++j) {
                int s = 0;
                for (int k = 0; k < 12; ++k) s += ma[i][k] * mb[k][j];
                mc[i][j] = s + round;
            }
        ma[round % 12][(round / 12) % 12] ^= (short)mc[11][round % 12];
        crc = crcu32((unsigned)mc[round % 12][5], crc);
        for (const char *s = text; *s; ) {
            crc = crcu32((unsigned)scan(s), crc);
            while (*s && *s != ',') ++s;
            if (*s) ++s;
        }
    }
    put_line("mix", crc);
    return 0;
}
)program"},
    {"sha256-digest", TargetProgram::an386, "-O2", 500, R"program(
/* SHA-256 of a message buffer, computed again after each change to it: the message read as
   big-endian words from bytes, the 16-word rolling schedule, the digest packed out byte by byte. */
typedef unsigned char u8;
typedef unsigned u32;
#define ROTR(n, x) (((x) >> (n)) | ((x) << (32 - (n))))
#define CH(x, y, z) ((z) ^ ((x) & ((y) ^ (z))))
#define MAJ(x, y, z) (((x) & (y)) ^ ((z) & ((x) ^ (y))))
#define S0(x) (ROTR(2, (x)) ^ ROTR(13, (x)) ^ ROTR(22, (x)))
#define S1(x) (ROTR(6, (x)) ^ ROTR(11, (x)) ^ ROTR(25, (x)))
#define s0(x) (ROTR(7, (x)) ^ ROTR(18, (x)) ^ ((x) >> 3))
#define s1(x) (ROTR(17, (x)) ^ ROTR(19, (x)) ^ ((x) >> 10))
#define READ_BE32(p) (((u32)(p)[0] << 24) | ((u32)(p)[1] << 16) | ((u32)(p)[2] << 8) | (u32)(p)[3])
struct sha256 {
    u32 state[8];
    u32 count_low, count_high;
    u8 block[64];
    unsigned index;
};
static void *copy_bytes(u8 *to, const u8 *from, unsigned n)
{
    u8 *start = to;
    while (n--)
        *to++ = *from++;
    return start;
}
/* Eight rounds to a pass, the working variables renamed round by round instead of moved. */
#define ROUND(a, b, c, d, e, f, g, h, k, w) \
    do { \
        h += S1(e) + CH(e, f, g) + (k) + (w); \
        d += h; \
        h += S0(a) + MAJ(a, b, c); \
    } while (0)
#define EXPAND(w, i) ((w)[(i) & 15] += s1((w)[((i) - 2) & 15]) + (w)[((i) - 7) & 15] + s0((w)[((i) - 15) & 15]))
static void compress(u32 *state, const u8 *input)
{
    u32 w[16], a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
               h = state[7];
    for (int i = 0; i < 16; ++i, input += 4)
        w[i] = READ_BE32(input);
    const u32 *constant = k;
    for (int i = 0; i < 16; i += 8, constant += 8) {
        ROUND(a, b, c, d, e, f, g, h, constant[0], w[i]);
        ROUND(h, a, b, c, d, e, f, g, constant[1], w[i + 1]);
        ROUND(g, h, a, b, c, d, e, f, constant[2], w[i + 2]);
        ROUND(f, g, h, a, b, c, d, e, constant[3], w[i + 3]);
        ROUND(e, f, g, h, a, b, c, d, constant[4], w[i + 4]);
        ROUND(d, e, f, g, h, a, b, c, constant[5], w[i + 5]);
        ROUND(c, d, e, f, g, h, a, b, constant[6], w[i + 6]);
        ROUND(b, c, d, e, f, g, h, a, constant[7], w[i + 7]);
    }
    for (int i = 16; i < 64; i += 8, constant += 8) {
        ROUND(a, b, c, d, e, f, g, h, constant[0], EXPAND(w, i));
        ROUND(h, a, b, c, d, e, f, g, constant[1], EXPAND(w, i + 1));
        ROUND(g, h, a, b, c, d, e, f, constant[2], EXPAND(w, i + 2));
        ROUND(f, g, h, a, b, c, d, e, constant[3], EXPAND(w, i + 3));
        ROUND(e, f, g, h, a, b, c, d, constant[4], EXPAND(w, i + 4));
        ROUND(d, e, f, g, h, a, b, c, constant[5], EXPAND(w, i + 5));
        ROUND(c, d, e, f, g, h, a, b, constant[6], EXPAND(w, i + 6));
        ROUND(b, c, d, e, f, g, h, a, constant[7], EXPAND(w, i + 7));
    }
    state[0] += a; state[1] += b; state[2] += c; state[3] += d;
    state[4] += e; state[5] += f; state[6] += g; state[7] += h;
}
static void sha256_init(struct sha256 *ctx)
{
    static const u32 initial[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    for (int i = 0; i < 8; ++i)
        ctx->state[i] = initial[i];
    ctx->count_low = ctx->count_high = 0;
    ctx->index = 0;
}
static void sha256_update(struct sha256 *ctx, const u8 *data, unsigned length)
{
    if (ctx->index) {
        unsigned left = 64 - ctx->index;
        if (length < left) {
            copy_bytes(ctx->block + ctx->index, data, length);
            ctx->index += length;
            return;
        }
        copy_bytes(ctx->block + ctx->index, data, left);
        compress(ctx->state, ctx->block);
        if (!++ctx->count_low) ++ctx->count_high;
        data += left;
        length -= left;
    }
    for (; length >= 64; data += 64, length -= 64) {
        compress(ctx->state, data);
        if (!++ctx->count_low) ++ctx->count_high;
    }
    copy_bytes(ctx->block, data, length);
    ctx->index = length;
}
static void sha256_digest(struct sha256 *ctx, u8 *digest)
{
    unsigned i = ctx->index;
    ctx->block[i++] = 0x80;
    if (i > 56) {
        while (i < 64) ctx->block[i++] = 0;
        compress(ctx->state, ctx->block);
        i = 0;
    }
    while (i < 56) ctx->block[i++] = 0;
    const u32 high = (ctx->count_high << 9) | (ctx->count_low >> 23), low = (ctx->count_low << 9) | (ctx->index << 3);
    for (int k = 0; k < 4; ++k) {
        ctx->block[56 + k] = (u8)(high >> (24 - 8 * k));
        ctx->block[60 + k] = (u8)(low >> (24 - 8 * k));
    }
    compress(ctx->state, ctx->block);
    for (int k = 0; k < 32; ++k)
        digest[k] = (u8)(ctx->state[k >> 2] >> (24 - 8 * (k & 3)));
}
static u8 message[1000];
int main(void)
{
    /* The digest of "abc" is known. */
    static const u8 abc[32] = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40, 0xde, 0x5d, 0xae, 0x22, 0x23,
                               0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17, 0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    struct sha256 ctx;
    u8 digest[32];
    sha256_init(&ctx);
    sha256_update(&ctx, (const u8 *)"abc", 3);
    sha256_digest(&ctx, digest);
    for (int k = 0; k < 32; ++k)
        if (digest[k] != abc[k]) {
            put_line("wrong digest at", (unsigned)k);
            return 1;
        }
    u32 x = 0x9E3779B9, check = 0;
    for (unsigned i = 0; i < sizeof message; ++i) { x ^= x << 13; x ^= x >> 17; x ^= x << 5; message[i] = (u8)x; }
    for (int round = 0; round < 100 * SCALE; ++round) {
        sha256_init(&ctx);
        /* Uneven pieces, so the block buffer is filled across updates too. */
        sha256_update(&ctx, message, 37);
        sha256_update(&ctx, message + 37, sizeof message - 37);
        sha256_digest(&ctx, digest);
        message[round % sizeof message] ^= digest[round & 31];
        check = check * 31 + READ_BE32(digest + 4 * (round & 7));
    }
    put_line("sha256", check);
    return 0;
}
)program", sha256Constants},
    {"montgomery-power", TargetProgram::an385, "-O2", 500, R"program(
/* Modular exponentiation by 64-bit Montgomery multiplication: 64 x 64 -> 128-bit products of
   32-bit halves, the modulus's inverse by Newton's iteration, R^2 mod n by shifts and compares. */
typedef unsigned u32;
typedef unsigned long long u64;
/* The 128-bit product of a and b. */
static void multiply(u64 a, u64 b, u64 *high, u64 *low)
{
    const u32 a0 = (u32)a, a1 = (u32)(a >> 32), b0 = (u32)b, b1 = (u32)(b >> 32);
    const u64 p00 = (u64)a0 * b0, p01 = (u64)a0 * b1, p10 = (u64)a1 * b0, p11 = (u64)a1 * b1;
    const u64 middle = (p00 >> 32) + (u32)p01 + (u32)p10;
    *low = (middle << 32) | (u32)p00;
    *high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
}
/* (high:low) mod n for high < n, one bit at a time. */
static u64 reduce(u64 high, u64 low, u64 n)
{
    for (int i = 0; i < 64; ++i) {
        const u64 top = high >> 63;
        high = (high << 1) | (low >> 63);
        low <<= 1;
        if (top || high >= n)
            high -= n;
    }
    return high;
}
/* a b / 2^64 mod n, for a, b < n; minus is -1/n mod 2^64. */
static u64 montgomery(u64 a, u64 b, u64 n, u64 minus)
{
    u64 high, low, mh, ml;
    multiply(a, b, &high, &low);
    const u64 m = low * minus;
    multiply(m, n, &mh, &ml);
    const u64 sum = low + ml;
    const u64 carry = sum < low;
    u64 t = high + mh + carry;
    const int over = t < high || (t == high && (mh | carry));
    if (over || t >= n)
        t -= n;
    return t;
}
/* base^exponent mod n, base in Montgomery form, the result too; one is R mod n. */
static u64 power(u64 base, u64 exponent, u64 one, u64 n, u64 minus)
{
    u64 result = one;
    for (; exponent; exponent >>= 1) {
        if (exponent & 1)
            result = montgomery(result, base, n, minus);
        base = montgomery(base, base, n, minus);
    }
    return result;
}
int main(void)
{
    /* 2^64 - 59 is prime: a^(n-1) = 1 for every a not a multiple of it. */
    const u64 n = 0xFFFFFFFFFFFFFFC5ull;
    u64 inverse = n;  /* right to 3 bits, each step doubles them */
    for (int i = 0; i < 5; ++i)
        inverse *= 2 - n * inverse;
    if (inverse * n != 1) {
        put_line("wrong inverse", (u32)inverse);
        return 1;
    }
    const u64 minus = -inverse, one = reduce(1, 0, n), r2 = reduce(one, 0, n);
    u64 a = 0x0123456789ABCDEFull, check = 0;
    for (int round = 0; round < 60 * SCALE; ++round) {
        const u64 base = montgomery(a, r2, n, minus);
        const u64 fermat = montgomery(power(base, n - 1, one, n, minus), 1, n, minus);
        if (fermat != 1) {
            put_line("not prime at round", (u32)round);
            return 1;
        }
        const u64 x = montgomery(power(base, a ^ (u64)round << 40, one, n, minus), 1, n, minus);
        check = (check << 7 | check >> 57) ^ x;
        a = (x >> 1) | 2;  /* below n, and not 0 */
    }
    put_line("montgomery", (u32)check ^ (u32)(check >> 32));
    return 0;
}
)program"},
};

// What one run of one emulator left behind. main fills two of these for each pair, compares output
// and exitCode between them, and keeps the seconds for the statistics.
struct Timed {
    // Compared as a whole, character by character, so anything an emulator prints beside the
    // program's own text would count as a difference.
    std::string output;
    // Starts at -1 so that a run whose code was not filled in differs from 0 and is taken for a
    // failure, even if both emulators end up that way.
    int exitCode = -1;
    // Wall-clock time, not processor time, so waiting caused by other work on the machine is part
    // of it.
    double seconds = 0;
};

// Runs the command to its end and measures the span around the call. The emulator's own start and
// the loading of the ELF are included for both sides, which is why the programs have to run for
// seconds rather than milliseconds.
Timed timed(const std::string &command)
{
    Timed run;
    // The steady clock can't be set back or forward while a run lasts, as the system clock can, so
    // the difference is not distorted by a time adjustment.
    const auto start = std::chrono::steady_clock::now();
    run.output = TargetProgram::run(command, &run.exitCode);
    // The end is read right after the run returns, before anything is compared or printed, so that
    // the bookkeeping in main stays out of the measured time.
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

// The programs link no C library: what the compiler calls for clearing structures.
const char *const library = R"(
void *memset(void *d, int c, unsigned n)
{
    unsigned char *p = d;
    while (n--)
        *p++ = (unsigned char)c;
    return d;
}
)";

// Builds the command for the emulator under test. main also appends " -counts" to the result for
// the counting run, so the text has to end where another option may follow.
std::string ulbracCommand(const TargetProgram::Built &built)
{
    // QUENMARK_INSTALL_DIR has to be a string literal, since it is joined to "/bin/ulbrac " at
    // compile time. The memory list gives a name, access rights, a start and a size for each
    // segment: 4 MiB of code from address 0 and 64 KiB of RAM from 0x20000000, the same for both
    // boards. The inner quotes keep the list, with its spaces and semicolon, one argument.
    return std::string(QUENMARK_INSTALL_DIR "/bin/ulbrac ") + built.elf
           + " -memory-segments \"FLASH RX 0x0 0x400000;RAM RWX 0x20000000 0x10000\"";
}

// Builds the command for the emulator compared against, from the same ELF that ulbracCommand
// names.
std::string qemuCommand(const TargetProgram::Built &built)
{
    // With the monitor and the serial port set to none, qemu puts no console of its own on the
    // standard streams, where it would mix with the text that main compares. The program's output
    // and exit code come through semihosting instead, and target=native has qemu serve those calls
    // itself rather than pass them to a debugger.
    return std::string("qemu-system-arm -M ") + built.board.machine
           + " -nographic -monitor none -serial none -semihosting-config enable=on,target=native -kernel " + built.elf;
}

// Takes its values by copy, because sorting would otherwise disturb the order of the pairs in the
// caller's vector. It needs at least one value; main ensures that by running one pair or more and
// by leaving the loop before this call when a run failed.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An odd count has a middle value: of 3 it is the one at index 1. An even count takes the mean
    // of the two around the middle: of 4, those at indexes 1 and 2. One slow outlier among three
    // runs therefore has no effect on the result beyond its rank.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Without a newline, find gives npos and substr returns the whole text, so a single unended line
// and an empty text both come back as they are.
std::string firstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

// The sum of the "0x%08x=%d" lines that -counts ends a run with.
unsigned long long executedInstructions(const std::string &output)
{
    // 64 bits wide, since runs of several seconds can execute more instructions than 32 bits hold.
    unsigned long long total = 0;
    size_t start = 0;
    while (start < output.size()) {
        // The last line may lack its newline. find then gives npos, which min turns into the end
        // of the text; start moves past that end and the loop stops.
        const size_t end = std::min(output.find('\n', start), output.size());
        const std::string line = output.substr(start, end - start);
        // The output holds the program's own lines as well, and this test passes over them. "0x"
        // and eight digits fill indexes 0 to 9, so the equals sign stands at 10 and the number
        // starts at 11; a size above 11 means that at least one character follows the sign. From
        // "crc 0x12", "0x00000100=5" and "0x00000104=7" the total is 12.
        if (line.size() > 11 && line.compare(0, 2, "0x") == 0 && line[10] == '=')
            total += std::strtoull(line.c_str() + 11, nullptr, 10);
        start = end + 1;
    }
    return total;
}

// Whether LONG_RUNS_ONLY, a list of names parted by commas, leaves the program in; unset, all.
bool chosen(const char *name)
{
    const char *only = std::getenv("LONG_RUNS_ONLY");
    // An empty value counts as unset, so LONG_RUNS_ONLY= on the command line runs the whole table
    // instead of nothing.
    if (!only || !*only)
        return true;
    // Commas around both the list and the name make the search match whole names: "crc" is not
    // found in ",crc32,", while the first and last entries need no case of their own. Spaces are
    // not stripped, so "crc32, regex-match" selects crc32 alone.
    const std::string list = std::string(",") + only + ",";
    return list.find(std::string(",") + name + ",") != std::string::npos;
}

// Returns the line as the kernel writes it, with all its fields. Where /proc/loadavg can't be
// opened, getline reads nothing and the result is an empty string; the benchmark goes on without
// the figure.
std::string load()
{
    std::string average;
    std::getline(std::ifstream("/proc/loadavg"), average);
    return average;
}

// The one-minute load average, the first field of what load() reads.
std::string loadNow()
{
    const std::string average = load();
    // From "0.52 0.58 0.59 1/389 4242" this keeps "0.52". An empty line has no space to find and
    // stays empty.
    return average.substr(0, average.find(' '));
}

} // namespace

// Builds each chosen program once, runs it in pairs on both emulators, and prints one row of
// medians followed by the details of the pairs. The first disagreement or failed run ends the
// benchmark, because times of a program that computed something else mean nothing.
int main()
{
    const char *pairsText = std::getenv("LONG_RUNS_PAIRS"), *scaleText = std::getenv("LONG_RUNS_SCALE");
    // atoi gives 0 for text that is no number, so "abc", "0" and "-2" all end up as one pair. The
    // medians further down rely on there being at least one.
    const int pairs = std::max(1, pairsText ? std::atoi(pairsText) : 3);
    // The lower bound of 1 keeps the division of program.scale from dividing by zero when the
    // variable is 0 or not a number.
    const int divisor = std::max(1, scaleText ? std::atoi(scaleText) : 1);
    // Exactly "1" turns the counts on; "yes" or "0" leaves them off. The first getenv is tested
    // before the second is used because a std::string can't be made from a null pointer.
    const bool counts = std::getenv("LONG_RUNS_COUNTS") && std::string(std::getenv("LONG_RUNS_COUNTS")) == "1";
    std::printf("%s\nload before: %s\n", firstLine(TargetProgram::run("qemu-system-arm --version")).c_str(),
                load().c_str());
    // The widths here are repeated in the row for each program and in the sum at the end; change
    // all three together or the columns shift.
    std::printf("%-16s %-10s %10s %10s %7s  %s\n", "program", "board", "ulbrac s", "qemu s", "ratio",
                counts ? "instructions" : "");
    // Stops the work as well as being the exit code: once it is 1 the pairs end, the counting run
    // and the sum are skipped, and the loop over the programs is left after the built files are
    // removed.
    int status = 0;
    // These add up the medians, not the times of all runs, so the number of pairs doesn't change
    // their size.
    double oursTotal = 0, qemuTotal = 0;
    // The index is needed for more than reaching the row: its parity picks the emulator that
    // starts. As skipped rows are still counted, a program gets the same starter whether it is run
    // alone or with the rest.
    for (size_t p = 0; p < std::size(programs); ++p) {
        const LongProgram &program = programs[p];
        if (!chosen(program.name))
            continue;
        // The order of the joined texts matters in C: memset and the shared constants have to be
        // declared before the program that uses them. The scale is divided in whole numbers and
        // kept at 1 or more, since 0 would leave the programs without rounds: with a divisor of
        // 10, crc32 gets 60 and regex-match, 5 / 10 = 0, gets 1.
        const TargetProgram::Built built = TargetProgram::build(
            std::string(library) + program.shared + program.source,
            std::string(program.options) + " -DSCALE=" + std::to_string(std::max(1, program.scale / divisor)),
            program.board);
        // Parallel lists with one entry per pair. The ratios are kept apart because their median
        // can't be derived from the two medians of the times.
        std::vector<double> ours, qemu, ratios;
        // Collected rather than printed at once, since the program's row comes first and its
        // medians are known only after the last pair. When a run fails, these lines are dropped
        // together with the row.
        std::string pairLines;
        // With three pairs, ulbrac starts pairs 1 and 3 of the first program and pair 2 of the
        // second, so over neighbouring programs the extra start of an odd count evens out.
        for (int k = 0; k < pairs && !status; ++k) {
            // Each goes first in turn, so neither always meets the machine as the other left it.
            const bool oursFirst = (k + p) % 2 == 0;
            Timed ulbrac, peer;
            if (oursFirst) {
                ulbrac = timed(ulbracCommand(built));
                peer = timed(qemuCommand(built));
            } else {
                peer = timed(qemuCommand(built));
                ulbrac = timed(ulbracCommand(built));
            }
            // A program that finds its own result wrong exits with 1 on both.
            if (ulbrac.output != peer.output || ulbrac.exitCode != peer.exitCode || peer.exitCode != 0) {
                // Reached also when both emulators agree on a nonzero code: equal answers are no
                // proof of a right one, as a program such as sha256-digest checks itself against a
                // known result. Both outputs and codes are printed, so it can be seen which side
                // went astray or whether both did.
                std::printf("%s: ulbrac gave \"%s\" (%d), qemu \"%s\" (%d)\n", program.name, ulbrac.output.c_str(),
                            ulbrac.exitCode, peer.output.c_str(), peer.exitCode);
                // The rest of this pass still runs and stores the times of the failed pair, but
                // they are not used: the loop condition ends the pairs, and the break below comes
                // before the medians.
                status = 1;
            }
            ours.push_back(ulbrac.seconds);
            qemu.push_back(peer.seconds);
            // Below 1 means that ulbrac was faster. Both times come from runs made one right after
            // the other, so a slow spell of the machine that covers both largely cancels out here.
            ratios.push_back(ulbrac.seconds / peer.seconds);
            char line[96];
            // snprintf cuts the text at the size of the buffer instead of writing past it.
            // Ordinary lines take some 65 characters; a longer format needs a larger buffer, or
            // the newline at the end is lost and the next pair runs on in the same line.
            std::snprintf(line, sizeof line, "  pair %d (%s first): %.3f / %.3f = %.3f, load %s\n", k + 1,
                          oursFirst ? "ulbrac" : "qemu", ulbrac.seconds, peer.seconds, ratios.back(),
                          loadNow().c_str());
            pairLines += line;
        }
        std::string instructions;
        if (counts && !status) {
            // Counting is kept out of the timed runs, so whatever it costs can't reach the
            // figures. This run is made after the pairs, for one count per program, and must come
            // before the ELF is removed.
            instructions = std::to_string(executedInstructions(TargetProgram::run(ulbracCommand(built) + " -counts")));
        }
        // Stands before the check of status so that the files of a program that failed are removed
        // too, and after the last command that names the ELF.
        TargetProgram::remove(built);
        if (status)
            break;
        // From here on each list holds one value for every pair, and every pair agreed.
        const double oursMedian = median(ours), qemuMedian = median(qemu);
        oursTotal += oursMedian;
        qemuTotal += qemuMedian;
        // The two ratios printed can differ. With 1, 2 and 4 seconds against 2, 2 and 5, the
        // medians are 2 and 2 and the column shows 1.00, while the ratios of the pairs, 0.5, 1 and
        // 0.8, have the median 0.800. The second is less sensitive to a machine whose speed drifts
        // from pair to pair.
        std::printf("%-16s %-10s %10.3f %10.3f %7.2f  %s\n%s  median of the pairs' ratios %.3f\n", program.name,
                    program.board.machine, oursMedian, qemuMedian, oursMedian / qemuMedian, instructions.c_str(),
                    pairLines.c_str(), median(ratios));
        // Output to a file or pipe is held in a buffer; flushing after each program lets a long
        // benchmark be followed and keeps the finished rows if it is interrupted.
        std::fflush(stdout);
    }
    // Left out after a failure, when the totals would cover just the programs before it. The ratio
    // of the sums gives long programs more weight: 10 s against 5 s and 1 s against 4 s have
    // ratios of 2.00 and 0.25, but their sums give 11 / 9 = 1.22.
    if (!status)
        std::printf("%-16s %-10s %10.3f %10.3f %7.2f\n", "sum", "", oursTotal, qemuTotal, oursTotal / qemuTotal);
    // Printed after a failure as well. Compared with the load at the start, it shows whether the
    // machine became busier during the measurements.
    std::printf("load after: %s\n", load().c_str());
    return status;
}
