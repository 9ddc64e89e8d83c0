/*
 * Hands out particle systems from a queue filled in advance from one particle file.
 * createPoolForPlist has to name the file first, since later refills reuse that name. A system
 * leaves the pool when it is handed out and is not put back.
 */
#include "tracing/CVParticleManager.h"

#include "engine/scene/ParticleSystem.h"

CVParticleManager* CVParticleManager::create() { return engine::createDefault<CVParticleManager>(); }

CVParticleManager::~CVParticleManager() {
    removeAll();
    if (_lastParticle) _lastParticle->release();
}

void CVParticleManager::fill(int count) {
    for (int i = 0; i < count; ++i) {
        engine::ParticleSystem* system = engine::ParticleSystem::create(_plistName);
        if (!system) return;
        _pool.pushBack(system);
    }
}

void CVParticleManager::createPoolForPlist(int count, const std::string& plist) {
    removeAll();
    _growth = 50;
    _plistName = plist;
    fill(count);
}

engine::ParticleSystem* CVParticleManager::getParticle() {
    if (_pool.empty()) {
        fill(_growth);
        _growth += _growth / 2;
    }
    if (_pool.empty()) return nullptr;
    engine::ParticleSystem* system = _pool.at(0);
    // Retained before the pool drops it. Only the latest one is held this way, until the next
    // request.
    system->retain();
    if (_lastParticle) _lastParticle->release();
    _lastParticle = system;
    _pool.erase(0);
    return system;
}

void CVParticleManager::removeAll() {
    for (engine::ParticleSystem* system : _pool) system->stopSystem();
    _pool.clear();
}
