#pragma once
// Every key of the device store with its value, as one line of JSON: keys in byte order, whole
// numbers and decimals as JSON numbers, text as strings. A decimal is written in the shortest
// form that reads back as the same 32-bit float; one that is no finite number (which JSON has
// no number for) is written as the string "NaN", "Infinity" or "-Infinity".
#include <string>

#include <nlohmann/json.hpp>

namespace hex {
class KeyValueStore;
}  // namespace hex

namespace hexapp {

class StoreDump {
  public:
    static nlohmann::ordered_json Collect(const hex::KeyValueStore& store);
    // Collect as one line, without the line break.
    static std::string Line(const hex::KeyValueStore& store);
};

}  // namespace hexapp
