#pragma once
// The serialisable wrappers of the store's JSON values: Serialization<T> wraps a list
// ({"target": [...]}), Serialization<TKey, TValue> a dictionary ({"keys": [...], "values": [...]}).
#include "game/Framework/SerializationDictionary.h"
#include "game/Framework/SerializationList.h"
