#pragma once
// Pointing hands that show the gesture a tutorial hint asks for, moved by tweens on the hand's
// anchored position (canvas units). TutorialHandCircle circles the hand around where it stands
// (a tap hint); ScreenDragTutHand circles it once, then drags it up and down (a drag hint).
// Each starts whenever its component is enabled, from wherever the hand is at that moment, and
// keeps running while hidden: only Stop or the next enable ends it.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/vector2.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

class TutorialHandCircle : public engine::Component {
public:
    engine::Ref<engine::RectTransform> hand;
    float radius = 80;
    float duration = 1.2f;  // one full turn

    void PlayCircle();
    void Stop();

    void OnEnable() override { PlayCircle(); }
    void Inspect(engine::Inspector& in) override;

private:
    engine::Tween t;
};

class ScreenDragTutHand : public engine::Component {
public:
    engine::Ref<engine::RectTransform> hand;
    float circleRadius = 50;
    float circleDuration = 1.2f;
    float verticalDistance = 60;
    float verticalDuration = 0.6f;

    void Stop();

    void OnEnable() override;
    void Inspect(engine::Inspector& in) override;

private:
    void PlaySequence();

    engine::Vector2 startPos;
    engine::Sequence seq;
};
