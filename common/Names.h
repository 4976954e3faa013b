#pragma once
// The names every subsystem looks things up by: tags, object names, axis names, game modes and
// scene names. They are the game's own strings, so they live in one place and are spelled once.

namespace names {

// Car tags.
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kPlayer2 = "Player2";
inline constexpr const char* kPlayerIgnore = "PlayerIgnore";
inline constexpr const char* kPlayerIgnore2 = "PlayerIgnore2";
inline constexpr const char* kEnemy = "Enemy";
inline constexpr const char* kAlly = "Ally";

// Match tags and objects.
inline constexpr const char* kRaceManagerTag = "Racemanager";
inline constexpr const char* kRaceManager = "RaceManager";
inline constexpr const char* kSpawnTag = "Spawn";
inline constexpr const char* kStartSpawnPointsBlue = "startSpawnPointsBlue";
inline constexpr const char* kStartSpawnPointsRed = "startSpawnPointsRed";
inline constexpr const char* kWaypoint = "Waypoint";
inline constexpr const char* kCheckPoint = "CheckPoint";
inline constexpr const char* kFinishline = "Finishline";
inline constexpr const char* kBrakeZone = "BrakeZone";
inline constexpr const char* kPath = "Path";
inline constexpr const char* kCheckPointContainer = "CheckPoint Container";
inline constexpr const char* kCentralPoint = "CentralPoint";

// Camera tags.
inline constexpr const char* kMainCamera = "MainCamera";
inline constexpr const char* kCameraFront = "CameraFront";
inline constexpr const char* kCameraRear = "CameraRear";
inline constexpr const char* kCameraPivot = "CameraPivot";
inline constexpr const char* kMainCameraP2 = "MainCameraP2";
inline constexpr const char* kFrontCameraP2 = "FrontCameraP2";
inline constexpr const char* kRearCameraP2 = "RearCameraP2";
inline constexpr const char* kCameraPivotP2 = "CameraPivotP2";

// Surfaces, props and projectiles.
inline constexpr const char* kTerreno = "Terreno";
inline constexpr const char* kNotWalkable = "NotWalkable";
/// The tag of plain scenery (walls, kerbs, blocks) that has no surface of its own.
inline constexpr const char* kDefaultTag = "Default";
inline constexpr const char* kTree = "Tree";
inline constexpr const char* kWoodFence = "WoodFence";
inline constexpr const char* kDynamic = "Dynamic";
inline constexpr const char* kDistruttibile = "Distruttibile";
inline constexpr const char* kProiettile = "Proiettile";
inline constexpr const char* kBullet = "Bullet";

// Pick-up tags: the items whose assets may be looked up on their pick-up.
inline constexpr const char* kPowerUpOil = "PowerUpOil";
inline constexpr const char* kPowerUpFire = "PowerUpFire";
inline constexpr const char* kPowerUpBowling = "PowerUpBowling";
inline constexpr const char* kPowerUpAllyAI = "PowerUpAllyAI";
inline constexpr const char* kPowerUpCorazza = "PowerUpCorazza";
inline constexpr const char* kPowerUpStella = "PowerUpStella";
inline constexpr const char* kPowerUp404 = "PowerUp404";
inline constexpr const char* kPowerUpEMP = "PowerUpEMP";
inline constexpr const char* kPowerUpLunarGravity = "PowerUpLunarGravity";
inline constexpr const char* kHealtBoost = "HealtBoost";

// HUD and menu roots.
inline constexpr const char* kUI = "_UI";
inline constexpr const char* kUIP2 = "_UI_P2";
inline constexpr const char* kCanvas = "Canvas";

// Named input axes; player two's end in " j2".
inline constexpr const char* kVertical = "Vertical";
inline constexpr const char* kHorizontal = "Horizontal";
inline constexpr const char* kJump = "Jump";
inline constexpr const char* kFire1 = "Fire1";
inline constexpr const char* kFire2 = "Fire2";
inline constexpr const char* kFire3 = "Fire3";
inline constexpr const char* kCancel = "Cancel";
inline constexpr const char* kEscape = "Escape";
inline constexpr const char* kPause = "Pause";
inline constexpr const char* kPlayerTwoSuffix = " j2";

// Game-pad buttons read as key codes.
inline constexpr int kPadA = 330;
inline constexpr int kPadB = 331;
inline constexpr int kPadStart = 337;
inline constexpr int kPad2Start = 377;

// Game modes.
inline constexpr const char* kSurvival = "Survival";
inline constexpr const char* kDeathMatch = "DeathMatch";

// Scenes.
inline constexpr const char* kMenuScene = "Main Menù_NEW";
inline constexpr const char* kOldMenuScene = "Main Menù";
inline constexpr const char* kDeathMatchSuffix = "_DeathMatch";

}  // namespace names
