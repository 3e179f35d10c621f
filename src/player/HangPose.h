// The pose the character hangs in from a block, kept by the respawn singleton, so that a continue
// puts it back hanging from the block as it hung: the holding limb at the block, the body below it.
#pragma once

class CPlayer;

// While a limb holds the block that a continue would start from, keeps every body's pose relative
// to that block (called after each physics step).
void RememberHang(const CPlayer& player);
// Puts the bodies back as they hung from the continue's block; false when no pose of it is kept.
bool PutBackHanging(CPlayer& player);
