/*
 * Turns a frame's queued drawing into GL calls in two phases. During the visit, geometry is copied
 * into shared arrays and each addition leaves an Entry in the queue on top of _queueStack. At
 * render time the walk starts at queue 0, sorts each list by z, and lets neighbouring entries with
 * equal materials grow one batch. Whatever changes the GL state, clip box or target flushes that
 * batch first, so geometry is drawn under the state that held when it was reached. Entries refer
 * to the shared arrays by index, and these indices are good for one frame, until resetFrame()
 * empties the arrays.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RendererView.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// 16-bit indices: a draw call holds at most this many vertices.
constexpr size_t kMaxBatchVertices = 65532;

// Boxes that do not overlap give a size of zero, not a negative one: 0..10 against 20..30 has x0 =
// 20 and x1 = 10, so the width is max(0, -10) = 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.getMinX(), b.getMinX());
    float y0 = std::max(a.getMinY(), b.getMinY());
    float x1 = std::min(a.getMaxX(), b.getMaxX());
    float y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

// Alpha is clamped before it scales the colour, and adding 0.5 before the cast rounds to nearest:
// red 1.0 at alpha 0.5 gives 127.5 + 0.5 = 128.
Color4B premultiplied(const Color4F& c) {
    auto clamp = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    float a = std::clamp(c.a, 0.0f, 1.0f);
    return Color4B(clamp(c.r * a), clamp(c.g * a), clamp(c.b * a), clamp(a));
}

// Overwrites the positions, so a second call on the same array adds its transform to the first.
// The matrix is column-major with the translation in m[12] to m[14]; its bottom row is not
// applied, which suits affine transforms but not perspective.
void transformQuads(V3F_C4B_T2F_Quad* quads, size_t count, const Mat4& transform) {
    const float* m = transform.m;
    for (size_t i = 0; i < count; ++i) {
        for (V3F_C4B_T2F* v : {&quads[i].bl, &quads[i].br, &quads[i].tl, &quads[i].tr}) {
            Vec3 p = v->vertices;
            v->vertices = Vec3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                               m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
        }
    }
}

// A null texture still gets the textured program, with name 0, which in GL means that no texture
// is bound.
RenderMaterial RenderMaterial::forTexture(const Texture2D* texture, const BlendFunc& blend) {
    RenderMaterial m;
    m.texture = texture ? texture->getName() : 0;
    m.program = GLProgramCache::getInstance()->getProgram(GLProgramCache::Kind::POSITION_TEXTURE_COLOR);
    m.blend = blend;
    return m;
}

RenderMaterial RenderMaterial::forColor(const BlendFunc& blend) {
    RenderMaterial m;
    m.program = GLProgramCache::getInstance()->getProgram(GLProgramCache::Kind::POSITION_COLOR);
    m.blend = blend;
    return m;
}

// Queue 0 is the top-level list. It stays at the bottom of the stack, so _queueStack.back() can be
// read without a check.
Renderer::Renderer() {
    _queues.emplace_back();
    _queueStack.push_back(0);
    _projection = Mat4::createOrthographic(0, 1024, 0, 768, -1024, 1024);
}

Renderer::~Renderer() {
    // GL calls need a current context. One test covers both buffers because glDeleteBuffers
    // ignores the name 0.
    if ((_vbo || _ibo) && GLContext::isAvailable()) {
        glstate::bindArrayBuffer(0);
        glstate::bindElementBuffer(0);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
}

// Looks back over at most eight materials: with 20 stored it checks 19 down to 12. A miss may
// append a duplicate, which costs no extra draw call because appendToBatch() compares the
// materials themselves when the indices differ.
uint32_t Renderer::materialIndex(const RenderMaterial& material) {
    // Materials repeat in long runs: check the last ones before searching.
    for (size_t i = _materials.size(); i-- > 0 && i + 8 >= _materials.size();) {
        if (_materials[i] == material) return static_cast<uint32_t>(i);
    }
    _materials.push_back(material);
    return static_cast<uint32_t>(_materials.size() - 1);
}

// Returns an index and not a pointer, since the next addition may move _vertices. For the same
// reason the input must not point into _vertices: the resize would invalidate it before the copy.
uint32_t Renderer::appendVertices(const V3F_C4B_T2F* vertices, size_t count, const Mat4& transform) {
    uint32_t start = static_cast<uint32_t>(_vertices.size());
    _vertices.resize(_vertices.size() + count);
    V3F_C4B_T2F* out = _vertices.data() + start;
    if (transform.isIdentity()) {
        std::memcpy(out, vertices, count * sizeof(V3F_C4B_T2F));
        return start;
    }
    const float* m = transform.m;
    for (size_t i = 0; i < count; ++i) {
        const Vec3& p = vertices[i].vertices;
        out[i].vertices = Vec3(m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                               m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]);
        out[i].colors = vertices[i].colors;
        out[i].texCoords = vertices[i].texCoords;
    }
    return start;
}

// The z is read here, so changing it on the command afterwards does not move it within this frame.
// Only the pointer is stored.
void Renderer::addCommand(RenderCommand* command) {
    if (!command) return;
    Entry e{};
    e.z = command->getGlobalZOrder();
    e.kind = Kind::CUSTOM;
    e.command = command;
    _queues[_queueStack.back()].entries.push_back(e);
}

void Renderer::addCallback(float globalZOrder, std::function<void(Renderer&)> callback) {
    // executeQueue() calls what is stored without testing it, so an empty function has to be
    // refused here.
    if (!callback) return;
    Entry e{};
    e.z = globalZOrder;
    e.kind = Kind::CALLBACK;
    e.group = static_cast<uint32_t>(_callbacks.size());
    _callbacks.push_back(std::move(callback));
    _queues[_queueStack.back()].entries.push_back(e);
}

void Renderer::addQuads(const RenderMaterial& material, const V3F_C4B_T2F_Quad* quads, size_t count,
                        const Mat4& transform, float globalZOrder) {
    if (!quads || count == 0) return;
    Entry e{};
    e.z = globalZOrder;
    e.kind = Kind::QUADS;
    e.material = materialIndex(material);
    e.vertexCount = static_cast<uint32_t>(count * 4);
    // The quads are read as one flat run of count * 4 vertices starting at bl, so the quad struct
    // has to be four packed vertices with bl first.
    e.vertexStart = appendVertices(&quads->bl, count * 4, transform);
    _queues[_queueStack.back()].entries.push_back(e);
}

void Renderer::addTriangles(const RenderMaterial& material, const V3F_C4B_T2F* vertices, size_t vertexCount,
                            const uint16_t* indices, size_t indexCount, const Mat4& transform, float globalZOrder) {
    if (!vertices || !indices || vertexCount == 0 || indexCount == 0) return;
    // Quads can be split later on any multiple of four vertices, but triangles may share vertices
    // across the whole run, so one that is too large is refused whole.
    if (vertexCount > kMaxBatchVertices) {
        log("\n## ERROR::Renderer::addTriangles %zu vertices is more than one draw can hold", vertexCount);
        return;
    }
    Entry e{};
    e.z = globalZOrder;
    e.kind = Kind::TRIANGLES;
    e.material = materialIndex(material);
    e.vertexCount = static_cast<uint32_t>(vertexCount);
    e.vertexStart = appendVertices(vertices, vertexCount, transform);
    // The stored indices count from this run's own first vertex. Its place in a batch is not known
    // before render time, when appendToBatch() adds the base.
    e.indexStart = static_cast<uint32_t>(_indices.size());
    e.indexCount = static_cast<uint32_t>(indexCount);
    for (size_t i = 0; i < indexCount; ++i) {
        // An index past the vertices would read outside the batch: clamp it.
        _indices.push_back(indices[i] < vertexCount ? indices[i] : 0);
    }
    _queues[_queueStack.back()].entries.push_back(e);
}

void Renderer::pushGroup(float globalZOrder, std::function<bool(Renderer&)> onBegin,
                         std::function<void(Renderer&)> onEnd, bool offscreen) {
    uint32_t index = static_cast<uint32_t>(_queues.size());
    _queues.emplace_back();
    _queues.back().onBegin = std::move(onBegin);
    _queues.back().onEnd = std::move(onEnd);
    _queues.back().offscreen = offscreen;
    Entry e{};
    e.z = globalZOrder;
    e.kind = Kind::GROUP;
    e.group = index;
    // The entry goes into the enclosing queue, and only the next line directs additions to the new
    // one. In the other order the group would be listed inside itself and never be reached from
    // the top.
    _queues[_queueStack.back()].entries.push_back(e);
    _queueStack.push_back(index);
}

void Renderer::popGroup() {
    if (_queueStack.size() <= 1) {
        log("\n## ERROR::Renderer::popGroup no group to end");
        return;
    }
    // Only the stack shrinks. The queue stays in _queues because its GROUP entry refers to it by
    // index until the frame ends.
    _queueStack.pop_back();
}

size_t Renderer::getCommandCount() const { return _queues[0].entries.size(); }

// Clearing keeps the capacity of the vertex and index arrays, so a later frame of similar size can
// fill them without allocating. Queue 0 has no begin or end function, so emptying its entries is
// enough; the group queues go away with theirs.
void Renderer::resetFrame() {
    _queues.resize(1);
    _queues[0].entries.clear();
    _queueStack.assign(1, 0);
    _materials.clear();
    _vertices.clear();
    _indices.clear();
    _callbacks.clear();
    _batchVertices.clear();
    _batchIndices.clear();
    _batchMaterial = UINT32_MAX;
}

// Not for use inside a command or callback: the entries being run still hold indices into the
// arrays that this empties.
void Renderer::clearCommands() { resetFrame(); }

// Takes effect when the next frame is set up. A frame already running works with _currentViewport,
// which beginTarget() and endTarget() change.
void Renderer::setViewport(int x, int y, int width, int height) {
    _viewport[0] = x;
    _viewport[1] = y;
    _viewport[2] = width;
    _viewport[3] = height;
    _fixedViewport = true;
}

void Renderer::setProjection(const Mat4& projection) {
    _projection = projection;
    _fixedProjection = true;
}

// The stored values stay until the next frame replaces them. If the director then has no view, the
// viewport is read from GL and the projection remains as it was.
void Renderer::useViewFromDirector() {
    _fixedViewport = false;
    _fixedProjection = false;
}

void Renderer::setUpFrame(bool toScreen) {
    GLint framebuffer = 0;
    // The frame draws into whatever framebuffer is bound on entry, which need not be 0 (on iOS the
    // screen has a framebuffer object of its own). endTarget() needs the name to return to it.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    _currentFramebuffer = static_cast<GLuint>(framebuffer);
    if (!_fixedViewport || !_fixedProjection) {
        int viewport[4];
        Size design;
        if (queryDirectorView(viewport, design)) {
            if (!_fixedViewport) std::copy(viewport, viewport + 4, _viewport);
            if (!_fixedProjection)
                _projection = Mat4::createOrthographic(0, design.width, 0, design.height, -1024, 1024);
        } else if (!_fixedViewport) {
            GLint current[4];
            glGetIntegerv(GL_VIEWPORT, current);
            std::copy(current, current + 4, _viewport);
        }
    }
    std::copy(_viewport, _viewport + 4, _currentViewport);
    glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    _currentProjection = _projection;
    _scissors.clear();
    _targets.clear();
    // glClear respects the scissor box, so a test left on from earlier would confine the clear
    // below to that box.
    glDisable(GL_SCISSOR_TEST);
    glstate::reset();
    if (_clearBeforeRender && toScreen) {
        glClearColor(_clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    if (!_vbo) glGenBuffers(1, &_vbo);
    if (!_ibo) glGenBuffers(1, &_ibo);
}

void Renderer::render() { renderWith(&Renderer::executeQueue); }

void Renderer::renderOffscreen() { renderWith(&Renderer::executeOffscreen); }

// Shared frame of both passes; the member pointer picks the walk and, through the comparison
// below, whether the screen may be cleared.
void Renderer::renderWith(void (Renderer::*execute)(uint32_t)) {
    // A nested call would end in resetFrame() and empty the arrays that the outer walk is still
    // reading.
    if (_rendering) {
        log("\n## ERROR::Renderer::render called while rendering");
        return;
    }
    // The entry of an unended group is already in its parent's queue, so the group still runs.
    // Only the stack is put back, for the next frame's additions.
    if (_queueStack.size() > 1) {
        log("\n## ERROR::Renderer::render %zu groups were not ended", _queueStack.size() - 1);
        _queueStack.assign(1, 0);
    }
    _drawCalls = 0;
    _drawnVertices = 0;
    if (!GLContext::isAvailable()) {
        resetFrame();
        return;
    }
    _rendering = true;
    setUpFrame(execute == &Renderer::executeQueue);
    (this->*execute)(0);
    // The last batch has no later entry to push it out. Targets still open are then ended, so that
    // the framebuffer bound on entry is bound again.
    flush();
    while (!_targets.empty()) endTarget();
    _scissors.clear();
    glDisable(GL_SCISSOR_TEST);
    _rendering = false;
    resetFrame();
}

void Renderer::executeQueue(uint32_t queueIndex) {
    // Entries may be appended to other queues meanwhile: work on a copy.
    std::vector<Entry> entries = std::move(_queues[queueIndex].entries);
    // One linear pass spares the sort when the z values already rise. The sort has to be stable,
    // as equal z means order of arrival: z 0, 1, 0 runs as first, third, second.
    bool sorted = std::is_sorted(entries.begin(), entries.end(),
                                 [](const Entry& a, const Entry& b) { return a.z < b.z; });
    if (!sorted) {
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    }
    for (const Entry& e : entries) {
        switch (e.kind) {
            case Kind::QUADS:
            case Kind::TRIANGLES:
                appendToBatch(e);
                break;
            case Kind::CUSTOM:
                // The pending batch came earlier in the order and must be on the target before
                // foreign code draws over it.
                flush();
                e.command->execute(*this);
                afterOutsideCode();
                break;
            case Kind::CALLBACK: {
                flush();
                // Moved out: the callback may add entries (and callbacks) itself.
                auto callback = std::move(_callbacks[e.group]);
                callback(*this);
                afterOutsideCode();
                break;
            }
            case Kind::GROUP:
                executeGroup(e.group);
                break;
        }
    }
}

// The flush before onBegin keeps earlier geometry out of the state or target that onBegin sets;
// the one before onEnd draws the group's own geometry while that state still holds. No
// afterOutsideCode() follows these two functions, so they have to keep the glstate cache true
// themselves.
void Renderer::executeGroup(uint32_t group) {
    flush();
    // Copied, because a function that calls pushGroup() can grow _queues and move the queue these
    // belong to.
    auto onBegin = _queues[group].onBegin;
    auto onEnd = _queues[group].onEnd;
    if (onBegin && !onBegin(*this)) {
        // Nested groups are reached only through these entries, so they are skipped along with it.
        _queues[group].entries.clear();
        return;
    }
    executeQueue(group);
    flush();
    if (onEnd) onEnd(*this);
}

// Geometry and custom commands found directly in the walked list are passed over. An offscreen
// group is handed to executeGroup() and runs in full, while any other group is only searched,
// without calling its onBegin or onEnd. No flush is needed before a callback, since this walk
// batches nothing and executeGroup() flushes what it batched.
void Renderer::executeOffscreen(uint32_t queueIndex) {
    std::vector<Entry> entries = std::move(_queues[queueIndex].entries);
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.z < b.z; });
    for (const Entry& e : entries) {
        if (e.kind == Kind::CALLBACK) {
            auto callback = std::move(_callbacks[e.group]);
            callback(*this);
            afterOutsideCode();
        } else if (e.kind == Kind::GROUP && _queues[e.group].offscreen) {
            executeGroup(e.group);
        } else if (e.kind == Kind::GROUP) {
            executeOffscreen(e.group);
        }
    }
}

void Renderer::appendToBatch(const Entry& e) {
    // Different indices can name equal materials, so a mismatch is settled by comparing values.
    // UINT32_MAX means that no batch is open and must not be used as an index.
    if (e.material != _batchMaterial && !(_batchMaterial != UINT32_MAX && _materials[e.material] == _materials[_batchMaterial])) {
        flush();
        _batchMaterial = e.material;
    }
    // flush() forgets the material, so it is carried over. With 65000 vertices pending and 600
    // arriving, the sum passes 65532: the pending ones are drawn and the new ones start at index
    // 0.
    if (_batchVertices.size() + e.vertexCount > kMaxBatchVertices) {
        uint32_t material = _batchMaterial;
        flush();
        _batchMaterial = material;
    }
    // A quad run longer than one draw can hold is split on quad boundaries.
    if (e.kind == Kind::QUADS && e.vertexCount > kMaxBatchVertices) {
        // The limit is a multiple of four, so no quad is cut: 80000 vertices become pieces of
        // 65532 and 14468. Each piece fits the limit, so the recursion goes one level deep, and
        // the second piece pushes out the first.
        for (uint32_t done = 0; done < e.vertexCount;) {
            uint32_t part = std::min<uint32_t>(e.vertexCount - done, kMaxBatchVertices);
            Entry piece = e;
            piece.vertexStart = e.vertexStart + done;
            piece.vertexCount = part;
            appendToBatch(piece);
            done += part;
        }
        return;
    }
    // The checks above keep the batch within 65532 vertices, so the highest index is 65531 and the
    // casts to 16 bits lose nothing.
    uint16_t base = static_cast<uint16_t>(_batchVertices.size());
    _batchVertices.insert(_batchVertices.end(), _vertices.begin() + e.vertexStart,
                          _vertices.begin() + e.vertexStart + e.vertexCount);
    if (e.kind == Kind::QUADS) {
        for (uint32_t q = 0; q < e.vertexCount / 4; ++q) {
            uint16_t b = static_cast<uint16_t>(base + q * 4);
            // With corners in the order bl, br, tl, tr these are the triangles bl-br-tl and
            // tr-tl-br, wound the same way. The second quad of a batch gives 4, 5, 6, 7, 6, 5.
            const uint16_t quad[6] = {b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(b + 2),
                                      static_cast<uint16_t>(b + 3), static_cast<uint16_t>(b + 2),
                                      static_cast<uint16_t>(b + 1)};
            _batchIndices.insert(_batchIndices.end(), quad, quad + 6);
        }
    } else {
        for (uint32_t i = 0; i < e.indexCount; ++i) {
            _batchIndices.push_back(static_cast<uint16_t>(base + _indices[e.indexStart + i]));
        }
    }
}

void Renderer::flush() {
    // Runs often with nothing pending, as each state change calls it. Resetting the material here
    // too makes the next entry open a new batch.
    if (_batchIndices.empty() || _batchMaterial == UINT32_MAX || !GLContext::isAvailable()) {
        _batchVertices.clear();
        _batchIndices.clear();
        _batchMaterial = UINT32_MAX;
        return;
    }
    const RenderMaterial& material = _materials[_batchMaterial];
    // Without a program the batch is discarded undrawn and the statistics do not count it.
    if (material.program) {
        // The vertices were transformed when they were added, so the projection is all that is
        // left for the shader to apply.
        material.program->use(_currentProjection);
        glstate::bindTexture2D(material.texture);
        glstate::blendFunc(material.blend);
        glstate::bindArrayBuffer(_vbo);
        glstate::bindElementBuffer(_ibo);
        // Both uploads, and the attribute pointers below, act on the buffers bound just above.
        // Respecifying the whole store each time lets the driver hand out fresh memory instead of
        // waiting for the previous draw to finish with it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchVertices.size() * sizeof(V3F_C4B_T2F)),
                     _batchVertices.data(), GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_batchIndices.size() * sizeof(uint16_t)),
                     _batchIndices.data(), GL_STREAM_DRAW);
        glstate::enableVertexAttribs(ATTRIB_FLAG_ALL);
        const GLsizei stride = sizeof(V3F_C4B_T2F);
        glVertexAttribPointer(ATTRIB_POSITION, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, vertices)));
        // GL_TRUE normalises the bytes for the shader: 255 arrives as 1.0 and 128 as about 0.502.
        glVertexAttribPointer(ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, colors)));
        glVertexAttribPointer(ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(V3F_C4B_T2F, texCoords)));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(_batchIndices.size()), GL_UNSIGNED_SHORT, nullptr);
        ++_drawCalls;
        _drawnVertices += static_cast<unsigned>(_batchVertices.size());
    }
    _batchVertices.clear();
    _batchIndices.clear();
    _batchMaterial = UINT32_MAX;
}

// Code outside the renderer (NanoVG's flush turns the scissor test off) may
// have changed any GL state: the cache forgets it and the clip box is set again.
void Renderer::afterOutsideCode() {
    glstate::reset();
    if (GLContext::isAvailable()) applyScissor();
}

void Renderer::applyScissor() {
    if (_scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& box = _scissors.back();
    // glScissor measures from the lower-left corner of the target, so the boxes on the stack have
    // y pointing up.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(box.origin.x)), static_cast<GLint>(std::floor(box.origin.y)),
              static_cast<GLsizei>(std::ceil(box.size.width)), static_cast<GLsizei>(std::ceil(box.size.height)));
}

void Renderer::pushScissor(const Rect& box) {
    // Geometry already batched belongs to the old box and has to be drawn before the box changes.
    flush();
    Rect clipped = box;
    // glScissor rejects negative sizes with an error and would leave the previous box in force, so
    // they become an empty box.
    clipped.size.width = std::max(0.0f, clipped.size.width);
    clipped.size.height = std::max(0.0f, clipped.size.height);
    // The stack holds boxes already clipped, so comparing with the top one covers all outer ones:
    // 80..150 inside 0..100 is stored as 80..100.
    if (!_scissors.empty()) clipped = intersect(_scissors.back(), clipped);
    _scissors.push_back(clipped);
    if (GLContext::isAvailable()) applyScissor();
}

void Renderer::pushScissorInPoints(const Rect& box) {
    Rect pixels = box;
    // Without a view the box is taken as pixels.
    if (_targets.empty()) designRectToViewPixels(box, pixels);
    pushScissor(pixels);
}

void Renderer::popScissor() {
    if (_scissors.empty()) {
        log("\n## ERROR::Renderer::popScissor no scissor box to remove");
        return;
    }
    flush();
    _scissors.pop_back();
    if (GLContext::isAvailable()) applyScissor();
}

void Renderer::beginTarget(GLuint framebuffer, int width, int height) {
    flush();
    Target saved;
    saved.framebuffer = _currentFramebuffer;
    std::copy(_currentViewport, _currentViewport + 4, saved.viewport);
    saved.projection = _currentProjection;
    // The swap leaves the live stack empty, so the new target starts unclipped, and the outer
    // boxes wait in the saved entry. Because everything is saved per target, targets can nest.
    saved.scissors.swap(_scissors);
    _targets.push_back(std::move(saved));
    _currentFramebuffer = framebuffer;
    _currentViewport[0] = 0;
    _currentViewport[1] = 0;
    _currentViewport[2] = width;
    _currentViewport[3] = height;
    _currentProjection = Mat4::createOrthographic(0, static_cast<float>(width), 0, static_cast<float>(height), -1024, 1024);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
}

void Renderer::endTarget() {
    if (_targets.empty()) {
        log("\n## ERROR::Renderer::endTarget no target to end");
        return;
    }
    // What is pending was meant for the inner target, so it has to be drawn while that framebuffer
    // is still bound.
    flush();
    Target saved = std::move(_targets.back());
    _targets.pop_back();
    _currentFramebuffer = saved.framebuffer;
    std::copy(saved.viewport, saved.viewport + 4, _currentViewport);
    _currentProjection = saved.projection;
    _scissors.swap(saved.scissors);
    glBindFramebuffer(GL_FRAMEBUFFER, _currentFramebuffer);
    glViewport(_currentViewport[0], _currentViewport[1], _currentViewport[2], _currentViewport[3]);
    applyScissor();
}

// The projection is applied when a batch is drawn, not when it is filled, so without the flush
// pending geometry would move with the change. The new value lasts until the target changes or the
// next frame is set up.
void Renderer::setCurrentProjection(const Mat4& projection) {
    flush();
    _currentProjection = projection;
}

void drawColorQuad(Renderer* renderer, const Mat4& transform, const Size& size, const Color4F colors[4],
                   float globalZOrder) {
    const Color4B bytes[4] = {Color4B(colors[0]), Color4B(colors[1]), Color4B(colors[2]), Color4B(colors[3])};
    drawColorQuad(renderer, transform, size, bytes, globalZOrder);
}

void drawColorQuad(Renderer* renderer, const Mat4& transform, const Size& size, const Color4B colors[4],
                   float globalZOrder) {
    if (!renderer) return;
    V3F_C4B_T2F_Quad quad;
    quad.bl.vertices = Vec3(0, 0, 0);
    quad.br.vertices = Vec3(size.width, 0, 0);
    quad.tl.vertices = Vec3(0, size.height, 0);
    quad.tr.vertices = Vec3(size.width, size.height, 0);
    // forColor() blends as premultiplied by default, so straight alpha has to be multiplied in
    // first; otherwise white at alpha 0.5 would be added at full strength.
    quad.bl.colors = premultiplied(colors[0]);
    quad.br.colors = premultiplied(colors[1]);
    quad.tl.colors = premultiplied(colors[2]);
    quad.tr.colors = premultiplied(colors[3]);
    renderer->addQuads(RenderMaterial::forColor(), &quad, 1, transform, globalZOrder);
}

}  // namespace engine
