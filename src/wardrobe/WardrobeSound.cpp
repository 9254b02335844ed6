#include "wardrobe/WardrobeSound.h"
#include "platform/Log.h"

namespace WardrobeSound {

namespace {

const char* EffectName(InventoryItem::ButtonSoundType type) {
    static const char* const names[] = {"Xuanzhong", "Chexiao", "Seal1",     "Seal2",
                                        "Seal3",     "Snowman", "Firecracker", "Chocolate"};
    const int i = int(type);
    return i >= 0 && i < 8 ? names[i] : nullptr;
}

} // namespace

void Play(InventoryItem::ButtonSoundType type) {
    if (const char* name = EffectName(type))
        qCInfo(lcAudio) << "effect" << name;
}

void PlayClick() { qCInfo(lcAudio) << "effect xuanzhong"; }

} // namespace WardrobeSound
