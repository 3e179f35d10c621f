// Makes the tap-to-start image blink: its alpha fades to 0 and back to 1, over and over.
#pragma once

#include "platform/core/Component.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"

class CPushToStart : public engine::Behaviour {
public:
    engine::Ref<engine::Image> m_PushToStart;
    float Speed = 0.8f;  // seconds of each fade

    void Start() override;

    static void Fields(engine::FieldList<CPushToStart>& f);

private:
    void AlphaDownEnd();
    void AlphaUpEnd();
};
