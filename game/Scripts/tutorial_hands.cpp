/*
 * Animates the tutorial's pointing hand in endless loops: one component circles it, the other
 * circles and then drags it up and down. Both build on CircleTween and kill their running
 * animation before starting another, so a repeated call does not leave two of them moving one
 * hand.
 */
#include "game/Scripts/tutorial_hands.h"

#include <cmath>
#include <numbers>

#include "engine/tween/tweens.h"

namespace {

// Progress p in 0..1 around (centre), starting `radius` to the right, counter-clockwise.
engine::Vector2 CirclePoint(engine::Vector2 centre, float radius, float p) {
    // With centre (100, 50) and radius 40, p = 0.25 gives (100, 90). Progress 0 and 1 give the
    // same point, so a restarting loop shows no jump.
    const float a = 2 * std::numbers::pi_v<float> * p;
    return {centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius};
}

// A tween of p from 0 to 1 that puts the hand on the circle at every step.
engine::Tween CircleTween(const engine::Ref<engine::RectTransform>& hand, engine::Vector2 centre, float radius,
                          float duration) {
    return engine::Tweens::To([] { return 0.0f; },
                              [hand, centre, radius](float p) {
                                  // The reference is resolved at each step, so a hand destroyed in
                                  // the meantime is skipped.
                                  if (engine::RectTransform* h = hand.get()) h->setAnchoredPosition(CirclePoint(centre, radius, p));
                              },
                              1.0f, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(hand.get());
}

}  // namespace

void TutorialHandCircle::PlayCircle() {
    t.Kill();
    engine::RectTransform* h = hand.get();
    if (!h) return;
    // The hand's present position becomes the centre, so the first step moves it out to the rim.
    t = CircleTween(hand, h->anchoredPosition(), radius, duration).SetLoops(-1, engine::LoopType::Restart).SetLink(this);
}

// Leaves the hand where the circle had it, unlike ScreenDragTutHand::Stop.
void TutorialHandCircle::Stop() { t.Kill(); }

void TutorialHandCircle::Inspect(engine::Inspector& in) {
    in.Field("hand", hand, engine::Required);
    in.Field("radius", radius);
    in.Field("duration", duration);
}

void ScreenDragTutHand::OnEnable() {
    // Must come before PlaySequence, which builds its path around startPos.
    if (engine::RectTransform* h = hand.get()) startPos = h->anchoredPosition();
    PlaySequence();
}

void ScreenDragTutHand::PlaySequence() {
    seq.Kill();
    engine::RectTransform* h = hand.get();
    if (!h) return;
    const engine::Ref<engine::RectTransform> target = hand;
    const engine::Vector2 start = startPos;
    // The circle ends one radius to the right of the start, so the hand is put back before the
    // vertical legs, and again before the loop restarts.
    const auto snapBack = [target, start] {
        if (engine::RectTransform* r = target.get()) r->setAnchoredPosition(start);
    };
    // Targets are measured from the start, not from the previous leg. With a distance of 100 the
    // hand goes to +100, -100 and +100, so the later legs cover 200 in the same time as the first
    // covers 100.
    const auto leg = [h, start, this](float dy) {
        return engine::Tweens::AnchorPos(h, {start.x, start.y + dy}, verticalDuration).SetEase(engine::Ease::InOutSine);
    };
    seq = engine::Tweens::Sequence();
    seq.Append(CircleTween(hand, start, circleRadius, circleDuration))
        .AppendCallback(snapBack)
        .Append(leg(verticalDistance))
        .Append(leg(-verticalDistance))
        .Append(leg(verticalDistance))
        .AppendCallback(snapBack)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetTarget(h)
        .SetLink(this);
}

void ScreenDragTutHand::Stop() {
    // Killed first, or the sequence could move the hand away again after the reset.
    seq.Kill();
    if (engine::RectTransform* h = hand.get()) h->setAnchoredPosition(startPos);
}

void ScreenDragTutHand::Inspect(engine::Inspector& in) {
    in.Field("hand", hand, engine::Required);
    in.Field("circleRadius", circleRadius);
    in.Field("circleDuration", circleDuration);
    in.Field("verticalDistance", verticalDistance);
    in.Field("verticalDuration", verticalDuration);
    in.Field("startPos", startPos);
}
