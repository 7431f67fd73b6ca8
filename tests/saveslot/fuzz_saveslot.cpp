// Any bytes as a saved game's slot: decoded, checked as a restore checks it,
// and when the checks pass, every text the restore takes must end within its
// field and every count must fit its list.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "saveslot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t bytes[SAVE_SLOT_SIZE] = {};
    std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
    SaveSlot slot;
    std::memset((void*)&slot, 0, sizeof slot);
    DecodeSlot(bytes, &slot);
    (void)CheckSlotHeader(slot);
    if (CheckSlot(slot) != SLOT_ERR_NONE) return 0;
    if (!std::memchr(slot.szDescription, 0, SLOT_TEXT_SIZE)) __builtin_trap();
    for (const SlotHero& h : slot.heroes) {
        if (h.nClueCount > SLOT_LIST_LENGTH || h.nItemCount > SLOT_LIST_LENGTH) __builtin_trap();
        for (const SlotInventory& inv : h.inventories) {
            if (!std::memchr(inv.szName, 0, SLOT_TEXT_SIZE) || inv.nCount > SLOT_INVENTORY_IDS) __builtin_trap();
            for (int i = 0; i < inv.nCount; ++i)
                if (inv.anIds[i] < 200 || inv.anIds[i] > 233) __builtin_trap();
        }
    }
    uint8_t again[SAVE_SLOT_SIZE];
    EncodeSlot(slot, again);
    // The zero gaps aside, a sound slot is written back byte for byte.
    SaveSlot twice;
    std::memset((void*)&twice, 0, sizeof twice);
    DecodeSlot(again, &twice);
    if (std::memcmp(&twice, &slot, sizeof slot) != 0) __builtin_trap();
    return 0;
}
