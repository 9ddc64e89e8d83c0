#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Vertex.h"

namespace engine {

class GLProgram;
class Texture2D;

// What a run of geometry is drawn with; equal materials batch into one draw call.
struct RenderMaterial {
    GLuint texture = 0;
    GLProgram* program = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;

    bool operator==(const RenderMaterial& o) const {
        return texture == o.texture && program == o.program && blend == o.blend;
    }
    bool operator!=(const RenderMaterial& o) const { return !(*this == o); }

    // The textured material of a texture (position-texture-colour program).
    static RenderMaterial forTexture(const Texture2D* texture, const BlendFunc& blend);
    // Untextured geometry with per-vertex colours.
    static RenderMaterial forColor(const BlendFunc& blend = BlendFunc::ALPHA_PREMULTIPLIED);
};

// Collects the drawing of one frame and runs it in draw order: commands sorted
// by global z, then order of arrival; consecutive geometry with the same
// material is drawn in one call. Geometry is copied (transformed into the
// frame's coordinates) when it is added, so nodes may change or go away
// before the frame is rendered. Without a GL context render() drops everything.
class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Visit time.
    void addCommand(RenderCommand* command);
    // A function the renderer keeps until it ran at its place in the draw order.
    void addCallback(float globalZOrder, std::function<void(Renderer&)> callback);
    void addQuads(const RenderMaterial& material, const V3F_C4B_T2F_Quad* quads, size_t count,
                  const Mat4& transform, float globalZOrder = 0.0f);
    void addTriangles(const RenderMaterial& material, const V3F_C4B_T2F* vertices, size_t vertexCount,
                      const uint16_t* indices, size_t indexCount, const Mat4& transform, float globalZOrder = 0.0f);
    // Everything added until popGroup() forms one group that runs as a unit at
    // its place (global z) in the enclosing list, between onBegin and onEnd.
    // When onBegin answers false the group is skipped (and onEnd not called).
    // An offscreen group draws into a target of its own (a render texture):
    // it runs also when the screen is not drawn.
    void pushGroup(float globalZOrder, std::function<bool(Renderer&)> onBegin,
                   std::function<void(Renderer&)> onEnd, bool offscreen = false);
    void popGroup();
    size_t getGroupDepth() const { return _queueStack.size() - 1; }

    void render();
    // Runs only what draws into offscreen targets (render textures) and the
    // callbacks (which read those targets back); the screen is left as it
    // was. For frames nobody looks at.
    void renderOffscreen();
    void clearCommands();
    // Entries of the top-level list (commands, geometry runs, groups).
    size_t getCommandCount() const;

    // The frame's target: viewport in pixels and the projection of design units.
    // Set explicitly they stay fixed; otherwise each frame takes them from the
    // director's GL view (design resolution, viewport), or the framebuffer size.
    void setViewport(int x, int y, int width, int height);
    void setProjection(const Mat4& projection);
    void useViewFromDirector();
    const Mat4& getProjection() const { return _projection; }
    void setClearColor(const Color4F& color) { _clearColor = color; }
    const Color4F& getClearColor() const { return _clearColor; }
    // Whether render() clears the frame before drawing (default true).
    void setClearBeforeRender(bool clear) { _clearBeforeRender = clear; }

    // Render time (inside commands): draws the pending batch now.
    void flush();
    // Scissor boxes in pixels of the current target; a nested box is the
    // intersection with the enclosing one.
    void pushScissor(const Rect& box);
    // The same with a box in design units (the director's view maps them to
    // pixels; inside a render texture a unit is a pixel).
    void pushScissorInPoints(const Rect& box);
    void popScissor();
    bool isScissorEnabled() const { return !_scissors.empty(); }
    Rect getScissorBox() const { return _scissors.empty() ? Rect::ZERO : _scissors.back(); }
    // Switches the target (render textures): binds the framebuffer, sets a
    // w x h viewport with its own projection, suspends the scissor stack.
    void beginTarget(GLuint framebuffer, int width, int height);
    void endTarget();
    void setCurrentProjection(const Mat4& projection);

    // Statistics of the last render().
    unsigned getDrawCalls() const { return _drawCalls; }
    unsigned getDrawnVertices() const { return _drawnVertices; }

private:
    enum class Kind : uint8_t { QUADS, TRIANGLES, CUSTOM, CALLBACK, GROUP };
    struct Entry {
        float z;
        Kind kind;
        uint32_t material;  // index into _materials
        uint32_t vertexStart, vertexCount;
        uint32_t indexStart, indexCount;
        RenderCommand* command;
        uint32_t group;  // group queue, or callback index
    };
    struct Queue {
        std::vector<Entry> entries;
        std::function<bool(Renderer&)> onBegin;
        std::function<void(Renderer&)> onEnd;
        bool offscreen = false;
    };
    struct Target {
        GLuint framebuffer;
        int viewport[4];
        Mat4 projection;
        std::vector<Rect> scissors;
    };

    uint32_t materialIndex(const RenderMaterial& material);
    uint32_t appendVertices(const V3F_C4B_T2F* vertices, size_t count, const Mat4& transform);
    void executeQueue(uint32_t queue);
    // Offscreen groups and callbacks of a queue, looking inside the others.
    void executeOffscreen(uint32_t queue);
    void executeGroup(uint32_t group);
    void renderWith(void (Renderer::*execute)(uint32_t));
    void appendToBatch(const Entry& entry);
    void applyScissor();
    void afterOutsideCode();
    void setUpFrame(bool toScreen);
    void resetFrame();

    std::vector<Queue> _queues;
    std::vector<uint32_t> _queueStack;
    std::vector<RenderMaterial> _materials;
    std::vector<V3F_C4B_T2F> _vertices;
    std::vector<uint16_t> _indices;
    std::vector<std::function<void(Renderer&)>> _callbacks;

    // The batch being built at render time.
    std::vector<V3F_C4B_T2F> _batchVertices;
    std::vector<uint16_t> _batchIndices;
    uint32_t _batchMaterial = UINT32_MAX;
    GLuint _vbo = 0;
    GLuint _ibo = 0;

    bool _fixedViewport = false;
    bool _fixedProjection = false;
    int _viewport[4] = {0, 0, 1024, 768};
    Mat4 _projection;
    Mat4 _currentProjection;
    GLuint _currentFramebuffer = 0;
    int _currentViewport[4] = {0, 0, 1024, 768};
    Color4F _clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool _clearBeforeRender = true;
    std::vector<Rect> _scissors;
    std::vector<Target> _targets;
    unsigned _drawCalls = 0;
    unsigned _drawnVertices = 0;
    bool _rendering = false;
};

// Queues a w x h rectangle at the node's origin with one colour per corner
// (bottom-left, bottom-right, top-left, top-right; straight alpha).
void drawColorQuad(Renderer* renderer, const Mat4& transform, const Size& size, const Color4B colors[4],
                   float globalZOrder = 0.0f);
void drawColorQuad(Renderer* renderer, const Mat4& transform, const Size& size, const Color4F colors[4],
                   float globalZOrder = 0.0f);

}  // namespace engine
