#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class Sprite;
}

// A reference-counted list of sprites (each retained while listed), for the
// engine's reference-counted containers.
class CVVectorSprite : public engine::Ref {
public:
    static CVVectorSprite* create(const engine::Vector<engine::Sprite*>& sprites);
    // The list becomes a copy of the sprites; those held before are released.
    bool init(const engine::Vector<engine::Sprite*>& sprites);

    const engine::Vector<engine::Sprite*>& getSprites() const { return _sprites; }

private:
    engine::Vector<engine::Sprite*> _sprites;
};
