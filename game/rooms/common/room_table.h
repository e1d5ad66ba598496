// The per-room values of the shared room operations.
//
// Every room controller (BedRoom, LivingRoom, Kitchen, Washroom, Castle) runs the same opening,
// tool chores, decoration panel and completion panel; they differ only in a handful of fixed
// numbers, names and switches. RoomTable holds them, so that the shared code in RoomController
// reads the room's values instead of branching on the room. Each room's table lives in the
// room's own folder (bedroom/bed_room_table.cpp, kitchen/kitchen_table.cpp, ...), built as a
// constant so that the reflection tables made during static initialisation can read it.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace gh::game {

/// Tool codes (`brushType`): which tool the hand holds. The shared operations branch on the
/// shower and the towel; the rooms' dispatchers start the next chore from the code just done.
/// The kitchen numbers its own two brushes 0 and 1 (its wall brush is code 1).
inline constexpr int kToolDust = 0;     ///< the dust brush (living room: the stain wiper)
inline constexpr int kToolCobweb = 1;   ///< the cobweb duster
inline constexpr int kToolShower = 2;
inline constexpr int kToolTowel = 3;
inline constexpr int kToolWall = 4;     ///< the wall-dusting brush
inline constexpr int kToolCodes = 5;

/// Where the tool goes back to after a target is done.
enum class ToolRest {
  BrushPos,          ///< the controller's `brushPos`
  HandChild2,        ///< the marker node, child 2 of the hand
  BrushOriginalPos,  ///< the position the drag handler reported with the touch
};

/// How a tool chore's set-up places the tool before the hand slides in.
enum class ToolPlace {
  Stay,         ///< where it is
  MoveY,        ///< moved by `toolMoveY` on y
  HandChild2,   ///< at hand child 2's position (moved by `toolMoveY` on y)
};

/// One tool chore set-up (shower, towel, wall dusting): what it changes on the tool.
struct ToolSetUp {
  bool used = false;         ///< the room has this chore
  int toolCode = 0;          ///< the `brushType` it sets
  int selectedSound = -1;    ///< new `selectedSound`, or -1 to leave it
  const char* picture = nullptr;  ///< the tool's new picture, or none
  bool enableToolImage = false;
  bool enableHandImage = false;
  ToolPlace place = ToolPlace::Stay;
  float toolMoveY = 0;       ///< world units
  bool brushPosAfterPlace = false;   ///< `brushPos` ← tool position after placing it
  bool hideTowel = false;
  Vec2 colliderOffset{0, 0}; ///< the tool collider's offset, local units
  bool turnTool = false;     ///< the tool's rotation ← 180° about z
  bool brushPosAtEnd = false;  ///< `brushPos` ← tool position after the targets are armed
};

/// The wall-dusting chore as most rooms run it: the wall brush's picture and image, the towel
/// hidden, the tool turned upside down with its collider at the bristles, `brushPos` taken
/// after placing. Each room's table starts from this and changes where the tool goes.
constexpr ToolSetUp wallDustingSetUp() {
  ToolSetUp s;
  s.used = true;
  s.toolCode = kToolWall;
  s.picture = "Brushes/4/2";
  s.enableToolImage = true;
  s.place = ToolPlace::HandChild2;
  s.brushPosAfterPlace = true;
  s.hideTowel = true;
  s.colliderOffset = {5, -80};
  s.turnTool = true;
  return s;
}

struct RoomTable {
  int room = 0;                     ///< room number (0 bedroom … 4 castle)

  // --- opening (scene start) ---
  /// First tool chore's target group: child `firstGroupChild` of `objectsParent`, or (when
  /// -1) the node tagged `firstGroupTag`. Rooms whose first chore is their own have neither.
  int firstGroupChild = -1;
  const char* firstGroupTag = nullptr;
  bool toolChoreFirst = false;      ///< the first chore is a tool chore started by the table
  /// The decoration panel opens with the scene (before the resume check): a room without
  /// chores. The table's decoration-entry switches still apply.
  bool decorationAtStart = false;
  int startToolCode = kToolDust;    ///< `brushType` when the controller is made
  bool interstitialOnExit = true;   ///< LoadScene asks for a full-screen advert first
  const char* resumeMethod = "";    ///< the rebuild of a finished room, by name

  // --- brushing kit ---
  bool hasToolChores = false;
  float slideDistance = 4;          ///< hand slide in (set-ups) and out (last target), world units
  const char* chainMethod = "";     ///< the dispatcher the slide-out completes into
  /// Hit effect by tool code: index into the particle list, -1 for none.
  std::array<int, kToolCodes> hitParticle{-1, -1, -1, -1, -1};
  int endParticle = -1;             ///< end-of-removal effect, index into the particle list
  bool hitSoundFromSelectedSound = false;  ///< "Sounds/Brushes/" + `selectedSound` (else + tool code)
  const char* framesPrefix = "Brushes/";   ///< scrubbing frames: prefix + code + "/" + i
  int scrubFrames = 4;              ///< frames loaded; 0 … 2 are played
  int restFrame = 3;                ///< frame shown when the scrubbing stops
  bool brushPosOnArm = true;        ///< BrushAnimation records `brushPos`
  ToolRest toolRest = ToolRest::BrushPos;
  bool showerEndParksTool = false;  ///< after the last showered spot: tool to `brushPos`, CatchBrush
  bool lastTargetCatchesBrush = true;  ///< after the last target: CatchBrush
  /// The dispatcher first clears the tool's saved position (RoomController::beginChainStep).
  bool chainClearsToolPosition = false;
  ToolSetUp shower, towel, wall;

  // --- decoration panel ---
  float showTime = 0.2f, showDelayStep = 0.1f;  ///< CategorySelectionPanel
  float hideTime = 0.2f, hideDelayStep = 0.1f;  ///< OnSelectedCategory
  bool categoriesToggleInput = true;   ///< category buttons stop / start catching input
  bool setsCleaningDoneOnEntry = true;
  bool retagCameraOnEntry = true;      ///< main camera node's tag ← "GameCam"
  const char* standByCompletion = "StandByOriginalPos";

  // --- completion ---
  int completionParticle = -1;         ///< index into the particle list; -1: the room's own
  const char* tickSound = "Sounds/Click";
  float reuseTickDelay = 0;

  // --- resume: cleaning-phase props hidden ---
  int propsFirst = 0, propsLast = -1;   ///< children of `propsParent` (inclusive); empty when last < first
  bool propsKeepReplaceable = false;    ///< children tagged "ReplaceableObject" stay
};

// The rooms' tables, each defined in its room's folder.
extern const RoomTable kBedRoomTable;
extern const RoomTable kLivingRoomTable;
extern const RoomTable kKitchenTable;
extern const RoomTable kWashroomTable;
extern const RoomTable kCastleTable;

/// The table of room 0 … 4 (the bedroom's for a number out of range).
const RoomTable& roomTable(int room);

// Tags the shared operations look nodes up by.
inline constexpr const char* kTagHand = "Hand";
inline constexpr const char* kTagDirt = "Dirt";
inline constexpr const char* kTagWallDust = "WallDust";
inline constexpr const char* kTagSpiderWebParent = "SpiderWebParent";
inline constexpr const char* kTagCategory = "Category";
inline constexpr const char* kTagLowerPanel = "LowerPanel";
inline constexpr const char* kTagPixelArtPanel = "PixelArtPanel";
inline constexpr const char* kTagReplaceableObject = "ReplaceableObject";
inline constexpr const char* kTagGameCam = "GameCam";

}  // namespace gh::game
