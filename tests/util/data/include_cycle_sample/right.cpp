/*
 * Ends the calls at a constant 1, so RightAfterLeft() gives 3.
 */
#include "right.h"

#include "left.h"

int Right()
{
    return 1;
}

int RightAfterLeft()
{
    return Left() + 1;
}
