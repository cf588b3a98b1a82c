/*
 * Seeds the C library's rand(); calls within the same second restart the same sequence.
 */
#include "Random.h"

#include <cstdlib>
#include <ctime>

namespace Vorn {

void Randomize() { srand(static_cast<unsigned int>(time(nullptr))); }

} // namespace Vorn
