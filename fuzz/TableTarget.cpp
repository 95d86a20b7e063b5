#include <type_traits>

#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "game/Framework/BaseRefDataMgr.h"
#include "game/Framework/D2TableMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Framework/RefDataMgr.h"
#include "game/Framework/RefEnemy.h"
#include "game/Framework/RefLanguage.h"
#include "game/Framework/RefShop.h"
#include "game/Framework/RefSign.h"
#include "game/Framework/RefSnake.h"
#include "game/Framework/RefTask.h"

namespace hexfuzz {
namespace {

// Reads the table into a fresh map of T's kind (not T's cache, which the game owns).
template <class T>
void ReadRecords(const hexgame::ParsedTable& table) {
    std::remove_cvref_t<decltype(T::cacheMap)> records;
    hexgame::D2TableMgr::LoadByTable(records, table);
    Require(records.size() <= table.size(), "a table gave more records than rows");
}

}  // namespace

int FuzzTableText(const std::uint8_t* data, std::size_t size) {
    using Mgr = hexgame::BaseRefDataMgr<hexgame::RefDataMgr>;
    const hexgame::ParsedTable table =
        hexgame::D2TableMgr::LoadTableByText("fuzz", AsText(data, size), Mgr::kFieldLine, Mgr::kContentLine);
    // Any table may be put in any table's place, so every record class reads it.
    ReadRecords<hexgame::RefCard>(table);
    ReadRecords<hexgame::RefEnemy>(table);
    ReadRecords<hexgame::RefSnake>(table);
    ReadRecords<hexgame::RefShop>(table);
    ReadRecords<hexgame::RefTask>(table);
    ReadRecords<hexgame::RefSign>(table);
    ReadRecords<hexgame::RefLanguage>(table);
    return 0;
}

}  // namespace hexfuzz
