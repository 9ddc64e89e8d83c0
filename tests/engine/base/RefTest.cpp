/*
 * Follows reference counts through the autorelease pool, the containers and RefPtr, with a probe
 * that adds one to a counter when it is destroyed. An object made with new starts with a count of
 * one, which the test has to release or hand to the pool.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Map.h"
#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace {

// The counter is borrowed and must outlive the probe; null means that destruction is not counted.
struct Probe : engine::Ref {
    explicit Probe(int* destroyed = nullptr) : destroyed(destroyed) {}
    ~Probe() override {
        if (destroyed) ++*destroyed;
    }
    bool init() { return true; }
    int* destroyed;
};

TEST(Ref, PoolDrainReleasesAutoreleasedObjectsOnce) {
    int destroyed = 0;
    auto* kept = new Probe(&destroyed);
    kept->autorelease();
    kept->retain();
    auto* dropped = new Probe(&destroyed);
    dropped->autorelease();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(kept));
    // Draining takes one reference from each: `kept` goes from 2 to 1 through its extra retain,
    // `dropped` from 1 to 0.
    engine::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, CreateWithReturnsNullWhenInitFails) {
    // A failed init yields null, so callers test the result and never see a half-built object.
    EXPECT_EQ(engine::createWith<Probe>([](Probe*) { return false; }), nullptr);
    Probe* p = engine::createDefault<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(engine::AutoreleasePool::getInstance()->contains(p));
    engine::AutoreleasePool::getInstance()->clear();
}

TEST(Ref, VectorAndMapRetainTheirElements) {
    int destroyed = 0;
    auto* a = new Probe(&destroyed);
    auto* b = new Probe(&destroyed);
    {
        engine::Vector<Probe*> v;
        v.pushBack(a);
        v.pushBack(b);
        v.pushBack(a);
        // One reference from new and one for each of its two entries: duplicates are retained
        // separately.
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_TRUE(v.eraseObject(a));  // first occurrence only
        // The list is now b, a.
        EXPECT_EQ(v.getIndex(a), 1);
        engine::Vector<Probe*> copy = v;
        // Owner, list and copy: copying a vector retains its elements again but does not clone
        // them.
        EXPECT_EQ(b->getReferenceCount(), 3u);

        engine::Map<std::string, Probe*> m;
        m.insert("x", a);
        EXPECT_EQ(a->getReferenceCount(), 4u);  // list, copy, map and owner
        m.insert("x", b);                      // replacing releases a
        EXPECT_EQ(a->getReferenceCount(), 3u);
        EXPECT_EQ(m.at("missing"), nullptr);
    }
    // Leaving the block destroyed the containers, which gave back their references; the one from
    // new remains.
    EXPECT_EQ(a->getReferenceCount(), 1u);
    EXPECT_EQ(b->getReferenceCount(), 1u);
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, RefPtrReleasesWhatItReplaces) {
    int destroyed = 0;
    auto* a = new Probe(&destroyed);
    {
        engine::RefPtr<Probe> holder(a);
        // Gives up the reference from new, leaving the holder's own as the last.
        a->release();
        EXPECT_EQ(a->getReferenceCount(), 1u);
        // The assignment retains the new probe, raising it to 2, and releases the old one, which
        // dies here.
        holder = new Probe(&destroyed);
        EXPECT_EQ(destroyed, 1);
        holder->release();  // the holder is now the only owner
    }
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
