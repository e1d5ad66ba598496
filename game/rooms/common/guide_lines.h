// The princess's spoken lines that say what to do next (SpokenGuide), as resource paths below
// "Sounds/". The recordings come from assets/sounds/voice.txt ("say Guide/..."); a room's
// hintPath names the line of the step it shows.
#pragma once

namespace gh::game::guide {

// Tool chores.
inline constexpr const char* kDust = "Guide/Dust";
inline constexpr const char* kCobwebs = "Guide/Cobwebs";
inline constexpr const char* kShower = "Guide/Shower";
inline constexpr const char* kTowel = "Guide/Towel";
inline constexpr const char* kWallDust = "Guide/Wall Dust";
inline constexpr const char* kStains = "Guide/Stains";
inline constexpr const char* kWaste = "Guide/Waste";
// The bedroom.
inline constexpr const char* kFrocks = "Guide/Frocks";
inline constexpr const char* kPillow = "Guide/Pillow";
inline constexpr const char* kStitch = "Guide/Stitch";
inline constexpr const char* kHeart = "Guide/Heart";
// The kitchen.
inline constexpr const char* kFridge = "Guide/Fridge";
inline constexpr const char* kOldFood = "Guide/Old Food";
inline constexpr const char* kFreshFood = "Guide/Fresh Food";
inline constexpr const char* kBasin = "Guide/Basin";
inline constexpr const char* kPlate = "Guide/Plate";
inline constexpr const char* kWash = "Guide/Wash";
inline constexpr const char* kCakeStand = "Guide/Cake Stand";
inline constexpr const char* kIcing = "Guide/Icing";
inline constexpr const char* kToppings = "Guide/Toppings";
// The washroom.
inline constexpr const char* kDrain = "Guide/Drain";
inline constexpr const char* kTidy = "Guide/Tidy";
inline constexpr const char* kLeak = "Guide/Leak";
inline constexpr const char* kPipe = "Guide/Pipe";
// The living room.
inline constexpr const char* kBrokenWall = "Guide/Broken Wall";
inline constexpr const char* kBricks = "Guide/Bricks";
inline constexpr const char* kPlaster = "Guide/Plaster";
inline constexpr const char* kPaint = "Guide/Paint";
inline constexpr const char* kVase = "Guide/Vase";
inline constexpr const char* kVasePieces = "Guide/Vase Pieces";
// Decorating.
inline constexpr const char* kCategories = "Guide/Categories";
inline constexpr const char* kItems = "Guide/Items";
inline constexpr const char* kTick = "Guide/Tick";

}  // namespace gh::game::guide
