/*
 * Gives 2, one more than the 1 from Right().
 */
#include "left.h"

#include "right.h"

int Left()
{
    return Right() + 1;
}
