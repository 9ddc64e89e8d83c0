/*
 * Puts ink on a tracing layer, runs a success game on it, and feeds the game scripted touches,
 * tilts and frames. A letter's curves are sampled into screen points, the points become nodes in
 * the layer's ink list, and play() connects the game to the event dispatcher and the scheduler
 * until stop() undoes that. The touch and tilt helpers only dispatch events; time passes when the
 * director is stepped, which drag() does once per move. SetUp() and TearDown() surround each test
 * with a registered recording Java side, reset shared state and a fixed random seed.
 */
#include "GamesFixture.h"

#include <fstream>
#include <iterator>

#include "engine/base/LogCapture.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Sprite.h"
#include "letters/SvgReader.h"
#include "model/TracingModel.h"
#include "platform/CVDrawNode.h"
#include "platform/CVSound.h"
#include "platform/CVSystemContext.h"

namespace {

// Only the address is used, as a non-null activity handle; the value is not read.
const char gActivity = 0;
constexpr int kTagSpriteInk = 6794;
constexpr int kTagLineInk = 6792;
constexpr int kInkZ = 2000;

// p holds four control points as x, y pairs, eight floats in all. At t = 0.5 their weights are
// 1/8, 3/8, 3/8 and 1/8.
engine::Vec2 cubicPoint(const float* p, float t) {
    const float u = 1.0f - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0] + b * p[2] + c * p[4] + d * p[6], a * p[1] + b * p[3] + c * p[5] + d * p[7]};
}

}  // namespace

FakeTracingLayer::~FakeTracingLayer() {
    // stop() uses _game without a check, so it may run only while a game is held.
    if (_game) stop();
}

engine::Vector<engine::Node*> FakeTracingLayer::userTracedNodesOnPoint(const engine::Vec2& point) {
    engine::Vector<engine::Node*> found;
    for (engine::Node* node : ink) {
        // A line node's position is only an offset from where its segment was drawn, so the last
        // point has to be added to find it.
        const engine::Vec2 at = node->getPosition() + (node->getTag() == kTagLineInk
                                                           ? static_cast<CVDrawNode*>(node)->getLastPos()
                                                           : engine::Vec2::ZERO);
        if (std::abs(at.x - point.x) <= 30.0f && std::abs(at.y - point.y) <= 30.0f) found.pushBack(node);
    }
    return found;
}

void FakeTracingLayer::placeSprites(const std::vector<engine::Vec2>& points) {
    for (const engine::Vec2& point : points) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize({20.0f, 20.0f});
        sprite->setPosition(point);
        addChild(sprite, kInkZ, kTagSpriteInk);
        ink.pushBack(sprite);
    }
}

void FakeTracingLayer::placeLines(const std::vector<engine::Vec2>& points) {
    // Each pair of neighbours makes one line: n points give n - 1 lines, and fewer than two give
    // none.
    for (size_t i = 1; i < points.size(); ++i) {
        CVDrawNode* line = CVDrawNode::create();
        line->drawSegment(points[i - 1], points[i], 2.0f, engine::Color4F(0, 0, 1, 1));
        addChild(line, kInkZ, kTagLineInk);
        ink.pushBack(line);
    }
}

// Call it only while no game is held: _game is overwritten without giving back the reference of an
// earlier one.
void FakeTracingLayer::play(TracingLayerSuccessProtocol* game) {
    _game = game;
    _game->retain();
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_game->useAccelerometer()) {
        engine::Device::setAccelerometerEnabled(true);
        _accelerometer = engine::EventListenerAcceleration::create([this](engine::Acceleration* sample, engine::Event*) {
            if (_game) _game->didAccelerate(*sample);
        });
        dispatcher->addEventListenerWithSceneGraphPriority(_accelerometer, this);
    }
    _touches = engine::EventListenerTouchAllAtOnce::create();
    _touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { _game->onTouchesBegan(t, e); };
    _touches->onTouchesMoved = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { _game->onTouchesMoved(t, e); };
    // The layer hands a cancelled touch to the game as an ended one.
    _touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event* e) { _game->onTouchesEnded(t, e); };
    // This copies the handler, so it must come after onTouchesEnded is set.
    _touches->onTouchesCancelled = _touches->onTouchesEnded;
    dispatcher->addEventListenerWithSceneGraphPriority(_touches, this);
    // Comes before the schedule, so that no update reaches a game that has not started.
    _game->start();
    if (!_game->isAutoUpdate()) {
        schedule([this](float dt) { _game->updateEngine(dt); }, 1.0f / 60.0f, "FakeTracingLayer::update");
    }
}

// Frames and events are cut off first, since their callbacks use _game and the touch ones do not
// check it for null. Only then is the game quit and its reference given back.
void FakeTracingLayer::stop() {
    unschedule("FakeTracingLayer::update");
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    if (_accelerometer) dispatcher->removeEventListener(_accelerometer);
    if (_touches) dispatcher->removeEventListener(_touches);
    _accelerometer = nullptr;
    _touches = nullptr;
    _game->quit();
    _game->release();
    _game = nullptr;
}

