/*
 * Puts a copy of a sprite list in a reference-counted holder; adding to the caller's list
 * afterwards leaves this one unchanged.
 */
#include "platform/CVVectorSprite.h"

#include "engine/scene/Sprite.h"

CVVectorSprite* CVVectorSprite::create(const engine::Vector<engine::Sprite*>& sprites) {
    return engine::createWith<CVVectorSprite>([&](CVVectorSprite* list) { return list->init(sprites); });
}

bool CVVectorSprite::init(const engine::Vector<engine::Sprite*>& sprites) {
    _sprites = sprites;
    return true;
}
