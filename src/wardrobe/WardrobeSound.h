#pragma once
#include "wardrobe/InventoryRecords.h"

/// The wardrobe's effects, played through the sound-effect service when it exists.
namespace WardrobeSound {

/// The effect of a button sound (none for `None`).
void Play(InventoryItem::ButtonSoundType type);
/// The selection click, as the outfit rejection plays it.
void PlayClick();

} // namespace WardrobeSound
