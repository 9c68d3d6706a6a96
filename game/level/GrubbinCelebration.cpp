/*
 * Runs a timed scene for groups of enemies as a chain of coroutines. TriggerCelebration starts the
 * chain, which waits, switches the listed enemies off one per frame, waits again and then hands
 * over to CelebrationSequence. That routine walks the groups in list order, with the start and end
 * lists raised around them. enemyGroups is shared by the stages and gets pruned on the way, so no
 * stage uses a reference into it after a wait.
 */
#include "game/level/GrubbinCelebration.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/HandleCodec.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/Grubbin.hpp"

namespace game {

void EnemiesGroup::Reflect(engine::FieldSet<EnemiesGroup>& f) {
    f.Field("enemiesAI", &EnemiesGroup::enemiesAI)
        .Field("parents", &EnemiesGroup::parents)
        .Field("childrenToActivate", &EnemiesGroup::childrenToActivate)
        .Field("onThisGroupHappen", &EnemiesGroup::onThisGroupHappen);
}

void GrubbinCelebration::Reflect(engine::TypeBuilder<GrubbinCelebration>& t) {
    t.Field("enemyGroups", &GrubbinCelebration::enemyGroups)
        .Field("delayBeforeDeactivatingGrubbins", &GrubbinCelebration::delayBeforeDeactivatingGrubbins)
        .Field("delayBeforeGroupActivation", &GrubbinCelebration::delayBeforeGroupActivation)
        .Field("delayBetweenGroups", &GrubbinCelebration::delayBetweenGroups)
        .Field("onCelebrationStart", &GrubbinCelebration::onCelebrationStart)
        .Field("onCelebrationEnd", &GrubbinCelebration::onCelebrationEnd);
    t.Method("TriggerCelebration", &GrubbinCelebration::TriggerCelebration);
}

void GrubbinCelebration::TriggerCelebration() {
    StartCoroutine(DisableAllEnemiesAndStartCelebration());
}

engine::Routine GrubbinCelebration::DisableAllEnemiesAndStartCelebration() {
    co_await engine::Wait::Seconds(delayBeforeDeactivatingGrubbins);
    // Awaited, so the second delay begins only once the last enemy has been handled. With the
    // default delays and ten enemies to disable, the groups start about 1.1 seconds plus ten
    // frames after the trigger.
    co_await DisableAllEnemyScripts();
    co_await engine::Wait::Seconds(delayBeforeGroupActivation);
    StartCoroutine(CelebrationSequence());
}

engine::Routine GrubbinCelebration::DisableAllEnemyScripts() {
    for (size_t g = 0; g < enemyGroups.size(); ++g) {
        // Indexes, not iterators: the lists may be pruned while this routine waits.
        for (size_t i = enemyGroups[g].enemiesAI.size(); i-- > 0;) {
            // Fetched afresh on each pass, because the previous pass may have waited a frame.
            // Counting down makes the erase below harmless to the walk: in [A, dead, C], C is
            // handled first, erasing index 1 shifts only C, and A is still found at index 0.
            auto& list = enemyGroups[g].enemiesAI;
            if (i >= list.size()) continue;
            EnemyAI* enemy = list[i].get();
            if (!enemy || !enemy->gameObject().activeInHierarchy()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                continue;
            }
            // A crushed Grubbin stays in the list with its script running, and costs no frame
            // because the loop moves on before the wait. Other enemy types fail the cast and are
            // disabled.
            if (const auto* walker = dynamic_cast<const Grubbin*>(enemy);
                walker && walker->state == Grubbin::EnemyState::crushed)
                continue;
            enemy->SetEnabled(false);
            co_await engine::Wait::NextFrame();
        }
    }
}

engine::Routine GrubbinCelebration::CelebrationSequence() {
    onCelebrationStart.Invoke();
    for (size_t g = 0; g < enemyGroups.size(); ++g) {
        ProcessEnemyGroup(enemyGroups[g]);
        // The pause follows the last group too: at 0.25 seconds, three groups start at 0, 0.25 and
        // 0.5, and the end list is raised at 0.75.
        co_await engine::Wait::Seconds(delayBetweenGroups);
    }
    onCelebrationEnd.Invoke();
}

void GrubbinCelebration::ProcessEnemyGroup(const EnemiesGroup& group) {
    for (const auto& parent : group.parents) {
        if (!parent) continue;
        // Only the renderer goes off. The parent object stays active, so objects placed under it
        // can still be shown.
        if (auto* look = parent->GetComponent<engine::SpriteRenderer>()) look->SetEnabled(false);
    }
    for (const auto& child : group.childrenToActivate)
        if (child) child->SetActive(true);
    // A copy: the group's own calls may change the groups.
    engine::EventList<> raised = group.onThisGroupHappen;
    raised.Invoke();
}

}  // namespace game
