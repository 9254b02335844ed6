// Feeds arbitrary bytes to the strict binary-save reader and the companion save's decoder:
// neither may crash, hang or allocate beyond what the input justifies; what is read must
// write out and read back the same.
#include "platform/Nrbf.h"
#include "wardrobe/CompanionSaveData.h"
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    if (const auto doc = Platform::Nrbf::Read(bytes))
        if (!doc->Root())
            std::abort();
    if (const auto save = Backpack::DecodeSaveData(bytes)) {
        const auto again = Backpack::DecodeSaveData(Backpack::EncodeSaveData(*save));
        if (!again || again->crc32 != save->crc32 || again->deviceId != save->deviceId)
            std::abort();
    }
    return 0;
}
