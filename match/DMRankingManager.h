#pragma once
// The deathmatch rank screen "Canvas"/"DMRankings": the player's place on the rank ladder, with
// the neighbouring ranks and their rating thresholds, and the bar of the placement games left.
//
// - The ladder is scene data: entry k of `rankImages`, `rankNames` and `rankElos` is rank k, rank 0
//   (unranked) first, the thresholds ascending. The screen reads only as many ranks as all three
//   lists hold.
// - The rank is worked out once per menu load, when the panel first becomes active, from the saved
//   record's `GameToRank` (G) and `ELO` (R): opening the panel again in the same menu load shows the
//   same values. With no readable record (no file, or a damaged one) the panel keeps what the
//   scene shows.
// - The bar: with placement games left (G >= 1) it fills to (10 - G) / 10 and its label shows G;
//   below 0, which the deathmatch ends reach by counting on, it is full and shows 10 - G; at 0 it
//   is left as the scene has it.
// - The rank: 0 while placement games are left; otherwise the last rank whose threshold R reaches,
//   compared as real numbers, and 0 below the first threshold above rank 0. A rating that is not a
//   number matches no rank, and the rank slots keep what the scene shows.
// - "CurrentRankELO" belongs to the hub's start-up, not to this screen.
// - B has no latch here: in every frame it is held the menu returned to (the two-player hub when
//   `comingFromMP`, else the one-player hub) gets its `alreadyBack` set, then Back() runs, so the
//   same press does not also leave that menu.
#include <optional>
#include <string>
#include <vector>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/Painter2D.h"

class DMRankingManager : public MenuScreen {
public:
    std::vector<platform::SpriteRef> rankImages;
    std::vector<std::string> rankNames;
    std::vector<int> rankElos;
    bool comingFromMP = false;

    /// What the panel shows for a record.
    struct Shown {
        std::optional<float> fill;      // the bar's fill; none: as the scene has it
        std::optional<std::string> xp;  // the bar's label
        std::optional<int> rank;        // none: the rank slots as the scene has them
        int previous = 0;
        int next = 0;
    };
    /// The bar and the rank slots for G placement games left and rating R, on a ladder of the given
    /// thresholds.
    static Shown Work(int gameToRank, float elo, const std::vector<int>& thresholds);

    /// The set-up from the saved record, once per menu load.
    void Awake() override;
    /// B held: the menu returned to gets its latch set, then Back().
    void Update() override;
    /// Back to the menu the screen was opened from.
    void Back();

    static void Reflect(platform::Fields<DMRankingManager>& f);

private:
    std::size_t Ranks() const;
    void ShowRank(const Shown& shown);
    template <class T>
    T* Slot(const char* name) const;
};
