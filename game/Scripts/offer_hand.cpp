/*
 * Sets the hand's opacity after the frame's updates and leaves its active state to the steps that
 * show and hide it.
 */
#include "game/Scripts/offer_hand.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "game/Scripts/food_delivery_manager.h"

bool OfferHand::OfferShown() {
    FoodDeliveryManager* orders = FoodDeliveryManager::instance.get();
    const FoodDeliveryData* page = orders ? orders->CurrentPage() : nullptr;
    const engine::GameObject* offer = page ? page->orderNotify.get() : nullptr;
    // Takes the parents into account: an offer switched on inside a closed page does not count as
    // shown.
    return offer && offer->activeInHierarchy();
}

void OfferHand::LateUpdate() {
    engine::CanvasGroup* g = group.get();
    if (!g) return;
    const float alpha = OfferShown() ? 1.0f : 0.0f;
    if (g->alpha() != alpha) g->setAlpha(alpha);
}

void OfferHand::Inspect(engine::Inspector& in) { in.Field("group", group); }
