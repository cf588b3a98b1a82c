#ifndef VORN_RANDOM_H
#define VORN_RANDOM_H

namespace Vorn {

// Seeds the pseudo-random generator with the wall-clock time in whole seconds.
void Randomize();

} // namespace Vorn

#endif
