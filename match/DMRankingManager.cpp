/*
 * Works out a player's rank from the saved record and fills the rank screen with it. Awake loads
 * the record, cuts the thresholds to the length the ladder's lists share and passes them to Work,
 * whose result ShowRank writes into the scene's slots. Work touches no scene object, and an
 * optional it leaves empty means that part of the screen stays as it is. Update and Back handle
 * the return to whichever hub `comingFromMP` selects.
 */
#include "match/DMRankingManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "frontend/Data/SaveFile.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace platform;

CARCOMBAT_COMPONENT(DMRankingManager);

namespace {
constexpr int kPlacementGames = 10;
constexpr const char* kSinglePlayerHub = "Selection Menu";
constexpr const char* kTwoPlayerHub = "Selection Menu Multiplayer";
}  // namespace

void DMRankingManager::Reflect(Fields<DMRankingManager>& f) {
    f.field("rankImages", &DMRankingManager::rankImages)
        .field("rankNames", &DMRankingManager::rankNames)
        .field("rankElos", &DMRankingManager::rankElos)
        .field("comingFromMP", &DMRankingManager::comingFromMP)
        .method("Back", &DMRankingManager::Back);
}

DMRankingManager::Shown DMRankingManager::Work(int gameToRank, float elo,
                                               const std::vector<int>& thresholds) {
    Shown shown;
    // Wide enough that 10 - G never overflows, whatever the save holds.
    const std::int64_t g = gameToRank;
    // G = 3 gives a fill of 0.7 and the label "3". G = 12 would give -0.2, which the clamp raises
    // to 0, while the label still says "12".
    if (g >= 1) {
        shown.fill = std::clamp(static_cast<float>(kPlacementGames - g) / kPlacementGames, 0.0f, 1.0f);
        shown.xp = std::to_string(g);
    } else if (g < 0) {
        // G = -4 gives a full bar and the label "14".
        shown.fill = 1.0f;
        shown.xp = std::to_string(kPlacementGames - g);
    }

    // A ladder this short has no neighbouring ranks to show. The bar's values are already set and
    // are returned without a rank.
    if (thresholds.size() < 2) return shown;
    const std::size_t last = thresholds.size() - 1;
    std::size_t k = 0;
    if (g >= 1) {
        k = 0;
    } else if (std::isnan(elo)) {
        // Every comparison with NaN is false, so the loop below would report rank 0; returning
        // here leaves the rank unset instead.
        return shown;
    } else {
        // A double holds every int threshold exactly, which a float cannot for large values.
        const double rating = elo;
        // Entry 0 is never compared, as rank 0 is the fallback. There is no early exit, so the
        // highest index reached wins: with {0, 1000, 1200, 1400} a rating of 1250 gives rank 2,
        // previous 1 and next 3.
        for (std::size_t i = 1; i <= last; ++i) {
            if (rating >= static_cast<double>(thresholds[i])) k = i;
        }
    }
    shown.rank = static_cast<int>(k);
    // Where a neighbour does not exist, its index is 0, so that slot shows rank 0's entry: both
    // slots at rank 0, only the next one at the top.
    if (k == 0) {
        shown.previous = 0;
        shown.next = 0;
    } else if (k == last) {
        shown.previous = static_cast<int>(k - 1);
        shown.next = 0;
    } else {
        shown.previous = static_cast<int>(k - 1);
        shown.next = static_cast<int>(k + 1);
    }
    return shown;
}

std::size_t DMRankingManager::Ranks() const {
    return std::min({rankImages.size(), rankNames.size(), rankElos.size()});
}

// The name may be a path, such as "XP_Icon/XP_Text". A missing child and a missing component both
// give null, so callers test the result; the log key holds the name, so each slot warns
// separately.
template <class T>
T* DMRankingManager::Slot(const char* name) const {
    Transform* child = transform().Find(name);
    T* slot = child != nullptr ? child->gameObject().GetComponent<T>() : nullptr;
    if (slot == nullptr) {
        LogOnce(
            LogLevel::Warning, std::string("dm-rank-slot|") + name,
            std::string("rank screen: no \"") + name + "\" to show; that slot keeps what the scene shows");
    }
    return slot;
}

void DMRankingManager::Awake() {
    std::optional<DataSave> record;
    try {
        record = SaveSystem::LoadPlayer();
    } catch (const SaveLoadError& e) {
        LogWarning(
            std::string("rank screen: the player save cannot be read; the screen keeps its content: ") +
            e.what());
        return;
    }
    if (!record) return;

    if (Ranks() != rankElos.size() || Ranks() != rankNames.size()) {
        LogOnce(
            LogLevel::Warning, "dm-rank-ladder",
            "rank screen: the ladder's images, names and thresholds differ in length; the shortest is used");
    }
    // Cut to the shared length, so a rank from Work is a valid index into all three lists in
    // ShowRank.
    const std::vector<int> thresholds(rankElos.begin(),
                                      rankElos.begin() + static_cast<std::ptrdiff_t>(Ranks()));
    ShowRank(Work(record->GameToRank, record->ELO, thresholds));
}

void DMRankingManager::ShowRank(const Shown& shown) {
    if (shown.fill) {
        if (Image* bar = Slot<Image>("XP_Icon")) bar->SetFillAmount(*shown.fill);
    }
    if (shown.xp) {
        if (Text* label = Slot<Text>("XP_Icon/XP_Text")) label->text = *shown.xp;
    }
    if (!shown.rank) return;
    const auto show = [this](const char* image, const char* label, int rank, bool withName) {
        const auto k = static_cast<std::size_t>(rank);
        if (Image* slot = Slot<Image>(image)) slot->sprite = rankImages[k];
        if (Text* slot = Slot<Text>(label))
            slot->text = withName ? rankNames[k] : std::to_string(rankElos[k]);
    };
    // The current rank shows its name, the neighbours their thresholds.
    show("CurrentRank", "Your current Rank", *shown.rank, true);
    show("PrevRank", "PrevRankELO", shown.previous, false);
    show("NextRank", "NextRankELO", shown.next, false);
}

void DMRankingManager::Update() {
    if (!BackHeld()) return;
    if (comingFromMP) {
        if (auto* hub = FindScreenComponent<SelectionMultiplayerManager>(kTwoPlayerHub))
            hub->alreadyBack = true;
    } else {
        if (auto* hub = FindScreenComponent<SelectionMenuManager>(kSinglePlayerHub)) hub->alreadyBack = true;
    }
    Back();
}

void DMRankingManager::Back() {
    const bool toTwoPlayerHub = comingFromMP;
    // Cleared for the next opening, but put back if the switch fails, so another Back still heads
    // for the same hub.
    comingFromMP = false;
    if (!SwitchTo(toTwoPlayerHub ? kTwoPlayerHub : kSinglePlayerHub)) comingFromMP = toTwoPlayerHub;
}