std::vector<engine::Vec2> letterPoints(const std::string& letter, float spacing) {
    const std::string path = std::string(CV_RESOURCE_DIR) + "/base/svg-cursive-fr/cursive-" + letter + ".svg";
    std::ifstream file(path);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<engine::Vec2> points;
    const auto image = SvgReader::parse(text);
    if (!image || image->shapes.empty()) {
        ADD_FAILURE() << "no letter model in " << path << " (the build generates it)";
        return points;
    }
    // The canvas (y down) centred on the 1024 x 768 screen (y up).
    const engine::Vec2 origin(312.0f, 584.0f);
    for (const SvgShape& shape : image->shapes) {
        for (const SvgPath& path : shape.paths) {
            // Far off the screen, so that the first point of each path is kept.
            engine::Vec2 last(-1e9f, -1e9f);
            for (int segment = 0; segment < path.segmentCount(); ++segment) {
                // Neighbouring segments share an end point, so each starts 6 floats after the one
                // before, while cubicPoint reads 8.
                const float* p = &path.pts[static_cast<size_t>(segment) * 6];
                for (int step = 0; step <= 100; ++step) {
                    const engine::Vec2 q = cubicPoint(p, static_cast<float>(step) / 100.0f);
                    // The canvas corner (0, 0) lands on (312, 584), and (400, 400) on (712, 184).
                    const engine::Vec2 screen(origin.x + q.x, origin.y - q.y);
                    // Measured in a straight line from the last point kept, so gaps within a path
                    // are at least the spacing, and the sample repeated where two segments join
                    // drops out.
                    if (screen.distance(last) < spacing) continue;
                    points.push_back(screen);
                    last = screen;
                }
            }
        }
    }
    return points;
}

void GamesTest::SetUp() {
    ScreenTest::SetUp();
    for (const char* picture : {"ui/hand.png", "ui/hand-left.png", "ui/ipadmini.png", "ui/touch-gesture-point.png"}) {
        writePicture(picture, 8, 8);
    }
    side.setKnowsEveryMethod(true);
    engine::registerJavaSide(&side);
    CVSystemContext::shared()->setActivity(engine::JavaObject{&gActivity});
    TracingModel::resetForTests();
    engine::Device::reset();
    engine::setRandomSeed(7);
}

void GamesTest::resetScene() {
    // This gives back the test's references only. A game still being played is also held by its
    // layer, whose destructor quits it.
    _kept.clear();
    director()->reset();
    layer = nullptr;
}

void GamesTest::TearDown() {
    resetScene();
    TracingModel::resetForTests();
    engine::Device::reset();
    {
        engine::LogCapture quiet;
        // The activity is cleared while the Java side is still registered, and the log is captured
        // for this block alone.
        CVSystemContext::shared()->setActivity(engine::JavaObject{});
    }
    engine::registerJavaSide(nullptr);
    ScreenTest::TearDown();
}

FakeTracingLayer* GamesTest::layerWithLetter(const std::string& letter, float spacing) {
    engine::Scene* scene = engine::Scene::create();
    layer = FakeTracingLayer::create();
    scene->addChild(layer);
    director()->runWithScene(scene);
    director()->step(0.0);
    layer->placeSprites(letterPoints(letter, spacing));
    return layer;
}

void GamesTest::down(int id, float x, float y) { director()->getEventDispatcher()->handleTouchesBegin({id}, {x}, {y}); }
void GamesTest::move(int id, float x, float y) { director()->getEventDispatcher()->handleTouchesMove({id}, {x}, {y}); }
void GamesTest::up(int id, float x, float y) { director()->getEventDispatcher()->handleTouchesEnd({id}, {x}, {y}); }
void GamesTest::cancel(int id, float x, float y) {
    director()->getEventDispatcher()->handleTouchesCancel({id}, {x}, {y});
}

void GamesTest::drag(int id, const engine::Vec2& from, const engine::Vec2& to, double seconds,
                     const std::function<void()>& afterFrame) {
    // At least one move and one frame, even for 0 s; 0.5 s gives 30. The caller sends the down and
    // the up.
    const int frames = std::max(1, static_cast<int>(seconds * 60.0 + 0.5));
    for (int i = 1; i <= frames; ++i) {
        const engine::Vec2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        move(id, at.x, at.y);
        director()->step(1.0 / 60.0);
        if (afterFrame) afterFrame();
    }
}

void GamesTest::tilt(double x, double y) { director()->getEventDispatcher()->dispatchAcceleration(x, y, -1.0, 0.0); }

size_t GamesTest::soundsPlayed() const {
    return side.callsTo("org.vexa.tools.CVAudio", "playPool").size() +
           side.callsTo("org.vexa.tools.CVAudio", "playSound").size();
}

// Ink that has left the layer is included, so the result has the order and size of the ink list
// and two snapshots can be compared.
std::vector<engine::Vec2> GamesTest::inkPositions() const {
    std::vector<engine::Vec2> positions;
    for (engine::Node* node : layer->ink) positions.push_back(node->getPosition());
    return positions;
}
