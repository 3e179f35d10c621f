// The asset types by name, for headers that hold assets without loading them (Assets.h has them whole).
#pragma once

#include <memory>

namespace engine {

struct Template;
struct Sprite;
using TemplatePtr = std::shared_ptr<const Template>;
using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
