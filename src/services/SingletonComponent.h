// Base of a component that exists once per run and survives scene loads.
#pragma once

#include "platform/core/Engine.h"

template <class T>
class SingletonComponent : public engine::Behaviour {
public:
    // The registered component; when none is (or it is gone), the first live T in the loaded scenes.
    static T* Instance() {
        if (!instance) {
            auto found = engine::Engine::Current().FindObjectsOfType<T>();
            instance = found.empty() ? nullptr : found.front();
        }
        return instance.Get();
    }

protected:
    // A copy that is not the instance removes its whole object (at the end of the frame).
    void Awake() override {
        if (Instance() != static_cast<T*>(this)) {
            engine::Destroy(&gameObject());
            return;
        }
        engine::DontDestroyOnLoad(gameObject());
    }

    static inline engine::Ref<T> instance;
};
