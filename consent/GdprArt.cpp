/*
 * Builds the sprites and background the consent views share, placing each at a fraction of the
 * visible size. The nodes are added to the given parent and the returned struct only points at
 * them, so its pointers must not be used after the parent drops them.
 */
#include "consent/GdprArt.h"
#include "core/SafeareaManager.h"
#include "engine/director/Director.h"
#include "engine/nodes/ColorRect.h"

namespace {

eng::Sprite* addImage(eng::Node* parent, const char* image, eng::Vec2 position)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(image);
    sprite->setPosition(position);
    parent->addChild(sprite, GdprArt::kArtZ);
    // The parent's reference keeps the sprite alive once the local RefPtr goes, so a raw pointer
    // can be returned.
    return sprite;
}

} // namespace

eng::Vec2 GdprArt::at(float fx, float fy)
{
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    return {win.width * fx, win.height * fy};
}

GdprArt GdprArt::addTo(eng::Node* parent)
{
    GdprArt art;
    art.board = addImage(parent, "res/gdpr/board.webp", at(0.5f, 0.5f));
    art.title = addImage(parent, "res/gdpr/title_gdpr.webp", at(0.5f, 0.72f));
    art.content = addImage(parent, "res/gdpr/content_gdpr.webp", at(0.5f, 0.58f));
    return art;
}

void GdprArt::addBackground(eng::Node* parent, eng::Color4B color)
{
    const eng::Size win = eng::Director::getInstance()->getVisibleSize();
    const eng::Vec2 scale = SafeareaManager::getInstance()->getBgScale();
    eng::RefPtr<eng::ColorRect> background = eng::ColorRect::create(color, win);
    background->setPosition(at(0.5f, 0.5f));
    background->setScale(scale.x, scale.y);
    parent->addChild(background);
}
