// The window's description compiled on its own: it needs no window system and
// no other part of the program, only the C++ standard library.
#include "pivekform.h"

namespace pivek {

} // namespace pivek
