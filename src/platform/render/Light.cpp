// Light's field table.
#include "platform/render/Light.h"

#include "platform/data/FieldList.h"

namespace engine {

// Binds three field names to Light's members; the direction comes from the object's rotation
// instead.
void Light::Fields(FieldList<Light>& f) {
    f("color", &Light::color);
    f("intensity", &Light::intensity);
    f("ambient", &Light::ambient);
}

}  // namespace engine
