/*
 * Supplies the wording for failed reads: names for the kinds, and the error logged when Read finds
 * another kind than the one asked for or As finds a pointer of another type.
 */
#include "game/Framework/MsgValue.h"

#include "engine/core/Log.h"

namespace hexgame {

std::string_view MsgValue::KindName(Kind kind) {
    switch (kind) {
        case Kind::None:
            return "nothing";
        case Kind::Int:
            return "int";
        case Kind::Float:
            return "float";
        case Kind::Bool:
            return "bool";
        case Kind::Transform:
            return "transform";
        case Kind::GameObject:
            return "game object";
        case Kind::Pointer:
            return "pointer";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "unknown";
}

void MsgValue::ReportMismatch(std::string_view held, std::string_view wanted) {
    hex::Log::Error("Message value holds {} but is read as {}", held, wanted);
}

}  // namespace hexgame
