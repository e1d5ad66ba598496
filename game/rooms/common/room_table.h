// The per-room values of the shared room operations.
//
// Every room controller (BedRoom, LivingRoom, Kitchen, Washroom, Castle) runs the same opening,
// tool chores, decoration panel and completion panel; they differ only in a handful of fixed
// numbers, names and switches. Those live here, one table per room, so that the shared code in
// RoomController reads the room's values instead of branching on the room, and a new room only
// adds its own chores and its table.
#pragma once
#include <array>

#include "engine/core/math.h"

namespace gh::game {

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

struct RoomTable {
  int room = 0;                     ///< room number (0 bedroom … 4 castle)
  const char* controller = "";      ///< class name of the room's controller
  const char* music = "";           ///< background music resource path

  // --- opening (scene start) ---
  /// First tool chore's target group: child `firstGroupChild` of `objectsParent`, or (when
  /// -1) the node tagged `firstGroupTag`. Rooms whose first chore is their own have neither.
  int firstGroupChild = -1;
  const char* firstGroupTag = nullptr;
  bool toolChoreFirst = false;      ///< the first chore is a tool chore started by the table
  bool interstitialOnExit = true;   ///< LoadScene asks for a full-screen advert first
  const char* resumeMethod = "";    ///< the rebuild of a finished room, by name

  // --- names of scene fields that differ between rooms ---
  bool hasObjectsParent = false;    ///< `objectsParent` (else `ChangeableObjectsparent`)
  const char* particleField = nullptr;  ///< the particle list's field name, if any

  // --- brushing kit ---
  bool hasToolChores = false;
  float slideDistance = 4;          ///< hand slide in (set-ups) and out (last target), world units
  const char* chainMethod = "";     ///< the dispatcher the slide-out completes into
  /// Hit effect by tool code: index into the particle list, -1 for none.
  std::array<int, 5> hitParticle{-1, -1, -1, -1, -1};
  int endParticle = -1;             ///< end-of-removal effect, index into the particle list
  bool hitSoundFromSelectedSound = false;  ///< "Sounds/Brushes/" + `selectedSound` (else + tool code)
  const char* framesPrefix = "Brushes/";   ///< scrubbing frames: prefix + code + "/" + i
  int scrubFrames = 4;              ///< frames loaded; 0 … 2 are played
  int restFrame = 3;                ///< frame shown when the scrubbing stops
  bool brushPosOnArm = true;        ///< BrushAnimation records `brushPos`
  ToolRest toolRest = ToolRest::BrushPos;
  bool showerEndParksTool = false;  ///< after the last showered spot: tool to `brushPos`, CatchBrush
  bool lastTargetCatchesBrush = true;  ///< after the last target: CatchBrush
  bool chainClearsToolPosition = false;  ///< the dispatcher first clears the tool's saved position
  ToolSetUp shower, towel, wall;

  // --- decoration panel ---
  bool categoriesUnderChild0 = false;  ///< category buttons are the children of its child 0
  bool itemListDeep = false;           ///< item list is child 0 of child 0 of child 0 of the panel
  float showTime = 0.2f, showDelayStep = 0.1f;  ///< CatagorySelectionPanel
  float hideTime = 0.2f, hideDelayStep = 0.1f;  ///< OnSelectedCatagory
  bool categoriesToggleInput = true;   ///< category buttons stop / start catching input
  bool setsCleaningDoneOnEntry = true;
  const char* lckOnEntry = nullptr;    ///< "lck" written when the panel opens, or none
  bool retagCameraOnEntry = true;      ///< main camera node's tag ← "GameCam"
  const char* standByCompletion = "DumiOriginalPos";

  // --- completion ---
  int completionParticle = -1;         ///< index into the particle list; -1: the room's own
  const char* tickSound = "Sounds/Click";
  float reuseTickDelay = 0;
  bool pixelArtPanelByTag = true;      ///< OpenPixelArtPanel looks the pop-up up by tag

  // --- resume: cleaning-phase props hidden ---
  bool propsUnderObjectsParent = true;  ///< else under the parent of `ChangeableObjectsparent`
  int propsFirst = 0, propsLast = -1;   ///< child index range (inclusive); empty when last < first
  bool propsKeepReplaceable = false;    ///< children tagged "ReplaceAbleObj" stay
};

/// The table of room 0 … 4 (the bedroom's for a number out of range).
const RoomTable& roomTable(int room);

// Tags the shared operations look nodes up by.
inline constexpr const char* kTagHand = "Hand";
inline constexpr const char* kTagDirt = "Dirt";
inline constexpr const char* kTagWallDust = "WallDust";
inline constexpr const char* kTagSpiderWebParent = "SpiderWebParent";
inline constexpr const char* kTagCatagory = "Catagory";
inline constexpr const char* kTagLowerPanel = "LowerPanel";
inline constexpr const char* kTagPixelArtPanel = "PixelArtPanel";
inline constexpr const char* kTagReplaceAbleObj = "ReplaceAbleObj";
inline constexpr const char* kTagGameCam = "GameCam";

}  // namespace gh::game
