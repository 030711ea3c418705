/*
 * Builds an ordered deck, shuffles it in place and deals by moving the front card to the back.
 */
#include "screens/CardDeck.h"

#include <chrono>
#include <random>
#include <utility>

namespace velmor {

CardDeck::CardDeck() {
    myDeck.reserve(52);
    for (int s = 0; s < 4; ++s) {
        for (int f = 0; f < 13; ++f) {
            myDeck.emplace_back(f, s);
        }
    }
}

void CardDeck::SeedShuffles(std::optional<std::uint32_t> seed) {
    testSeed_ = seed;
}

void CardDeck::Shuffle() {
    const auto seed = testSeed_.get().value_or(
        static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The test seed advances with each shuffle: 7 is followed by 8, so a run is repeatable without
    // repeating one order.
    if (testSeed_) {
        ++*testSeed_.get();
    }
    std::mt19937 generator(seed);
    std::size_t n = myDeck.size();
    while (n > 1) {
        std::uniform_int_distribution<std::size_t> pick(0, n - 1);
        const std::size_t k = pick(generator);
        // Position n is now settled, and the next pick ranges only below it.
        --n;
        std::swap(myDeck[n], myDeck[k]);
    }
}

Card CardDeck::Draw() {
    Card top = myDeck.front();
    myDeck.erase(myDeck.begin());
    myDeck.push_back(top);
    return top;
}

}  // namespace velmor
