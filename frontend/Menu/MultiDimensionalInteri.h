#pragma once
// One list of integers, so that a scene can store a list of integer lists: the car shop's
// `matIndex[i].intArray` names the body material slots of car i that take the paint colour.
#include <vector>

#include "platform/core/Reflection.h"

struct MultiDimensionalInteri {
    std::vector<int> intArray;

    static void Reflect(platform::Fields<MultiDimensionalInteri>& f) {
        f.field("intArray", &MultiDimensionalInteri::intArray);
    }
};
