#pragma once
// Engine services (physics, tweens, animation, audio, UI, rendering) plug into the frame as
// systems. Each is created on first use by World::GetSystem<T>() and called at its moments:
//   frame start -> fixed steps (after FixedUpdate of all) -> Update -> routines and delayed
//   calls -> tweens (AfterRoutines) -> LateUpdate -> AfterLateUpdate (animation, rigs, audio)
//   -> Render -> deferred destroys -> EndOfFrame -> a pending scene load.
namespace engine {

class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Lower runs first among systems at the same moment.
    virtual int order() const { return 0; }
    virtual void OnFrameStart() {}
    virtual void OnFixedStep(float /*dt*/) {}
    virtual void OnAfterRoutines() {}
    virtual void OnAfterLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Before the objects of a scene are torn down for a load, and after the new one is built.
    virtual void OnSceneUnloading() {}
    virtual void OnSceneLoaded() {}

protected:
    friend class World;
    World* world_ = nullptr;
};

}  // namespace engine
