/*
 * Records drawing into an offscreen frame buffer and shows the result through a sprite this node
 * owns. Opening a pair pushes a renderer group whose callbacks bind and unbind the target, and
 * end() pops it, so nothing touches the texture until the renderer runs the group. The _begun flag
 * keeps one pair open at a time. Saving is queued in the same way, while newImage() reads the
 * buffer at once.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/FrameBuffer.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

namespace engine {

namespace {

// A name inside the writable folder: no absolute path, no ".." segment.
bool isSafeRelativeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound includes name.size() so that an empty last part is handled: "a/" leaves start at
    // 2, find() returns npos and the loop breaks. Whole parts are compared, so "a/../b" is refused
    // but "a..b" passes.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..") return false;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return true;
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, Texture2D::PixelFormat format) {
    return createWith<RenderTexture>([&](RenderTexture* r) { return r->initWithWidthAndHeight(width, height, format); });
}

bool RenderTexture::initWithWidthAndHeight(int width, int height, Texture2D::PixelFormat format) {
    if (!Node::init()) return false;
    if (format != Texture2D::PixelFormat::RGBA8888) {
        log("\n## ERROR::RenderTexture::initWithWidthAndHeight only RGBA8888 targets");
        return false;
    }
    FrameBuffer* frameBuffer = FrameBuffer::create(width, height);
    if (!frameBuffer) {
        log("\n## ERROR::RenderTexture::initWithWidthAndHeight cannot make a %d x %d target", width, height);
        return false;
    }
    // Held for the node's lifetime. The member is set at once, so the destructor drops the
    // reference even if a later step fails.
    frameBuffer->retain();
    _frameBuffer = frameBuffer;
    _width = width;
    _height = height;
    _sprite = Sprite::createWithTexture(frameBuffer->getTexture());
    if (!_sprite) return false;
    _sprite->retain();
    // GL rows start at the bottom; sprites read textures from the top.
    _sprite->setFlippedY(true);
    // The sprite is not a child of this node; visit() draws it by hand.
    _sprite->setParent(nullptr);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Comes after _sprite is set, because the override below centres the sprite: a 200 x 100
    // target puts it at (100, 50).
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    return true;
}

RenderTexture::~RenderTexture() {
    if (_sprite) _sprite->release();
    if (_frameBuffer) _frameBuffer->release();
}

Texture2D* RenderTexture::getTexture() const { return _frameBuffer ? _frameBuffer->getTexture() : nullptr; }

// Resizing the node only moves the sprite to the new centre; the pixel size of the target stays as
// created.
void RenderTexture::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_sprite) _sprite->setPosition(Vec2(size.width / 2.0f, size.height / 2.0f));
}

void RenderTexture::beginWithClearFlags(bool clear, const Color4F& color) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer || !_frameBuffer) return;
    _frameBuffer->prepare();
    if (_begun) {
        log("\n## ERROR::RenderTexture::begin already begun");
        return;
    }
    _begun = true;
    // The queued callback holds its own reference, so the buffer outlives the node if the node is
    // released before the group runs.
    RefPtr<FrameBuffer> target(_frameBuffer);
    renderer->pushGroup(
        _globalZOrder,
        [target, clear, color](Renderer& r) {
            // Prepared again because this runs later than the call that queued it; without a
            // usable target nothing is bound or cleared.
            if (!target->prepare()) return false;
            r.beginTarget(target->getFramebuffer(), target->getWidth(), target->getHeight());
            if (clear) {
                glClearColor(color.r, color.g, color.b, color.a);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
            }
            return true;
        },
        [](Renderer& r) { r.endTarget(); }, true);
}

// Passes no clear, so earlier content stays and the colour argument goes unused.
void RenderTexture::begin() { beginWithClearFlags(false, _clearColor); }

// The member keeps the straight colour for getClearColor(); only the queued clear gets the
// multiplied one. For example (1, 0.5, 0, 0.5) clears to (0.5, 0.25, 0, 0.5).
void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    _clearColor = Color4F(r, g, b, a);
    // Premultiplied like everything drawn into it.
    beginWithClearFlags(true, Color4F(r * a, g * a, b * a, a));
}

void RenderTexture::end() {
    if (!_begun) {
        log("\n## ERROR::RenderTexture::end without begin");
        return;
    }
    _begun = false;
    // No null check is needed for a renderer that stays in place: _begun is set only after one was
    // found.
    Director::getInstance()->getRenderer()->popGroup();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format, bool isRGBA, SaveCallback callback) {
    if (format != ImageFormat::PNG) {
        log("\n## ERROR::RenderTexture::saveToFile only PNG is written: %s", fileName.c_str());
        return false;
    }
    if (!isSafeRelativeName(fileName)) {
        log("\n## ERROR::RenderTexture::saveToFile refused file name %s", fileName.c_str());
        return false;
    }
    // These checks run before queueing so that the caller gets false at once. A true result means
    // only that the save was queued; a later write failure is logged and the callback is not
    // called.
    if (!_frameBuffer || !_frameBuffer->prepare()) {
        log("\n## ERROR::RenderTexture::saveToFile no GL target for %s", fileName.c_str());
        return false;
    }
    std::string path = FileUtils::getInstance()->getWritablePath() + fileName;
    // Keeps the node and its frame buffer alive until the queued callback has read the pixels.
    RefPtr<RenderTexture> self(this);
    Director::getInstance()->getRenderer()->addCallback(_globalZOrder, [self, path, isRGBA, callback](Renderer&) {
        Image* image = self->_frameBuffer->readPixels();
        bool saved = image && image->saveToFile(path, isRGBA);
        if (!saved) log("\n## ERROR::RenderTexture::saveToFile cannot write %s", path.c_str());
        if (saved && callback) callback(self.get(), path);
    });
    return true;
}

Image* RenderTexture::newImage() const { return _frameBuffer ? _frameBuffer->readPixels() : nullptr; }

void RenderTexture::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!_visible || !renderer) return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    // The sprite goes first, so every child is drawn over it, whatever its local order. The dirty
    // flag is forced so that the sprite treats its transform as changed on each visit.
    if (_sprite) _sprite->visit(renderer, _modelViewTransform, flags | FLAGS_TRANSFORM_DIRTY);
    sortAllChildren();
    for (Node* child : _children) child->visit(renderer, _modelViewTransform, flags);
}

}  // namespace engine
