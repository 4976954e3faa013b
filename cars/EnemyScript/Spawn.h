#pragma once
// Enemy spawn points: a survival manager switches a point's component on, sets its request flag,
// and the point creates one car from its template list in its next frame, facing its look-at
// point, with its spawn door hidden for 6 s while the car drives out. Spawn delivers the
// ordinary enemies of a round, SpawnBoss the bosses.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

/// What the two spawn points share; each names its own template list.
class EnemySpawnPoint : public platform::Component {
public:
    platform::Ref<platform::GameObject> spawnPoint;
    bool spawnValue = false;
    platform::Ref<platform::GameObject> lookAtPoint;
    platform::Ref<platform::GameObject> chiusuraGarage;

    void Start() override { spawnValue = true; }
    void Update() override;
    /// Hides the spawn door for 6 s of game time.
    platform::Routine AbilitaCollisione();

protected:
    virtual const std::vector<platform::TemplateRef>& Templates() const = 0;
};

class Spawn : public EnemySpawnPoint {
public:
    std::vector<platform::TemplateRef> enemies;

    static void Reflect(platform::Fields<Spawn>& f) {
        f.field("enemies", &Spawn::enemies)
            .field("spawnPoint", &Spawn::spawnPoint)
            .field("spawnValue", &Spawn::spawnValue)
            .field("lookAtPoint", &Spawn::lookAtPoint)
            .field("chiusuraGarage", &Spawn::chiusuraGarage);
    }

protected:
    const std::vector<platform::TemplateRef>& Templates() const override { return enemies; }
};

class SpawnBoss : public EnemySpawnPoint {
public:
    std::vector<platform::TemplateRef> enemis;

    static void Reflect(platform::Fields<SpawnBoss>& f) {
        f.field("enemis", &SpawnBoss::enemis)
            .field("spawnPoint", &SpawnBoss::spawnPoint)
            .field("spawnValue", &SpawnBoss::spawnValue)
            .field("lookAtPoint", &SpawnBoss::lookAtPoint)
            .field("chiusuraGarage", &SpawnBoss::chiusuraGarage);
    }

protected:
    const std::vector<platform::TemplateRef>& Templates() const override { return enemis; }
};
