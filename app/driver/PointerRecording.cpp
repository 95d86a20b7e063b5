/*
 * Writes and reads the JSON lines of a pointer recording. Reading goes line by line: the first
 * line that isn't blank must be the header, the following ones are events in frame order, and an
 * end line closes the recording. Each line is parsed into an object with exactly the expected
 * fields, then its values are checked for type and range before they are stored. The helpers
 * report a wrong line by throwing LineError, which Read catches and joins with the line number it
 * counts, so callers see only false and a message.
 */
#include "app/driver/PointerRecording.h"
#include "engine/resource/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace hexapp {
namespace {

using Json = nlohmann::ordered_json;
using Kind = GameHost::PointerKind;

constexpr std::initializer_list<const char*> kHeaderFields = {"seed", "dt", "version"};
constexpr std::initializer_list<const char*> kEventFields = {"frame", "kind", "id", "x", "y"};

// Thrown inside this file only; Read turns it into "line N: why".
struct LineError {
    std::string reason;
};

// The carriage return counts as blank because getline leaves it in place when a file has Windows
// line ends.
bool IsBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// Accepts a line only if its fields are exactly the given ones, in whatever order: a surplus field
// is refused by the first loop, a missing one by the second. Callers may therefore index the
// listed fields without checking that they exist.
Json Object(const std::string& line, std::initializer_list<const char*> fields) {
    if (std::string problem; !hex::WithinJsonDepth(line, problem)) throw LineError{problem};
    // With exceptions switched off, a syntax error comes back as a discarded value, so it becomes
    // a LineError like the other mistakes.
    Json object = Json::parse(line, nullptr, false);
    if (object.is_discarded() || !object.is_object()) throw LineError{"not a JSON object"};
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* field : fields)
            known = known || key == field;
        if (!known) throw LineError{"unknown field \"" + key + "\""};
    }
    for (const char* field : fields) {
        if (!object.contains(field)) throw LineError{std::string("missing field \"") + field + "\""};
    }
    return object;
}

// JSON numbers without a sign are stored as unsigned and negative ones as signed, hence the two
// branches; 1.0 is a floating-point number and is refused. The maximum must not be negative, since
// it is cast to unsigned for the comparison.
long long Whole(const Json& object, const char* field, long long minimum, long long maximum) {
    const Json& value = object[field];
    bool fits = false;
    long long number = 0;
    if (value.is_number_unsigned()) {
        const auto unsignedNumber = value.get<std::uint64_t>();
        // Compared before the cast to signed: 18446744073709551615 would turn into -1, but fits is
        // already false by then.
        fits = unsignedNumber <= static_cast<std::uint64_t>(maximum);
        number = static_cast<long long>(unsignedNumber);
    } else if (value.is_number_integer()) {
        number = value.get<long long>();
        fits = number <= maximum;
    }
    if (!fits || number < minimum)
        throw LineError{std::string(field) + " must be a whole number from " + std::to_string(minimum) +
                        " to " + std::to_string(maximum)};
    return number;
}

float Decimal(const Json& object, const char* field, float limit) {
    const Json& value = object[field];
    // A value that isn't a number becomes NaN, so the one finiteness test below refuses it too.
    const double number = value.is_number() ? value.get<double>() : std::numeric_limits<double>::quiet_NaN();
    if (!std::isfinite(number) || std::abs(number) > limit)
        throw LineError{std::string(field) + " must be a finite number within " +
                        std::to_string(static_cast<long long>(limit))};
    return static_cast<float>(number);
}

// Seed and dt are stored only after all checks have passed, so a wrong header leaves both as the
// caller had them.
void ReadHeader(const std::string& line, PointerRecording& recording) {
    const Json header = Object(line, kHeaderFields);
    // Whole numbers >= 0 read as unsigned; anything else is no seed.
    if (!header["seed"].is_number_unsigned()) throw LineError{"seed must be a whole number >= 0"};
    const long long version = Whole(header, "version", 0, 1'000'000);
    if (version != PointerRecording::kVersion)
        throw LineError{"version " + std::to_string(version) + " is not known here (only " +
                        std::to_string(PointerRecording::kVersion) + ")"};
    const float dt = Decimal(header, "dt", 1.0f);
    // Tested after the narrowing to float: a dt of 1e-60 is positive as a double but becomes 0 as
    // a float, and is refused here.
    if (dt <= 0.0f) throw LineError{"dt must be above 0"};
    recording.seed = header["seed"].get<std::uint64_t>();
    recording.dt = dt;
}

