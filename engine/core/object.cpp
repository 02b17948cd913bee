/*
 * Gives each object an id and an anchor, the shared cell through which handles reach it, and
 * clears that anchor when the object goes. While a clone is made, a context maps the anchors of
 * the sources to new ones reserved for their copies.
 */
#include "engine/core/object.h"

#include <atomic>
#include <unordered_map>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextObjectId{1};
// Per thread, so cloning on one thread does not redirect handles copied on another.
thread_local CloneContext* t_activeClone = nullptr;
}  // namespace

Object::Object() : id_(g_nextObjectId++), anchor_(std::make_shared<ObjectAnchor>()) { anchor_->object = this; }

Object::Object(const Object& other) : name_(other.name_), id_(g_nextObjectId++) {
    if (CloneContext* ctx = CloneContext::active()) anchor_ = ctx->AnchorFor(&other);
    if (!anchor_) anchor_ = std::make_shared<ObjectAnchor>();
    anchor_->object = this;
}

Object::~Object() { markDestroyed(); }

void Object::markDestroyed() {
    if (anchor_ && anchor_->object == this) anchor_->object = nullptr;
}

void Object::AdoptAnchor(std::shared_ptr<ObjectAnchor> anchor) {
    if (!anchor) return;
    markDestroyed();
    anchor_ = std::move(anchor);
    anchor_->object = this;
}

struct CloneContext::Impl {
    std::unordered_map<const ObjectAnchor*, std::shared_ptr<ObjectAnchor>> map;
};

// Contexts form a stack through previous_, so they must end in reverse order of creation.
CloneContext::CloneContext() : impl_(std::make_unique<Impl>()), previous_(t_activeClone) { t_activeClone = this; }

CloneContext::~CloneContext() { t_activeClone = previous_; }

CloneContext* CloneContext::active() { return t_activeClone; }

void CloneContext::Map(const Object* source) {
    if (!source) return;
    impl_->map.emplace(source->anchor().get(), std::make_shared<ObjectAnchor>());
}

std::shared_ptr<ObjectAnchor> CloneContext::Remap(const std::shared_ptr<ObjectAnchor>& source) const {
    if (!source) return source;
    auto it = impl_->map.find(source.get());
    // A target outside the cloned tree keeps its own anchor, so the copied handle still refers to
    // the original.
    return it == impl_->map.end() ? source : it->second;
}

std::shared_ptr<ObjectAnchor> CloneContext::AnchorFor(const Object* source) const {
    if (!source) return nullptr;
    auto it = impl_->map.find(source->anchor().get());
    return it == impl_->map.end() ? nullptr : it->second;
}

}  // namespace engine
