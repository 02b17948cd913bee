#pragma once
// The components one callback (Update, FixedUpdate, LateUpdate, or all of them for application
// events) is sent to, in execution order, while the callbacks themselves add and remove
// components: a removal during a walk leaves a hole filled in after it, and an addition waits
// until the outermost walk of this list has ended, so a component never runs in the walk that
// created it. The frame keeps one list per callback with only the components whose type
// overrides it, so the empty default methods are never called.
#include <algorithm>
#include <vector>

namespace engine {

class Component;

class BehaviourList {
public:
    using Before = bool (*)(const Component*, const Component*);
    explicit BehaviourList(Before before) : before_(before) {}

    void Add(Component* c) {
        if (walking_ > 0) {
            pending_.push_back(c);
            return;
        }
        FillHoles();
        members_.insert(std::upper_bound(members_.begin(), members_.end(), c, before_), c);
    }

    void Remove(const Component* c) {
        auto it = std::find(members_.begin(), members_.end(), c);
        if (it != members_.end()) {
            if (walking_ > 0) {
                *it = nullptr;
                holes_ = true;
            } else {
                members_.erase(it);
            }
        }
        pending_.erase(std::remove(pending_.begin(), pending_.end(), c), pending_.end());
    }

    template <class Fn>
    void ForEach(Fn&& fn) {
        ++walking_;
        // Index loop: the vector does not grow during a walk, but a hole may appear anywhere.
        for (size_t i = 0; i < members_.size(); ++i)
            if (Component* c = members_[i]) fn(c);
        if (--walking_ == 0) Settle();
    }

    size_t size() const { return members_.size() + pending_.size(); }

private:
    void FillHoles() {
        if (!holes_ || walking_ > 0) return;
        members_.erase(std::remove(members_.begin(), members_.end(), nullptr), members_.end());
        holes_ = false;
    }
    void Settle() {
        FillHoles();
        if (pending_.empty()) return;
        for (Component* c : pending_) members_.insert(std::upper_bound(members_.begin(), members_.end(), c, before_), c);
        pending_.clear();
    }

    Before before_;
    std::vector<Component*> members_;
    std::vector<Component*> pending_;
    int walking_ = 0;
    bool holes_ = false;
};

}  // namespace engine
