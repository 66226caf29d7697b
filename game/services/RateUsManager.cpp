#include "game/services/RateUsManager.h"

#include "engine/io/PreferenceStore.h"
#include "engine/scene/Engine.h"
#include "engine/ui/Toggle.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManagerData.h"
#include "game/menu/PlayerStats.h"
#include "game/services/ServiceHelpers.h"

void RateUsManager::OnEnable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnRateUsInit.Add(this, &RateUsManager::Init);
    }
}

void RateUsManager::OnDisable() {
    if (GameEvents *hub = GameEvents::current.Get()) {
        hub->OnRateUsInit.Remove(this, &RateUsManager::Init);
    }
}

void RateUsManager::OnDestroy() {
    // Only the prompt's own closing paths clear the flag; a prompt that goes with its scene while
    // open (opened by a back button as the menu loads) would otherwise leave it set for good.
    if (isInit) {
        GameManagerData::RateUsActive = false;
    }
}

void RateUsManager::Init() {
    playerdata = PlayerStats::playerStats;
    if (PreferenceStore::Shared().HasKey(PlayerStats::DONT_KEY)) {
        Owner()->GetEngine().Destroy(Owner());
        return;
    }
    PlayerStats *player = playerdata.Get();
    if (!player) {
        return;
    }
    // 0, negative, NaN and infinite thresholds never match a count.
    double first_time = GameManagerData::RateUsFirstTimeShow.load();
    if (first_time > 0 && first_time == static_cast<double>(player->level_completed) && !isInit) {
        OpenPrompt();
    }
    if (player->external_later_init) {
        OpenPrompt();
    }
    if (player->low_rate_init) {
        OpenPrompt();
    }
}

void RateUsManager::OpenPrompt() {
    isInit = true;
    GameManagerData::RateUsActive = true;
    if (SceneObject *root = RateUsPopUp.Get()) {
        root->SetActive(true);
    }
}

std::int32_t RateUsManager::LevelProgress() {
    return PreferenceStore::Shared().GetInt(PlayerStats::LEVEL_PROGRESS_KEY, 0);
}

PlayerStats *RateUsManager::Player() const {
    if (PlayerStats *player = playerdata.Get()) {
        return player;
    }
    return PlayerStats::playerStats.Get();
}

void RateUsManager::RecordLowRate() {
    // The store commits every change before it returns: that is the flush.
    std::int32_t count = LevelProgress();
    PreferenceStore::Shared().SetInt(PlayerStats::LOW_RATE_KEY, count);
    if (PlayerStats *player = Player()) {
        player->Low_rate_level = count;
    }
}

void RateUsManager::BeginNeverAsk(Behaviour &stage, const Ref<Toggle> &toggle, double delay) {
    RaiseOnHub(&GameEvents::RateUsDontAsk);
    if (Toggle *box = toggle.Get()) {
        box->SetIsOn(true);
    }
    stage.Invoke("DontAskAgain", delay);
}

void RateUsManager::ClosePrompt(SceneObject *root) {
    if (root) {
        root->SetActive(false);
    }
    GameManagerData::RateUsActive = false;
}
