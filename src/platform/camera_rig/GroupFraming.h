// How far back an unrotated camera must stand for a sphere to fill a given share of the screen.
#pragma once

namespace engine {

struct GroupFraming {
    // Distance along the view axis from the sphere's centre to the camera, for a camera that sits
    // verticalOffset (world units) above the centre and looks straight ahead. The sphere fills
    // `fraction` of the screen height, or of the width when the width is the narrower view; with a
    // fraction up to 1 the camera also backs off far enough to keep the shifted sphere on screen.
    // radius in world units, fieldOfView vertical in degrees, aspect = width / height. 0 for a point.
    static float Distance(float radius, float verticalOffset, float fieldOfView, float aspect, float fraction);
};

}  // namespace engine
