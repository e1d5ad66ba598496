// The shared part of a room controller's reflection table: the scene fields and the by-name
// methods of RoomController, declared under the names the room uses (its particle list's
// dispatcher). Each room
// controller calls describeRoomController from its own describe, then adds its own entries.
//
// Include it only in a controller's source file: it pulls in the component headers.
#pragma once
#include <string_view>

#include "engine/components/particle_effect.h"
#include "engine/core/reflect.h"
#include "game/rooms/common/room_controller.h"

namespace gh::game {

namespace detail {
// Registers RoomController's members in the reflection table of a concrete room class T, so they
// can be reached by name. The small templates turn each base member pointer into one of T and pass
// it on under the given name. describeRoomController then walks through the fields and methods,
// and the room's table decides which optional ones are entered. T must derive from RoomController
// for the casts to compile. Names are plain strings, so a renamed method also needs its by-name
// callers changed.
template <class T, class F>
void roomField(Reflect<T>& r, const char* name, F RoomController::*member) {
  r.field(name, static_cast<F T::*>(member));
}
// Takes methods without arguments; the overload below takes those with one. The compiler picks by
// the pointer's type, and R covers routines as well as void methods.
template <class T, class R>
void roomMethod(Reflect<T>& r, const char* name, R (RoomController::*fn)()) {
  r.method(name, static_cast<R (T::*)()>(fn));
}
template <class T, class R, class A>
void roomMethod(Reflect<T>& r, const char* name, R (RoomController::*fn)(A)) {
  r.method(name, static_cast<R (T::*)(A)>(fn));
}
}  // namespace detail

// The table is read only during this call, so its flags must be set before a room describes
// itself.
template <class T>
void describeRoomController(Reflect<T>& r, const RoomTable& t) {
  using detail::roomField;
  using detail::roomMethod;
  using RC = RoomController;

  // --- fields ---
  roomField(r, "loading", &RC::loading);
  roomField(r, "categoriesPanel", &RC::categoriesPanel);
  roomField(r, "lowerPanel", &RC::lowerPanel);
  roomField(r, "openCategory", &RC::openCategory);
  roomField(r, "tick", &RC::tick);
  // update moves the tick to this node's position once a banner shows.
  roomField(r, "tickPos", &RC::tickPos);
  // Acts as a one-time switch: update clears it after handling the banner.
  roomField(r, "canPanelMove", &RC::canPanelMove);
  roomField(r, "completionPanel", &RC::completionPanel);
  roomField(r, "greetingPanel", &RC::greetingPanel);
  roomField(r, "pixelArtPanel", &RC::pixelArtPanel);
  roomField(r, "objectsParent", &RC::objectsParent);
  roomField(r, "propsParent", &RC::propsParent);
  // Order matters, since particleAt picks an effect by its index in this list.
  roomField(r, "particleList", &RC::particleList);
  // A room without tool chores gets none of these names, even if its table marks the shower as
  // used.
  if (t.hasToolChores) {
    roomField(r, "handParent", &RC::handParent);
    roomField(r, "dustType", &RC::dustType);
    // hintPath also passes this code to toolGuide to choose the spoken line.
    roomField(r, "brushType", &RC::brushType);
    roomField(r, "stopDustAnimation", &RC::stopDustAnimation);
    roomField(r, "brushPos", &RC::brushPos);
    if (t.shower.used) roomField(r, "showerCounter", &RC::showerCounter);
    if (t.hitSoundFromSelectedSound) roomField(r, "selectedSound", &RC::selectedSound);
  }

  // --- lifecycle ---
  roomMethod(r, "Loading", &RC::Loading);
  roomMethod(r, "BackToMap", &RC::BackToMap);
  // BackToMap invokes this one by its name after a delay.
  roomMethod(r, "LoadScene", &RC::LoadScene);

  // --- brushing kit ---
  if (t.hasToolChores) {
    roomMethod(r, "BrushAnimation", &RC::BrushAnimation);
    roomMethod(r, "DustAnimation", &RC::DustAnimation);
    roomMethod(r, "HandOriginalPos", &RC::HandOriginalPos);
    roomMethod(r, "CatchBrush", &RC::CatchBrush);
    roomMethod(r, "DustFound", &RC::DustFound);
    roomMethod(r, "DustBrushAnimation", &RC::DustBrushAnimation);
    roomMethod(r, "OnCollider", &RC::OnCollider);
    roomMethod(r, "DustCounter", &RC::DustCounter);
    if (t.shower.used) roomMethod(r, "OnShowerForDust", &RC::OnShowerForDust);
    if (t.towel.used) roomMethod(r, "TowelUseToRemoveDirt", &RC::TowelUseToRemoveDirt);
    if (t.wall.used) roomMethod(r, "WallDustingBrush", &RC::WallDustingBrush);
  }

  // --- decoration panel ---
  roomMethod(r, "CategorySelectionPanel", &RC::CategorySelectionPanel);
  roomMethod(r, "OnSelectedCategory", &RC::OnSelectedCategory);
  roomMethod(r, "ActivatingSubCategory", &RC::ActivatingSubCategory);
  roomMethod(r, "BackToMainPanel", &RC::BackToMainPanel);
  roomMethod(r, "SelectedItemFromPanel", &RC::SelectedItemFromPanel);
  roomMethod(r, "ChangeEffectOfSprite", &RC::ChangeEffectOfSprite);
  roomMethod(r, "ActivatingButton", &RC::ActivatingButton);
  // The string_view compares the text, not the pointers. standByCompletion must not be null, as a
  // string_view cannot be built from a null pointer. The method and its position field are entered
  // together or not at all.
  if (std::string_view(t.standByCompletion) == "StandByOriginalPos" && t.hasToolChores) {
    roomMethod(r, "StandByOriginalPos", &RC::StandByOriginalPos);
    roomField(r, "standByPos", &RC::standByPos);
  }

  // --- completion ---
  roomMethod(r, "CompletionPanel", &RC::CompletionPanel);
  roomMethod(r, "GreetingSound", &RC::GreetingSound);
  roomMethod(r, "ShowLowerPanel", &RC::ShowLowerPanel);
  roomMethod(r, "Reuse", &RC::Reuse);
  roomMethod(r, "OpenPixelArtPanel", &RC::OpenPixelArtPanel);
  roomMethod(r, "HidePixelArtPanel", &RC::HidePixelArtPanel);
}

}  // namespace gh::game
