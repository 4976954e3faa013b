#pragma once
// One row of an online ranking list, as the service sends it: the account, the rounds and seconds
// survived, and the arena where the result was made.
#include <string>
#include <utility>

#include "platform/core/Reflection.h"

struct Record {
    std::string username;
    int score = 0;
    int seconds = 0;
    std::string arena;

    Record() = default;
    Record(std::string username_, int score_, int seconds_, std::string arena_)
        : username(std::move(username_)), score(score_), seconds(seconds_), arena(std::move(arena_)) {}

    bool operator==(const Record&) const = default;

    static void Reflect(platform::Fields<Record>& f) {
        f.field("username", &Record::username)
            .field("score", &Record::score)
            .field("seconds", &Record::seconds)
            .field("arena", &Record::arena);
    }
};
