/*
 * Keeps a tree of local poses and works out world poses only when they are read. Writes change the
 * local values and call MarkWorldDirty, which stamps the change and flags the subtree; world-space
 * reads go through UpdateWorld, which recomputes from the highest dirty ancestor down. World-space
 * setters first convert their input to local space through the parent. Two rules hold this
 * together: everything below a dirty transform is dirty, and siblingIndex_ equals a child's
 * position in its parent's list.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Divides per axis and gives 0 where the scale is 0, so a flattened axis yields no infinity or
// NaN: (6, 4, 5) by (2, 0, 1) is (3, 0, 5).
Vector3 Divide(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
    return {safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z)};
}

// Rotations that are unit already (almost all of them: products and sets of unit quaternions)
// are kept as they are; the square root and divisions are only paid for one that has drifted
// or was handed in unnormalised. The tolerance keeps drift far below what a pose can show.
Quaternion Unit(const Quaternion& q) {
    // This is the squared length, so 4e-6 here allows the length itself to be off by about 2e-6.
    const float d = Quaternion::Dot(q, q);
    if (d >= 1.0f - 4e-6f && d <= 1.0f + 4e-6f) return q;
    return q.normalized();
}
}  // namespace

// Hierarchy links are rebuilt by the cloner; a copied transform starts unparented.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkWorldDirty() {
    // Stamped before the early return below, because poseVersion must also notice a second write
    // to a transform that is still dirty.
    poseStamp_ = ++gameObject()->world().poseClock_;
    // A transform is only ever cleaned after its parent, so below a dirty one everything is
    // dirty already: the walk stops there (and does not start when this one is dirty).
    if (worldDirty_) return;
    worldDirty_ = true;
    // Clean children wait on a small stack (fewer hard-to-predict turns than climbing back up
    // the tree after every leaf); what does not fit is marked by the stackless walk, so a tree
    // of any depth or width takes no more memory than this frame.
    auto markStackless = [](Transform* root) {
        for (Transform* t = root; t;) {
            // A dirty node's whole subtree is dirty already, so the walk steps past it. The root
            // is exempt from the test because it is handed in clean and must be marked.
            if (t != root && t->worldDirty_) {
                t = t->NextInTreeAfterChildren(root);
                continue;
            }
            t->worldDirty_ = true;
            t = t->NextInTree(root);
        }
    };
    // With 40 clean children, 32 wait here and the other 8 are marked at once, each with its
    // subtree.
    constexpr int kPending = 32;
    Transform* pending[kPending];
    int count = 0;
    auto queueChildren = [&](const Transform* t) {
        for (Transform* c : t->children_) {
            if (c->worldDirty_) continue;
            if (count < kPending) {
                pending[count++] = c;
            } else {
                markStackless(c);
            }
        }
    };
    queueChildren(this);
    while (count > 0) {
        // Popping frees the slot before the children are queued, so a chain with one child per
        // level never needs more than one slot.
        Transform* t = pending[--count];
        t->worldDirty_ = true;
        queueChildren(t);
    }
}

uint64_t Transform::poseVersion() const {
    // A clean transform has had no write to it or above it since its world pose was computed
    // (any such write marks it dirty), so the newest stamp is still the one taken then.
    if (!worldDirty_) return worldVersion_;
    uint64_t newest = poseStamp_;
    // Reads the answer without cleaning anything. With stamps 5 here, 9 on the parent and 7 above
    // it the version is 9, the same number ComputeWorldFromParent would store.
    for (const Transform* t = parent_; t; t = t->parent_) newest = std::max(newest, t->poseStamp_);
    return newest;
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    // Up to the highest dirty ancestor leaving a trail, then down the trail: any depth, no
    // recursion and no allocation.
    downLink_ = nullptr;
    const Transform* top = this;
    // The first clean ancestor ends the climb, since nothing above a clean transform can be dirty.
    // For dirty A over B over this one, the links become A to B to this, and the poses are
    // computed in that order. The null link set on this transform ends the trail, and links left
    // by earlier calls are overwritten on the way up.
    while (top->parent_ && top->parent_->worldDirty_) {
        top->parent_->downLink_ = top;
        top = top->parent_;
    }
    for (const Transform* t = top; t; t = t->downLink_) t->ComputeWorldFromParent();
}

// The parent must be clean already, as its cached world values are used directly.
void Transform::ComputeWorldFromParent() const {
    if (parent_) {
        worldRotation_ = Unit(parent_->worldRotation_ * localRotation_);
        // Scales multiply per axis, so the skew that a rotated child would get under an unevenly
        // scaled parent is not represented.
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
        // The local position is scaled, then rotated, then moved. Under an unrotated parent at
        // (10, 0, 0) with scale 2, local (1, 0, 0) becomes (12, 0, 0).
        worldPosition_ = parent_->worldPosition_ + parent_->worldRotation_ * Vector3::Scale(parent_->worldScale_, localPosition_);
        worldVersion_ = std::max(poseStamp_, parent_->worldVersion_);  // the parent is clean here
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldPosition_ = localPosition_;
        worldVersion_ = poseStamp_;
    }
    worldDirty_ = false;
}

// Steps through the subtree of `root` parent first: the first child if there is one, else whatever
// follows this node. Null means the subtree is finished.
Transform* Transform::NextInTree(const Transform* root) const {
    if (!children_.empty()) return children_.front();
    return NextInTreeAfterChildren(root);
}

Transform* Transform::NextInTreeAfterChildren(const Transform* root) const {
    // Climbs until a node has a next sibling. Stopping at `root` before its siblings are looked at
    // keeps the walk inside the subtree.
    for (const Transform* t = this; t != root && t->parent_; t = t->parent_) {
        const std::vector<Transform*>& siblings = t->parent_->children_;
        if (t->siblingIndex_ + 1 < siblings.size()) return siblings[t->siblingIndex_ + 1];
    }
    return nullptr;
}

// Updates only the list and the index; SetParent sets the child's parent_ itself.
void Transform::AddChild(Transform* child) {
    child->siblingIndex_ = children_.size();
    children_.push_back(child);
}

void Transform::RenumberChildren(size_t from) {
    for (size_t i = from; i < children_.size(); ++i) children_[i]->siblingIndex_ = i;
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::setLocalRotation(const Quaternion& q) {
    localRotation_ = Unit(q);
    MarkWorldDirty();
}

void Transform::setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }

void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    localRotation_ = Unit(q);
    MarkWorldDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

void Transform::setPosition(const Vector3& p) {
    if (parent_) {
        // For a parent at (10, 0, 0) with scale 2 and no rotation, world (12, 0, 0) is stored as
        // local (1, 0, 0).
        setLocalPosition(parent_->InverseTransformPoint(p));
    } else {
        setLocalPosition(p);
    }
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    if (parent_) {
        // World rotation is parent times local, so the parent's inverse has to stand on the left.
        setLocalRotation(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        setLocalRotation(q);
    }
}

void Transform::setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

// Both values are converted through the parent and then marked once, where separate setters would
// stamp and mark twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (parent_) {
        localPosition_ = parent_->InverseTransformPoint(p);
        localRotation_ = Unit(Quaternion::Inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = Unit(q);
    }
    MarkWorldDirty();
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward(); }
Vector3 Transform::right() const { return rotation() * Vector3::right(); }
Vector3 Transform::up() const { return rotation() * Vector3::up(); }

void Transform::setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f, Vector3::up(), rotation())); }

void Transform::setUp(const Vector3& u) {
    // A vector shorter than about 1e-5 gives no usable direction, so the rotation stays as it was.
    if (u.sqrMagnitude() < 1e-10f) return;
    // Built from the world up axis, not from the current rotation, so any earlier turn about the
    // up axis is lost.
    setRotation(Quaternion::FromToRotation(Vector3::up(), u));
}

void Transform::setRight(const Vector3& r) {
    if (r.sqrMagnitude() < 1e-10f) return;
    setRotation(Quaternion::FromToRotation(Vector3::right(), r));
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    UpdateWorld();
    return worldPosition_ + worldRotation_ * Vector3::Scale(worldScale_, p);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: move back, rotate back, divide by scale. On an axis
    // with scale 0 the result is 0, whatever the input.
    return Divide(Quaternion::Inverse(worldRotation_) * (p - worldPosition_), worldScale_);
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }

Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

// Applies rotation and scale but no position, while TransformDirection leaves out scale too. With
// scale 2 and no rotation, (1, 0, 0) becomes (2, 0, 0) here and stays (1, 0, 0) there.
Vector3 Transform::TransformVector(const Vector3& v) const {
    UpdateWorld();
    return worldRotation_ * Vector3::Scale(worldScale_, v);
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    UpdateWorld();
    return Divide(Quaternion::Inverse(worldRotation_) * v, worldScale_);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return Matrix4x4::TRS(worldPosition_, worldRotation_, worldScale_);
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::Self) {
        // The delta follows this transform's own axes but is not scaled, so its length is in world
        // units.
        setPosition(position() + TransformDirection(delta));
    } else {
        setPosition(position() + delta);
    }
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the transform's own axes; on the left, as below, it
        // turns about the world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self) {
        setLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        setRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion q = Quaternion::AngleAxis(angle, axis);
    const Vector3 p = position();
    const Quaternion r = rotation();
    // The position circles the point and the orientation turns by the same rotation. A half turn
    // about the up axis through (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPositionAndRotation(point + q * (p - point), q * r);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    setRotation(Quaternion::LookRotation(worldPosition - position(), worldUp, rotation()));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) { LookAt(target.position(), worldUp); }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuses this transform itself or anything below it as the new parent; a cycle would make
    // every loop that climbs parent_ endless. A null parent passes and makes this a root.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) {
            Log::Warning("Cannot parent " + path() + " under its own descendant");
            return;
        }
    }
    // The world pose must be read before relinking, since afterwards it would be derived through
    // the new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    // Has to come before AddChild, which overwrites the siblingIndex_ that RemoveChild uses to
    // find the entry.
    if (parent_) parent_->RemoveChild(this);
    parent_ = newParent;
    if (parent_) parent_->AddChild(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = Unit(Quaternion::Inverse(parent_->rotation()) * wr);
            // World scale 6 under a parent of scale 2 is stored as 3. Where the parent's scale is
            // 0 the local scale becomes 0.
            localScale_ = Divide(ws, parent_->lossyScale());
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed in both cases: either the local values were rewritten or the same local values now
    // hang under another parent.
    MarkWorldDirty();
    if (GameObject* go = gameObject()) go->world().OnActivationChanged(go);
}

void Transform::RemoveChild(Transform* child) {
    const size_t i = child->siblingIndex_;
    // Checks the stored index against the list, so a transform that is not a child here changes
    // nothing.
    if (i >= children_.size() || children_[i] != child) return;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    // Only the entries that moved up need new numbers: removing B from A, B, C, D gives C index 1
    // and D index 2.
    RenumberChildren(i);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Warning("Child index " + std::to_string(index) + " out of range for " + path() + " (" +
                     std::to_string(childCount()) + " children)");
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

// Each part of the path is matched against direct children only, and the first child of that name
// wins. An empty path returns this transform, and "Rider/" finds the same as "Rider".
Transform* Transform::Find(std::string_view pathText) const {
    const Transform* current = this;
    while (!pathText.empty()) {
        const size_t slash = pathText.find('/');
        const std::string_view part = pathText.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        pathText.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Unparented transforms report 0, whatever their stored index.
int Transform::GetSiblingIndex() const { return parent_ ? static_cast<int>(siblingIndex_) : 0; }

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(siblingIndex_));
    // Clamped after the removal, so the index counts places among the other siblings. In A, B, C,
    // moving A to 1 gives B, A, C, and an index of 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
    parent_->RenumberChildren(0);
}

void Transform::SetAsLastSibling() {
    // The full child count is one past the last place, and SetSiblingIndex clamps it.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// Works from the back so that no remaining child needs renumbering. Each child keeps its world
// pose, and the loop ends because SetParent takes the child out of the list.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

std::string Transform::path() const {
    // Built backwards and turned round once: a deep chain costs its length, not its square.
    std::string reversed;
    // For "Bike/Rider/Hips" the buffer grows to "spiH/rediR/ekiB" before it is turned round.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t != this) reversed += '/';
        const std::string& name = t->gameObject() ? t->gameObject()->name() : std::string();
        reversed.append(name.rbegin(), name.rend());
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

// Reports only the stored local pose; the world values are derived from it.
void Transform::Inspect(Inspector& in) {
    in.Field("localPosition", localPosition_);
    in.Field("localRotation", localRotation_);
    in.Field("localScale", localScale_);
}

}  // namespace engine
