/*
 * Plays wardrobe effects by calling `SoundManager` members, picked from a table or fixed for the
 * click; without an instance nothing sounds.
 */
#include "wardrobe/WardrobeSound.h"
#include "sound/SoundManager.h"

namespace WardrobeSound {

void Play(InventoryItem::ButtonSoundType type) {
    using S = DeepSeek::SoundManager;
    // Indexed by the enum's number, so the order must follow `ButtonSoundType`; numbers outside 0
    // to 7 stay silent.
    static void (S::*const effects[])() = {&S::Play_Xuanzhong,   &S::Play_Chexiao,  &S::Play_Seal1,
                                           &S::Play_Seal2,       &S::Play_Seal3,    &S::Play_Snowman,
                                           &S::Play_Firecracker, &S::Play_Chocolate};
    const int i = int(type);
    if (S* sounds = S::Instance(); sounds && i >= 0 && i < 8)
        (sounds->*effects[i])();
}

void PlayClick() {
    if (auto* sounds = DeepSeek::SoundManager::Instance())
        sounds->Play_Xuanzhong();
}

} // namespace WardrobeSound
