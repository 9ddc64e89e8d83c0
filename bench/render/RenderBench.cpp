// Draw-list building (visit and batching) and whole frames for the busiest
// screen the app draws: 10,000 ink sprites in a batch node and 600 small
// particle systems in a particle batch node.
#include <benchmark/benchmark.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/GL.h"
#include "engine/render/GLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "host/EGLHeadlessView.h"

using namespace engine;

namespace {

// Measures how long a crowded screen takes to turn into draw commands, and how long a whole frame
// takes including the GL work. Both benchmarks set up the shared headless view, build the same
// node tree and visit it in each pass; one then throws the commands away, the other renders them.
// The tree is never attached to a running scene, so the benchmarks own it and release it
// themselves.
constexpr int kSprites = 10000;
constexpr int kParticleSystems = 600;

// Tried once per process: a failed creation is remembered as null, and BM_WholeFrame1024x768 skips
// itself on it.
EGLHeadlessView* frameView() {
    static EGLHeadlessView* view = [] {
        EGLHeadlessView* v = EGLHeadlessView::create("bench", 1024, 768);
        if (v) {
            v->retain();
            v->setDesignResolutionSize(1024, 768, ResolutionPolicy::NO_BORDER);
            Director::getInstance()->setOpenGLView(v);
        }
        // Added even without a view, because the draw-list benchmark goes on in that case and
        // still loads its data files.
        FileUtils::getInstance()->addSearchPath(CV_BENCH_DATA_DIR);
        return v;
    }();
    return view;
}

// The screen: a batch of sprites spread over the design area and a batch of
// particle systems, each advanced so that it holds its particles.
Node* buildScreen() {
    // A fixed seed gives the same layout for each build, so results can be compared.
    setRandomSeed(1);
    Node* root = Node::create();
    // Survives the pool being emptied below; the caller takes over this reference and must release
    // it.
    root->retain();
    Texture2D* texture = TextureCache::getInstance()->addImage("red8.png");
    SpriteBatchNode* sprites = SpriteBatchNode::createWithTexture(texture, kSprites);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::createWithTexture(texture);
        s->setPosition(static_cast<float>(random01() * 1024), static_cast<float>(random01() * 768));
        s->setRotation(static_cast<float>(random01() * 360));
        s->setScale(0.5f + static_cast<float>(random01()));
        sprites->addChild(s);
    }
    root->addChild(sprites);
    ParticleSystem* first = ParticleSystemQuad::create("burst.plist");
    // The batch needs a texture before any system is added, so the first system is created ahead
    // and reused as number 0. 600 systems of 8 particles need 4800 places, well within 10000.
    ParticleBatchNode* particles = ParticleBatchNode::createWithTexture(first->getTexture(), 10000);
    for (int i = 0; i < kParticleSystems; ++i) {
        ParticleSystem* p = i == 0 ? first : ParticleSystemQuad::create("burst.plist");
        p->setTotalParticles(8);
        p->setEmissionRate(8);
        p->setPosition(static_cast<float>(random01() * 1024), static_cast<float>(random01() * 768));
        // 20 steps of 0.05 s make one second, enough at 8 particles per second to emit all 8.
        for (int k = 0; k < 20; ++k) p->update(0.05f);
        particles->addChild(p);
    }
    root->addChild(particles);
    AutoreleasePool::getInstance()->clear();
    return root;
}

void BM_DrawListBuilding(benchmark::State& state) {
    frameView();
    Node* root = buildScreen();
    Renderer* renderer = Director::getInstance()->getRenderer();
    for (auto _ : state) {
        // The dirty flag makes every pass recompute the transforms, although nothing has moved.
        root->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        benchmark::DoNotOptimize(renderer->getCommandCount());
        // Nothing is rendered here, so the commands would otherwise pile up from pass to pass.
        renderer->clearCommands();
    }
    root->release();
}
BENCHMARK(BM_DrawListBuilding)->Unit(benchmark::kMillisecond);

void BM_WholeFrame1024x768(benchmark::State& state) {
    if (!frameView()) {
        state.SkipWithError("no headless EGL context");
        return;
    }
    Node* root = buildScreen();
    Renderer* renderer = Director::getInstance()->getRenderer();
    for (auto _ : state) {
        root->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        // GL calls may return before the drawing is done; waiting here puts the drawing itself
        // into the measured time.
        glFinish();
    }
    state.counters["draw_calls"] = renderer->getDrawCalls();
    state.counters["vertices"] = renderer->getDrawnVertices();
    root->release();
}
BENCHMARK(BM_WholeFrame1024x768)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
