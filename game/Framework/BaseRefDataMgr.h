#pragma once
// Loads reference tables into record maps. The table of record class T is the text resource
// "refdata/" + T's name without "Ref", in lower case (RefCard -> "refdata/card"): column names
// on line 2, rows from line 3. `pendings` counts tables asked for and not yet loaded.
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "game/Framework/D2TableMgr.h"
#include "game/Framework/LocalAssetMgr.h"
#include "game/Framework/Singleton.h"

namespace hexgame {

template <class TMgr>
class BaseRefDataMgr : public Singleton<TMgr> {
  public:
    static constexpr int kFieldLine = 2;
    static constexpr int kContentLine = 3;

    static inline int pendings = 0;

    // Loads T's table into the map before returning (the loader calls back at once). A missing
    // table (logged by the loader) counts as an empty one and leaves the map as it was.
    template <class K, class T>
    void LoadGeneric(RefMap<K, T>& map) {
        ++pendings;
        const std::string name = D2TableMgr::TableName<T>();
        hex::Log::Info("LoadTable:<{0}> start ...", name);
        LocalAssetMgr::Instance().Load_RefData(name, [&map](const TextAsset* resource) {
            const ParsedTable table = D2TableMgr::LoadTable(resource, kFieldLine, kContentLine);
            if (D2TableMgr::LoadByTable(map, table)) --pendings;
        });
    }

    // LoadGeneric, then one frame at a time until no table is pending.
    template <class K, class T>
    hex::Routine Co_LoadGeneric(RefMap<K, T>& map) {
        LoadGeneric(map);
        while (pendings > 0)
            co_await hex::NextFrame{};
    }

  protected:
    BaseRefDataMgr() = default;
};

}  // namespace hexgame
