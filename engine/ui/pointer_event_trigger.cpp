/*
 * Shows in the inspector how many persistent listeners each pointer event of the trigger has; the
 * handlers in the class invoke those same events without arguments.
 */
#include "engine/ui/pointer_event_trigger.h"

namespace engine {

void PointerEventTrigger::Inspect(Inspector& in) {
    in.Field("onPointerDown.persistent", onPointerDown.GetPersistentEventCount());
    in.Field("onPointerUp.persistent", onPointerUp.GetPersistentEventCount());
    in.Field("onPointerClick.persistent", onPointerClick.GetPersistentEventCount());
    in.Field("onPointerEnter.persistent", onPointerEnter.GetPersistentEventCount());
    in.Field("onPointerExit.persistent", onPointerExit.GetPersistentEventCount());
}

}  // namespace engine
