// The store-review prompt: offered when leaving a cleared stage without an ad. Until the prompt's
// window and schedule exist it shows nothing.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/data/FieldList.h"

class Review : public engine::Behaviour {
public:
    // The run's review prompt, or null.
    static Review* Instange() { return instance.Get(); }

    // Gives the prompt its chance to show.
    virtual void ShowReviewBox() {}

    void Awake() override {
        if (instance) {  // a scene loaded again brings a second copy
            engine::Destroy(&gameObject());
            return;
        }
        instance = this;
        engine::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }

    static void Fields(engine::FieldList<Review>&) {}

private:
    static inline engine::Ref<Review> instance;
};
