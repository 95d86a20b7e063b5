#pragma once
// A live battle on the shipped content with the card windows, driven as a player drives it:
// clicks land on a button's drawn centre through the UI event system, and a rewarded
// advertisement is watched to the end when the test says so.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "../Battle/BattleFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/Cards/CardMgr.h"
#include "game/Framework/RefCard.h"
#include "game/Services/AdManager.h"
#include "support/FakeAds.h"
#include "support/UiPointer.h"

namespace hexgame::cardtest {

class CardFixture : public battletest::BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        hex::UiScreen::Reset();
        StartUp();
        ads.interstitialReady = false;
        TolvGames::AdManager::Instance().Init(ads, analytics);
    }

    void TearDown() override {
        hex::UiScreen::Reset();
        BattleFixture::TearDown();
    }

    // A press and a release on the button's centre, delivered in the next frame.
    void Click(hex::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(hextest::QueueTap(events, *button));
        RunFrames(1);
    }

    // The advertisement showing is watched to the end; its reward comes 0.1 s of game time later.
    void WatchAd() {
        ads.WatchToTheEnd();
        RunSeconds(0.2f);
    }

    // The card at a position of the card table.
    static const RefCard& Row(std::size_t position) { return *RefCard::cacheMap.At(position).second; }

    // The first row of the card table of that type.
    static const RefCard& FirstOf(CardType type) {
        for (const auto& [id, card] : RefCard::cacheMap) {
            if (card->CardType == type) return *card;
        }
        throw std::runtime_error("no card of type " + EnumToText(type));
    }

    // The position of the card in the card table.
    static std::size_t PositionOf(const RefCard* card) {
        for (std::size_t i = 0; i < RefCard::cacheMap.size(); ++i) {
            if (RefCard::cacheMap.At(i).second.get() == card) return i;
        }
        return RefCard::cacheMap.size();
    }

    static void Take(const RefCard& card) { Send::Post(msg::GetCard{&card}); }

    // A card of the type with its own value and price, looking like the table's first of the type.
    static RefCard Made(CardType type, std::int32_t value, std::int32_t price = 0) {
        RefCard card = FirstOf(type);
        card.Value = value;
        card.Price = price;
        return card;
    }

    hextest::FakeAdProvider ads;  // a rewarded advertisement always loaded; watched when the test says
    hextest::RecordingAnalytics analytics;
};

}  // namespace hexgame::cardtest