// Compares against the names KindName writes, so reading and writing can't drift apart. A value
// that isn't a string equals none of them and ends in the error.
Kind KindNamed(const Json& value) {
    for (Kind kind : {Kind::Down, Kind::Move, Kind::Up}) {
        if (value == PointerRecording::KindName(kind)) return kind;
    }
    throw LineError{"kind must be \"down\", \"move\" or \"up\""};
}

PointerRecording::Event ReadEvent(const std::string& line, long earliestFrame) {
    const Json object = Object(line, kEventFields);
    PointerRecording::Event event;
    event.frame = static_cast<long>(Whole(object, "frame", 0, PointerRecording::kMaxFrame));
    // Equal frames are allowed, since several events can be queued in the same frame; only going
    // back is refused.
    if (event.frame < earliestFrame)
        throw LineError{"frame " + std::to_string(event.frame) + " comes before frame " +
                        std::to_string(earliestFrame) + " of the line above"};
    event.kind = KindNamed(object["kind"]);
    event.pointerId = static_cast<int>(Whole(object, "id", 0, PointerRecording::kMaxPointerId));
    event.position = {Decimal(object, "x", PointerRecording::kMaxCoordinate),
                      Decimal(object, "y", PointerRecording::kMaxCoordinate)};
    return event;
}

}  // namespace

const char* PointerRecording::KindName(GameHost::PointerKind kind) {
    switch (kind) {
        case Kind::Down:
            return "down";
        case Kind::Move:
            return "move";
        case Kind::Up:
            return "up";
    }
    return "?";
}

// The seed is written as an unsigned integer, the only form ReadHeader takes, so the full 64-bit
// range survives.
std::string PointerRecording::HeaderLine(std::uint64_t seed, float dt) {
    return Json{{"seed", seed}, {"dt", static_cast<double>(dt)}, {"version", kVersion}}.dump();
}

// A float widened to double prints as the double's shortest form, which reads back to that
// double and so to the same float.
std::string PointerRecording::EventLine(const Event& event) {
    return Json{{"frame", event.frame},
                {"kind", KindName(event.kind)},
                {"id", event.pointerId},
                {"x", static_cast<double>(event.position.x)},
                {"y", static_cast<double>(event.position.y)}}
        .dump();
}

std::string PointerRecording::EndLine(long frame) {
    return Json{{"end", frame}}.dump();
}

bool PointerRecording::Read(std::istream& in, PointerRecording& recording, std::string& error) {
    recording.events.clear();
    recording.end.reset();
    bool headerRead = false;
    std::string line;
    std::int64_t number = 0;
    try {
        while (std::getline(in, line)) {
            ++number;
            if (IsBlank(line)) continue;
            if (!headerRead) {
                ReadHeader(line, recording);
                headerRead = true;
                continue;
            }
            if (recording.end) throw LineError{"nothing may follow the end line"};
            // The lowest frame the next line may carry: 0 before the first event, then the frame
            // of the last one. An end line may share that frame.
            const long earliest = recording.events.empty() ? 0 : recording.events.back().frame;
            // Field names and kinds of a valid event never contain this text, so finding it marks
            // an end line. An event that carries it anyway fails in Object as having an unknown
            // field.
            if (line.find("\"end\"") != std::string::npos) {
                recording.end = Whole(Object(line, {"end"}), "end", earliest, kMaxFrame);
                continue;
            }
            recording.events.push_back(ReadEvent(line, earliest));
        }
    } catch (const LineError& wrong) {
        error = "line " + std::to_string(number) + ": " + wrong.reason;
        return false;
    }
    if (!headerRead) {
        error = "line " + std::to_string(number + 1) +
                ": the header {\"seed\":N,\"dt\":S,\"version\":1} is missing";
        return false;
    }
    return true;
}

}  // namespace hexapp
