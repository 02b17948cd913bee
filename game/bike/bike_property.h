#pragma once
// A value the bike publishes for its rider, camera and sounds. Readers call it like a getter
// (`bike.localBikeVelocity()`); the bike's own steps assign it, and so may a test that fakes a
// state (`bike.localBikeVelocity = {0, 0, 30}`). It holds a plain value: no allocation, no
// indirection, copied with the component.
namespace Torvik_Pro {

template <class T>
class BikeProperty {
public:
    BikeProperty() = default;
    BikeProperty(const T& v) : value_(v) {}  // NOLINT(google-explicit-constructor)

    const T& operator()() const { return value_; }
    operator const T&() const { return value_; }  // NOLINT(google-explicit-constructor)
    BikeProperty& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    const T& get() const { return value_; }

private:
    T value_{};
};

}  // namespace Torvik_Pro
