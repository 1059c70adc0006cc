// Box2D 2.4.1 times every step, island and solver phase with gettimeofday to fill b2Profile, which
// the game never reads: about an eighth of a busy step. The library calls its timer through the
// PLT, so these definitions, exported from the executable (see CMakeLists.txt), take the place of
// its own and the timing costs nothing. b2World::GetProfile() then reads all zeros.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.f; }
