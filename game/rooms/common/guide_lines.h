// The princess's spoken lines that say what to do next (SpokenGuide), by resource path. The
// recordings come from assets/sounds/voice.txt ("say Guide/..."); a room's
// hintPath names the line of the step it shows.
#pragma once

namespace gh::game::guide {

// Tool chores.
inline constexpr const char* kDust = "Sounds/Guide/Dust";
inline constexpr const char* kCobwebs = "Sounds/Guide/Cobwebs";
inline constexpr const char* kShower = "Sounds/Guide/Shower";
inline constexpr const char* kTowel = "Sounds/Guide/Towel";
inline constexpr const char* kWallDust = "Sounds/Guide/Wall Dust";
inline constexpr const char* kStains = "Sounds/Guide/Stains";
inline constexpr const char* kWaste = "Sounds/Guide/Waste";
// The bedroom.
inline constexpr const char* kFrocks = "Sounds/Guide/Frocks";
inline constexpr const char* kPillow = "Sounds/Guide/Pillow";
inline constexpr const char* kStitch = "Sounds/Guide/Stitch";
inline constexpr const char* kHeart = "Sounds/Guide/Heart";
// The kitchen.
inline constexpr const char* kFridge = "Sounds/Guide/Fridge";
inline constexpr const char* kOldFood = "Sounds/Guide/Old Food";
inline constexpr const char* kFreshFood = "Sounds/Guide/Fresh Food";
inline constexpr const char* kBasin = "Sounds/Guide/Basin";
inline constexpr const char* kPlate = "Sounds/Guide/Plate";
inline constexpr const char* kWash = "Sounds/Guide/Wash";
inline constexpr const char* kCakeStand = "Sounds/Guide/Cake Stand";
inline constexpr const char* kIcing = "Sounds/Guide/Icing";
inline constexpr const char* kToppings = "Sounds/Guide/Toppings";
// The washroom.
inline constexpr const char* kDrain = "Sounds/Guide/Drain";
inline constexpr const char* kTidy = "Sounds/Guide/Tidy";
inline constexpr const char* kLeak = "Sounds/Guide/Leak";
inline constexpr const char* kPipe = "Sounds/Guide/Pipe";
// The living room.
inline constexpr const char* kBrokenWall = "Sounds/Guide/Broken Wall";
inline constexpr const char* kBricks = "Sounds/Guide/Bricks";
inline constexpr const char* kPlaster = "Sounds/Guide/Plaster";
inline constexpr const char* kPaint = "Sounds/Guide/Paint";
inline constexpr const char* kVase = "Sounds/Guide/Vase";
inline constexpr const char* kVasePieces = "Sounds/Guide/Vase Pieces";
// Decorating.
inline constexpr const char* kCategories = "Sounds/Guide/Categories";
inline constexpr const char* kItems = "Sounds/Guide/Items";
inline constexpr const char* kTick = "Sounds/Guide/Tick";
inline constexpr const char* kPaintAPicture = "Sounds/Guide/Paint A Picture";

}  // namespace gh::game::guide
