/*
 * Keeps a line renderer showing the walking route between two transforms. Start tries to obtain a
 * navmesh and runs the first search; after that LateUpdate compares both ends with the points of
 * the last search and either calls Recompute or moves just the line's first point. Recompute
 * leaves its outcome in path_, hasPath_ and lastResult_ and finishes in Draw or Hide.
 */
#include "engine/packages/path_line_drawer.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/graphics/line_renderer.h"
#include "engine/packages/navmesh_scene_geometry.h"

namespace engine {

// Created on first use, then reused. With no line yet and destruction requested it returns null,
// so a late call cannot leave a stray object behind.
LineRenderer* NavMeshPathLine::line() {
    if (!line_ && !destroyRequested()) {
        // A root object of its own: the player's turning must not tilt a line lying on the ground.
        GameObject* go = world().CreateGameObject(gameObject()->name() + " Path Line");
        // Pitching by 90 degrees makes the object's z axis vertical, so with TransformZ alignment
        // the strip lies flat.
        go->transform()->setRotation(Quaternion::Euler(90, 0, 0));
        auto* lr = go->AddComponent<LineRenderer>();
        lr->alignment = LineAlignment::TransformZ;
        lr->useWorldSpace = true;
        lr->setEnabled(false);
        lineObject_ = go;
        line_ = lr;
    }
    return line_.get();
}

Vector3 NavMeshPathLine::From() const {
    const Transform* t = origin.get();
    return (t ? t : transform())->position();
}

void NavMeshPathLine::SetDestination(Transform* destination) {
    if (!destination) {
        Log::Warning(Log::Str("NavMeshPathLine '", gameObject()->name(), "': no destination given"));
        return;
    }
    destination_ = destination;
    dirty_ = true;
    warned_ = false;
    // Otherwise dirty_ carries the request over to Start or OnEnable.
    if (isActiveAndEnabled() && startCalled()) Recompute();
}

void NavMeshPathLine::ClearDestination() {
    destination_ = nullptr;
    path_.clear();
    hasPath_ = false;
    Hide();
}

void NavMeshPathLine::Start() {
    // A navmesh handed over unbaked is baked in place, so the other users it is shared with
    // (a minimap route) search the same mesh without a second bake.
    if ((!navmesh || !navmesh->baked()) && !bakeTried_) {
        // Set before baking, so a failed bake is not repeated if Start runs again.
        bakeTried_ = true;
        if (navmesh) {
            BakeNavmeshFromScene(*navmesh, world());
        } else {
            // Baked into a local mesh first: after a failure navmesh stays null and Recompute
            // draws a straight line.
            auto baked = std::make_shared<Navmesh>();
            if (BakeNavmeshFromScene(*baked, world())) navmesh = std::move(baked);
        }
    }
    dirty_ = true;
    Recompute();
}

void NavMeshPathLine::OnEnable() {
    dirty_ = true;
    if (startCalled()) Recompute();
}

void NavMeshPathLine::OnDisable() { Hide(); }

void NavMeshPathLine::OnDestroy() {
    // The line is a root object, so it does not go away with this component's object.
    if (GameObject* go = lineObject_.get()) world().Destroy(go);
    lineObject_ = nullptr;
    line_ = nullptr;
}

void NavMeshPathLine::Recompute() {
    Transform* dest = destination_.get();
    if (!dest) {
        path_.clear();
        hasPath_ = false;
        Hide();
        return;
    }
    dirty_ = false;
    // Recorded before the search, so a failed one is not repeated each frame but waits until an
    // end has moved.
    searchedFrom_ = From();
    searchedTo_ = dest->position();
    // Ends 0.4 apart with arriveDistance 0.5 give Found but no path, so lastResult_ alone does not
    // mean a line is shown.
    if (Vector3::Distance(searchedFrom_, searchedTo_) < arriveDistance) {
        path_.clear();
        hasPath_ = false;
        lastResult_ = NavmeshPathResult::Found;
        Hide();
        return;
    }
    if (navmesh && navmesh->baked()) {
        lastResult_ = navmesh->FindPath(searchedFrom_, searchedTo_, path_);
    } else {
        // Nothing baked: open ground, the straight line is the walk.
        path_.clear();
        path_.push_back(searchedFrom_);
        path_.push_back(searchedTo_);
        lastResult_ = NavmeshPathResult::Found;
    }
    hasPath_ = lastResult_ == NavmeshPathResult::Found && path_.size() >= 2;
    if (!hasPath_) {
        if (!warned_)
            Log::Warning(Log::Str("NavMeshPathLine: no walking route to '", dest->gameObject()->name(), "': ",
                                  NavmeshPathResultName(lastResult_)));
        warned_ = true;
        Hide();
        return;
    }
    Draw();
}

void NavMeshPathLine::Draw() {
    LineRenderer* lr = line();
    if (!lr) return;
    // The search snaps the start onto the voxelised surface; the line starts at the feet.
    if (!path_.empty()) path_.front() = searchedFrom_;
    // The lift goes into a separate list, so path() stays on the ground.
    raised_.clear();
    for (const Vector3& p : path_) raised_.push_back({p.x, p.y + heightAbove, p.z});
    lr->startWidth = lr->endWidth = width;
    lr->startColor = lr->endColor = color;
    lr->SetPositions(raised_);
    lr->setEnabled(true);
}

// Reads line_ directly, because line() would create an object merely to hide it.
void NavMeshPathLine::Hide() {
    if (LineRenderer* lr = line_.get()) lr->setEnabled(false);
}

void NavMeshPathLine::LateUpdate() {
    Transform* dest = destination_.get();
    if (!dest) {
        if (hasPath_) ClearDestination();
        return;
    }
    const Vector3 from = From();
    // Distance counts from the last search, not the last frame: at repathDistance 1, steps of 0.3
    // trigger on the fourth (1.2).
    if (dirty_ || Vector3::Distance(from, searchedFrom_) > repathDistance ||
        Vector3::Distance(dest->position(), searchedTo_) > repathDistance) {
        Recompute();
        return;
    }
    if (hasPath_)
        if (LineRenderer* lr = line_.get()) lr->SetPosition(0, {from.x, from.y + heightAbove, from.z});
}

void NavMeshPathLine::Inspect(Inspector& in) {
    in.Field("destination", destination_);
    in.Field("hasPath", hasPath_);
    in.Field("result", NavmeshPathResultName(lastResult_));
    in.Field("points", static_cast<int>(path_.size()));
}

}  // namespace engine
