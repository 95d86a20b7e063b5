/*
 * Appends to and reads from the fixed array, where count_ marks how many leading slots are in use;
 * a full payload or an index past the end is logged and the caller carries on.
 */
#include "game/Framework/MsgPayload.h"

#include "engine/core/Log.h"

namespace hexgame {

void MsgPayload::Add(const MsgValue& value) {
    if (count_ == kCapacity) {
        hex::Log::Error("Message payload is full ({} values); the value is dropped", kCapacity);
        return;
    }
    values_[count_++] = value;
}

const MsgValue& MsgPayload::At(std::size_t index) const {
    if (index < count_) return values_[index];
    ReportMissing(index);
    // Static because a reference to it is returned and must outlive the call.
    static const MsgValue none;
    return none;
}

void MsgPayload::ReportMissing(std::size_t index) const {
    hex::Log::Error("Message payload has no value {} (it holds {})", index, count_);
}

}  // namespace hexgame
