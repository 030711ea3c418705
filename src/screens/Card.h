#pragma once

#include <string>
#include <vector>

namespace velmor {

// One playing card of the casino's deck. Rank 0 is the two and 12 the ace; suits never
// matter when cards are compared.
class Card {
  public:
    Card(int f, int s);

    std::string myFace;
    std::string mySuit;
    int myRank = 0;
    // The order of the card pictures within a suit.
    std::vector<std::string> faceUI;
    // Face names by rank.
    std::vector<std::string> face;
    // Suit names by suit number.
    std::vector<std::string> suit;

    const std::string& getFace() const { return myFace; }
    const std::string& getSuit() const { return mySuit; }
    int getRank() const { return myRank; }
    int compareTo(const Card& c) const { return myRank - c.myRank; }
};

}  // namespace velmor
