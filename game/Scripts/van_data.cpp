/*
 * Moves the phone between a van's mount and the driver's view, one direction per call.
 * VanMoveMobileToggle finds the van through the hub's equipped index, while the out-or-stowed flag
 * it tests is the one on the component it is called on. The phone's screen, that flag and the van
 * button switch at once; a glide ends later, in a completion callback that changes the phone's
 * parent. Hub, van, phone, holder and UI may each be null, and the step that needs one is then
 * skipped.
 */
#include "game/Scripts/van_data.h"

#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/packages/minimap_item.h"
#include "engine/packages/vehicle_controller.h"
#include "engine/physics/rigidbody.h"
#include "engine/tween/tweens.h"
#include "game/Scripts/bike_data.h"
#include "game/Scripts/game_manager.h"
#include "game/Scripts/ui_manager.h"

namespace {

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// The van of the lookup's entry `van` (0 first, 1 second) in the scene's hub, or null.
VanData* HubVan(size_t van) {
    const GameManager* hub = GameManager::instance.get();
    if (!hub || van >= hub->vanData.size()) return nullptr;
    return hub->vanData[van].get();
}

engine::Transform* DriverViewHolder() {
    const GameManager* hub = GameManager::instance.get();
    return hub ? hub->mobileCameraPosition.get() : nullptr;
}

}  // namespace

void VanData::VanMoveMobileToggle() {
    const int index = GameManager::EquippedIndex();
    const bool first = index == GameManager::kFirstVanIndex;
    const bool second = index == GameManager::kFirstVanIndex + 1;
    // An index that matches neither van leaves `van` and `phone` null: nothing moves, yet the
    // screen, the flag and the button still switch.
    VanData* van = first ? HubVan(0) : second ? HubVan(1) : nullptr;
    engine::GameObject* phone = van ? van->mobile.get() : nullptr;

    if (isMobileMove) {
        // Glides under the holder, then goes back to the van's own mount.
        if (phone) {
            engine::Ref<engine::Transform> mount = van->mobileParent;
            engine::Ref<engine::GameObject> mine = mobile;
            engine::Tweens::LocalMove(phone->transform(), kStowTarget, moveDuration)
                .OnComplete([mine, mount] {
                    engine::GameObject* p = mine.get();
                    engine::Transform* m = mount.get();
                    // Both references are looked up again here because either object may have gone
                    // while the glide ran.
                    if (!p || !m) return;
                    // The parent changes first: local position and rotation count from the parent,
                    // so zeroing them lands the phone exactly on the mount.
                    p->transform()->SetParent(m, true);
                    p->transform()->setLocalPosition(engine::Vector3::zero());
                    p->transform()->setLocalRotation(engine::Quaternion::identity());
                })
                .SetLink(this);
        }
        BikeData::SetPhoneScreen(false);
        isMobileMove = false;
        if (UIManager* ui = UIManager::Instance.get()) SetShown(ui->vanSwitchBtn, true);
        return;
    }

    engine::Transform* holder = DriverViewHolder();
    if (phone && second) {
        // The glide starts even without a holder; the check at its end then leaves the phone under
        // its present parent.
        engine::Ref<engine::GameObject> p = phone;
        engine::Ref<engine::Transform> h = holder;
        engine::Tweens::LocalMove(phone->transform(), mobilePosition, moveDuration)
            .OnComplete([p, h] {
                if (p.get() && h.get()) p->transform()->SetParent(h.get(), true);
            })
            .SetLink(this);
    } else if (phone && first && holder) {
        // No glide here, so the holder must exist up front. Zeroing the local position after the
        // parent change puts the phone at the holder's origin.
        phone->transform()->SetParent(holder, true);
        phone->transform()->setLocalPosition(engine::Vector3::zero());
    }
    // Out of its mount the phone is read: its screen shows the order pages, as on the bike.
    BikeData::SetPhoneScreen(true);
    isMobileMove = true;
    if (UIManager* ui = UIManager::Instance.get()) SetShown(ui->vanSwitchBtn, false);
}

void VanData::Inspect(engine::Inspector& in) {
    using engine::Required;
    in.Field("VanPosition", VanPosition, Required);
    in.Field("VanRigidBody", VanRigidBody, Required);
    in.Field("mobile", mobile);
    in.Field("mobilePosition", mobilePosition);
    in.Field("moveDuration", moveDuration);
    in.Field("playerExitPosition", playerExitPosition, Required);
    in.Field("mobileParent", mobileParent, Required);
    in.Field("isMobileMove", isMobileMove);
    in.Field("vanMiniMapItem", vanMiniMapItem, Required);
    in.Field("vanCamera", vanCamera, Required);
    in.Field("pointingArrow", pointingArrow, Required);
    in.Field("carController", carController, Required);
}
