#ifndef SAMPLE_H
#define SAMPLE_H
/*!! The sample library: \b{small} helpers.
\grouporder{Arithmetic, Types}
*/

/*! \brief The largest sample value.
 \ingroup Types
*/
#define SAMPLE_MAX 100

/*!
 * \brief A point on the plane.
 * \ingroup Types
 */
struct point {
    int x; /*!< across */
    int y;
};

/*! \brief The colours a point may have.
\ingroup Types
*/
typedef enum { RED, GREEN, BLUE } colour_t;

/*! \brief Adds two numbers.
\ingroup Arithmetic
\synopsis
\description
\c \this adds \param a the first
\param b the second
\return the sum.
\code
    int c = add(1, 2);
      // three
\endcode
\sa \xref subtract
\show SAMPLE_MAX
*/
int add(int a, int b);

/*! \brief Subtracts b from a.
\ingroup Arithmetic
\synopsis
\rv the difference
\errors
*/
int subtract(int a, int b);

/*! \brief Not grouped. */
extern int sample_count;

int undocumented(void);
#endif
