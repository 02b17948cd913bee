#include "engine/core/routine.h"

#include <exception>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // Game code throws nothing; if a library does, report it and end only this routine.
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

double RoutineClock::scaledNow() {
    World* w = World::currentOrNull();
    return w ? w->time().time : 0.0;
}

double RoutineClock::realNow() {
    World* w = World::currentOrNull();
    return w ? w->time().realtimeSinceStartup : 0.0;
}

double RoutineClock::frameNow() {
    World* w = World::currentOrNull();
    return w ? static_cast<double>(w->time().frameCount) : 0.0;
}

}  // namespace engine
