#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Vector.h"

namespace engine {
class ParticleSystem;
}

// A pool of particle systems made from one particle file: made in advance,
// then in growing batches (50, 75, 112, ...) when it runs empty.
class CVParticleManager : public engine::Ref {
public:
    static CVParticleManager* create();
    bool init() { return true; }
    ~CVParticleManager() override;

    // Replaces the pool by count systems of the file.
    void createPoolForPlist(int count, const std::string& plist);
    // The next system (null when the file gives none).
    engine::ParticleSystem* getParticle();
    // Stops and drops every pooled system.
    void removeAll();

    size_t pooled() const { return _pool.size(); }
    int growth() const { return _growth; }
    const std::string& plistName() const { return _plistName; }

private:
    void fill(int count);

    engine::Vector<engine::ParticleSystem*> _pool;
    std::string _plistName;
    int _growth = 50;
    engine::ParticleSystem* _lastParticle = nullptr;
};
