#include "screens/Card.h"

namespace velmor {

// Rank f and suit number s index the name lists: 11 and 2 make the King of hearts; at() throws
// outside them.
Card::Card(int f, int s)
    : faceUI{"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King"},
      face{"2", "3", "4", "5", "6", "7", "8", "9", "10", "Jack", "Queen", "King", "Ace"},
      suit{"spades", "diamonds", "hearts", "clubs"} {
    myFace = face.at(static_cast<std::size_t>(f));
    mySuit = suit.at(static_cast<std::size_t>(s));
    myRank = f;
}

}  // namespace velmor
