// The blink as a chain of alpha tweens, each started by the one before.
#include "front_end/CPushToStart.h"

#include "platform/data/FieldList.h"
#include "platform/ui/UiTweens.h"

using namespace engine;

// Blinks an image by a chain of alpha fades in which each completion callback starts the next,
// down then up, until the image reference or the component's own Ref tests null.
void CPushToStart::Start() {
    if (m_PushToStart) FadeAlpha(*m_PushToStart, 0.0f, Speed).OnComplete([self = Ref<CPushToStart>(this)] {
        if (self) self->AlphaDownEnd();
    });
}

void CPushToStart::AlphaDownEnd() {
    if (m_PushToStart) FadeAlpha(*m_PushToStart, 1.0f, Speed).OnComplete([self = Ref<CPushToStart>(this)] {
        if (self) self->AlphaUpEnd();
    });
}

// Mirrors the fade of Start but hands back to AlphaDownEnd, which closes the loop.
void CPushToStart::AlphaUpEnd() {
    if (m_PushToStart) FadeAlpha(*m_PushToStart, 0.0f, Speed).OnComplete([self = Ref<CPushToStart>(this)] {
        if (self) self->AlphaDownEnd();
    });
}

void CPushToStart::Fields(engine::FieldList<CPushToStart>& f) {
    f("m_PushToStart", &CPushToStart::m_PushToStart);
    f("Speed", &CPushToStart::Speed);
}
