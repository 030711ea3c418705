#pragma once

#include <cstdint>
#include <optional>
#include <vector>
#include "engine/Context.h"

#include "screens/Card.h"

namespace velmor {

// The casino's 52 cards; position 0 is the top. Drawing puts the card back at the bottom,
// so the deck never runs out.
class CardDeck {
  public:
    // Spades, diamonds, hearts, clubs, each from the two to the ace.
    CardDeck();

    std::vector<Card> myDeck;

    // Fisher-Yates with a generator of the deck's own, seeded from the clock (or from
    // SeedShuffles for tests), never the simulation's random source.
    void Shuffle();
    Card Draw();

    // Makes the following shuffles repeatable; nullopt goes back to the clock.
    static void SeedShuffles(std::optional<std::uint32_t> seed);

  private:
    struct Shuffles {
        std::optional<std::uint32_t> testSeed_;
    };
    static constexpr engine::HeldMember<&Shuffles::testSeed_> testSeed_{};
};

}  // namespace velmor
