#pragma once
// Events with listeners bound in the scene kept apart from listeners added at run time: game code
// removes only what it added itself, and a scene's wiring survives RemoveAllListeners. A listener
// bound to an object does nothing once that object is destroyed. Invoke runs a snapshot, so a
// listener may add or remove listeners (even itself) safely. The list is copied only when a
// change meets a snapshot still being run; otherwise it is changed where it is, so a game that
// adds and removes its listeners every order cycle does not allocate once the list has grown.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

using ListenerId = uint64_t;

namespace detail {
ListenerId NextListenerId();
}

template <class... Args>
class Event {
public:
    using Fn = std::function<void(Args...)>;

    Event() : listeners_(std::make_shared<List>()) {}
    // A copy is deep, so a cloned template's listeners point at the clone's components.
    Event(const Event& other) : listeners_(std::make_shared<List>(*other.listeners_)) {}
    Event& operator=(const Event& other) {
        if (this != &other) listeners_ = std::make_shared<List>(*other.listeners_);
        return *this;
    }

    // Run-time listeners.
    template <class T>
    void AddListener(T* owner, void (T::*method)(Args...)) { Add(MakeMethod(owner, method, false)); }
    ListenerId AddListener(Fn fn) { return Add(MakeFn(nullptr, std::move(fn), false)); }
    ListenerId AddListener(const Object* owner, Fn fn) { return Add(MakeFn(owner, std::move(fn), false)); }

    // Removes every run-time copy of that method on that owner.
    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        const Key key = KeyOf(method);
        const Object* o = static_cast<const Object*>(owner);
        RemoveIf([&](const Listener& l) {
            return !l.persistent && l.isMethod && l.key == key && l.owner.get() == o;
        });
    }
    void RemoveListener(ListenerId id) {
        RemoveIf([&](const Listener& l) { return !l.persistent && l.id == id; });
    }
    void RemoveAllListeners() {
        RemoveIf([](const Listener& l) { return !l.persistent; });
    }

    // Scene-bound listeners, set by scene builders.
    template <class T>
    void AddPersistentListener(T* owner, void (T::*method)(Args...)) { Add(MakeMethod(owner, method, true)); }
    ListenerId AddPersistentListener(const Object* owner, Fn fn) { return Add(MakeFn(owner, std::move(fn), true)); }

    int GetPersistentEventCount() const { return Count(true); }
    int runtimeListenerCount() const { return Count(false); }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = listeners_;
        for (const Listener& l : *snapshot) {
            if (l.hasOwner) {
                Object* o = l.owner.get();
                if (!o) continue;  // bound object is gone
                if (l.isMethod) {
                    l.thunk(o, l.key, args...);
                    continue;
                }
            }
            if (l.fn) l.fn(args...);
        }
    }

private:
    using Key = std::array<unsigned char, 16>;
    struct Listener {
        Ref<Object> owner;
        bool hasOwner = false;
        bool persistent = false;
        bool isMethod = false;
        Key key{};
        void (*thunk)(Object*, const Key&, Args...) = nullptr;
        Fn fn;
        ListenerId id = 0;
    };
    using List = std::vector<Listener>;

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key));
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    template <class T>
    static Listener MakeMethod(T* owner, void (T::*method)(Args...), bool persistent) {
        Listener l;
        l.owner = static_cast<Object*>(owner);
        l.hasOwner = true;
        l.persistent = persistent;
        l.isMethod = true;
        l.key = KeyOf(method);
        l.thunk = [](Object* o, const Key& k, Args... a) {
            void (T::*m)(Args...);
            std::memcpy(&m, k.data(), sizeof(m));
            (static_cast<T*>(o)->*m)(a...);
        };
        return l;
    }
    static Listener MakeFn(const Object* owner, Fn fn, bool persistent) {
        Listener l;
        if (owner) {
            l.owner = const_cast<Object*>(owner);
            l.hasOwner = true;
        }
        l.persistent = persistent;
        l.fn = std::move(fn);
        return l;
    }
    // The list to change: this one, unless an Invoke further up the stack is running it.
    List& Writable() {
        if (listeners_.use_count() > 1) listeners_ = std::make_shared<List>(*listeners_);
        return *listeners_;
    }
    ListenerId Add(Listener l) {
        l.id = detail::NextListenerId();
        const ListenerId id = l.id;
        Writable().push_back(std::move(l));
        return id;
    }
    template <class Pred>
    void RemoveIf(Pred pred) {
        bool any = false;
        for (const Listener& l : *listeners_) any = any || pred(l);
        if (any) std::erase_if(Writable(), pred);
    }
    int Count(bool persistent) const {
        int n = 0;
        for (const Listener& l : *listeners_) n += (l.persistent == persistent) ? 1 : 0;
        return n;
    }

    std::shared_ptr<List> listeners_;
};


}  // namespace engine
