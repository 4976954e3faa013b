#pragma once
// The split-screen kit every two-player match scene carries, checked on the scene loaded in the
// current world: player one's HUD "_UI" in the upper half and player two's "_UI_P2" in the lower
// half, with the objects the two-player managers bind; player one's camera rig with its main and
// rear cameras in the upper half; player two's rig "CameraRigP2" following "Player2" in the lower
// half, its main listener off so that one listener is heard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/Camera/CameraManagerP2.h"
#include "cars/Camera/FollowCameraRig.h"
#include "cars/Input/ButtonToAxis.h"
#include "common/Names.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace splitscreen {

inline const platform::Vector4 kUpperHalf{0.0f, 0.5f, 1.0f, 1.0f};
inline const platform::Vector4 kLowerHalf{0.0f, -0.5f, 1.0f, 1.0f};

/// The camera on the object with this tag, or null.
inline platform::Camera* TaggedCamera(const char* tag) {
    // The front and rear cameras start switched off, and tag look-ups see active objects only,
    // which these are.
    platform::GameObject* o = platform::GameObject::FindWithTag(tag);
    return o != nullptr ? o->GetComponent<platform::Camera>() : nullptr;
}

inline void ExpectHudHalf(const char* root, bool upper) {
    SCOPED_TRACE(root);
    platform::GameObject* hud = platform::GameObject::Find(root);
    ASSERT_NE(hud, nullptr);
    for (const char* path :
         {"Mask", "Mask/RoundCounter", "EnemyCountBackground/enemyCount", "InGameMessages/InGameMessagesText",
          "CountDownMessages/Text", "GameOver", "GameOver/GameOverText"}) {
        EXPECT_NE(hud->transform().Find(path), nullptr) << path;
    }
    platform::Transform* panel = hud->transform().Find("GameOver");
    ASSERT_NE(panel, nullptr);
    const std::vector<platform::Text*> texts =
        panel->gameObject().GetComponentsInChildren<platform::Text>(true);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0]->gameObject().name(), "GameOverText") << "the notice takes the panel's first text";
    EXPECT_TRUE(texts[0]->gameObject().activeSelf()) << "the notice is readable when the panel shows";
    EXPECT_TRUE(texts[0]->enabled());
    // Centred messages sit in the middle of their own half.
    for (const char* path : {"GameOver", "InGameMessages", "CountDownMessages"}) {
        auto* rect = hud->transform().Find(path)->gameObject().GetComponent<platform::RectTransform>();
        ASSERT_NE(rect, nullptr) << path;
        EXPECT_FLOAT_EQ(rect->anchorMin.y, upper ? 0.75f : 0.25f) << path;
        EXPECT_FLOAT_EQ(rect->anchorMax.y, upper ? 0.75f : 0.25f) << path;
    }
}

/// Checks the kit; call it with the scene loaded and before its first frame.
inline void ExpectSplitScreenKit() {
    ExpectHudHalf(names::kUI, true);
    ExpectHudHalf(names::kUIP2, false);
    platform::GameObject* hud2 = platform::GameObject::Find(names::kUIP2);
    ASSERT_NE(hud2, nullptr);
    EXPECT_EQ(hud2->transform().Find("Controllers"), nullptr) << "player two has no on-screen controls";
    EXPECT_EQ(hud2->transform().Find("PausePanel"), nullptr) << "player two pauses through player one's HUD";
    EXPECT_TRUE(hud2->GetComponentsInChildren<ButtonToAxis>(true).empty())
        << "a button there would write player one's table";

    platform::GameObject* rig = platform::GameObject::FindWithTag(names::kCameraPivot);
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetComponent<FollowCameraRig>()->playersTAG, names::kPlayer);
    platform::Camera* main1 = TaggedCamera(names::kMainCamera);
    ASSERT_NE(main1, nullptr);
    EXPECT_EQ(main1->rect, kUpperHalf);
    platform::Transform* rear1 = rig->transform().Find("CameraRear");
    ASSERT_NE(rear1, nullptr);
    EXPECT_EQ(rear1->gameObject().GetComponent<platform::Camera>()->rect, kUpperHalf);

    platform::GameObject* rig2 = platform::GameObject::Find("CameraRigP2");
    ASSERT_NE(rig2, nullptr);
    EXPECT_EQ(rig2->tag(), names::kCameraPivotP2);
    ASSERT_NE(rig2->GetComponent<FollowCameraRig>(), nullptr);
    EXPECT_EQ(rig2->GetComponent<FollowCameraRig>()->playersTAG, names::kPlayer2);
    EXPECT_NE(rig2->GetComponent<CameraManagerP2>(), nullptr);
    for (const char* tag : {names::kMainCameraP2, names::kFrontCameraP2, names::kRearCameraP2}) {
        platform::Camera* camera = TaggedCamera(tag);
        ASSERT_NE(camera, nullptr) << tag;
        EXPECT_EQ(&camera->gameObject().root(), rig2) << tag;
        if (std::string(tag) != names::kFrontCameraP2) {
            EXPECT_EQ(camera->rect, kLowerHalf) << tag;
        }
    }
    EXPECT_FALSE(TaggedCamera(names::kMainCameraP2)->GetComponent<platform::AudioListener>()->enabled());

    int listeners = 0;
    for (platform::AudioListener* l : rig->GetComponentsInChildren<platform::AudioListener>(true))
        listeners += l->enabled() ? 1 : 0;
    for (platform::AudioListener* l : rig2->GetComponentsInChildren<platform::AudioListener>(true))
        listeners += l->enabled() ? 1 : 0;
    EXPECT_EQ(listeners, 1) << "one listener is heard";
}

}  // namespace splitscreen
