// Reads any bytes as a binary save, as the companion clock's save and as the answer book's:
// never a crash, a hang or an allocation the input does not justify; a save that is read
// writes back to bytes that read to the same save.
#include "FuzzSupport.h"
#include "answerbook/AnswerBookSave.h"
#include "platform/Nrbf.h"
#include "wardrobe/CompanionSaveData.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = Fuzz::Bytes(data, size);
    if (const auto doc = Platform::Nrbf::Read(bytes))
        Fuzz::Check(doc->Root() != nullptr, "a document without its root");
    if (const auto save = Backpack::DecodeSaveData(bytes)) {
        const auto again = Backpack::DecodeSaveData(Backpack::EncodeSaveData(*save));
        Fuzz::Check(again && again->crc32 == save->crc32 && again->deviceId == save->deviceId &&
                        again->characterDurations.has_value() == save->characterDurations.has_value(),
                    "a save that does not read back");
    }
    if (const auto book = Backpack::DecodeAnswerBookSave(bytes)) {
        const auto again = Backpack::DecodeAnswerBookSave(Backpack::EncodeAnswerBookSave(*book));
        Fuzz::Check(again && again->crc32 == book->crc32 &&
                        again->bubbleHistoryJson == book->bubbleHistoryJson &&
                        again->deviceId == book->deviceId,
                    "an answer-book save that does not read back");
    }
    return 0;
}
