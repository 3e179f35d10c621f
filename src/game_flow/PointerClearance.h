// Where a screen marker may sit: as near as it can to where it wants to be, inside its bounds and
// clear of the controls and texts around it.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiLayout.h"

// The point nearest to `wanted` (already inside `bounds`, which limit the marker's centre) at which a
// marker reaching `reach` pixels from its centre on each axis overlaps none of `keepOut`. The marker
// slides out past an edge of what it hits, then past the edges of what that lands it on, and so on;
// when no place is free it stays at `wanted`.
engine::Vec2 ClearOf(engine::Vec2 wanted, const engine::ScreenRect& bounds, const std::vector<engine::ScreenRect>& keepOut,
                     engine::Vec2 reach);
